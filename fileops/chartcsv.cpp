// Plotvane chart files: a chart's resources and tasks as a table in CSV, one row per task.
#include "chartcsv.h"

#include "chartwriter_p.h"
#include "collectionindex_p.h"

#include <Vanechart/ChartDate>
#include <Vanechart/Error>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QHash>
#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QVariant>

#include <csv.h>

#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace Vanechart {
namespace ChartCsv {

namespace {

constexpr qint64 maxCount = 32767;

// The columns the reader knows, in the order the writer puts them.
enum Column {
    ResourceColumn,
    StartColumn,
    EndColumn,
    DescriptionColumn,
    CategoryColumn,
    ColorColumn,
    ColumnCount
};
constexpr std::array<const char *, ColumnCount> columnNames
    = { "resource", "start", "end", "description", "category", "color" };
constexpr int requiredColumns = CategoryColumn;

// Colours of resources that no row colours, distinct from each other and from the background,
// as 0xRRGGBB.
constexpr std::array<quint32, 10> resourcePalette = { 0x4E79A7, 0xF28E2B, 0xE15759, 0x76B7B2,
    0x59A14F, 0xEDC948, 0xB07AA1, 0xFF9DA7, 0x9C755F, 0xBAB0AC };

ColorValue fromRgb(quint32 rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

QByteArray colorText(ColorValue color)
{
    const quint32 rgb = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    return '#' + QByteArray::number(rgb, 16).toUpper().rightJustified(6, '0');
}

std::optional<ColorValue> parseColor(const QByteArray &text)
{
    if (text.size() != 7 || text.at(0) != '#')
        return std::nullopt;
    quint32 rgb = 0;
    const auto [end, error] = std::from_chars(text.constData() + 1, text.constData() + 7, rgb, 16);
    if (error != std::errc() || end != text.constData() + 7)
        return std::nullopt;
    return fromRgb(rgb);
}

// A finite number in the C notation, a leading plus allowed.
std::optional<double> parseNumber(const QByteArray &text)
{
    const char *begin = text.constData();
    const char *end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Decimal places that show the value exactly, up to 10.
int decimalsOf(double value)
{
    if (value == 0)
        return 0;
    for (int places = 0; places < 10; ++places) {
        const double scaled = value * std::pow(10.0, places);
        const double whole = std::round(scaled);
        if (whole != 0 && std::abs(scaled - whole) <= 1e-9 * std::abs(scaled))
            return places;
    }
    return 10;
}

// The value to that many decimal places, against the binary noise of stepping; a value that
// needs more places (decimalsOf gave up) stays as it is.
double roundTo(double value, int places)
{
    if (places >= 10)
        return value;
    const double scale = std::pow(10.0, places);
    const double rounded = std::round(value * scale) / scale;
    return std::isfinite(rounded) ? rounded : value;
}

struct Axis
{
    double minX;
    double maxX;
    double increment;
    qint16 decimals;
};

// The range widened to whole increments, and an increment of 1, 2 or 5 times a power of ten
// that gives at most 11 steps: the step before it gave 12 or more, so this one gives at least 4.
Axis chooseAxis(double lo, double hi, const Settings &settings)
{
    if (settings.minX)
        lo = *settings.minX;
    if (settings.maxX)
        hi = *settings.maxX;
    if (!(hi > lo)) {
        // Widened by at least one, and enough to tell the ends apart far from zero.
        if (settings.maxX)
            lo = hi - std::max(1.0, std::abs(hi) / 10);
        else
            hi = lo + std::max(1.0, std::abs(lo) / 10);
    }
    double step = settings.increment.value_or(0);
    const double span = hi - lo;
    if (!settings.increment) {
        if (!std::isfinite(span)) {
            step = hi / 10 - lo / 10;
        } else {
            const int exponent = int(std::floor(std::log10(span))) - 2;
            for (int k = exponent; k <= exponent + 3 && step == 0; ++k) {
                for (const double m : { 1.0, 2.0, 5.0 }) {
                    const double candidate = m * std::pow(10.0, k);
                    if (std::ceil(hi / candidate) - std::floor(lo / candidate) <= 11) {
                        step = candidate;
                        break;
                    }
                }
            }
            // A span too small for powers of ten to step (below the normal doubles).
            if (!(step > 0))
                step = span;
        }
    }
    const int places = decimalsOf(step);
    Axis axis;
    axis.increment = roundTo(step, places);
    // Adding 0 turns a chosen end of -0 (a task starting at -0, the ceiling of a negative end
    // above -step) into 0: the tasks hold 0 there, and a table written from the chart says 0.
    axis.minX
        = settings.minX ? *settings.minX : roundTo(std::floor(lo / step) * step, places) + 0.0;
    axis.maxX = settings.maxX ? *settings.maxX : roundTo(std::ceil(hi / step) * step, places) + 0.0;
    axis.decimals = qint16(std::max(places, decimalsOf(axis.minX)));
    return axis;
}

// The axis of a table of dates: the tasks' extent widened to whole days, to whole weeks (from
// Monday, as ISO 8601 counts them) beyond three weeks, to whole months beyond three months, to
// whole years beyond three years, so that the calendar starts and ends on a boundary of the unit
// it is likely drawn in.
void widenToCalendar(double &lo, double &hi)
{
    QDate first = ChartDate::ToDate(lo);
    QDate last = ChartDate::ToDate(hi);
    if (!first.isValid() || !last.isValid())
        return;
    if (ChartDate::FromDate(last) < hi)
        last = last.addDays(1);
    if (first.daysTo(last) > 3 * 366) {
        first = QDate(first.year(), 1, 1);
        last = QDate(last.year(), 1, 1) == last ? last : QDate(last.year() + 1, 1, 1);
    } else if (first.daysTo(last) > 92) {
        first = QDate(first.year(), first.month(), 1);
        if (last.day() != 1)
            last = QDate(last.year(), last.month(), 1).addMonths(1);
    } else if (first.daysTo(last) > 21) {
        first = first.addDays(1 - first.dayOfWeek());
        last = last.addDays((8 - last.dayOfWeek()) % 7);
    }
    if (!last.isValid() || last.year() > 9999)
        return;
    lo = ChartDate::FromDate(first);
    hi = std::max(ChartDate::FromDate(last), lo + 1);
}

// A task's start or end written as the date reader reads it back: midnight as a date alone (an
// end as the day before it, since a date alone ends at that day's end), any other time as a
// date-time to the minute, second or millisecond it needs. Empty when the value is no moment of
// the years 1 to 9999 that the text could carry exactly.
QByteArray dateField(double value, bool end)
{
    // The end of the last day lies past every moment a date-time names.
    if (end && value == ChartDate::MaximumValue())
        return "9999-12-31";
    const QDateTime when = ChartDate::ToDateTime(value);
    if (!when.isValid())
        return QByteArray();
    QString text;
    const QTime time = when.time();
    const QDate dayBefore = when.date().addDays(-1);
    if (time == QTime(0, 0) && !end) {
        text = when.date().toString(Qt::ISODate);
    } else if (time == QTime(0, 0) && end && dayBefore.isValid() && dayBefore.year() >= 1) {
        text = dayBefore.toString(Qt::ISODate);
    } else {
        const QString format = time.msec() != 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
            : time.second() != 0              ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                              : QStringLiteral("yyyy-MM-ddTHH:mm");
        text = when.toString(format);
    }
    bool dateOnly = false;
    std::optional<double> back = ChartDate::FromText(text, &dateOnly);
    if (back && end && dateOnly)
        *back += 1;
    return back && *back == value ? text.toLatin1() : QByteArray();
}

// The CSV parser in strict mode: a quote only opens and closes a quoted field, and a quoted
// field left open at the end is an error.
struct Parser
{
    Parser() { restart(false); }
    ~Parser() { csv_free(&state); }
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    void restart(bool started = true)
    {
        if (started)
            csv_free(&state);
        if (csv_init(&state, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw std::bad_alloc();
    }

    csv_parser state;
};

// The chart's resource that was added under `name` (its key, which a renamed resource keeps),
// or nothing.
std::shared_ptr<pvnRsrcEl> keyHolder(const pvnRsrcCol &resources, const QString &name)
{
    try {
        return resources.Item(QVariant(name));
    } catch (const Error &) {
        return nullptr;
    }
}

// The model's overlap rule for the tasks of one resource, in the order they come, none starting
// after its end. While each starts at or after every earlier end none can break the rule, and
// only their ends are kept; from the first that does not, the tasks go to a task collection of
// their own, which applies the rule.
class OverlapRule
{
public:
    // Whether a task from `start` to `end` may follow those admitted before; it is admitted if so.
    bool admits(double start, double end)
    {
        if (!m_lane) {
            if (start >= m_latestEnd) {
                m_latestEnd = std::max(m_latestEnd, end);
                m_ends.emplace_back(start, end);
                return true;
            }
            m_lanes = pvnRsrcCol::create();
            m_lane = m_lanes->AddStored(QString(), 0)->Tasks();
            for (const auto &[earlierStart, earlierEnd] : m_ends)
                m_lane->AddStored(earlierStart, earlierEnd, QString());
            m_ends = {};
        }
        if (m_lane->Overlaps(start, end))
            return false;
        m_lane->AddStored(start, end, QString());
        return true;
    }

private:
    double m_latestEnd = -HUGE_VAL;
    std::vector<std::pair<double, double>> m_ends;
    std::shared_ptr<pvnRsrcCol> m_lanes;
    std::shared_ptr<pvnTaskCol> m_lane;
};

struct StagedTask
{
    double start;
    double end;
    QString description;
    QString category;
};

// A resource of the table, held until the whole table is accepted.
struct ResourceEntry
{
    QString name;
    ColorValue color = 0;
    qint64 colorLine = 0; // the line that set the colour, 0 while none did
    QList<StagedTask> tasks;
    OverlapRule overlaps;
};

// Reads the table a physical line at a time, so that every row knows the line it starts on,
// and handles each row as the parser completes it. Rows are staged under the model's rules; the
// chart changes only once the whole table is accepted.
class Reader
{
public:
    Reader(pvnRsrcCol &resources, const pvnCategoryCol &categories)
        : m_resources(resources)
        , m_categories(categories)
        , m_countBefore(resources.Count())
    {
        for (qint64 i = 1; i <= m_countBefore; ++i)
            m_namesBefore.insert(foldedKey(resources.Item(int(i))->Name()));
    }

    void read(const QByteArray &csv)
    {
        Parser parser;
        qsizetype pos = csv.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (pos < csv.size() && !m_stopped) {
            ++m_line;
            qsizetype next = csv.indexOf('\n', pos);
            next = next < 0 ? csv.size() : next + 1;
            const QByteArrayView segment(csv.constData() + pos, next - pos);
            pos = next;
            if (m_atRowStart && !segment.trimmed().isEmpty()) {
                m_rowLine = m_line;
                m_atRowStart = false;
            }
            const size_t length = size_t(segment.size());
            const size_t parsed
                = csv_parse(&parser.state, segment.data(), length, onField, onRow, this);
            rethrowFailure();
            if (parsed != length) {
                // The rest of the row cannot be told apart; reading goes on at the next line,
                // so the errors of the rows below are listed too.
                parseError(parser.state);
                parser.restart();
                m_fields.clear();
                m_atRowStart = true;
            }
        }
        if (!m_stopped) {
            const int finished = csv_fini(&parser.state, onField, onRow, this);
            rethrowFailure();
            if (finished != 0)
                parseError(parser.state);
        }
        if (!m_haveHeader && !m_stopped && m_errors.isEmpty())
            fail(1, QString(),
                QStringLiteral("the table is empty; its first line names the columns"));
    }

    // Adds the staged resources and applies the axis settings when the table had no errors.
    bool finish(
        const Settings &settings, QStringList *errors, QStringList *warnings, bool *dateTable)
    {
        // The settings are wrong whatever the table holds: they come first.
        QStringList wrongSettings;
        if (settings.minX && settings.maxX && !(*settings.minX < *settings.maxX))
            wrongSettings.append(QStringLiteral("the axis minimum %1 is not below its maximum %2")
                                     .arg(numberText(*settings.minX), numberText(*settings.maxX)));
        if (settings.increment && !(*settings.increment > 0))
            wrongSettings.append(QStringLiteral("the increment %1 is not above 0")
                                     .arg(numberText(*settings.increment)));
        if (!wrongSettings.isEmpty())
            m_errors = wrongSettings + m_errors.mid(0, MaxErrors - wrongSettings.size());
        if (errors)
            *errors = m_errors;
        if (warnings)
            *warnings = m_warnings;
        if (!m_errors.isEmpty())
            return false;
        addStaged();
        const bool dates = m_kind == Kind::Dates;
        if (dateTable)
            *dateTable = dates;
        Settings axisSettings = settings;
        if (dates) {
            // The increment is chosen for the numbers the range holds; a date axis counts in
            // calendar units of its own.
            double lo = m_lo;
            double hi = m_hi;
            widenToCalendar(lo, hi);
            axisSettings.minX = settings.minX.value_or(lo);
            axisSettings.maxX = settings.maxX.value_or(hi);
        }
        const Axis axis
            = chooseAxis(m_anyTask ? m_lo : 0, m_anyTask ? m_hi : 10, axisSettings);
        m_resources.setMinX(axis.minX);
        m_resources.setMaxX(axis.maxX);
        m_resources.setIncrementHorz(axis.increment);
        m_resources.setDecimalPlaces(axis.decimals);
        if (settings.graphTitle)
            m_resources.setGraphTitle(*settings.graphTitle);
        if (settings.axisName)
            m_resources.setXAxisName(*settings.axisName);
        return true;
    }

private:
    // Every table fault is an error message; anything else thrown (out of memory) is kept and
    // thrown again once libcsv has returned, since no exception may unwind through its C frames.
    template<typename Handler> static void guarded(void *self, Handler handler) noexcept
    {
        auto *reader = static_cast<Reader *>(self);
        if (reader->m_failure)
            return;
        try {
            handler(*reader);
        } catch (...) {
            reader->m_failure = std::current_exception();
            reader->m_stopped = true;
        }
    }

    void rethrowFailure()
    {
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }

    static void onField(void *data, size_t length, void *self)
    {
        guarded(self, [data, length](Reader &reader) {
            if (reader.m_atRowStart) {
                reader.m_rowLine = reader.m_line;
                reader.m_atRowStart = false;
            }
            reader.m_fields.append(QByteArray(static_cast<const char *>(data), qsizetype(length)));
        });
    }

    static void onRow(int, void *self)
    {
        guarded(self, [](Reader &reader) {
            if (!reader.m_stopped) {
                if (reader.m_haveHeader)
                    reader.row();
                else
                    reader.header();
            }
            reader.m_fields.clear();
            reader.m_atRowStart = true;
        });
    }

    void parseError(csv_parser &parser)
    {
        const QString why = csv_error(&parser) == CSV_EPARSE
            ? QStringLiteral("a quote that does not open or close a quoted field, or a quoted "
                             "field that is not closed")
            : QString::fromLatin1(csv_strerror(csv_error(&parser)));
        fail(m_atRowStart ? m_line : m_rowLine, columnLabel(int(m_fields.size())), why);
    }

    void fail(qint64 line, const QString &column, const QString &message)
    {
        if (m_stopped)
            return;
        if (m_errors.size() >= MaxErrors) {
            m_errors.append(QStringLiteral("further errors are not listed"));
            m_stopped = true;
            return;
        }
        m_errors.append(column.isEmpty()
                ? QStringLiteral("line %1: %2").arg(line).arg(message)
                : QStringLiteral("line %1, column %2: %3").arg(line).arg(column, message));
    }

    QString columnLabel(int index) const
    {
        if (index < m_headerNames.size())
            return m_headerNames.at(index);
        return QStringLiteral("%1 (beyond the header)").arg(index + 1);
    }

    void fail(int column, const QString &message)
    {
        const int index = m_columns[size_t(column)];
        fail(m_rowLine,
            index >= 0 ? columnLabel(index) : QString::fromLatin1(columnNames[size_t(column)]),
            message);
    }

    void header()
    {
        m_haveHeader = true;
        m_columns.fill(-1);
        QStringList ignored;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const QString name = QString::fromUtf8(m_fields.at(i)).trimmed();
            m_headerNames.append(name);
            int known = -1;
            for (int c = 0; c < ColumnCount; ++c) {
                if (name.compare(QLatin1String(columnNames[size_t(c)]), Qt::CaseInsensitive) == 0)
                    known = c;
            }
            if (known < 0)
                ignored.append(name.isEmpty() ? QStringLiteral("%1 (no name)").arg(i + 1) : name);
            else if (m_columns[size_t(known)] >= 0)
                fail(m_rowLine, name, QStringLiteral("named twice in the header"));
            else
                m_columns[size_t(known)] = int(i);
        }
        for (int c = 0; c < requiredColumns; ++c) {
            if (m_columns[size_t(c)] < 0)
                fail(m_rowLine, QLatin1String(columnNames[size_t(c)]),
                    QStringLiteral("missing from the header, which needs resource, start, end "
                                   "and description"));
        }
        if (!ignored.isEmpty())
            m_warnings.append(QStringLiteral("line %1: ignoring the columns %2")
                                  .arg(m_rowLine)
                                  .arg(ignored.join(QLatin1String(", "))));
        if (!m_errors.isEmpty())
            m_stopped = true;
    }

    QByteArray raw(int column) const
    {
        const int index = m_columns[size_t(column)];
        return index >= 0 && index < m_fields.size() ? m_fields.at(index) : QByteArray();
    }

    // The column's text, when it is UTF-8 a chart file can hold; else an error and nothing.
    std::optional<QString> text(int column)
    {
        const QByteArray bytes = raw(column);
        QStringDecoder decoder(QStringDecoder::Utf8,
            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString value = decoder.decode(bytes);
        if (decoder.hasError()) {
            fail(column, QStringLiteral("not UTF-8 text"));
            return std::nullopt;
        }
        if (const QString why = unstorableText(value); !why.isEmpty()) {
            fail(column, QStringLiteral("a chart cannot hold %1: %2").arg(quotedText(value), why));
            return std::nullopt;
        }
        return value;
    }

    // A start or end: a number, or a date whose kind (numbers or dates) the table's first
    // start or end set. A date alone in the end column ends at the end of that day.
    std::optional<double> value(int column)
    {
        const QByteArray bytes = raw(column).trimmed();
        if (bytes.isEmpty()) {
            fail(column, QStringLiteral("empty; a task needs a start and an end"));
            return std::nullopt;
        }
        std::optional<double> value = parseNumber(bytes);
        bool dateOnly = false;
        const bool isDate
            = !value && (value = ChartDate::FromText(QString::fromLatin1(bytes), &dateOnly));
        if (!value) {
            fail(column,
                m_kind == Kind::Dates
                    ? QStringLiteral("%1 is not a date (such as 2026-03-02 or 2026-03-02T08:30)")
                          .arg(quotedText(QString::fromUtf8(bytes)))
                    : QStringLiteral("%1 is not a number (such as 12 or 2.5e3)")
                          .arg(quotedText(QString::fromUtf8(bytes))));
            return std::nullopt;
        }
        const Kind kind = isDate ? Kind::Dates : Kind::Numbers;
        if (m_kind == Kind::Unknown) {
            m_kind = kind;
            m_kindLine = m_rowLine;
        } else if (m_kind != kind) {
            fail(column,
                QStringLiteral("%1 is a %2, but line %3 has a %4; a table's starts and ends are "
                               "all numbers or all dates")
                    .arg(quotedText(QString::fromUtf8(bytes)),
                        isDate ? QStringLiteral("date") : QStringLiteral("number"))
                    .arg(m_kindLine)
                    .arg(isDate ? QStringLiteral("number") : QStringLiteral("date")));
            return std::nullopt;
        }
        if (isDate && dateOnly && column == EndColumn)
            *value += 1;
        return value;
    }

    // A value as the row gives it: dates as written, numbers in the C notation.
    QString valueText(int column, double value) const
    {
        return m_kind == Kind::Dates ? QString::fromUtf8(raw(column).trimmed()) : numberText(value);
    }

    ResourceEntry *resource(const QString &name)
    {
        const QString key = foldedKey(name);
        if (ResourceEntry *found = m_byKey.value(key))
            return found;
        if (m_namesBefore.contains(key)) {
            fail(ResourceColumn,
                QStringLiteral("the chart has a resource %1 already").arg(quotedText(name)));
            return nullptr;
        }
        if (const std::shared_ptr<pvnRsrcEl> holder = keyHolder(m_resources, name)) {
            fail(ResourceColumn,
                QStringLiteral("the chart's resource %1 was added as %2 and keeps that name as "
                               "its key")
                    .arg(quotedText(holder->Name()), quotedText(name)));
            return nullptr;
        }
        const qint64 position = m_countBefore + m_entries.size();
        if (position >= maxCount) {
            fail(ResourceColumn,
                QStringLiteral("more than %1 resources").arg(QLocale::c().toString(maxCount)));
            return nullptr;
        }
        ResourceEntry &entry = m_entries.emplace_back();
        entry.name = name;
        entry.color = fromRgb(resourcePalette[size_t(position) % resourcePalette.size()]);
        m_byKey.insert(key, &entry);
        return &entry;
    }

    void setColor(ResourceEntry &entry, ColorValue color)
    {
        if (entry.colorLine == 0) {
            entry.color = color;
            entry.colorLine = m_rowLine;
        } else if (entry.color != color) {
            fail(ColorColumn,
                QStringLiteral("%1 differs from the colour %2 that line %3 gives %4")
                    .arg(QString::fromLatin1(colorText(color)),
                        QString::fromLatin1(colorText(entry.color)))
                    .arg(entry.colorLine)
                    .arg(quotedText(entry.name)));
        }
    }

    void row()
    {
        if (m_fields.size() > m_headerNames.size()) {
            fail(m_rowLine, columnLabel(int(m_headerNames.size())),
                QStringLiteral("the row has %1 fields, the header names %2 columns")
                    .arg(m_fields.size())
                    .arg(m_headerNames.size()));
            return;
        }
        bool empty = true;
        for (const QByteArray &field : std::as_const(m_fields))
            empty = empty && field.trimmed().isEmpty();
        if (empty)
            return;

        const qsizetype errorsBefore = m_errors.size();
        ResourceEntry *entry = nullptr;
        if (const std::optional<QString> name = text(ResourceColumn)) {
            if (name->isEmpty())
                fail(ResourceColumn, QStringLiteral("empty; every row names its resource"));
            else
                entry = resource(*name);
        }
        if (const QByteArray color = raw(ColorColumn).trimmed(); !color.isEmpty()) {
            const std::optional<ColorValue> value = parseColor(color);
            if (!value)
                fail(ColorColumn,
                    QStringLiteral("%1 is not a colour #RRGGBB")
                        .arg(quotedText(QString::fromUtf8(color))));
            else if (entry)
                setColor(*entry, *value);
        }
        const std::optional<QString> description = text(DescriptionColumn);
        const std::optional<QString> category = text(CategoryColumn);
        if (category && !category->isEmpty() && !m_categories.Exists(QVariant(*category))) {
            fail(CategoryColumn,
                m_categories.Count() == 0
                    ? QStringLiteral("the chart has no categories, so none named %1")
                          .arg(quotedText(*category))
                    : QStringLiteral("no category has the name or position %1")
                          .arg(quotedText(*category)));
        }

        if (raw(StartColumn).trimmed().isEmpty() && raw(EndColumn).trimmed().isEmpty()
            && description && description->isEmpty() && category && category->isEmpty())
            return; // a resource without tasks
        const std::optional<double> start = value(StartColumn);
        const std::optional<double> end = value(EndColumn);
        if (start && end && *start > *end)
            fail(StartColumn,
                QStringLiteral("the start %1 is after the end %2")
                    .arg(valueText(StartColumn, *start), valueText(EndColumn, *end)));
        if (!entry || m_errors.size() != errorsBefore)
            return;
        if (entry->tasks.size() >= maxCount) {
            fail(StartColumn,
                QStringLiteral("more than %1 tasks of %2")
                    .arg(QLocale::c().toString(maxCount), quotedText(entry->name)));
            return;
        }
        if (!entry->overlaps.admits(*start, *end)) {
            fail(StartColumn,
                QStringLiteral("the task %1 to %2 overlaps an earlier task of %3")
                    .arg(valueText(StartColumn, *start), valueText(EndColumn, *end),
                        quotedText(entry->name)));
            return;
        }
        entry->tasks.append({ *start, *end, *description, *category });
        m_lo = m_anyTask ? std::min(m_lo, *start) : *start;
        m_hi = m_anyTask ? std::max(m_hi, *end) : *end;
        m_anyTask = true;
    }

    // The staged resources and their tasks, in the order of the table, go to the chart. Should
    // that fail all the same (out of memory), those added are taken out again and the chart's
    // Dirty put back.
    void addStaged()
    {
        const bool dirtyBefore = m_resources.Dirty();
        try {
            for (const ResourceEntry &entry : m_entries) {
                const std::shared_ptr<pvnTaskCol> tasks
                    = m_resources.Add(entry.name, entry.color)->Tasks();
                for (const StagedTask &task : entry.tasks)
                    tasks->Add(task.start, task.end, task.description, task.category);
            }
        } catch (...) {
            for (qint64 position = m_resources.Count(); position > m_countBefore; --position)
                m_resources.Remove(int(position));
            m_resources.setDirty(dirtyBefore);
            throw;
        }
    }

    pvnRsrcCol &m_resources;
    const pvnCategoryCol &m_categories;
    const qint64 m_countBefore;
    QSet<QString> m_namesBefore;
    // In the order of their first rows; a deque keeps the entries where they are.
    std::deque<ResourceEntry> m_entries;
    QHash<QString, ResourceEntry *> m_byKey; // by folded name

    std::exception_ptr m_failure;
    QList<QByteArray> m_fields;
    qint64 m_line = 0;
    qint64 m_rowLine = 1;
    bool m_atRowStart = true;
    bool m_stopped = false;

    bool m_haveHeader = false;
    std::array<int, ColumnCount> m_columns {};
    QStringList m_headerNames;

    QStringList m_errors;
    QStringList m_warnings;
    bool m_anyTask = false;
    double m_lo = 0;
    double m_hi = 0;
    enum class Kind { Unknown, Numbers, Dates };
    Kind m_kind = Kind::Unknown;
    qint64 m_kindLine = 0;
};

QByteArray field(const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    const bool plain = !bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n')
        && !bytes.contains('\r')
        && (bytes.isEmpty()
            || (bytes.front() != ' ' && bytes.front() != '\t' && bytes.back() != ' '
                && bytes.back() != '\t'));
    if (plain)
        return bytes;
    QByteArray out = bytes;
    return '"' + out.replace('"', "\"\"") + '"';
}

QByteArray numberField(double value)
{
    // Exact, negative zero included, so the table reads back the same numbers.
    if (value == 0 && std::signbit(value))
        return "-0";
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// The resource colour as #RRGGBB; a system colour as `resolve` turns it, or empty without it.
QByteArray colorField(ColorValue color, const SystemColorResolver &resolve)
{
    if (!isSystemColor(color))
        return colorText(color);
    if (resolve)
        return colorText(fromRgb(resolve(color) & 0xFFFFFF));
    return QByteArray();
}

// Which task before position `later` (from 1) holds an end of that task strictly inside it, as
// the overlap rule has it; 0 when none does.
int overlappedTask(const pvnTaskCol &tasks, int later)
{
    const pvnTaskEl &task = *tasks.Item(later);
    const auto inside
        = [](double x, const pvnTaskEl &other) { return x > other.XStart() && x < other.XEnd(); };
    for (int t = 1; t < later; ++t) {
        const pvnTaskEl &earlier = *tasks.Item(t);
        if (inside(task.XStart(), earlier) || inside(task.XEnd(), earlier))
            return t;
    }
    return 0;
}

// Why fromCsv would refuse the task's row or read it back otherwise, or an empty text. `rule`
// has admitted the resource's tasks before it, and admits this one when it passes.
QString unwritableTask(const QString &label, const pvnTaskCol &tasks, int position,
    OverlapRule &rule, const pvnCategoryCol *categories)
{
    const pvnTaskEl &task = *tasks.Item(position);
    const auto taskLabel = [&] { return QStringLiteral("task %1 of %2").arg(position).arg(label); };
    const double start = task.XStart();
    const double end = task.XEnd();
    if (!std::isfinite(start) || !std::isfinite(end))
        return QStringLiteral("%1 runs from %2 to %3; a table holds finite numbers only")
            .arg(taskLabel(), numberText(start), numberText(end));
    if (start > end)
        return QStringLiteral("%1 starts at %2, after its end %3; a table holds no such task")
            .arg(taskLabel(), numberText(start), numberText(end));
    for (const auto &[what, text] : { std::pair { "description", task.Description() },
             std::pair { "category", task.Category() } }) {
        if (const QString why = unstorableText(text); !why.isEmpty())
            return QStringLiteral("%1: a chart cannot hold its %2 %3: %4")
                .arg(taskLabel(), QLatin1String(what), quotedText(text), why);
    }
    const QString category = task.Category();
    if (categories && !category.isEmpty() && !categories->Exists(QVariant(category)))
        return QStringLiteral("%1 names the category %2, which the chart does not have")
            .arg(taskLabel(), quotedText(category));
    if (!rule.admits(start, end)) {
        const int other = overlappedTask(tasks, position);
        const pvnTaskEl &earlier = *tasks.Item(other);
        return QStringLiteral("%1 (%2 to %3) overlaps task %4 (%5 to %6); a table holds no "
                              "overlapping tasks")
            .arg(taskLabel(), numberText(start), numberText(end))
            .arg(other)
            .arg(numberText(earlier.XStart()), numberText(earlier.XEnd()));
    }
    return QString();
}

// Why fromCsv would refuse the table of the chart or read back other resources and tasks, or an
// empty text: the reader's rules, applied to the chart.
QString unwritable(const pvnRsrcCol &resources, const pvnCategoryCol *categories,
    const SystemColorResolver &resolve, bool dates)
{
    QHash<QString, int> positions; // by folded name
    const int resourceCount = resources.Count();
    for (int r = 1; r <= resourceCount; ++r) {
        const std::shared_ptr<pvnRsrcEl> resource = resources.Item(r);
        const QString name = resource->Name();
        const QString label = QStringLiteral("resource %1 %2").arg(r).arg(quotedText(name));
        if (name.isEmpty())
            return QStringLiteral(
                "resource %1 has no name; every row of a table names its resource")
                .arg(r);
        if (const QString why = unstorableText(name); !why.isEmpty())
            return QStringLiteral("%1: a chart cannot hold its name: %2").arg(label, why);
        const QString key = foldedKey(name);
        if (const int first = positions.value(key); first > 0)
            return QStringLiteral("%1 has the name of resource %2 %3; a table tells resources "
                                  "apart by their names")
                .arg(label)
                .arg(first)
                .arg(quotedText(resources.Item(first)->Name()));
        positions.insert(key, r);
        const std::shared_ptr<pvnTaskCol> tasks = resource->Tasks();
        const int taskCount = tasks->Count();
        // The reader skips a row whose fields are all blank.
        if (taskCount == 0 && colorField(resource->Color(), resolve).isEmpty()
            && name.toUtf8().trimmed().isEmpty())
            return QStringLiteral("%1 would be a blank row, which a table skips: its name is "
                                  "blank and it has neither tasks nor a colour")
                .arg(label);
        OverlapRule rule;
        for (int t = 1; t <= taskCount; ++t) {
            if (QString why = unwritableTask(label, *tasks, t, rule, categories); !why.isEmpty())
                return why;
            const pvnTaskEl &task = *tasks->Item(t);
            if (dates
                && (dateField(task.XStart(), false).isEmpty()
                    || dateField(task.XEnd(), true).isEmpty()))
                return QStringLiteral("task %1 of %2 runs from %3 to %4, which a table of dates "
                                      "cannot carry exactly: moments of the years 1 to 9999 to "
                                      "the millisecond")
                    .arg(t)
                    .arg(label, numberText(task.XStart()), numberText(task.XEnd()));
        }
    }
    return QString();
}

} // namespace

QString tooLargeMessage(qint64 size)
{
    return QStringLiteral("%1 bytes are more than the %2 MiB a chart in CSV may have")
        .arg(size)
        .arg(MaxCsvSize / (1024 * 1024));
}

bool fromCsv(const QByteArray &csv, pvnRsrcCol &resources, const pvnCategoryCol &categories,
    const Settings &settings, QStringList *errors, QStringList *warnings, bool *dateTable)
{
    if (csv.size() > MaxCsvSize) {
        if (errors)
            *errors = QStringList { tooLargeMessage(csv.size()) };
        return false;
    }
    Reader reader(resources, categories);
    reader.read(csv);
    const bool suppressed = resources.SuppressEvents();
    resources.setSuppressEvents(true);
    bool done = false;
    try {
        done = reader.finish(settings, errors, warnings, dateTable);
    } catch (...) {
        resources.setSuppressEvents(suppressed);
        throw;
    }
    resources.setSuppressEvents(suppressed);
    return done;
}

bool toCsv(const pvnRsrcCol &resources, QByteArray &csv, QString *errorMessage,
    const SystemColorResolver &resolve, const pvnCategoryCol *categories, bool dates)
{
    if (const QString why = unwritable(resources, categories, resolve, dates); !why.isEmpty()) {
        if (errorMessage)
            *errorMessage = why;
        return false;
    }
    QByteArray out;
    for (const char *name : columnNames)
        out += (out.isEmpty() ? "" : ",") + QByteArray(name);
    out += "\r\n";
    const int resourceCount = resources.Count();
    for (int r = 1; r <= resourceCount; ++r) {
        const std::shared_ptr<pvnRsrcEl> resource = resources.Item(r);
        const QByteArray color = colorField(resource->Color(), resolve);
        const QByteArray name = field(resource->Name());
        const std::shared_ptr<pvnTaskCol> tasks = resource->Tasks();
        const int taskCount = tasks->Count();
        if (taskCount == 0)
            out += name + ",,,,," + color + "\r\n";
        for (int t = 1; t <= taskCount; ++t) {
            const std::shared_ptr<pvnTaskEl> task = tasks->Item(t);
            const QByteArray start
                = dates ? dateField(task->XStart(), false) : numberField(task->XStart());
            const QByteArray end = dates ? dateField(task->XEnd(), true) : numberField(task->XEnd());
            out += name + ',' + start + ',' + end + ','
                + field(task->Description()) + ',' + field(task->Category()) + ',' + color + "\r\n";
        }
    }
    csv = out;
    return true;
}

} // namespace ChartCsv
} // namespace Vanechart
