// Plotvane drawing engine: a chart drawn into a vector picture file.
#pragma once

#include "chartcontext_p.h"
#include "vectorsurface.h"

#include <QString>

namespace Vanechart {

// Draws the chart of ctx, laid out for ctx's surface (its size, background and font), into an SVG
// or PDF file next to fileName, and renames that over fileName only when the drawing raised no
// error and every byte was written; otherwise nothing is left behind. The drawing's errors are
// appended to `errors`. Returns an empty text on success, else what went wrong. The bars drawn go
// to ctx.bars when it keeps them to itself, else to a map thrown away: no view's hits or tasks
// change.
QString saveVectorChart(const ChartContext &ctx, VectorSurface::Format format,
    const QString &fileName, const QString &title, ErrorReports &errors);

} // namespace Vanechart
