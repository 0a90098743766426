// The plotvane command: render, a chart drawn into a picture file as the control draws it, without
// a widget.
#include "subcommand.h"

#include "chartinput.h"

#include <Sheetcraft/PictureFile>
#include <Vanechart/ErrorReportWatch>
#include <Vanechart/OffscreenChart>
#include <Vanechart/VectorSurface>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace PlotvaneCli {

using namespace Vanechart;

namespace {

// The command never opens a window: unless the caller chose a platform, it draws offscreen. Set
// before main() creates the application.
const bool offscreenByDefault = [] {
    // Only an unset or empty QT_QPA_PLATFORM is replaced, so a platform the caller names still
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the side effect matters; the returned flag just gives the initialiser a variable to run
    // for.
    return true;
}();

// The picture size when --size is not given.
constexpr QSize defaultSize(800, 600);
// Bounds the picture's memory (4 bytes a pixel): at most 400 MB.
constexpr qint64 maxPixels = 100'000'000;
// A side may reach this only while the other keeps the total within maxPixels: 32767x3051 is
// 99,972,117 pixels and passes, while 32767x3052 is 100,004,884 and is refused.
constexpr int maxSide = 32767;

struct RenderOptions
{
    QString input;
    QString output;
    // Filled after parsing from the output's ending; left empty when the picture is a vector one,
    // whose format is then in vector.
    std::optional<Sheetcraft::PictureFile::Format> raster;
    VectorSurface::Format vector = VectorSurface::Format::Svg;
    QSize size = defaultSize;
    // Set by --layout: the measured layout is also printed as JSON on standard output.
    bool layout = false;
    InputOptions inputOptions;
};

bool parseSize(const QString &text, QSize &size)
{
    // At most five digits a side keeps toInt in range before the bounds check. "1920x1080"
    // matches; "1920X1080", "+10x10" and "1920 x 1080" do not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    // A zero side such as "0x10" matches the pattern but is refused here, and size is left as it
    // was.
    if (width < 1 || height < 1 || width > maxSide || height > maxSide
        || qint64(width) * height > maxPixels)
        return false;
    size = QSize(width, height);
    return true;
}

// Returns an empty text when the arguments are sound, else what is wrong with them.
QString parseArguments(const QStringList &arguments, RenderOptions &options)
{
    // Options may come in any order; an option taking a value consumes the next argument by
    // advancing i.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("-o")) {
            if (!hasValue)
                return QStringLiteral("-o needs an output file");
            options.output = arguments.at(++i);
        } else if (argument == QLatin1String("--size")) {
            // The short-circuit advances i only when a value exists, so a bad size still consumes
            // its value before the error returns.
            if (!hasValue || !parseSize(arguments.at(++i), options.size))
                return QStringLiteral("--size needs WIDTHxHEIGHT, each side 1 to %1, at most %2 "
                                      "pixels in all")
                    .arg(maxSide)
                    .arg(maxPixels);
        } else if (argument == QLatin1String("--layout")) {
            options.layout = true;
        } else if (QString problem; takeInputOption(arguments, i, options.inputOptions, problem)) {
            if (!problem.isEmpty())
                return problem;
        } else if (argument == QLatin1String("-") && options.input.isEmpty()) {
            options.input = argument;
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
    // The raster formats are tried first; only when the ending is not one of them does
    // VectorSurface choose, writing its choice into options.vector.
    options.raster = Sheetcraft::PictureFile::formatFor(options.output);
    if (!options.raster && !VectorSurface::formatFor(options.output, options.vector))
        return QStringLiteral("the output file must end in .png, .bmp, .svg or .pdf: %1")
            .arg(options.output);
    // The last check is on the input and its options together; an empty text means the arguments
    // are sound.
    return inputProblem(options.input, options.inputOptions);
}

// Two integers as a JSON array, e.g. [800, 600] for the surface.
QJsonArray pair(int a, int b)
{
    return QJsonArray { a, b };
}

QByteArray layoutJson(const ChartLayoutReport &layout)
{
    QJsonArray bars;
    // Each bar becomes [resource, task, left, top, right, bottom].
    for (const ChartLayoutReport::Bar &bar : layout.bars)
        bars.append(
            QJsonArray { bar.resource, bar.task, bar.left, bar.top, bar.right, bar.bottom });
    QJsonObject object;
    object.insert(QStringLiteral("surface"), pair(layout.surface.width(), layout.surface.height()));
    object.insert(QStringLiteral("lineHeight"), layout.lineHeight);
    object.insert(QStringLiteral("titleHeight"), layout.titleHeight);
    object.insert(QStringLiteral("plotTop"), layout.plotTop);
    object.insert(QStringLiteral("legendWidth"), layout.legendWidth);
    object.insert(QStringLiteral("plotLeft"), layout.plotLeft);
    object.insert(QStringLiteral("plotWidth"), layout.plotWidth);
    object.insert(QStringLiteral("plotHeight"), layout.plotHeight);
    object.insert(QStringLiteral("bandHeight"), layout.bandHeight);
    // An increment the axis cannot step by (zero, or too fine to round) has no step: null.
    object.insert(QStringLiteral("pixelStep"),
        layout.pixelStep ? QJsonValue(*layout.pixelStep) : QJsonValue());
    object.insert(QStringLiteral("bars"), bars);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Reads the input and draws it; readStatus is what reading it gave.
ChartRenderResult render(const RenderOptions &options, int &readStatus)
{
    ChartRenderResult result;
    OffscreenChart chart;
    // The watch exists before the chart is opened, so any error report made while reading is seen.
    ErrorReportWatch watch;
    // The reader's own exit status is kept so renderCommand can return it unchanged.
    readStatus = openChart(chart, options.input, options.inputOptions);
    if (readStatus != ExitOk)
        result.status = ChartRenderResult::Unreadable;
    // A chart whose settings could not all be taken over would be drawn with others.
    else if (watch.reported())
        result.status = ChartRenderResult::ReadWithErrors;
    else
        result = chart.SavePicture(options.output, options.size, options.layout);
    return result;
}

} // namespace

int renderCommand(const QStringList &arguments)
{
    Q_UNUSED(offscreenByDefault);
    RenderOptions options;
    // A problem is printed here and gives ExitUsage without touching any file.
    const QString problem = parseArguments(arguments, options);
    if (!problem.isEmpty()) {
        printError(problem);
        return ExitUsage;
    }

    // Reading the input prints its own messages.
    int readStatus = ExitOk;
    const ChartRenderResult result = render(options, readStatus);
    // Every status but Written returns here, so only a written picture goes on to the layout
    // output.
    switch (result.status) {
    case ChartRenderResult::Written:
        break;
    case ChartRenderResult::Unreadable:
        // Reading has already printed why, so nothing more is said.
        return readStatus;
    case ChartRenderResult::ReadWithErrors:
        printError(QStringLiteral("%1 could not be read without errors; %2 was not written")
                       .arg(options.input, options.output));
        return ExitFileError;
    case ChartRenderResult::DrawnWithErrors:
        printError(QStringLiteral("the chart could not be drawn without errors; %1 was not written")
                       .arg(options.output));
        return ExitFileError;
    case ChartRenderResult::Unwritable:
        printError(QStringLiteral("cannot write %1: %2").arg(options.output, result.reason));
        return ExitFileError;
    case ChartRenderResult::LayoutUnmeasured:
        printError(QStringLiteral("cannot measure the layout: %1").arg(result.reason));
        return ExitFileError;
    }
    // The layout is printed only after the picture is written; if standard output fails, the
    // command exits with ExitFileError although the picture exists.
    if (options.layout && !writeStandardOutput(layoutJson(result.layout))) {
        printError(QStringLiteral("cannot write to standard output"));
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace PlotvaneCli
