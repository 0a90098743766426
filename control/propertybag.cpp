// Plotvane control: the property bag a container keeps the control's design-time settings in.
#include "propertybag.h"

#include <Vanechart/Error>

namespace Vanechart {

namespace {

    // Widens an entry to the wanted numeric type when that loses nothing; nullopt otherwise.
    std::optional<PropertyBag::Value> widened(
        const PropertyBag::Value &value, PropertyBag::Type want)
    {
        using Type = PropertyBag::Type;
        // Only these three widenings exist, and each is exact because every qint16 and qint32 fits
        // a double. Narrowing (Int32 to Int16) or any Boolean, Text or Font difference yields
        // nullopt, and read() then throws.
        const Type have = PropertyBag::typeOf(value);
        if (have == Type::Int16 && want == Type::Int32)
            return PropertyBag::Value(qint32(std::get<qint16>(value)));
        if (have == Type::Int16 && want == Type::Double)
            return PropertyBag::Value(double(std::get<qint16>(value)));
        if (have == Type::Int32 && want == Type::Double)
            return PropertyBag::Value(double(std::get<qint32>(value)));
        return std::nullopt;
    }

} // namespace

PropertyBag::~PropertyBag() = default;

QString PropertyBag::typeName(Type type)
{
    switch (type) {
    case Type::Int32:
        return QStringLiteral("int32");
    case Type::Int16:
        return QStringLiteral("int16");
    case Type::Double:
        return QStringLiteral("double");
    case Type::Boolean:
        return QStringLiteral("boolean");
    case Type::Text:
        return QStringLiteral("text");
    case Type::Font:
        return QStringLiteral("font");
    }
    // The switch covers every Type, so the empty string is reached only for a value cast from
    // outside the enumeration.
    return QString();
}

PropertyBag::Value PropertyBag::read(const QString &key, const Value &defaultValue) const
{
    // A missing entry returns the default unchanged, so the result's alternative always matches
    // defaultValue's.
    const std::optional<Value> stored = entry(key);
    if (!stored)
        return defaultValue;
    // Equal alternatives return the entry as stored. Otherwise the default's type drives widening:
    // a stored qint16 7 read with a default of 0.0 comes back as 7.0.
    if (stored->index() == defaultValue.index())
        return *stored;
    if (std::optional<Value> value = widened(*stored, typeOf(defaultValue)))
        return *value;
    // This is reached, for example, by a stored text read with an int32 default, or by a stored
    // int32 read with an int16 default.
    throw Error(TypeMismatch, QStringLiteral("Type mismatch"));
}

void PropertyBag::write(const QString &key, const Value &value, const Value &defaultValue)
{
    // Variant equality needs the same alternative as well as equal values, so a qint16 5 written
    // against a qint32 5 default counts as different and is stored.
    if (value == defaultValue)
        removeEntry(key);
    else
        storeEntry(key, value);
}

qint32 PropertyBag::readInt32(const QString &key, qint32 defaultValue) const
{
    // read() returns the default's alternative or throws, so std::get here cannot throw
    // bad_variant_access; the other typed readers rest on the same rule.
    return std::get<qint32>(read(key, defaultValue));
}

qint16 PropertyBag::readInt16(const QString &key, qint16 defaultValue) const
{
    return std::get<qint16>(read(key, defaultValue));
}

double PropertyBag::readDouble(const QString &key, double defaultValue) const
{
    return std::get<double>(read(key, defaultValue));
}

bool PropertyBag::readBool(const QString &key, bool defaultValue) const
{
    return std::get<bool>(read(key, defaultValue));
}

QString PropertyBag::readText(const QString &key, const QString &defaultValue) const
{
    return std::get<QString>(read(key, defaultValue));
}

ChartFont PropertyBag::readFont(const QString &key, const ChartFont &defaultValue) const
{
    return std::get<ChartFont>(read(key, defaultValue));
}

void PropertyBag::writeInt32(const QString &key, qint32 value, qint32 defaultValue)
{
    // The qint32 argument selects the Int32 alternative of Value, and each writer below likewise
    // stores the alternative its reader asks for.
    write(key, value, defaultValue);
}

void PropertyBag::writeInt16(const QString &key, qint16 value, qint16 defaultValue)
{
    write(key, value, defaultValue);
}

void PropertyBag::writeDouble(const QString &key, double value, double defaultValue)
{
    write(key, value, defaultValue);
}

void PropertyBag::writeBool(const QString &key, bool value, bool defaultValue)
{
    write(key, value, defaultValue);
}

void PropertyBag::writeText(const QString &key, const QString &value, const QString &defaultValue)
{
    write(key, value, defaultValue);
}

void PropertyBag::writeFont(
    const QString &key, const ChartFont &value, const ChartFont &defaultValue)
{
    write(key, value, defaultValue);
}

} // namespace Vanechart
