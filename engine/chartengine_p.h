// Plotvane drawing engine: its entry points for front ends built outside the library.
#pragma once

#include "calendarscale_p.h"
#include "chartcontext_p.h"
#include "vectorsurface.h"

#include <Vanechart/Error>

#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace Vanechart {

class ChartFont;
class pvnRsrcCol;
class pvnRsrcEl;
class pvnTaskEl;
class pvnTextCol;

// The drawing pass, the axis labels and the hit tests, exported for the front ends outside the
// core library (the widget, the Qt Quick item), which link it rather than the engine's parts.
// Each forwards to the engine function of the same purpose, with the same behaviour and errors.
class VANECHART_PRIVATE_EXPORT ChartEngine
{
public:
    // Clears ctx's surface, draws the whole chart and presents it (see drawChart); returns the
    // pass's errors in the order they arose.
    [[nodiscard]] static ErrorReports Draw(const ChartContext &ctx);
    // Grows the axis labels to one per axis marker of props' range and increment; returns the
    // error that stopped it, if any.
    [[nodiscard]] static ErrorReports SetAxisLabels(
        const ChartProperties &props, pvnTextCol &labels);
    // The legend entry (from 1) at a surface point, or 0.
    static qint16 LegendAt(const ChartContext &ctx, qint32 x, qint32 y);
    // The bar at a surface point: its positions (from 1) go to resourceIndex and taskIndex.
    static bool BarAt(
        const ChartContext &ctx, qint32 x, qint32 y, qint32 &resourceIndex, qint32 &taskIndex);
    // The front face of a bar as the view of ctx last drew it (left, top, right, bottom; right
    // and bottom exclusive, as drawn); nothing when it drew none there. Positions the
    // collections do not hold throw Error 9, as their Item does.
    static std::optional<std::array<qint32, 4>> DrawnBar(
        const ChartContext &ctx, int resourceIndex, int taskIndex);
    // Whether a surface point lies in the plot area, edges included.
    static bool InPlotArea(const ChartContext &ctx, double x, double y);
    // Copies every chart setting into the resource collection's settings copy, with its events
    // held back meanwhile.
    static void StoreSettings(const ChartProperties &props, pvnRsrcCol &copy);
    // A new font object like the application's font (Arial 8.25 without a GUI application).
    static std::shared_ptr<ChartFont> ApplicationFont();
    // While ctx's axis counts dates: the unit a moved task's ends snap to in the view drawn, the
    // finer unit of the ticks shown. Nothing for a numeric axis or one without ticks.
    static std::optional<CalendarStep> CalendarSnap(const ChartContext &ctx);
    // `value` at the nearest boundary of `unit` (see snapToCalendar).
    static double SnapToCalendar(double value, CalendarStep unit);
    // `value` moved by `count` units (see addCalendarUnits).
    static double AddCalendarUnits(double value, CalendarStep unit, int count);
    // The name a task's bar goes by: its description, or its resource's name when that is empty.
    static QString BarName(const pvnRsrcEl &resource, const pvnTaskEl &task);
    // The tooltip of a task: its bar's name, on a date axis followed by the task's days
    // ("Design: 2 Mar - 13 Mar 2026").
    static QString TaskToolTip(
        const ChartContext &ctx, const pvnRsrcEl &resource, const pvnTaskEl &task);
    // The chart as an SVG or PDF file; an empty text on success, else what went wrong. The
    // drawing's errors are appended to `errors`.
    static QString SaveVector(const ChartContext &ctx, VectorSurface::Format format,
        const QString &fileName, const QString &title, ErrorReports &errors);
};

} // namespace Vanechart
