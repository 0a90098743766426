// Plotvane chart document: a chart drawn into a picture file of any size, in bands or as vectors.
#include "chartpicturewriter_p.h"

#include "barmap_p.h"
#include "chartlayout_p.h"
#include "chartpass_p.h"
#include "chartpicture_p.h"
#include "picturerecording_p.h"

#include <Sheetcraft/PictureFile>
#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/UiServices>
#include <Vanechart/VectorSurface>

namespace Vanechart {

namespace {

// A recorded drawing handed out in bands as the picture file asks for them.
class RecordedStrips : public Sheetcraft::PictureStrips
{
public:
    explicit RecordedStrips(PictureRecording &recording)
        : m_recording(recording)
    { }
    int width() const override { return m_recording.width(); }
    int height() const override { return m_recording.height(); }
    int dotsPerMeterX() const override { return DotsPerMeter96; }
    int dotsPerMeterY() const override { return DotsPerMeter96; }
    int stripRows() const override { return m_recording.stripRows(); }
    const QRgb *strip(int top, int rows, QRgb *buffer) override
    {
        m_recording.rasterise(top, rows, buffer);
        return buffer;
    }

private:
    static constexpr int DotsPerMeter96 = 3780;
    PictureRecording &m_recording;
};

// The layout of the last drawing and the face of every bar it drew.
ChartLayoutReport measure(const ChartContext &ctx)
{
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
    if (ctx.resources && ctx.bars) {
        ctx.bars->forEachBar(*ctx.resources, [&](int resource, int task, const BarFace &face) {
            report.bars.append({ resource, task, face[0], face[1], face[2], face[3] });
        });
    }
    return report;
}

} // namespace

ChartRenderResult writeChartPicture(
    const ChartContext &chart, const QString &output, QSize size, bool measureLayout)
{
    ChartRenderResult result;
    // Laid out for a surface of the picture's size that keeps what is drawn as operations, from
    // which a raster picture is written a band of rows at a time.
    ImageSurface surface;
    surface.setRecording(true);
    surface.Move(0, 0, size.width(), size.height());
    surface.setBackColor(chart.surface.BackColor());
    surface.setFont(chart.surface.Font());
    // The picture's bars are its own: the views of the chart keep theirs.
    BarMap bars;
    ChartContext ctx { surface, chart.props, chart.resources, chart.categories, chart.axisLabels };
    ctx.bars = &bars;

    QString failure;
    ErrorReports drawing;
    if (const std::optional<Sheetcraft::PictureFile::Format> raster
        = Sheetcraft::PictureFile::formatFor(output)) {
        drawing = drawChart(ctx);
        reportErrors(drawing);
        if (drawing.isEmpty()) {
            RecordedStrips strips(*surface.recording());
            failure = Sheetcraft::PictureFile::save(strips, *raster, output);
        }
    } else {
        VectorSurface::Format vector = VectorSurface::Format::Svg;
        if (!VectorSurface::formatFor(output, vector)) {
            result.status = ChartRenderResult::Unwritable;
            result.reason = QStringLiteral("the picture's format is not known by its ending");
            return result;
        }
        failure = saveVectorChart(ctx, vector, output, chart.props.GraphTitle, drawing);
        reportErrors(drawing);
    }
    if (!drawing.isEmpty()) {
        result.status = ChartRenderResult::DrawnWithErrors;
        return result;
    }
    if (!failure.isEmpty()) {
        result.status = ChartRenderResult::Unwritable;
        result.reason = failure;
        return result;
    }
    result.status = ChartRenderResult::Written;
    if (measureLayout) {
        try {
            result.layout = measure(ctx);
        } catch (const Error &error) {
            result.status = ChartRenderResult::LayoutUnmeasured;
            result.reason = error.description();
        }
    }
    return result;
}

} // namespace Vanechart
