// Plotvane drawing engine: the markers and grid lines of a date axis.
#pragma once

#include "calendarscale_p.h"
#include "chartlayout_p.h"

namespace Vanechart {

// The calendar axis of ctx's range as drawn on its surface: ticks, the labels under the plot and
// the step a dragged task snaps to. Kept from one call to the next while nothing it depends on
// changes, so that drawing and the hit tests of one frame choose it once.
CalendarAxis calendarAxisOf(const ChartContext &ctx, const PlotLayout &layout);

// The tick labels under the plot and, a line and a half lower, the names of the larger unit.
void drawCalendarMarkers(const ChartContext &ctx, const PlotLayout &layout);

// A grid line on the back wall and its diagonal across the floor at every tick.
void drawCalendarGrid(const ChartContext &ctx, const PlotLayout &layout);

} // namespace Vanechart
