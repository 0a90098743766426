// Plotvane chart document: a chart drawn into a picture file of any size, in bands or as vectors.
#pragma once

#include "chartcontext_p.h"
#include "offscreenchart.h"

namespace Vanechart {

// Draws the chart of `chart` (its properties, collections, and its surface's background and
// font) laid out for a surface of `size` into `output`, by its ending: PNG and bitmap a band of
// rows at a time from a recording of the drawing, SVG and PDF as vectors. Reports the drawing's
// errors to the user services. The control's renderChart and OffscreenChart share it.
VANECHART_PRIVATE_EXPORT ChartRenderResult writeChartPicture(
    const ChartContext &chart, const QString &output, QSize size, bool measureLayout);

} // namespace Vanechart
