// Plotvane drawing engine: which part of the chart a surface point lies on.
#include "charthittest_p.h"

#include "chartlayout_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

namespace Vanechart {

qint16 LegendHitTest(const ChartContext &ctx, qint32 x, qint32 y)
{
    const PlotLayout layout = PlotLayout::measure(ctx);
    if (x < 2 || x > qint64(layout.legendWidth) + 2)
        return 0;
    for (int i = layout.firstResource; i <= layout.lastResource; ++i) {
        const qint64 top = layout.legendTextTop(i);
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
    const qint16 resourceCount = ctx.resources->Count();
    for (int i = 1; i <= resourceCount; ++i) {
        const std::shared_ptr<pvnTaskCol> tasks = ctx.resources->Item(i)->Tasks();
        const qint16 taskCount = tasks->Count();
        for (int j = 1; j <= taskCount; ++j) {
            const std::shared_ptr<pvnTaskEl> task = tasks->Item(j);
            if (task->BarLeft() <= x && x <= task->BarRight() && task->BarTop() <= y
                && y <= task->BarBottom()) {
                resourceIndex = i;
                taskIndex = j;
                return true;
            }
        }
    }
    return false;
}

bool InPlotArea(const ChartContext &ctx, double x, double y)
{
    const PlotLayout layout = PlotLayout::measure(ctx);
    return layout.plotLeft <= x && x <= double(layout.plotLeft) + layout.plotWidth
        && layout.plotTop <= y && y <= double(layout.plotTop) + layout.plotHeight;
}

} // namespace Vanechart
