// Plotvane drawing engine: one complete drawing of the chart.
#pragma once

#include "chartcontext_p.h"

namespace Vanechart {

// Clears the surface and draws the whole chart from ctx, then presents it. The caller owns the
// gating (DoUpdate, Resetting), the Drawing flag, the DrawStart/DrawDone events, the busy pointer
// and what the user hears of errors. Returns the errors of the pass in the order they arose: each
// stage's under its own name (it ended that stage only), then any of the pass itself as "Refresh"
// (it skipped the rest, up to the presentation). ctx.errors is not used.
[[nodiscard]] ErrorReports drawChart(const ChartContext &ctx);

} // namespace Vanechart
