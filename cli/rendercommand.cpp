// The plotvane command: render, a chart file drawn by a real control into a picture file.
#include "subcommand.h"

#include "chartlayout_p.h"
#include "chartpass_p.h"
#include "chartpicture_p.h"
#include "drawingsurface.h"
#include "error.h"
#include "imagesurface.h"
#include "picturefile.h"
#include "picturerecording_p.h"
#include "plotvane.h"
#include "plotvane_p.h"
#include "pvnrsrccol.h"
#include "pvnrsrcel.h"
#include "pvntaskcol.h"
#include "pvntaskel.h"
#include "uiservices.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace PlotvaneCli {

using namespace Vanechart;

namespace {

// The command never opens a window: unless the caller chose a platform, its widgets draw
// offscreen. Set before main() creates the application.
const bool offscreenByDefault = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

constexpr QSize defaultSize(800, 600);
// Bounds the picture's memory (4 bytes a pixel): at most 400 MB.
constexpr qint64 maxPixels = 100'000'000;
constexpr int maxSide = 32767;

struct RenderOptions
{
    QString input;
    QString output;
    std::optional<Sheetcraft::PictureFile::Format> raster;
    VectorSurface::Format vector = VectorSurface::Format::Svg;
    QSize size = defaultSize;
    bool layout = false;
};

bool parseSize(const QString &text, QSize &size)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > maxSide || height > maxSide
        || qint64(width) * height > maxPixels)
        return false;
    size = QSize(width, height);
    return true;
}

// Returns an empty text when the arguments are sound, else what is wrong with them.
QString parseArguments(const QStringList &arguments, RenderOptions &options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("-o")) {
            if (!hasValue)
                return QStringLiteral("-o needs an output file");
            options.output = arguments.at(++i);
        } else if (argument == QLatin1String("--size")) {
            if (!hasValue || !parseSize(arguments.at(++i), options.size))
                return QStringLiteral("--size needs WIDTHxHEIGHT, each side 1 to %1, at most %2 "
                                      "pixels in all")
                    .arg(maxSide)
                    .arg(maxPixels);
        } else if (argument == QLatin1String("--layout")) {
            options.layout = true;
        } else if (argument.startsWith(QLatin1Char('-')) || !options.input.isEmpty()) {
            return QStringLiteral("unexpected argument %1").arg(argument);
        } else {
            options.input = argument;
        }
    }
    if (options.input.isEmpty())
        return QStringLiteral("render needs a chart file");
    if (options.output.isEmpty())
        return QStringLiteral("render needs an output file (-o OUT.png, .bmp, .svg or .pdf)");
    options.raster = Sheetcraft::PictureFile::formatFor(options.output);
    if (!options.raster && !VectorSurface::formatFor(options.output, options.vector))
        return QStringLiteral("the output file must end in .png, .bmp, .svg or .pdf: %1")
            .arg(options.output);
    return QString();
}

QString drawingFailed(const QString &output)
{
    return QStringLiteral("the chart could not be drawn without errors; %1 was not written")
        .arg(output);
}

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

// Draws the chart into its recording surface and writes the pixels a band at a time, so that the
// whole picture is never held; a picture whose drawing reported an error is not written.
QString renderRaster(const ChartContext &ctx, ImageSurface &surface, const RenderOptions &options)
{
    const ErrorReports drawing = drawChart(ctx);
    reportErrors(drawing);
    if (!drawing.isEmpty())
        return drawingFailed(options.output);
    RecordedStrips strips(*surface.recording());
    const QString failure = Sheetcraft::PictureFile::save(strips, *options.raster, options.output);
    if (!failure.isEmpty())
        return QStringLiteral("cannot write %1: %2").arg(options.output, failure);
    return QString();
}

// Draws the chart into an SVG or PDF file, laid out for the surface of ctx (which stays undrawn).
QString renderVector(const ChartContext &ctx, const QString &title, const RenderOptions &options)
{
    ErrorReports drawing;
    const QString failure = saveVectorChart(ctx, options.vector, options.output, title, drawing);
    reportErrors(drawing);
    if (!drawing.isEmpty())
        return drawingFailed(options.output);
    if (!failure.isEmpty())
        return QStringLiteral("cannot write %1: %2").arg(options.output, failure);
    return QString();
}

QJsonArray pair(int a, int b)
{
    return QJsonArray { a, b };
}

// The layout of the last drawing and the rectangle of every bar it drew.
QByteArray layoutJson(const ChartContext &ctx, Plotvane &control)
{
    const PlotLayout layout = PlotLayout::measure(ctx);
    QJsonArray bars;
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
            bars.append(QJsonArray {
                r, t, task->BarLeft(), task->BarTop(), task->BarRight(), task->BarBottom() });
        }
    }
    QJsonObject object;
    object.insert(QStringLiteral("surface"), pair(ctx.surface.Width(), ctx.surface.Height()));
    object.insert(QStringLiteral("lineHeight"), layout.lineHeight);
    object.insert(QStringLiteral("titleHeight"), layout.titleHeight);
    object.insert(QStringLiteral("plotTop"), layout.plotTop);
    object.insert(QStringLiteral("legendWidth"), layout.legendWidth);
    object.insert(QStringLiteral("plotLeft"), layout.plotLeft);
    object.insert(QStringLiteral("plotWidth"), layout.plotWidth);
    object.insert(QStringLiteral("plotHeight"), layout.plotHeight);
    object.insert(QStringLiteral("bandHeight"), layout.bandHeight);
    // An increment the axis cannot step by (zero, or too fine to round) has no step: null.
    QJsonValue pixelStep;
    try {
        pixelStep = layout.pixelStep(ctx.props.IncrementHorz);
    } catch (const Error &) { }
    object.insert(QStringLiteral("pixelStep"), pixelStep);
    object.insert(QStringLiteral("bars"), bars);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

int renderCommand(const QStringList &arguments)
{
    Q_UNUSED(offscreenByDefault);
    RenderOptions options;
    const QString problem = parseArguments(arguments, options);
    if (!problem.isEmpty()) {
        printError(problem);
        return ExitUsage;
    }

    Plotvane control;
    // The control only reads the chart; it is drawn once, after it has been read, for the
    // picture's surface.
    control.setDoUpdate(false);
    if (!inputIsReadable(options.input))
        return ExitFileError;
    ErrorReportLog log;
    if (!control.OpenFile(options.input)) {
        printError(QStringLiteral("cannot read %1").arg(options.input));
        return ExitFileError;
    }
    // A chart whose settings could not all be taken over would be drawn with others.
    if (log.anyReported()) {
        printError(QStringLiteral("%1 could not be read without errors; %2 was not written")
                       .arg(options.input, options.output));
        return ExitFileError;
    }

    // The chart is laid out for a surface of the picture's size that keeps what is drawn as
    // operations: sizing the control instead would clear a surface of the whole picture.
    const ChartContext controlContext = PlotvanePrivate::get(&control)->context();
    ImageSurface surface;
    surface.setRecording(true);
    surface.Move(0, 0, options.size.width(), options.size.height());
    surface.setBackColor(controlContext.surface.BackColor());
    surface.setFont(controlContext.surface.Font());
    const ChartContext ctx { surface, controlContext.props, controlContext.resources,
        controlContext.categories, controlContext.axisLabels };
    const QString failure = options.raster ? renderRaster(ctx, surface, options)
                                           : renderVector(ctx, control.GraphTitle(), options);
    if (!failure.isEmpty()) {
        printError(failure);
        return ExitFileError;
    }
    if (options.layout) {
        try {
            if (!writeStandardOutput(layoutJson(ctx, control))) {
                printError(QStringLiteral("cannot write to standard output"));
                return ExitFileError;
            }
        } catch (const Error &error) {
            printError(QStringLiteral("cannot measure the layout: %1").arg(error.description()));
            return ExitFileError;
        }
    }
    return ExitOk;
}

} // namespace PlotvaneCli
