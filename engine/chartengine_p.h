// Plotvane drawing engine: its entry points for front ends built outside the library.
#pragma once

#include "chartcontext_p.h"
#include "vectorsurface.h"

#include <Vanechart/Error>

#include <QString>
#include <memory>

namespace Vanechart {

class ChartFont;
class pvnRsrcCol;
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
    // Whether a surface point lies in the plot area, edges included.
    static bool InPlotArea(const ChartContext &ctx, double x, double y);
    // Copies every chart setting into the resource collection's settings copy, with its events
    // held back meanwhile.
    static void StoreSettings(const ChartProperties &props, pvnRsrcCol &copy);
    // A new font object like the application's font (Arial 8.25 without a GUI application).
    static std::shared_ptr<ChartFont> ApplicationFont();
    // The chart as an SVG or PDF file; an empty text on success, else what went wrong. The
    // drawing's errors are appended to `errors`.
    static QString SaveVector(const ChartContext &ctx, VectorSurface::Format format,
        const QString &fileName, const QString &title, ErrorReports &errors);
};

} // namespace Vanechart
