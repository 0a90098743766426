// Plotvane drawing engine: which part of the chart a surface point lies on.
#pragma once

#include "chartcontext_p.h"

#include <QtGlobal>

namespace Vanechart {

// These read the same layout the drawing pass uses and the bars it recorded (in ctx.bars, the
// view's own record, or else in the tasks), so a point answers for exactly what was drawn there.
// Layout errors are thrown as Vanechart::Error to the caller.

// The resource whose legend entry holds the point (positions from 1), or 0. The legend column
// answers whether or not the legend is shown.
qint16 LegendHitTest(const ChartContext &ctx, qint32 x, qint32 y);

// The first bar, taking resources and then their tasks in order, whose recorded rectangle holds
// the point (all four edges inclusive), in ctx.bars when it is given. On a hit its positions are
// written to resourceIndex and taskIndex; otherwise both are left as they were.
bool BarHitTest(
    const ChartContext &ctx, qint32 x, qint32 y, qint32 &resourceIndex, qint32 &taskIndex);

// Whether the point lies in the plot area, edges included.
bool InPlotArea(const ChartContext &ctx, double x, double y);

} // namespace Vanechart
