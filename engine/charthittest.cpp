// Plotvane drawing engine: which part of the chart a surface point lies on.
#include "charthittest_p.h"

#include "barmap_p.h"
#include "chartlayout_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

namespace Vanechart {

qint16 LegendHitTest(const ChartContext &ctx, qint32 x, qint32 y)
{
    const PlotLayout layout = PlotLayout::measure(ctx);
    // The legend column runs from x 2 to legendWidth + 2, both inclusive; the sum is taken in 64
    // bits so a very wide legend cannot overflow.
    if (x < 2 || x > qint64(layout.legendWidth) + 2)
        return 0;
    // Only the resources the layout shows, firstResource to lastResource, are tried; the first
    // line holding y wins.
    for (int i = layout.firstResource; i <= layout.lastResource; ++i) {
        const qint64 top = layout.legendTextTop(i);
        // Both ends are inclusive, so with top 40 and lineHeight 13 rows 40 to 53 hit; a row
        // shared by two lines goes to the earlier one.
        if (top <= y && y <= top + layout.lineHeight)
            return qint16(i);
    }
    return 0;
}

bool BarHitTest(
    const ChartContext &ctx, qint32 x, qint32 y, qint32 &resourceIndex, qint32 &taskIndex)
{
    if (!ctx.resources)
        return false;
    if (ctx.bars)
        return ctx.bars->hitTest(*ctx.resources, x, y, resourceIndex, taskIndex);
    // With no BarMap, each resource's tasks are searched through the rectangles recorded in them,
    // resources in order.
    const qint16 resourceCount = ctx.resources->Count();
    for (int i = 1; i <= resourceCount; ++i) {
        if (const int hit = recordedBarAt(*ctx.resources->Item(i)->Tasks(), x, y)) {
            resourceIndex = i;
            taskIndex = hit;
            return true;
        }
    }
    return false;
}

bool InPlotArea(const ChartContext &ctx, double x, double y)
{
    const PlotLayout layout = PlotLayout::measure(ctx);
    // Both far edges are included: with plotLeft 100 and plotWidth 400, x from 100 to 500 lies
    // inside.
    return layout.plotLeft <= x && x <= double(layout.plotLeft) + layout.plotWidth
        && layout.plotTop <= y && y <= double(layout.plotTop) + layout.plotHeight;
}

} // namespace Vanechart
