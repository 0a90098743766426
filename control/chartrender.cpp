// Plotvane control: a chart file drawn into a picture file without a window.
#include "chartrender.h"

#include "chartlayout_p.h"
#include "chartpicture_p.h"
#include "drawingsurface.h"
#include "error.h"
#include "errorreportwatch.h"
#include "picturefile.h"
#include "plotvane.h"
#include "plotvane_p.h"
#include "pvnrsrccol.h"
#include "pvnrsrcel.h"
#include "pvntaskcol.h"
#include "pvntaskel.h"
#include "uiservices.h"
#include "vectorsurface.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace Vanechart {

namespace {

// Sizes the control as a host would. A hidden widget hears of its size only when shown, and
// showing a control does more than drawing needs, so the resize notification is sent
// directly.
void placeControl(Plotvane &control, QSize size)
{
    const QSize old = control.size();
    control.resize(size);
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(&control, &event);
}

// The layout of the last drawing and the rectangle of every bar it drew.
ChartLayoutReport measure(Plotvane &control)
{
    const ChartContext ctx = PlotvanePrivate::get(&control)->context();
    const PlotLayout layout = PlotLayout::measure(ctx);
    ChartLayoutReport report;
    report.surface = QSize(ctx.surface.Width(), ctx.surface.Height());
    report.lineHeight = layout.lineHeight;
    report.titleHeight = layout.titleHeight;
    report.plotTop = layout.plotTop;
    report.legendWidth = layout.legendWidth;
    report.plotLeft = layout.plotLeft;
    report.plotWidth = layout.plotWidth;
    report.plotHeight = layout.plotHeight;
    report.bandHeight = layout.bandHeight;
    try {
        report.pixelStep = layout.pixelStep(ctx.props.IncrementHorz);
    } catch (const Error &) { }
    const pvnRsrcCol &resources = *control.Resources();
    const qint16 resourceCount = resources.Count();
    for (int r = 1; r <= resourceCount; ++r) {
        const auto tasks = resources.Item(r)->Tasks();
        const qint16 taskCount = tasks->Count();
        for (int t = 1; t <= taskCount; ++t) {
            const auto task = tasks->Item(t);
            // A bar's top lies below the title; tasks left at 0 were not drawn.
            if (task->BarTop() == 0)
                continue;
            report.bars.append(
                { r, t, task->BarLeft(), task->BarTop(), task->BarRight(), task->BarBottom() });
        }
    }
    return report;
}

} // namespace

ChartRenderResult renderChartFile(
    const QString &input, const QString &output, QSize size, bool measureLayout)
{
    return renderChart(
        [&input](Plotvane &control) { return control.OpenFile(input); }, output, size,
        measureLayout);
}

ChartRenderResult renderChart(const std::function<bool(Plotvane &)> &load,
    const QString &output, QSize size, bool measureLayout)
{
    ChartRenderResult result;
    Plotvane control;
    placeControl(control, size);
    // The chart is drawn once, after it has been read, on the surface it is written from.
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

    QString failure;
    const std::optional<Sheetcraft::PictureFile::Format> raster
        = Sheetcraft::PictureFile::formatFor(output);
    if (raster) {
        control.setDoUpdate(true);
        if (watch.reported()) {
            result.status = ChartRenderResult::DrawnWithErrors;
            return result;
        }
        failure = Sheetcraft::PictureFile::save(control.Image(), *raster, output);
    } else {
        VectorSurface::Format vector = VectorSurface::Format::Svg;
        if (!VectorSurface::formatFor(output, vector)) {
            result.status = ChartRenderResult::Unwritable;
            result.reason = QStringLiteral("the picture's format is not known by its ending");
            return result;
        }
        // Laid out for the control's surface, which stays undrawn.
        ErrorReports drawing;
        failure = saveVectorChart(PlotvanePrivate::get(&control)->context(), vector, output,
            control.GraphTitle(), drawing);
        reportErrors(drawing);
        if (!drawing.isEmpty()) {
            result.status = ChartRenderResult::DrawnWithErrors;
            return result;
        }
    }
    if (!failure.isEmpty()) {
        result.status = ChartRenderResult::Unwritable;
        result.reason = failure;
        return result;
    }
    result.status = ChartRenderResult::Written;
    if (measureLayout) {
        try {
            result.layout = measure(control);
        } catch (const Error &error) {
            result.status = ChartRenderResult::LayoutUnmeasured;
            result.reason = error.description();
        }
    }
    return result;
}

} // namespace Vanechart
