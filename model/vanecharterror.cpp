// Plotvane chart model: the numbered error raised to callers.
#include "vanecharterror.h"

#include <new>

namespace Vanechart {

// what() text is built once, for example "Error 6: Overflow". It is held in the m_what byte array,
// so the pointer what() returns stays valid for as long as the Error lives.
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
    return Error(InvalidPropertyValue, description);
}

Error Error::objectNotSet()
{
    return Error(ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
}

Error Error::outOfMemory()
{
    return Error(OutOfMemory, QStringLiteral("Out of memory"));
}

Error Error::internalError(const QString &detail)
{
    const QString text = QStringLiteral("Internal error");
    // An empty detail gives "Internal error"; a detail "x" gives "Internal error (x)".
    return Error(
        InternalError, detail.isEmpty() ? text : text + QStringLiteral(" (%1)").arg(detail));
}

ErrorReport currentErrorReport(const QString &procedure)
{
    // Kept as it is for exception types that only the final catch (...) takes, which gives error
    // 51 with no detail.
    Error error = Error::internalError();
    try {
        // Rethrows the exception being handled. With none being handled, std::terminate is called,
        // which is why this may only be called from a catch block.
        throw;
    } catch (const Error &raised) {
        error = raised;
    } catch (const std::bad_alloc &) {
        error = Error::outOfMemory();
    } catch (const std::exception &raised) {
        error = Error::internalError(QString::fromLocal8Bit(raised.what()));
    } catch (...) { }
    return { procedure, error.number(), error.description() };
}

} // namespace Vanechart
