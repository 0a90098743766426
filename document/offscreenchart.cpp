// Plotvane chart document: a chart read and drawn into picture files without a widget.
#include "offscreenchart.h"

#include "chartchecks_p.h"
#include "chartengine_p.h"
#include "chartpicturewriter_p.h"
#include "chartstages_p.h"
#include "settingstransfer_p.h"

#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/UiServices>

namespace Vanechart {

class OffscreenChart::Private
{
public:
    ChartProperties props;
    const std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    const std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();
    const std::shared_ptr<pvnTextCol> axisLabels = pvnTextCol::create();

    // The control's setters without the widget: each checks its value as the control's does,
    // stores it, copies it into the settings copy and rebuilds the axis labels for the range
    // and the increment. Nothing is drawn meanwhile.
    template<typename T, typename CopySetter>
    void assign(T &field, const T &value, CopySetter copyTo, bool rebuildLabels = false)
    {
        field = value;
        ((*resources).*copyTo)(value);
        if (rebuildLabels)
            reportErrors(SetAxisLabels(props, *axisLabels));
    }

    void setBackColor(ColorValue value)
    {
        assign(props.BackColor, value, &pvnRsrcCol::setBackColor);
    }
    void setDecimalPlaces(qint16 value)
    {
        ChartChecks::Enforce(ChartChecks::DecimalPlaces(value));
        assign(props.DecimalPlaces, value, &pvnRsrcCol::setDecimalPlaces);
    }
    void setGraphTitle(const QString &value)
    {
        assign(props.GraphTitle, value, &pvnRsrcCol::setGraphTitle);
    }
    void setGridColor(ColorValue value)
    {
        assign(props.GridColor, value, &pvnRsrcCol::setGridColor);
    }
    void setIncrementHorz(double value)
    {
        if (!ChartChecks::Enforce(ChartChecks::IncrementHorz(value)))
            return;
        assign(props.IncrementHorz, value, &pvnRsrcCol::setIncrementHorz, true);
    }
    void setMaxX(double value)
    {
        ChartChecks::Enforce(ChartChecks::Range(props.MinX, value));
        assign(props.MaxX, value, &pvnRsrcCol::setMaxX, true);
    }
    double MinX() const { return props.MinX; }
    void setMinX(double value)
    {
        ChartChecks::Enforce(ChartChecks::Range(value, props.MaxX));
        assign(props.MinX, value, &pvnRsrcCol::setMinX, true);
    }
    void setMode(qint32 value) { assign(props.Mode, value, &pvnRsrcCol::setMode); }
    void setShadowColor(ColorValue value)
    {
        assign(props.ShadowColor, value, &pvnRsrcCol::setShadowColor);
    }
    void setShowLegend(bool value) { assign(props.ShowLegend, value, &pvnRsrcCol::setShowLegend); }
    void setTextColor(ColorValue value)
    {
        assign(props.TextColor, value, &pvnRsrcCol::setTextColor);
    }
    void setXAxisName(const QString &value)
    {
        assign(props.XAxisName, value, &pvnRsrcCol::setXAxisName);
    }
};

OffscreenChart::OffscreenChart()
    : d(std::make_unique<Private>())
{
    // As a control without a site: restored from an empty saved form, its font the application's,
    // and nothing drawn until a picture is asked for.
    d->props.Font = ChartEngine::ApplicationFont();
    d->props.DoUpdate = false;
    reportErrors(SetAxisLabels(d->props, *d->axisLabels));
    ChartEngine::StoreSettings(d->props, *d->resources);
}

OffscreenChart::~OffscreenChart() = default;

const ChartProperties &OffscreenChart::Properties() const
{
    return d->props;
}

std::shared_ptr<pvnRsrcCol> OffscreenChart::Resources() const
{
    return d->resources;
}

std::shared_ptr<pvnCategoryCol> OffscreenChart::Categories() const
{
    return d->categories;
}

std::shared_ptr<pvnTextCol> OffscreenChart::AxisLabels() const
{
    return d->axisLabels;
}

bool OffscreenChart::OpenFile(const QString &sFileName)
{
    bool result = false;
    try {
        result = FileOps::LoadFile(sFileName, *d->resources, *d->categories);
        ResetSeriesProps();
        d->resources->setDirty(false);
    } catch (const Error &error) {
        reportError(error, QStringLiteral("OpenFile"));
    }
    return result;
}

bool OffscreenChart::ReadChart(const std::function<bool(pvnRsrcCol &, pvnCategoryCol &)> &read)
{
    pvnRsrcCol &resources = *d->resources;
    resources.setSuppressEvents(true);
    resources.Clear();
    d->categories->Clear();
    resources.setSuppressEvents(false);
    if (!read(resources, *d->categories))
        return false;
    ResetSeriesProps();
    resources.setDirty(false);
    return true;
}

void OffscreenChart::ResetSeriesProps()
{
    pvnRsrcCol &copy = *d->resources;
    copy.setSuppressEvents(true);
    try {
        transferSettings(copy, *d);
    } catch (const Error &error) {
        reportError(error, QStringLiteral("ResetSeriesProps"));
    }
    copy.setSuppressEvents(false);
}

void OffscreenChart::setDateAxis(bool value)
{
    d->props.DateAxis = value;
}

ChartRenderResult OffscreenChart::SavePicture(const QString &output, QSize size, bool measureLayout)
{
    // The surface whose background and font the control's picture takes.
    ImageSurface surface;
    surface.setBackColor(d->props.BackColor);
    surface.setFont(d->props.Font);
    const ChartContext chart { surface, d->props, d->resources.get(), d->categories.get(),
        d->axisLabels.get() };
    return writeChartPicture(chart, output, size, measureLayout);
}

} // namespace Vanechart
