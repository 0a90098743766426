// Plotvane drawing engine: the bars of the tasks and the legend of resource names.
#include "chartbars_p.h"

#include "chartstages_p.h"
#include "drawingsurface.h"
#include "imagesurface.h"
#include "imagesurfacepixels_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/Rounding>

#include <algorithm>
#include <limits>

namespace Vanechart {

namespace {

// Gives each edge of a bar's front face to `set` (0 left, 1 top, 2 right, 3 bottom) as soon as it
// is known, and a changed edge again when the right edge is cut, so that a failure part way
// leaves the edges found before it.
template<typename Set>
void placeFace(const PlotLayout &layout, bool cutAtPlot, double xStart, double xEnd, qint32 barTop,
    Set &&set)
{
    if (cutAtPlot) {
        // Cut in axis units, which comes to the same columns as cutting the pixels but
        // cannot overflow however far off the view a task lies.
        const auto within = [&](double x) {
            return x < layout.minX ? layout.minX : x > layout.maxX ? layout.maxX : x;
        };
        xStart = within(xStart);
        xEnd = within(xEnd);
    }
    qint32 left = layout.axisToPixel(xStart);
    set(0, left);
    qint32 right = layout.axisToPixel(xEnd);
    set(2, right);
    set(1, barTop);
    set(3, roundToInt32(double(barTop) + layout.bandHeight));

    // Only the right edge is cut at the plot; a task starting before MinX reaches further left.
    const qint32 plotRight = checkedInt32(qint64(layout.plotLeft) + layout.plotWidth);
    if (right > plotRight) {
        right = plotRight;
        set(2, right);
        if (left > right) {
            left = right;
            set(0, left);
        }
    }
}

void drawBarBody(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor, PlacedFace &placed, bool recordInTask)
{
    BarFace &face = placed.face;
    placeFace(layout, ctx.cutBarsAtPlot, xStart, xEnd, barTop, [&](int edge, qint32 value) {
        face[std::size_t(edge)] = value;
        placed.placed |= 1U << edge;
        if (!recordInTask)
            return;
        switch (edge) {
        case 0:
            task.setBarLeft(value);
            break;
        case 1:
            task.setBarTop(value);
            break;
        case 2:
            task.setBarRight(value);
            break;
        default:
            task.setBarBottom(value);
            break;
        }
    });
    drawFace(ctx, layout.depth, face, fillColor);
}

} // namespace

BarFace LayoutBarPlacement::place(double xStart, double xEnd) const
{
    BarFace face;
    placeFace(layout, cutAtPlot, xStart, xEnd, barTop,
        [&](int edge, qint32 value) { face[std::size_t(edge)] = value; });
    return face;
}

bool faceDrawable(const BarFace &face, qint32 depth)
{
    const auto fits = [](qint64 v) {
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    };
    return fits(qint64(face[0]) + depth) && fits(qint64(face[2]) + depth)
        && fits(qint64(face[1]) - depth) && fits(qint64(face[3]) - depth);
}

void drawFace(const ChartContext &ctx, qint32 D, const BarFace &face, ColorValue fillColor)
{
    DrawingSurface &s = ctx.surface;
    const qint32 left = face[0], barTop = face[1], right = face[2], bottom = face[3];
    // A picture of pixels takes the whole bar in one call where no step of it can overflow; a
    // bar that far out is drawn step by step, each reporting its own overflow.
    if (ImageSurface *image = ImageSurfacePixels::of(s);
        image && ImageSurfacePixels::takes(left, barTop, right, bottom, D)) {
        ImageSurfacePixels::raisedBar(*image, left, barTop, right, bottom, D, ctx.props.TextColor,
            ctx.props.ShadowColor, fillColor);
        return;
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

void DrawBar(const ChartContext &ctx, pvnTaskEl &task, qint32 barTop, ColorValue fillColor)
{
    PlacedFace placed;
    runStage(ctx.errors, "DrawBar", [&] {
        drawBarBody(ctx, PlotLayout::measure(ctx), task, task.XStart(), task.XEnd(), barTop,
            fillColor, placed, true);
    });
}

void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, qint32 barTop,
    ColorValue fillColor)
{
    DrawBar(ctx, layout, task, task.XStart(), task.XEnd(), barTop, fillColor);
}

void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor)
{
    PlacedFace placed;
    DrawBar(ctx, layout, task, xStart, xEnd, barTop, fillColor, placed, true);
}

void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor, PlacedFace &placed, bool recordInTask)
{
    runStage(ctx.errors, "DrawBar", [&] {
        drawBarBody(ctx, layout, task, xStart, xEnd, barTop, fillColor, placed, recordInTask);
    });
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
