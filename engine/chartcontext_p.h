// Plotvane control: what a drawing pass and the hit tests work on.
#pragma once

#include "chartproperties.h"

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
};

} // namespace Vanechart
