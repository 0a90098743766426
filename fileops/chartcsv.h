// Plotvane chart files: a chart's resources and tasks as a table in CSV, one row per task.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Vanechart {

class pvnRsrcCol;
class pvnCategoryCol;

/**
 * Reading and writing a chart's resources and tasks as comma-separated values (RFC 4180).
 *
 * The table has a header row naming its columns, in any order and any letter case:
 * `resource`, `start`, `end` and `description`, and optionally `category` (a category's name
 * or position) and `color` (the resource's colour as `#RRGGBB`). Each further row is one task;
 * a row with empty `start` and `end` is a resource without tasks. Resources come in the order of
 * their first rows, tasks in the order of their rows.
 */
namespace ChartCsv {

/** The largest table fromCsv reads. */
constexpr qint64 MaxCsvSize = 16 * 1024 * 1024;
/** The most errors fromCsv lists; it stops reading after them. */
constexpr int MaxErrors = 20;

/** Chart settings given by the caller; what is not given is taken from the tasks. */
struct Settings
{
    std::optional<QString> graphTitle; ///< The chart's GraphTitle; unchanged when not given.
    std::optional<QString> axisName; ///< The chart's XAxisName; unchanged when not given.
    std::optional<double> minX; ///< Left end of the axis, in axis units.
    std::optional<double> maxX; ///< Right end of the axis, in axis units.
    std::optional<double> increment; ///< Distance of the axis markers, in axis units.
};

/**
 * Adds the resources and tasks of a CSV table to `resources` and sets its axis settings.
 *
 * The table is UTF-8, with or without a byte-order mark, its lines ended by LF or CR LF. Every
 * text must fit a chart file, every number is in the C notation, a task's start lies at or
 * before its end, tasks of one resource follow the model's overlap rule, a category names one
 * of `categories`, and there are at most 32 767 resources and 32 767 tasks to a resource.
 * Each fault is listed in `errors` as "line L, column C: what is wrong", L counting the file's
 * lines from 1 (the header); reading stops after MaxErrors of them. On any error, or with a
 * table beyond MaxCsvSize, nothing is added, no setting changes (Dirty included), and the
 * result is false.
 *
 * A resource that no row gives a colour gets one of a fixed set of distinct colours, by its
 * position. `MinX`, `MaxX` and `IncrementHorz` come from `settings` where given, else the range
 * is the tasks' extent widened to whole increments, with an increment that shows 5 to 12
 * labelled marks; `DecimalPlaces` follows the increment. `GraphTitle` and `XAxisName` change
 * only when given. Columns of other names are ignored with one warning naming them.
 *
 * Starts and ends are all numbers or all dates: ISO 8601 dates (`2026-03-02`) and date-times
 * (`2026-03-02T08:30` or `2026-03-02 08:30`, seconds and milliseconds optional) count as
 * ChartDate values, a date alone in `end` meaning the end of that day (a task from 2026-03-02
 * to 2026-03-13 covers twelve days); a table that mixes numbers and dates is an error naming
 * the line and column. A table of dates sets `*dateTable` (when given) to true, so that the
 * caller can show the chart on a date axis, and its range, unless given, is the tasks' extent
 * widened to whole days (whole weeks from Monday beyond three weeks, whole months beyond three
 * months, whole years beyond three years).
 *
 * A name `resources` holds already is an error, and so is a name that one of its resources was
 * added under and keeps as its key after a rename. The chart is not touched before the whole
 * table is accepted. The resources are then added with the collection's SuppressEvents held
 * (and put back as it was), so no ItemAdded is raised; the chart's Dirty is set.
 */
VANECHART_EXPORT bool fromCsv(const QByteArray &csv, pvnRsrcCol &resources,
    const pvnCategoryCol &categories, const Settings &settings, QStringList *errors,
    QStringList *warnings = nullptr, bool *dateTable = nullptr);

/** The refusal of a table of `size` bytes, larger than MaxCsvSize. */
VANECHART_EXPORT QString tooLargeMessage(qint64 size);

/**
 * Turns a system colour reference (0x800000nn) into the RGB colour it stands for, as 0xRRGGBB.
 */
using SystemColorResolver = std::function<quint32(ColorValue)>;

/**
 * The chart's tasks as a CSV table that fromCsv reads back into the same resources and tasks:
 * the columns resource, start, end, description, category and color, one row per task in
 * resource order, a resource without tasks as a row with empty start and end, and the
 * resource's colour on every row. Lines end in CR LF; fields are quoted where they need it.
 * A system colour is written as `resolve` turns it, or left empty without a resolver (the
 * table then reads back with a colour of its own).
 *
 * A chart that fromCsv would refuse or read back otherwise is not written: the result is false,
 * `csv` stays as it was, and `errorMessage` names the resource and the tasks. That is a start or
 * end that is not a finite number, a start after its end, tasks of one resource that break the
 * overlap rule (a chart file may hold them), a text a chart file cannot hold, a resource without
 * a name, two resources whose names match in any letter case, a resource whose row would be
 * blank (a blank name, no tasks and no colour), and, when `categories` is given, a task naming
 * a category that is not among them (fromCsv reading the table with those categories).
 *
 * With `dates` the starts and ends are written as dates as fromCsv reads them: midnight as a
 * date alone (an end as the day before, since a date alone ends at that day's end), other times
 * as date-times to the minute, second or millisecond they need. A value that is no moment of
 * the years 1 to 9999 such a text carries exactly is refused like the faults above.
 */
VANECHART_EXPORT bool toCsv(const pvnRsrcCol &resources, QByteArray &csv, QString *errorMessage,
    const SystemColorResolver &resolve = {}, const pvnCategoryCol *categories = nullptr,
    bool dates = false);

} // namespace ChartCsv
} // namespace Vanechart
