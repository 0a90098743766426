// Plotvane drawing engine: the bars of the tasks and the legend of resource names.
#pragma once

#include "chartcontext_p.h"
#include "chartlayout_p.h"

#include <Vanechart/pvnTaskCol>

#include <array>

namespace Vanechart {

class pvnTaskEl;

// A bar's front face: left, top, right, bottom (right and bottom exclusive when drawn).
using BarFace = std::array<qint32, 4>;

// Where a pass puts the bars of one resource: the layout it measured, whether bars are cut at
// both plot edges, the resource's bar top, and the view that drew (its BarMap's id; 0 for a pass
// without one). Gives the same faces DrawBar records.
class LayoutBarPlacement : public pvnTaskCol::BarPlacement
{
public:
    LayoutBarPlacement(const PlotLayout &layout, bool cutAtPlot, qint32 barTop, quint64 view = 0)
        : layout(layout)
        , cutAtPlot(cutAtPlot)
        , barTop(barTop)
        , view(view)
    { }
    // Throws Vanechart::Error as DrawBar reports it for a face that cannot be placed.
    BarFace place(double xStart, double xEnd) const override;
    // The left edge place() gives a task starting at xStart and ending no earlier.
    qint32 leftOf(double xStart) const;

    const PlotLayout layout;
    const bool cutAtPlot;
    const qint32 barTop;
    const quint64 view;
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
