// Plotvane chart document: a chart read and drawn into picture files without a widget.
#include "offscreenchart.h"

#include "chartdocument_p.h"
#include "chartpicturewriter_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/UiServices>

namespace Vanechart {

class OffscreenChart::Private
{
public:
    ChartDocument document;
};

OffscreenChart::OffscreenChart()
    : d(std::make_unique<Private>())
{
    // As a control without a site: its font the application's, and nothing drawn until a
    // picture is asked for.
    d->document.setDoUpdate(false);
}

OffscreenChart::~OffscreenChart() = default;

const ChartProperties &OffscreenChart::Properties() const
{
    return d->document.properties();
}

std::shared_ptr<pvnRsrcCol> OffscreenChart::Resources() const
{
    return d->document.resources();
}

std::shared_ptr<pvnCategoryCol> OffscreenChart::Categories() const
{
    return d->document.categories();
}

std::shared_ptr<pvnTextCol> OffscreenChart::AxisLabels() const
{
    return d->document.axisLabels();
}

bool OffscreenChart::OpenFile(const QString &sFileName)
{
    try {
        return d->document.OpenFile(sFileName);
    } catch (const Error &error) {
        reportError(error, QStringLiteral("OpenFile"));
    }
    return false;
}

bool OffscreenChart::ReadChart(const std::function<bool(pvnRsrcCol &, pvnCategoryCol &)> &read)
{
    return d->document.ReadChart(read);
}

void OffscreenChart::ResetSeriesProps()
{
    d->document.ResetSeriesProps();
}

ChartRenderResult OffscreenChart::SavePicture(const QString &output, QSize size, bool measureLayout)
{
    // The surface whose background and font the control's picture takes.
    ImageSurface surface;
    const ChartDocument &document = d->document;
    surface.setBackColor(document.properties().BackColor);
    surface.setFont(document.properties().Font);
    const ChartContext chart { surface, document.properties(), document.resources().get(),
        document.categories().get(), document.axisLabels().get() };
    return writeChartPicture(chart, output, size, measureLayout);
}

} // namespace Vanechart
