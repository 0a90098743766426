// Plotvane control: the property bag a container keeps the control's design-time settings in.
#pragma once

#include <Vanechart/ChartFont>
#include <Vanechart/VanechartGlobal>

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace Vanechart {

/**
 * Where a container keeps a control's settings between sessions (Plotvane::ReadProperties() and
 * Plotvane::WriteProperties()): named, ordered entries of a few value types.
 *
 * Reading falls back to a default for a missing entry; writing leaves out a value equal to its
 * default, so a bag holds only what differs from a new control. Keys compare without regard to
 * case; entries keep the order of their first write. Subclasses decide where the entries live
 * (MemoryPropertyBag, FilePropertyBag).
 */
class VANECHART_EXPORT PropertyBag
{
public:
    /// One entry's value. The alternatives' order is the order of Type.
    using Value = std::variant<qint32, qint16, double, bool, QString, ChartFont>;
    /// The type of a Value.
    enum class Type {
        Int32, ///< 32-bit integer (colours and enumerations too)
        Int16, ///< 16-bit integer
        Double, ///< double-precision number
        Boolean, ///< true or false
        Text, ///< text
        Font ///< a font description (ChartFont)
    };

    /// The error number read() raises for an entry of another type ("Type mismatch").
    static constexpr qint32 TypeMismatch = 13;

    virtual ~PropertyBag();

    /// The type of `value`.
    static Type typeOf(const Value &value) { return static_cast<Type>(value.index()); }
    /// The type's name as files store it: "int32", "int16", "double", "boolean", "text", "font".
    static QString typeName(Type type);

    /**
     * The entry under `key` in the type of `defaultValue`, or `defaultValue` when there is none.
     * A 16-bit integer reads as a 32-bit one and any integer as a double.
     * @throws Vanechart::Error 13 "Type mismatch" for any other difference of type.
     */
    Value read(const QString &key, const Value &defaultValue) const;
    /// Stores `value` under `key`, or removes the entry when `value` equals `defaultValue` (so
    /// that a stale entry from an earlier write cannot shadow the default).
    void write(const QString &key, const Value &value, const Value &defaultValue);

    /**
     * @name Typed reading and writing
     * read() and write() for one type each; reading throws as read() does.
     * @{
     */
    qint32 readInt32(const QString &key, qint32 defaultValue) const; ///< A 32-bit integer.
    qint16 readInt16(const QString &key, qint16 defaultValue) const; ///< A 16-bit integer.
    double readDouble(const QString &key, double defaultValue) const; ///< A number.
    bool readBool(const QString &key, bool defaultValue) const; ///< A boolean.
    QString readText(const QString &key, const QString &defaultValue) const; ///< A text.
    ChartFont readFont(const QString &key, const ChartFont &defaultValue) const; ///< A font.

    void writeInt32(const QString &key, qint32 value, qint32 defaultValue); ///< A 32-bit integer.
    void writeInt16(const QString &key, qint16 value, qint16 defaultValue); ///< A 16-bit integer.
    void writeDouble(const QString &key, double value, double defaultValue); ///< A number.
    void writeBool(const QString &key, bool value, bool defaultValue); ///< A boolean.
    /// A text.
    void writeText(const QString &key, const QString &value, const QString &defaultValue);
    /// A font (its attributes, not the shared object).
    void writeFont(const QString &key, const ChartFont &value, const ChartFont &defaultValue);
    /// @}

    /// The stored keys, in order.
    virtual QStringList keys() const = 0;
    /// The entry stored under `key` as it is (no default, no conversion); empty when none.
    virtual std::optional<Value> entry(const QString &key) const = 0;

protected:
    /// Stores `value` under `key`, replacing an entry whose key differs only in letter case.
    virtual void storeEntry(const QString &key, const Value &value) = 0;
    /// Removes the entry under `key` (any letter case), if there is one.
    virtual void removeEntry(const QString &key) = 0;
};

} // namespace Vanechart
