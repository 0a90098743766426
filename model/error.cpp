// Plotvane chart model: the numbered error raised to callers.
#include "error.h"

namespace Vanechart {

// The what() text, such as "Error 9: Subscript out of range", is built once and kept as UTF-8 in
// m_what, so its pointer stays valid while the object lives.
Error::Error(qint32 number, const QString &description)
    : m_number(number)
    , m_description(description)
    , m_what(QStringLiteral("Error %1: %2").arg(number).arg(description).toUtf8())
{
}

Error Error::overflow()
{
    return Error(Overflow, QStringLiteral("Overflow"));
}

Error Error::subscriptOutOfRange()
{
    return Error(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

Error Error::divisionByZero()
{
    return Error(DivisionByZero, QStringLiteral("Division by zero"));
}

Error Error::keyAlreadyInUse()
{
    return Error(KeyAlreadyInUse, QStringLiteral("This key is already associated with an element of this collection"));
}

Error Error::invalidPropertyValue(const QString &description)
{
    // The number is always 380; only the text comes from the caller.
    return Error(InvalidPropertyValue, description);
}

} // namespace Vanechart
