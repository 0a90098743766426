// Plotvane chart model: how the collections read positions, numbers and keys.
#include "collectionindex_p.h"

#include "vanecharterror.h"

#include <QLocale>
#include <QMetaType>
#include <cmath>

namespace Vanechart {

std::size_t positionOffset(int index, std::size_t size)
{
    if (index < -32768 || index > 32767)
        throw Error::overflow();
    // The 16-bit check comes first: 40000 raises Error 6 even in a longer list, while 0 or -5
    // reach the next check and raise Error 9.
    return positionOffset32(index, size);
}

std::size_t positionOffset32(qint32 index, std::size_t size)
{
    if (index < 1 || std::size_t(index) > size)
        throw Error::subscriptOutOfRange();
    // Position 1 is offset 0; with size 0 every index fails the check above.
    return std::size_t(index) - 1;
}

std::optional<double> numericVariant(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // true reads as -1 and false as 0.
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        // Char, SChar and UChar count as numbers here, while QChar is text in isTextVariant(); any
        // other type, such as a date or an empty QVariant, gives nothing.
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<double> numericText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale is tried first, so text in the C locale's form reads the same whatever the
    // system locale; only text it refuses is tried in the system locale.
    double v = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        v = QLocale::system().toDouble(trimmed, &ok);
    // "inf" and "nan" parse as numbers but are names to a user.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool isTextVariant(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberOf(const QVariant &value)
{
    // A numeric string reads as its number, so "3" selects by position; a non-numeric string gives
    // nothing, leaving the caller free to use it as a key.
    if (isTextVariant(value))
        return numericText(value.toString());
    return numericVariant(value);
}

} // namespace Vanechart
