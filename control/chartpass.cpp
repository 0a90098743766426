// Plotvane control: one complete drawing of the chart.
#include "chartpass_p.h"

#include "chartbars_p.h"
#include "chartlayout_p.h"
#include "chartstages_p.h"
#include "drawingsurface.h"
#include "pvncategorycol.h"
#include "pvncategoryel.h"
#include "pvnrsrccol.h"
#include "pvnrsrcel.h"
#include "pvntaskcol.h"
#include "pvntaskel.h"
#include "rounding.h"
#include "uiservices.h"

namespace Vanechart {

namespace {

    void drawBars(const ChartContext &ctx, const PlotLayout &layout)
    {
        // Each resource's row is 8 pixels, the rounded band, then 8 more. With plotTop 40 and step
        // 20, the first bar's top is 48, y becomes 76, and the second bar's top is 84.
        const qint32 step = roundToInt32(layout.bandHeight);
        // Whether categories can colour a task is decided once for the whole loop.
        const bool haveCategories = ctx.categories && ctx.categories->Count() > 0;
        qint64 y = layout.plotTop;
        // The collections are indexed from 1.
        for (qint16 j = 1; j <= layout.resourceCount; ++j) {
            const qint32 barTop = checkedInt32(y + 8);
            y = qint64(barTop) + step + 8;
            const std::shared_ptr<pvnRsrcEl> resource = ctx.resources->Item(j);
            const std::shared_ptr<pvnTaskCol> tasks = resource->Tasks();
            const qint16 taskCount = tasks->Count();
            for (qint16 i = 1; i <= taskCount; ++i) {
                const std::shared_ptr<pvnTaskEl> task = tasks->Item(i);
                ColorValue fill = resource->Color();
                if (haveCategories) {
                    // The category colour replaces the resource colour only when the task's
                    // category is found (an index above 0).
                    const qint16 k = ctx.categories->CategoryIndex(task->Category());
                    if (k > 0)
                        fill = ctx.categories->Item(k)->Color();
                }
                DrawBar(ctx, layout, *task, barTop, fill);
            }
        }
    }

} // namespace

void drawChart(const ChartContext &ctx)
{
    // The catch below takes every exception, so the busy pointer is always turned off again after
    // Present.
    UiServices::current()->setBusyPointer(true);
    try {
        ctx.surface.Clear();
        DrawAxis(ctx);
        DrawBorder(ctx);
        DrawGrid(ctx);
        const PlotLayout layout = PlotLayout::measure(ctx);
        // The band is judged before rounding: 3.6 does not fit although it would round to 4.
        if ((layout.resourceCount > 0 && layout.bandHeight < 4) || layout.plotWidth <= 0
            || layout.plotHeight <= 0) {
            DrawTooSmallNotice(ctx);
        } else {
            DrawLegend(ctx);
            if (layout.resourceCount > 0)
                drawBars(ctx, layout);
        }
    } catch (...) {
        // The error is reported under "Refresh", and whatever was drawn before it is still
        // presented.
        reportCurrentError(QStringLiteral("Refresh"));
    }
    ctx.surface.Present();
    UiServices::current()->setBusyPointer(false);
}

} // namespace Vanechart
