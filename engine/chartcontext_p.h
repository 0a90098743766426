// Plotvane drawing engine: what a drawing pass and the hit tests work on.
#pragma once

#include "chartproperties.h"

#include <Vanechart/Error>

#include <QLocale>

namespace Vanechart {

class BarMap;
class DrawingSurface;
class pvnRsrcCol;
class pvnCategoryCol;
class pvnTextCol;

// A task drawn where a drag would put it, while the task itself keeps its place.
struct BarPreview
{
    int resource = 0; // positions from 1
    int task = 0;
    double xStart = 0;
    double xEnd = 0;
};

// The ticks of a view of part of the axis: whole multiples of `step` counted from `origin` (the
// chart's MinX), each drawn at its own value's pixel and labelled with exactly that value, so
// that the view's edges need no tick.
struct ViewTicks
{
    double origin = 0;
    double step = 1;
    qint16 decimals = 0; // enough to write every tick exactly, at least the chart's DecimalPlaces
};

// The surface, the control's properties and its collections, as one drawing pass sees them.
// The layout is derived from these anew each time it is asked for.
struct ChartContext
{
    DrawingSurface &surface;
    const ChartProperties &props;
    pvnRsrcCol *resources = nullptr; // null draws a chart without resources
    pvnCategoryCol *categories = nullptr; // null: no categories
    pvnTextCol *axisLabels = nullptr; // null: no label texts (reading one is an error)
    // Where the stages put the errors that ended them, in the order they arose; the engine shows
    // nothing itself. drawChart supplies its own; a stage run alone without one loses its errors.
    ErrorReports *errors = nullptr;
    // A view of part of the axis cuts bars at both ends of the plot; the whole chart lets a task
    // that starts before MinX reach left of the plot.
    bool cutBarsAtPlot = false;
    const BarPreview *preview = nullptr; // null: every task where it is
    // Bands lower than this many pixels keep this height and only the resources from
    // firstResource on that fit are drawn (0: every band shares the plot's height).
    qint32 minBandHeight = 0;
    int firstResource = 1;
    // Draws every task of every band shown one by one, as the reference the shortcuts of a
    // pass (the bars out of view, the bars that later bars cover) are checked against.
    bool fullDrawing = false;
    // A zoomed view's ticks; null: ticks stand PixelStep apart from the plot's left edge.
    const ViewTicks *viewTicks = nullptr;
    // The language and conventions of a date axis's labels.
    QLocale locale = QLocale();
    // The view's record of its bars: a pass fills it, the hit tests read it. Null: the bars are
    // recorded in the tasks alone and read from them.
    BarMap *bars = nullptr;
};

} // namespace Vanechart
