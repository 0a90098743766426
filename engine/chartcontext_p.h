// Plotvane drawing engine: what a drawing pass and the hit tests work on.
#pragma once

#include "chartproperties.h"
#include "error.h"

namespace Vanechart {

class DrawingSurface;
class pvnRsrcCol;
class pvnCategoryCol;
class pvnTextCol;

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
};

} // namespace Vanechart
