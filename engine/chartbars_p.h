// Plotvane drawing engine: the bars of the tasks and the legend of resource names.
#pragma once

#include "chartcontext_p.h"
#include "chartlayout_p.h"

#include <Vanechart/pvnTaskCol>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Vanechart {

class pvnTaskEl;

// A bar's front face: left, top, right, bottom (right and bottom exclusive when drawn).
using BarFace = std::array<qint32, 4>;

// Where a pass puts the bars of one resource: the layout it measured, whether bars are cut at
// both plot edges, the resource's bar top, and the view that drew (its BarMap's id; 0 for a pass
// without one). Gives the same faces DrawBar records.
class LayoutBarPlacement final : public pvnTaskCol::BarPlacement
{
public:
    LayoutBarPlacement(const PlotLayout &layout, bool cutAtPlot, qint32 barTop, quint64 view = 0)
        : layout(layout)
        , cutAtPlot(cutAtPlot)
        , barTop(barTop)
        , view(view)
        , m_plotRight(qint64(layout.plotLeft) + layout.plotWidth)
        , m_perUnit(layout.plotWidth / (layout.maxX - layout.minX))
    { }
    // Throws Vanechart::Error as DrawBar reports it for a face that cannot be placed.
    BarFace place(double xStart, double xEnd) const override;
    // The left edge place() gives a task starting at xStart and ending no earlier.
    qint32 leftOf(double xStart) const
    {
        // Cut at the plot, the left edge is the start's column; otherwise only a right edge
        // past the plot pulls the left edge back, and then no further than the plot's right edge.
        if (cutAtPlot)
            return layout.axisToPixel(clampToView(xStart));
        return qint32(std::min<qint64>(layout.axisToPixel(xStart), plotRight()));
    }
    // Whether unroundedLeftOf() can stand for the division leftOf() rounds: a span that is
    // neither empty nor reversed nor too small to divide by.
    bool estimates() const { return m_perUnit > 0 && std::isfinite(m_perUnit); }
    // The column leftOf() rounds (before the cap at the plot's right edge), found by multiplying
    // with plotWidth / (maxX - minX) instead of dividing, where estimates(). Both ways of
    // computing it differ by a few units in the last place, far less than columnSlack() of the
    // result.
    double unroundedLeftOf(double xStart) const
    {
        const double x = cutAtPlot ? clampToView(xStart) : xStart;
        return layout.plotLeft + (x - layout.minX) * m_perUnit;
    }
    double columnSlack(double column) const
    {
        return (std::fabs(column) + std::fabs(double(layout.plotLeft)) + 1) * 0x1p-40;
    }
    // leftOf(x), which is also the right edge place() gives a task ending at x and starting no
    // later, found by unroundedLeftOf() where that lies clearly between two halves; leftOf()
    // itself decides the rest.
    qint32 columnOf(double x) const
    {
        if (!estimates())
            return leftOf(x);
        const double at = unroundedLeftOf(x);
        const double whole = roundHalfEven(at);
        if (std::fabs(at - whole) < 0.5 - columnSlack(at) && whole > -2147483648.0
            && whole < 2147483647.0) {
            // Past the plot's right edge, or with an edge beyond 32 bits, leftOf() decides.
            if (cutAtPlot
                || (whole < double(m_plotRight)
                    && m_plotRight <= std::numeric_limits<qint32>::max()))
                return qint32(whole);
        }
        return leftOf(x);
    }

    const PlotLayout layout;
    const bool cutAtPlot;
    const qint32 barTop;
    const quint64 view;

private:
    double clampToView(double x) const
    {
        return x < layout.minX ? layout.minX : x > layout.maxX ? layout.maxX : x;
    }
    // The plot's right edge, raising the overflow place() raises when it does not fit 32 bits.
    qint64 plotRight() const { return checkedInt32(m_plotRight); }

    const qint64 m_plotRight;
    const double m_perUnit;
};

// The edges of a front face as DrawBar placed them, each as soon as it was known: bit k of
// `placed` is set once edge k (0 left, 1 top, 2 right, 3 bottom) is in `face`, so that a
// drawing that fails part way shows which edges it found.
struct PlacedFace
{
    BarFace face {};
    unsigned placed = 0;
};

// Whether drawing a face placed without error can fail (its raised faces overflow).
bool faceDrawable(const BarFace &face, qint32 depth);
// Draws a bar's faces for the front face given (depth 0: flat). Throws what the drawing raises.
void drawFace(const ChartContext &ctx, qint32 depth, const BarFace &face, ColorValue fillColor);

// Draws one task as a bar whose front face starts at row barTop, and records the front face in
// the task's bar rectangle. Records its errors as "DrawBar" and abandons only this bar.
void DrawBar(const ChartContext &ctx, pvnTaskEl &task, qint32 barTop, ColorValue fillColor);
// The same with the layout measured once for many bars (ctx must not have changed since).
void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, qint32 barTop,
    ColorValue fillColor);
// The same with the bar drawn from xStart to xEnd in place of the task's own ends.
void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor);
// The same, giving the face to `placed` and writing it into the task only with `recordInTask`.
void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor, PlacedFace &placed, bool recordInTask);
// One shaded triangle and one edge line joining a raised bar's front face to its back face.
void DrawRaisedEdge(
    const ChartContext &ctx, qint32 x1, qint32 x2, qint32 y1, qint32 y2, bool lower);
// The resource names, each level with its resource's bars.
void DrawLegend(const ChartContext &ctx);

} // namespace Vanechart
