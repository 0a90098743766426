// Plotvane control: the property bag a container keeps the control's design-time settings in.
#pragma once

#include <Vanechart/ChartFont>
#include <Vanechart/VanechartGlobal>

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace Vanechart {

// Named, ordered entries of a few value types. Reading falls back to a default for a missing
// entry; writing leaves out a value equal to its default, so a bag holds only what differs from
// a new control. Keys compare case-insensitively; entries keep the order of their first write.
class VANECHART_EXPORT PropertyBag
{
public:
    // The alternatives' order is the order of Type.
    using Value = std::variant<qint32, qint16, double, bool, QString, ChartFont>;
    enum class Type { Int32, Int16, Double, Boolean, Text, Font };

    static constexpr qint32 TypeMismatch = 13;

    virtual ~PropertyBag();

    static Type typeOf(const Value &value) { return static_cast<Type>(value.index()); }
    static QString typeName(Type type);

    // The entry under key in the type of defaultValue, or defaultValue when there is none.
    // A 16-bit integer reads as a 32-bit one and any integer as a double; every other
    // difference of type throws Error 13 "Type mismatch".
    Value read(const QString &key, const Value &defaultValue) const;
    // Stores value under key, or removes the entry when value equals defaultValue (so that a
    // stale entry from an earlier write cannot shadow the default).
    void write(const QString &key, const Value &value, const Value &defaultValue);

    qint32 readInt32(const QString &key, qint32 defaultValue) const;
    qint16 readInt16(const QString &key, qint16 defaultValue) const;
    double readDouble(const QString &key, double defaultValue) const;
    bool readBool(const QString &key, bool defaultValue) const;
    QString readText(const QString &key, const QString &defaultValue) const;
    ChartFont readFont(const QString &key, const ChartFont &defaultValue) const;

    void writeInt32(const QString &key, qint32 value, qint32 defaultValue);
    void writeInt16(const QString &key, qint16 value, qint16 defaultValue);
    void writeDouble(const QString &key, double value, double defaultValue);
    void writeBool(const QString &key, bool value, bool defaultValue);
    void writeText(const QString &key, const QString &value, const QString &defaultValue);
    void writeFont(const QString &key, const ChartFont &value, const ChartFont &defaultValue);

    // The stored keys, in order, and the raw entry under one of them.
    virtual QStringList keys() const = 0;
    virtual std::optional<Value> entry(const QString &key) const = 0;

protected:
    virtual void storeEntry(const QString &key, const Value &value) = 0;
    virtual void removeEntry(const QString &key) = 0;
};

} // namespace Vanechart
