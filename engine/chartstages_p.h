// Plotvane drawing engine: the drawing stages that do not depend on the tasks.
#pragma once

#include "chartcontext_p.h"

#include <QString>

namespace Vanechart {

// Runs one stage: any error it raises is recorded in `errors` under the stage's name and ends
// only the stage.
template<typename Body> void runStage(ErrorReports *errors, const char *procedure, Body &&body)
{
    try {
        body();
    } catch (...) {
        const ErrorReport report = currentErrorReport(QLatin1String(procedure));
        if (errors)
            errors->append(report);
    }
}

// Each stage records its own errors (under its own name) in ctx.errors and then ends; the caller
// goes on.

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
// Grows labels to one text per axis marker (empty texts appended); never shrinks it. Returns the
// error that stopped it, under the name "SetAxisLabels", if any.
[[nodiscard]] ErrorReports SetAxisLabels(const ChartProperties &props, pvnTextCol &labels);

// A numeric axis label: value with exactly `decimals` decimals, at least one digit before the
// point, C locale.
QString formatAxisNumber(double value, qint16 decimals);

} // namespace Vanechart
