// Plotvane chart files: a chart as JSON text, for scripts and for reading charts without a window.
#include "chartjson.h"

#include <Vanechart/ChartDate>

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <initializer_list>

namespace Vanechart {
namespace ChartJson {

namespace {

// Writing by hand keeps the keys in file order (QJsonObject sorts them) and every double
// exact.

QByteArray text(const QString &value)
{
    // Escapes byte by byte over the UTF-8 form. Characters beyond ASCII pass through as their
    // UTF-8 bytes; only the quote, the backslash and control bytes are changed.
    QByteArray out = "\"";
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += "\\u00"
                    + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

// JSON has no literal for NaN, the infinities or a negative zero, so these become strings that
// Reader::axisValue() maps back; every other value is a plain number.
QByteArray number(double value)
{
    if (std::isnan(value))
        return "\"NaN\"";
    if (std::isinf(value))
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // The JSON reader keeps no negative zero, not even as -0.0.
    if (value == 0 && std::signbit(value))
        return "\"-0\"";
    // FloatingPointShortest gives the fewest digits that still read back as the same double, so
    // 0.1 is written as 0.1.
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// Colours, counts and the format are cast to qint64 before the call, so they take this overload
// and are written as integer digits.
QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

QByteArray field(const char *key, const QByteArray &value)
{
    // The key is written as given, without escaping, so it has to be a plain literal like the ones
    // used here.
    return '"' + QByteArray(key) + "\": " + value;
}

QByteArray inlineObject(std::initializer_list<QByteArray> fields)
{
    QByteArray out = "{";
    for (const QByteArray &f : fields)
        out += (out.size() > 1 ? ", " : "") + f;
    return out + '}';
}

// Elements one per line at the given indentation, closed at the enclosing one.
QByteArray array(const QList<QByteArray> &elements, const QByteArray &indent)
{
    // An empty list stays on one line, so a chart without categories reads "categories": [].
    if (elements.isEmpty())
        return "[]";
    // With an indent of four spaces, each element starts at eight spaces and the closing bracket
    // sits at four, under the key that holds the array.
    return "[\n" + indent + "    " + elements.join(",\n" + indent + "    ") + '\n' + indent + ']';
}

// Like array() but without the empty case; every caller here passes at least one field.
QByteArray block(const QList<QByteArray> &fields, const QByteArray &indent)
{
    return "{\n" + indent + "    " + fields.join(",\n" + indent + "    ") + '\n' + indent + '}';
}

QByteArray fontJson(const ChartFont *font)
{
    // A collection without a font is written as null.
    if (!font)
        return "null";
    return inlineObject({ field("name", text(font->Name())), field("size", number(font->Size())),
        field("bold", boolean(font->Bold())), field("italic", boolean(font->Italic())),
        field("underline", boolean(font->Underline())),
        field("strikethrough", boolean(font->Strikethrough())),
        field("weight", number(qint64(font->Weight()))) });
}

QByteArray settingsJson(const pvnRsrcCol &r)
{
    // Indented one level because the settings object is a field of the top-level block; its own
    // fields sit at eight spaces.
    return block(
        { field("backColor", number(qint64(r.BackColor()))),
            field("decimalPlaces", number(qint64(r.DecimalPlaces()))),
            field("graphTitle", text(r.GraphTitle())),
            field("gridColor", number(qint64(r.GridColor()))),
            field("incrementHorz", number(r.IncrementHorz())), field("maxX", number(r.MaxX())),
            field("minX", number(r.MinX())), field("mode", number(qint64(r.Mode()))),
            field("shadowColor", number(qint64(r.ShadowColor()))),
            field("showLegend", boolean(r.ShowLegend())),
            field("textColor", number(qint64(r.TextColor()))),
            field("xAxisName", text(r.XAxisName())), field("extraText", text(r.ExtraText())) },
        "    ");
}

QByteArray resourceJson(const pvnRsrcEl &resource)
{
    const std::shared_ptr<pvnTaskCol> tasks = resource.Tasks();
    QList<QByteArray> taskList;
    const int count = tasks->Count();
    // Task collections are indexed from 1 to Count(), both ends included.
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<pvnTaskEl> task = tasks->Item(i);
        taskList.append(inlineObject({ field("start", number(task->XStart())),
            field("end", number(task->XEnd())), field("description", text(task->Description())),
            field("category", text(task->Category())) }));
    }
    // A resource block is an element of the top-level resources array, hence eight spaces, and its
    // tasks array sits one level deeper at twelve.
    return block(
        { field("name", text(resource.Name())), field("color", number(qint64(resource.Color()))),
            field("tasks", array(taskList, "            ")) },
        "        ");
}

// Reading: every refusal carries the place in the document where it happened.
struct Refusal
{
    // Thrown instead of Error, so that fromJson() can tell a message that already names its place
    // from one raised by the model.
    QString message;
};

// Wraps one JSON object together with its path, such as resources[2].tasks[0]. Each typed accessor
// refuses a missing key just as it refuses a wrong kind, so callers test optional keys with has()
// first.
class Reader
{
public:
    Reader(const QJsonObject &object, const QString &place)
        : m_object(object)
        , m_place(place)
    { }

    // Refuses keys outside the given ones, so a misspelt key is not silently dropped.
    void onlyKeys(std::initializer_list<const char *> keys) const
    {
        // Each key of the object is looked up in the given list; the first key not found is
        // refused.
        for (const QString &key : m_object.keys()) {
            bool known = false;
            for (const char *k : keys)
                known = known || key == QLatin1String(k);
            if (!known)
                refuse(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }

    bool has(const char *key) const { return m_object.contains(QLatin1String(key)); }
    QJsonValue value(const char *key) const { return m_object.value(QLatin1String(key)); }

    QString text(const char *key) const
    {
        const QJsonValue v = value(key);
        // A missing key yields an undefined value and is refused here like any other value that is
        // not a string.
        if (!v.isString())
            refuse(key, "a string");
        return v.toString();
    }

    bool boolean(const char *key) const
    {
        const QJsonValue v = value(key);
        if (!v.isBool())
            refuse(key, "true or false");
        return v.toBool();
    }

    // A number, one of the texts toJson() writes for numbers JSON cannot carry, or an ISO date
    // or date-time as ChartDate reads it; a date alone at an end (`endOfDay`) ends with its day.
    double axisValue(const char *key, bool endOfDay = false) const
    {
        const QJsonValue v = value(key);
        // Plain numbers come first; only other values go on to the date check and the special
        // texts.
        if (v.isDouble())
            return v.toDouble();
        bool dateOnly = false;
        if (const std::optional<double> date = ChartDate::FromText(v.toString(), &dateOnly))
            return *date + (dateOnly && endOfDay ? 1 : 0);
        if (v == QJsonValue(QStringLiteral("NaN")))
            return std::nan("");
        if (v == QJsonValue(QStringLiteral("Infinity")))
            return HUGE_VAL;
        if (v == QJsonValue(QStringLiteral("-Infinity")))
            return -HUGE_VAL;
        if (v == QJsonValue(QStringLiteral("-0")))
            return -0.0;
        // refuse() never returns, so no value is needed after it.
        refuse(key, "a number or a date such as 2026-03-02");
    }

    qint64 integer(const char *key, qint64 min, qint64 max) const
    {
        const QJsonValue v = value(key);
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::floor(d) || d < double(min) || d > double(max))
            refuse(
                key, QStringLiteral("a whole number from %1 to %2").arg(min).arg(max).toLatin1());
        // The checks above make this conversion exact.
        return qint64(d);
    }

    // Colours take any unsigned 32-bit value, matching the integers toJson() writes for them.
    ColorValue color(const char *key) const { return ColorValue(integer(key, 0, 0xFFFFFFFFll)); }

    QJsonObject object(const char *key) const
    {
        const QJsonValue v = value(key);
        if (!v.isObject())
            refuse(key, "an object");
        return v.toObject();
    }

    QJsonArray array(const char *key) const
    {
        const QJsonValue v = value(key);
        if (!v.isArray())
            refuse(key, "an array");
        return v.toArray();
    }

    QString place(const char *key) const
    {
        // At the top level the place is empty, so a key alone reads "settings"; one level down, it
        // reads "settings.maxX".
        return m_place.isEmpty() ? QString::fromLatin1(key) : m_place + u'.' + QLatin1String(key);
    }

    [[noreturn]] void refuse(const QString &message) const
    {
        // A message about the object itself; at the top level it is prefixed with "chart".
        throw Refusal { (m_place.isEmpty() ? QStringLiteral("chart") : m_place)
            + QStringLiteral(": ") + message };
    }

    [[noreturn]] void refuse(const char *key, const QByteArray &expected) const
    {
        // A message about one key names that key's full path and the kind of value it should have
        // held.
        throw Refusal { place(key) + QStringLiteral(": expected ")
            + QString::fromLatin1(expected) };
    }

private:
    QJsonObject m_object;
    QString m_place;
};

// Each element of an array as an object, with its place for messages.
template<typename Visit> void forEachObject(const Reader &parent, const char *key, Visit visit)
{
    // A missing array adds nothing; a key that is present must hold an array.
    if (!parent.has(key))
        return;
    const QJsonArray elements = parent.array(key);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Indexes count from 0, so resources[1] is the second resource.
        const QString place = parent.place(key) + QStringLiteral("[%1]").arg(i);
        if (!elements.at(i).isObject())
            throw Refusal { place + QStringLiteral(": expected an object") };
        const Reader element(elements.at(i).toObject(), place);
        // An Error from the model inside visit() is rethrown as a Refusal carrying this element's
        // place. A Refusal from a nested forEachObject() is not caught here, so it keeps its
        // deeper place.
        try {
            visit(element);
        } catch (const Error &error) {
            element.refuse(error.description());
        }
    }
}

void readFont(const Reader &chart, pvnRsrcCol &resources)
{
    // Runs even when the document has no font key, so the collection has a font after reading
    // either way.
    if (!resources.Font())
        resources.setFont(ChartFont::create());
    if (!chart.has("font"))
        return;
    const Reader f(chart.object("font"), chart.place("font"));
    f.onlyKeys({ "name", "size", "bold", "italic", "underline", "strikethrough", "weight" });
    // Edits the collection's own font object in place; nothing has to be set back afterwards.
    ChartFont &font = *resources.Font();
    try {
        // The order of the file reader: a weight given with bold decides.
        if (f.has("bold"))
            font.setBold(f.boolean("bold"));
        if (f.has("italic"))
            font.setItalic(f.boolean("italic"));
        if (f.has("name"))
            font.setName(f.text("name"));
        if (f.has("size"))
            font.setSize(f.axisValue("size"));
        if (f.has("strikethrough"))
            font.setStrikethrough(f.boolean("strikethrough"));
        if (f.has("underline"))
            font.setUnderline(f.boolean("underline"));
        if (f.has("weight"))
            font.setWeight(qint32(f.integer("weight", INT_MIN, INT_MAX)));
    } catch (const Error &error) {
        // An Error from a font setter is reported at the place of the font object.
        f.refuse(error.description());
    }
}

void readSettings(const Reader &chart, pvnRsrcCol &r)
{
    if (!chart.has("settings"))
        return;
    const Reader s(chart.object("settings"), chart.place("settings"));
    s.onlyKeys({ "backColor", "decimalPlaces", "graphTitle", "gridColor", "incrementHorz", "maxX",
        "minX", "mode", "shadowColor", "showLegend", "textColor", "xAxisName", "extraText" });
    if (s.has("backColor"))
        r.setBackColor(s.color("backColor"));
    // The range is that of the qint16 the setter takes.
    if (s.has("decimalPlaces"))
        r.setDecimalPlaces(qint16(s.integer("decimalPlaces", -32768, 32767)));
    if (s.has("graphTitle"))
        r.setGraphTitle(s.text("graphTitle"));
    if (s.has("gridColor"))
        r.setGridColor(s.color("gridColor"));
    if (s.has("incrementHorz"))
        r.setIncrementHorz(s.axisValue("incrementHorz"));
    // maxX is an end, so a date alone covers its whole day; minX is a start and reads as the day's
    // beginning.
    if (s.has("maxX"))
        r.setMaxX(s.axisValue("maxX", true));
    if (s.has("minX"))
        r.setMinX(s.axisValue("minX"));
    if (s.has("mode"))
        r.setMode(qint32(s.integer("mode", INT_MIN, INT_MAX)));
    if (s.has("shadowColor"))
        r.setShadowColor(s.color("shadowColor"));
    if (s.has("showLegend"))
        r.setShowLegend(s.boolean("showLegend"));
    if (s.has("textColor"))
        r.setTextColor(s.color("textColor"));
    if (s.has("xAxisName"))
        r.setXAxisName(s.text("xAxisName"));
    if (s.has("extraText"))
        r.setExtraText(s.text("extraText"));
}

QString textOr(const Reader &reader, const char *key)
{
    // A missing key gives an empty text, but a key that is present must still hold a string.
    return reader.has(key) ? reader.text(key) : QString();
}

void readChart(
    const QJsonObject &root, pvnRsrcCol &resources, pvnCategoryCol &categories, bool *dateAxis)
{
    // The root reader has an empty place, so top-level messages start with the key or with
    // "chart".
    const Reader chart(root, QString());
    // "format" is allowed because toJson() writes it, but its value is not read here.
    chart.onlyKeys({ "format", "title", "subject", "creator", "description", "dateAxis", "font",
        "settings", "categories", "resources" });
    // Checked first, so that a wrong value is refused before anything is added.
    const bool dates = chart.has("dateAxis") && chart.boolean("dateAxis");
    // dateAxis may be nullptr when the caller has no use for it.
    if (dateAxis)
        *dateAxis = dates;
    if (chart.has("title"))
        resources.setTitle(chart.text("title"));
    if (chart.has("subject"))
        resources.setSubject(chart.text("subject"));
    if (chart.has("creator"))
        resources.setCreator(chart.text("creator"));
    if (chart.has("description"))
        resources.setDescription(chart.text("description"));
    // Font and settings are applied before any category or resource is added.
    readFont(chart, resources);
    readSettings(chart, resources);

    forEachObject(chart, "categories", [&](const Reader &category) {
        category.onlyKeys({ "name", "color" });
        // Without a colour, the one-argument Add is used and the colour is left to the collection.
        if (category.has("color"))
            categories.Add(textOr(category, "name"), category.color("color"));
        else
            categories.Add(textOr(category, "name"));
    });

    forEachObject(chart, "resources", [&](const Reader &resource) {
        resource.onlyKeys({ "name", "color", "tasks" });
        const QString name = textOr(resource, "name");
        // A resource without a colour gets 0.
        const ColorValue color = resource.has("color") ? resource.color("color") : 0;
        const std::shared_ptr<pvnRsrcEl> added = resources.Add(name, color);
        // A null result means the name is already in the collection; the refusal names the
        // resource's place.
        if (!added)
            resource.refuse(QStringLiteral("a resource named \"%1\" exists already").arg(name));
        const std::shared_ptr<pvnTaskCol> tasks = added->Tasks();
        forEachObject(resource, "tasks", [&](const Reader &task) {
            task.onlyKeys({ "start", "end", "description", "category" });
            // A missing start or end counts as 0. The end, like maxX, reads a date alone as the
            // end of its day.
            const double start = task.has("start") ? task.axisValue("start") : 0;
            const double end = task.has("end") ? task.axisValue("end", true) : 0;
            tasks->Add(start, end, textOr(task, "description"), textOr(task, "category"));
        });
    });
}

} // namespace

QString tooLargeMessage(qint64 size)
{
    // With the 64 MiB limit, a document of 67108865 bytes gives "67108865 bytes are more than the
    // 64 MiB a chart in JSON may have".
    return QStringLiteral("%1 bytes are more than the %2 MiB a chart in JSON may have")
        .arg(size)
        .arg(MaxJsonSize / (1024 * 1024));
}

QByteArray toJson(
    const pvnRsrcCol &resources, const pvnCategoryCol &categories, qint32 format, bool dateAxis)
{
    QList<QByteArray> categoryList;
    const qint32 categoryCount = categories.Count();
    // Categories are written from 1 to Count(), so fromJson() adds them back in the same order.
    for (qint32 i = 1; i <= categoryCount; ++i) {
        const std::shared_ptr<pvnCategoryEl> category = categories.Item(i);
        categoryList.append(inlineObject({ field("name", text(category->Name())),
            field("color", number(qint64(category->Color()))) }));
    }
    QList<QByteArray> resourceList;
    const int resourceCount = resources.Count();
    for (int i = 1; i <= resourceCount; ++i)
        resourceList.append(resourceJson(*resources.Item(i)));

    // Keys are written in this fixed order, while readChart() accepts them in any order.
    QList<QByteArray> fields { field("format", number(qint64(format))),
        field("title", text(resources.Title())), field("subject", text(resources.Subject())),
        field("creator", text(resources.Creator())),
        field("description", text(resources.Description())) };
    // Written only when on, so that a chart of numbers reads as it always has.
    if (dateAxis)
        fields.append(field("dateAxis", boolean(true)));
    fields << field("font", fontJson(resources.Font().get()))
           << field("settings", settingsJson(resources))
           << field("categories", array(categoryList, "    "))
           << field("resources", array(resourceList, "    "));
    // The top level has no indent, and the final newline ends the document's last line.
    return block(fields, QByteArray()) + '\n';
}

bool fromJson(const QByteArray &json, pvnRsrcCol &resources, pvnCategoryCol &categories,
    QString *errorMessage, bool *dateAxis)
{
    // Checked on the raw size before parsing, since parsing holds several times the document's
    // size in memory.
    if (json.size() > MaxJsonSize) {
        if (errorMessage)
            *errorMessage = tooLargeMessage(json.size());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    QString failure;
    if (parseError.error != QJsonParseError::NoError) {
        // The offset comes from QJsonParseError and counts bytes into the document.
        failure = QStringLiteral("not valid JSON at offset %1: %2")
                      .arg(parseError.offset)
                      .arg(parseError.errorString());
    } else if (!document.isObject()) {
        failure = QStringLiteral("a chart is a JSON object");
    } else {
        try {
            // Whatever readChart() added before a refusal stays in the collections.
            readChart(document.object(), resources, categories, dateAxis);
        } catch (const Refusal &refusal) {
            failure = refusal.message;
        } catch (const Error &error) {
            // An Error that reaches this point was raised by a model call outside forEachObject()
            // and readFont(), such as a settings setter, and carries no place.
            failure = error.description();
        }
    }
    // On success the message is set to an empty text, replacing whatever the caller passed in.
    if (errorMessage)
        *errorMessage = failure;
    // Success means no step left a failure message.
    return failure.isEmpty();
}

} // namespace ChartJson
} // namespace Vanechart
