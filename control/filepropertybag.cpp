// Plotvane control: a property bag kept in a small JSON file beside a host's form.
#include "filepropertybag.h"

#include <Vanechart/Error>
#include <Vanechart/SaveFileCommit>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>
#include <limits>

namespace Vanechart {

namespace {

    // These are the error numbers that load() and save() report, matching the codes the header
    // lists.
    constexpr qint32 FileNotFound = 53;
    constexpr qint32 FileAccessError = 75;
    constexpr qint32 InvalidFileFormat = 321;

    Error formatError(const QString &detail)
    {
        return Error(InvalidFileFormat, QStringLiteral("Invalid file format: ") + detail);
    }

    Error accessError(const QString &fileName, const QString &detail)
    {
        return Error(FileAccessError,
            QStringLiteral("Path/File access error: ") + fileName + QStringLiteral(" (") + detail
                + QLatin1Char(')'));
    }

    QJsonValue fromBool(bool value)
    {
        // Booleans are written as -1 for true and 0 for false.
        return value ? -1 : 0;
    }

    bool toBool(const QJsonValue &value, const QString &what)
    {
        if (value.isBool())
            return value.toBool();
        // Besides JSON true and false, only the numbers -1 and 0 are accepted. A 1 or a 2 is a
        // format error, not true.
        if (value.isDouble() && (value.toDouble() == -1 || value.toDouble() == 0))
            return value.toDouble() != 0;
        throw formatError(what + QStringLiteral(" is not a boolean (-1 or 0)"));
    }

    // A whole number within [low, high]; JSON numbers arrive as doubles.
    qint64 toInteger(const QJsonValue &value, qint64 low, qint64 high, const QString &what)
    {
        // The NaN default makes a missing or non-numeric value fail the isfinite test. The
        // isDouble check rejects it anyway.
        const double v = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        // Each bound is tested as a double. For the qint32 and qint16 ranges the bounds are exact,
        // so 2.5 fails the trunc test and 40000 fails the qint16 range.
        if (!value.isDouble() || !std::isfinite(v) || std::trunc(v) != v || v < double(low)
            || v > double(high))
            throw formatError(
                what + QStringLiteral(" is not a whole number from %1 to %2").arg(low).arg(high));
        // By now v is whole and inside [low, high], so the cast cannot overflow.
        return qint64(v);
    }

    QJsonObject fontToJson(const ChartFont &font)
    {
        QJsonObject o;
        o.insert(QStringLiteral("name"), font.Name());
        o.insert(QStringLiteral("size"), font.Size());
        o.insert(QStringLiteral("bold"), fromBool(font.Bold()));
        o.insert(QStringLiteral("italic"), fromBool(font.Italic()));
        o.insert(QStringLiteral("underline"), fromBool(font.Underline()));
        o.insert(QStringLiteral("strikethrough"), fromBool(font.Strikethrough()));
        o.insert(QStringLiteral("weight"), font.Weight());
        return o;
    }

    // The name must be a string and the size must be in (0, 2048]. Weight, bold, italic, underline
    // and strikethrough are all required too: a missing one is undefined, and toInteger or toBool
    // then throws.
    ChartFont fontFromJson(const QJsonValue &value, const QString &what)
    {
        if (!value.isObject())
            throw formatError(what + QStringLiteral(" is not a font object"));
        const QJsonObject o = value.toObject();
        const QJsonValue name = o.value(QStringLiteral("name"));
        const QJsonValue size = o.value(QStringLiteral("size"));
        if (!name.isString())
            throw formatError(what + QStringLiteral(" has no font name"));
        // The negated form also rejects a size that is not a comparable number.
        if (!size.isDouble() || !(size.toDouble() > 0 && size.toDouble() <= 2048))
            throw formatError(what + QStringLiteral(" has no font size from above 0 to 2048"));
        ChartFont font;
        font.setName(name.toString());
        font.setSize(size.toDouble());
        // The weight is set before the bold flag is looked at, so that the flag can then be
        // compared with what the weight gives.
        font.setWeight(qint32(toInteger(
            o.value(QStringLiteral("weight")), 0, 1000, what + QStringLiteral(" weight"))));
        // Bold and weight are tied; a bold flag that disagrees with the weight wins.
        const bool bold = toBool(o.value(QStringLiteral("bold")), what + QStringLiteral(" bold"));
        // setBold is skipped when Bold() already agrees, so it leaves the weight just loaded as it
        // is.
        if (bold != font.Bold())
            font.setBold(bold);
        font.setItalic(toBool(o.value(QStringLiteral("italic")), what + QStringLiteral(" italic")));
        font.setUnderline(
            toBool(o.value(QStringLiteral("underline")), what + QStringLiteral(" underline")));
        font.setStrikethrough(toBool(
            o.value(QStringLiteral("strikethrough")), what + QStringLiteral(" strikethrough")));
        return font;
    }

    QJsonValue valueToJson(const PropertyBag::Value &value)
    {
        using Type = PropertyBag::Type;
        // The switch covers all six types. The final return is reached only for a value outside
        // the enum.
        switch (PropertyBag::typeOf(value)) {
        case Type::Int32:
            return std::get<qint32>(value);
        case Type::Int16:
            return std::get<qint16>(value);
        case Type::Double: {
            // JSON has no infinities or NaN; they travel as text.
            const double v = std::get<double>(value);
            // For example, +infinity is stored as the string "inf", and valueFromJson turns "inf"
            // back into +infinity.
            if (std::isnan(v))
                return QStringLiteral("nan");
            if (std::isinf(v))
                return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
            return v;
        }
        case Type::Boolean:
            return fromBool(std::get<bool>(value));
        case Type::Text:
            return std::get<QString>(value);
        case Type::Font:
            return fontToJson(std::get<ChartFont>(value));
        }
        return QJsonValue();
    }

    PropertyBag::Value valueFromJson(
        const QString &type, const QJsonValue &value, const QString &what)
    {
        using Type = PropertyBag::Type;
        // Type names must match typeName() exactly, with case counted. A misspelt type ends in the
        // unknown-type error at the bottom.
        if (type == PropertyBag::typeName(Type::Int32))
            return qint32(toInteger(value, std::numeric_limits<qint32>::min(),
                std::numeric_limits<qint32>::max(), what));
        if (type == PropertyBag::typeName(Type::Int16))
            return qint16(toInteger(value, std::numeric_limits<qint16>::min(),
                std::numeric_limits<qint16>::max(), what));
        if (type == PropertyBag::typeName(Type::Double)) {
            if (value.isDouble())
                return value.toDouble();
            // A non-string value gives an empty text here, so it falls through to the "not a
            // number" error.
            const QString text = value.toString();
            if (text == QLatin1String("nan"))
                return std::numeric_limits<double>::quiet_NaN();
            if (text == QLatin1String("inf") || text == QLatin1String("-inf"))
                return text.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                         : std::numeric_limits<double>::infinity();
            throw formatError(what + QStringLiteral(" is not a number"));
        }
        if (type == PropertyBag::typeName(Type::Boolean))
            return toBool(value, what);
        if (type == PropertyBag::typeName(Type::Text)) {
            if (!value.isString())
                throw formatError(what + QStringLiteral(" is not a text"));
            return value.toString();
        }
        if (type == PropertyBag::typeName(Type::Font))
            return fontFromJson(value, what);
        throw formatError(
            what + QStringLiteral(" has the unknown type \"") + type + QLatin1Char('"'));
    }

} // namespace

FilePropertyBag::FilePropertyBag(const QString &fileName)
    : m_fileName(fileName)
{ }

void FilePropertyBag::load()
{
    QFile file(m_fileName);
    // Existence is checked before opening, so that a missing file reports 53 and not the 75 of a
    // file that will not open.
    if (!file.exists())
        throw Error(FileNotFound, QStringLiteral("File not found: ") + m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw accessError(m_fileName, file.errorString());
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > MaxFileSize)
        throw formatError(QStringLiteral("the file is larger than %1 bytes").arg(MaxFileSize));
    // Reading one byte more than the limit catches a file that grew after the size check.
    const QByteArray data = file.read(MaxFileSize + 1);
    if (data.size() > MaxFileSize)
        throw formatError(QStringLiteral("the file is larger than %1 bytes").arg(MaxFileSize));

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw formatError(
            parseError.errorString() + QStringLiteral(" at offset %1").arg(parseError.offset));
    // doc.object() of a non-object document is empty, so its "entries" is undefined. The test
    // below fails either way.
    const QJsonValue entriesValue = doc.object().value(QStringLiteral("entries"));
    if (!doc.isObject() || !entriesValue.isArray())
        throw formatError(QStringLiteral("no \"entries\" array"));

    QList<Entry> loaded;
    const QJsonArray entries = entriesValue.toArray();
    // Entries are numbered from 1 in messages, so the first array element is "entry 1".
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = QStringLiteral("entry %1").arg(i + 1);
        // A non-object element gives an empty object here. Its missing key then fails the test
        // below along with the isObject check.
        const QJsonObject o = entries.at(i).toObject();
        const QJsonValue key = o.value(QStringLiteral("key"));
        const QJsonValue type = o.value(QStringLiteral("type"));
        if (!entries.at(i).isObject() || !key.isString() || key.toString().isEmpty()
            || !type.isString())
            throw formatError(where + QStringLiteral(" has no key or no type"));
        const QString name = key.toString();
        // Keys are compared without case, so "MaxX" after "maxx" is refused. Each key is checked
        // against all earlier ones, which costs quadratic time in the number of entries.
        for (const Entry &e : std::as_const(loaded)) {
            if (e.first.compare(name, Qt::CaseInsensitive) == 0)
                throw formatError(
                    QStringLiteral("the key \"") + name + QStringLiteral("\" appears twice"));
        }
        const QString what = QStringLiteral("\"") + name + QLatin1Char('"');
        loaded.append(
            { name, valueFromJson(type.toString(), o.value(QStringLiteral("value")), what) });
    }
    // Every entry is parsed into the local list first, and the bag's entries are replaced only
    // once the whole file has passed. A throw on any earlier line leaves the bag untouched.
    replaceEntries(std::move(loaded));
}

void FilePropertyBag::save() const
{
    QJsonArray entries;
    // Entries are written in the bag's own order, which load() keeps when it reads them back.
    for (const Entry &e : this->entries()) {
        QJsonObject o;
        o.insert(QStringLiteral("key"), e.first);
        o.insert(QStringLiteral("type"), typeName(typeOf(e.second)));
        o.insert(QStringLiteral("value"), valueToJson(e.second));
        entries.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("entries"), entries);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file in place.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw accessError(m_fileName, file.errorString());
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    // commitWholeFile returns an empty text on success and the reason on failure.
    if (const QString failure = commitWholeFile(file); !failure.isEmpty())
        throw accessError(m_fileName, failure);
}

} // namespace Vanechart
