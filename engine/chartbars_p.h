// Plotvane drawing engine: the bars of the tasks and the legend of resource names.
#pragma once

#include "chartcontext_p.h"
#include "chartlayout_p.h"

namespace Vanechart {

class pvnTaskEl;

// Draws one task as a bar whose front face starts at row barTop, and records the front face in
// the task's bar rectangle. Records its errors as "DrawBar" and abandons only this bar.
void DrawBar(const ChartContext &ctx, pvnTaskEl &task, qint32 barTop, ColorValue fillColor);
// The same with the layout measured once for many bars (ctx must not have changed since).
void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, qint32 barTop,
    ColorValue fillColor);
// The same with the bar drawn from xStart to xEnd in place of the task's own ends.
void DrawBar(const ChartContext &ctx, const PlotLayout &layout, pvnTaskEl &task, double xStart,
    double xEnd, qint32 barTop, ColorValue fillColor);
// One shaded triangle and one edge line joining a raised bar's front face to its back face.
void DrawRaisedEdge(
    const ChartContext &ctx, qint32 x1, qint32 x2, qint32 y1, qint32 y2, bool lower);
// The resource names, each level with its resource's bars.
void DrawLegend(const ChartContext &ctx);

} // namespace Vanechart
