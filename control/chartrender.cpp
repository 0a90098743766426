// Plotvane control: a chart file drawn into a picture file without a window.
#include "chartrender.h"

#include "chartpicturewriter_p.h"
#include "plotvane.h"
#include "plotvane_p.h"

#include <Vanechart/ErrorReportWatch>

namespace Vanechart {

ChartRenderResult renderChartFile(
    const QString &input, const QString &output, QSize size, bool measureLayout)
{
    return renderChart([&input](Plotvane &control) { return control.OpenFile(input); }, output,
        size, measureLayout);
}

ChartRenderResult renderChart(const std::function<bool(Plotvane &)> &load, const QString &output,
    QSize size, bool measureLayout)
{
    ChartRenderResult result;
    // The control only reads the chart: sizing it would clear a surface of the whole picture.
    Plotvane control;
    control.setDoUpdate(false);
    ErrorReportWatch watch;
    if (!load(control)) {
        result.status = ChartRenderResult::Unreadable;
        return result;
    }
    // A chart whose settings could not all be taken over would be drawn with others.
    if (watch.reported()) {
        result.status = ChartRenderResult::ReadWithErrors;
        return result;
    }
    return writeChartPicture(
        PlotvanePrivate::get(&control)->context(), output, size, measureLayout);
}

} // namespace Vanechart
