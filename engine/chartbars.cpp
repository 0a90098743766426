// Plotvane drawing engine: the bars of the tasks and the legend of resource names.
#include "chartbars_p.h"

#include "chartstages_p.h"
#include "drawingsurface.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/Rounding>

namespace Vanechart {

namespace {

void drawBarBody(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor)
{
    DrawingSurface &s = ctx.surface;
    const qint32 D = layout.depth;
    if (ctx.cutBarsAtPlot) {
        // Cut in axis units, which comes to the same columns as cutting the pixels but
        // cannot overflow however far off the view a task lies.
        const auto within = [&](double x) {
            return x < layout.minX ? layout.minX : x > layout.maxX ? layout.maxX : x;
        };
        xStart = within(xStart);
        xEnd = within(xEnd);
    }
    qint32 left = layout.axisToPixel(xStart);
    task.setBarLeft(left);
    qint32 right = layout.axisToPixel(xEnd);
    task.setBarRight(right);
    task.setBarTop(barTop);
    const qint32 bottom = roundToInt32(double(barTop) + layout.bandHeight);
    task.setBarBottom(bottom);

    // Only the right edge is cut at the plot; a task starting before MinX reaches further left.
    const qint32 plotRight = checkedInt32(qint64(layout.plotLeft) + layout.plotWidth);
    if (right > plotRight) {
        right = plotRight;
        task.setBarRight(right);
        if (left > right) {
            left = right;
            task.setBarLeft(left);
        }
    }

    s.setFillColor(ctx.props.ShadowColor);
    s.setFillStyle(DrawingSurface::FillStyle::Solid);
    s.setPenColor(ctx.props.TextColor);
    s.Rectangle(checkedInt32(qint64(left) + D), checkedInt32(qint64(barTop) - D),
        checkedInt32(qint64(right) + D), checkedInt32(qint64(bottom) - D));
    s.setFillStyle(DrawingSurface::FillStyle::Transparent);

    DrawRaisedEdge(
        ctx, left, checkedInt32(qint64(left) + D), barTop, checkedInt32(qint64(barTop) - D), false);
    DrawRaisedEdge(ctx, right, checkedInt32(qint64(right) + D), bottom,
        checkedInt32(qint64(bottom) - D), true);

    s.setFillColor(fillColor);
    s.setFillStyle(DrawingSurface::FillStyle::Solid);
    s.Rectangle(left, barTop, right, bottom);
    s.setFillStyle(DrawingSurface::FillStyle::Transparent);
}

} // namespace

void DrawBar(const ChartContext &ctx, pvnTaskEl &task, qint32 barTop, ColorValue fillColor)
{
    runStage(ctx.errors, "DrawBar", [&] {
        drawBarBody(
            ctx, PlotLayout::measure(ctx), task, task.XStart(), task.XEnd(), barTop, fillColor);
    });
}

void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, qint32 barTop,
    ColorValue fillColor)
{
    runStage(ctx.errors, "DrawBar",
        [&] { drawBarBody(ctx, layout, task, task.XStart(), task.XEnd(), barTop, fillColor); });
}

void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor)
{
    runStage(ctx.errors, "DrawBar",
        [&] { drawBarBody(ctx, layout, task, xStart, xEnd, barTop, fillColor); });
}

void DrawRaisedEdge(const ChartContext &ctx, qint32 x1, qint32 x2, qint32 y1, qint32 y2, bool lower)
{
    DrawingSurface &s = ctx.surface;
    // Computed in 64 bits and narrowed when drawn, so edges at the end of the pixel range
    // report an overflow instead of wrapping.
    qint64 ax = x1, bx = x2, ay = y1, by = y2;
    const qint64 edgeX1 = x1, edgeX2 = x2;
    qint64 edgeY1 = y1, edgeY2 = y2;
    s.setPenColor(ctx.props.ShadowColor);
    if (lower) {
        --by;
        while (ax < bx && ay > by) {
            s.MoveToEx(checkedInt32(ax), checkedInt32(by));
            s.LineTo(checkedInt32(bx), checkedInt32(by));
            --bx;
            ++by;
        }
        edgeY1 -= 2;
        edgeY2 -= 2;
    } else {
        ++bx;
        while (ax < bx && ay > by) {
            s.MoveToEx(checkedInt32(ax), checkedInt32(ay));
            s.LineTo(checkedInt32(bx), checkedInt32(ay));
            ++ax;
            --ay;
        }
    }
    s.setPenColor(ctx.props.TextColor);
    s.MoveToEx(checkedInt32(edgeX1), checkedInt32(edgeY1));
    s.LineTo(checkedInt32(edgeX2), checkedInt32(edgeY2));
}

void DrawLegend(const ChartContext &ctx)
{
    runStage(ctx.errors, "DrawLegend", [&] {
        if (!ctx.props.ShowLegend)
            return;
        const PlotLayout layout = PlotLayout::measure(ctx);
        DrawingSurface &s = ctx.surface;
        for (int i = layout.firstResource; i <= layout.lastResource; ++i) {
            s.setPenColor(ctx.props.TextColor);
            const QString name = ctx.resources->Item(i)->Name();
            const qint32 top = layout.legendTextTop(i);
            const qint32 right = checkedInt32(14 + qint64(roundToInt32(s.TextWidth(name))));
            const qint32 bottom = checkedInt32(top + qint64(roundToInt32(s.TextHeight(name))));
            s.DrawTextA(name, -1, 14, top, right, bottom, 0);
        }
    });
}

} // namespace Vanechart
