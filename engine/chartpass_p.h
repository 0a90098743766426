// Plotvane control: one complete drawing of the chart.
#pragma once

#include "chartcontext_p.h"

namespace Vanechart {

// Clears the surface and draws the whole chart from ctx, then presents it, with the busy pointer
// shown meanwhile. The caller owns the gating (DoUpdate, Resetting), the Drawing flag and the
// DrawStart/DrawDone events. Errors of the stages are reported by the stages; errors of the pass
// itself are reported as "Refresh" and skip to the presentation.
void drawChart(const ChartContext &ctx);

} // namespace Vanechart
