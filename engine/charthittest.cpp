// Plotvane drawing engine: which part of the chart a surface point lies on.
#include "charthittest_p.h"

#include "chartbars_p.h"
#include "chartlayout_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <optional>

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

namespace {

    bool holds(const std::array<qint32, 4> &bar, qint32 x, qint32 y)
    {
        return bar[0] <= x && x <= bar[2] && bar[1] <= y && y <= bar[3];
    }

    // The first task whose recorded bar holds the point, asked one by one.
    int scanBars(const pvnTaskCol &tasks, qint32 x, qint32 y)
    {
        const qint16 taskCount = tasks.Count();
        for (int j = 1; j <= taskCount; ++j) {
            const std::shared_ptr<pvnTaskEl> task = tasks.Item(j);
            if (holds({ task->BarLeft(), task->BarTop(), task->BarRight(), task->BarBottom() }, x,
                    y))
                return j;
        }
        return 0;
    }

    // The same for bars all placed by one pass: the band first, then only the tasks near the
    // column. Tasks wholly left of an axis value that maps left of x cannot reach it, unless
    // they are all cut to the same bar at the plot's left edge; likewise on the right, so one of
    // each such group answers for all. Nothing when the answer is not certain.
    std::optional<int> placedBar(
        const LayoutBarPlacement &placement, const pvnTaskCol &tasks, qint32 x, qint32 y)
    {
        if (tasks.Count() == 0)
            return 0;
        const PlotLayout &layout = placement.layout;
        const BarFace band = placement.place(layout.minX, layout.minX);
        if (y < band[1] || y > band[3])
            return 0;
        if (layout.plotWidth <= 0)
            return std::nullopt;
        const auto axisAt = [&](qint64 column) {
            return layout.minX
                + double(column - layout.plotLeft) / layout.plotWidth * (layout.maxX - layout.minX);
        };
        const double from = axisAt(qint64(x) - 2);
        const double to = axisAt(qint64(x) + 2);
        if (!(from < to) || layout.axisToPixel(from) >= x || layout.axisToPixel(to) <= x)
            return std::nullopt;
        QList<int> near;
        std::array<int, 2> below {};
        std::array<int, 2> above {};
        tasks.TasksMeeting(from, to, near, below, above);
        near.append(below[0]);
        near.append(above[0]);
        int first = 0;
        for (const int position : near) {
            if (position == 0 || (first && position > first))
                continue;
            const std::shared_ptr<pvnTaskEl> task = tasks.Item(position);
            if (holds(placement.place(task->XStart(), task->XEnd()), x, y))
                first = position;
        }
        return first;
    }

} // namespace

bool BarHitTest(
    const ChartContext &ctx, qint32 x, qint32 y, qint32 &resourceIndex, qint32 &taskIndex)
{
    if (!ctx.resources)
        return false;
    const qint16 resourceCount = ctx.resources->Count();
    for (int i = 1; i <= resourceCount; ++i) {
        const std::shared_ptr<pvnTaskCol> tasks = ctx.resources->Item(i)->Tasks();
        std::shared_ptr<const pvnTaskCol::BarPlacement> placement;
        std::optional<int> hit;
        if (tasks->PlacedBars(placement)) {
            if (!placement)
                continue; // out of sight: no point lies in its bars
            if (const auto *laid = dynamic_cast<const LayoutBarPlacement *>(placement.get())) {
                try {
                    hit = placedBar(*laid, *tasks, x, y);
                } catch (...) {
                    hit.reset();
                }
            }
        }
        if (!hit)
            hit = scanBars(*tasks, x, y);
        if (*hit) {
            resourceIndex = i;
            taskIndex = *hit;
            return true;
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
