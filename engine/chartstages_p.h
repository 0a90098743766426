// Plotvane control: the drawing stages that do not depend on the tasks.
#pragma once

#include "chartcontext_p.h"

#include <QString>

namespace Vanechart {

// Shows the error report for the exception being handled, naming the procedure it arose in.
// Call only from a catch block.
void reportCurrentError(const QString &procedure);

// Runs one stage: any error it raises is reported under the stage's name and ends only it.
template<typename Body> void runStage(const char *procedure, Body &&body)
{
    try {
        body();
    } catch (...) {
        reportCurrentError(QLatin1String(procedure));
    }
}

// Each stage reports its own errors (under its own name) and then ends; the caller goes on.

// Frame of the plot area, axis name, markers (DrawXAxisMarkers) and title.
void DrawAxis(const ChartContext &ctx);
// The numeric or text labels along the horizontal axis, in two staggered rows.
void DrawXAxisMarkers(const ChartContext &ctx);
// A one-pixel outline along the surface's edges.
void DrawBorder(const ChartContext &ctx);
// The vertical grid lines on the back wall and their diagonals across the floor.
void DrawGrid(const ChartContext &ctx);
// The notice drawn instead of the legend and the bars when the chart does not fit. It reports
// nothing itself: its errors reach the drawing pass.
void DrawTooSmallNotice(const ChartContext &ctx);
// Grows labels to one text per axis marker (empty texts appended); never shrinks it.
void SetAxisLabels(const ChartProperties &props, pvnTextCol &labels);

// A numeric axis label: value with exactly `decimals` decimals, at least one digit before the
// point, C locale.
QString formatAxisNumber(double value, qint16 decimals);

} // namespace Vanechart
