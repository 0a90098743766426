// Plotvane drawing engine: calendar ticks and labels for an axis of dates (library-internal).
#pragma once

#include <QLocale>
#include <QString>
#include <QVector>

#include <functional>

namespace Vanechart {

// The calendar units an axis of dates counts in, finest first.
enum class CalendarUnit { Minute, Hour, Day, Week, Month, Quarter, Year };

// A step between ticks: `count` of `unit` (15 minutes, 1 week, 10 years).
struct CalendarStep
{
    CalendarUnit unit = CalendarUnit::Day;
    int count = 1;

    friend bool operator==(const CalendarStep &, const CalendarStep &) = default;
};

// A label at an axis value: a tick of the lower row, or the start of a span of the upper row.
// `left` and `right` are the label's pixel extent as placed.
struct CalendarLabel
{
    double value = 0;
    QString text;
    double left = 0;
    double right = 0;
};

// Where the axis lies on the surface and how texts measure there.
struct CalendarGeometry
{
    double plotLeft = 0; // pixel of the view's first value
    double plotWidth = 0; // pixels from the first value to the last
    double surfaceWidth = 0; // labels stay within 0 .. surfaceWidth
    double gap = 4; // pixels kept free between two labels of a row
    std::function<double(const QString &)> textWidth;
};

// The ticks and labels of a date axis: the finest step whose labels fit, the lower row of tick
// labels and the upper row naming the larger unit once per span.
struct CalendarAxis
{
    CalendarStep step;
    // The unit a dragged task snaps to while this step is shown: the tick's own unit for minutes,
    // hours and days, days for weeks, months for quarters and months, years for years.
    CalendarStep snap;
    QVector<double> ticks; // every tick value in the view, labelled or not (for grid lines)
    QVector<CalendarLabel> labels; // lower row
    QVector<CalendarLabel> spans; // upper row; empty for years
};

// The calendar axis for the view from `minX` to `maxX` (axis values as ChartDate counts them)
// drawn across `geometry`, labelled in `locale`. Labels of one row never touch, none is cut by
// the surface's edges (a label that would be is left out), and no more candidate ticks are
// looked at than the width has pixels for. A view outside the years 1 to 9999, or empty, gives an
// axis without ticks.
CalendarAxis chooseCalendarAxis(
    double minX, double maxX, const CalendarGeometry &geometry, const QLocale &locale);

// The label of a tick of `step` at axis value `value`, in `locale` ("Mon 2", "Mar", "Q1",
// "2026", "08:00" in the C locale).
QString calendarTickLabel(double value, CalendarStep step, const QLocale &locale);

// The boundary of `unit` (counted from midnight, the first of the month, the first of January;
// weeks snap as days) nearest to `value`; `value` itself outside the years 1 to 9999.
double snapToCalendar(double value, CalendarStep unit);

// `value` moved by `count` times `unit`, months and years by the calendar (31 January plus a
// month is 28 or 29 February); `value` itself where the result would leave the years 1 to 9999.
double addCalendarUnits(double value, CalendarStep unit, int count);

// The days from `start` to `end` as a task's tooltip names them ("2 Mar - 13 Mar 2026" in the C
// locale): an end at midnight closes the day before, times show where either end has one. Empty
// outside the years 1 to 9999.
QString calendarSpanText(double start, double end, const QLocale &locale);

} // namespace Vanechart
