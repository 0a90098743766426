// Plotvane control: printing, print preview and picture export through the print component.
#include "plotvane.h"

#include "chartengine_p.h"
#include "plotvane_p.h"

#include <Sheetcraft/PictureFile>
#include <Sheetcraft/PrintError>
#include <Sheetcraft/PrinterService>
#include <Sheetcraft/PrintJob>
#include <Sheetcraft/PrintOptions>
#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/Rounding>
#include <Vanechart/UiServices>

#include <QCoreApplication>
#include <QWidget>
#include <utility>

namespace Vanechart {

namespace {

const QString noPrintersText
    = QStringLiteral("There are no printers present. Print and Preview are unavailable.");

// A fitted picture may span many pages, but its memory (4 bytes a pixel) stays bounded.
constexpr qint64 MaxFittedSide = 32767;
constexpr qint64 MaxFittedPixels = 64'000'000;

// Shows the error report for the exception being handled. The print component's failures carry
// only a text; they are reported under a number of the components' own range.
void reportCurrentFailure(const QString &procedure)
{
    try {
        throw;
    } catch (const Sheetcraft::PrintError &error) {
        reportError(Error::PrintComponentError, error.message(), procedure);
    } catch (...) {
        reportCurrentError(procedure);
    }
}

// The whole pages (in screen pixels) that a side of `pixels` needs on a printable side of
// `printableTwips`.
qint64 wholePages(int pixels, double printableTwips)
{
    const qint32 page = roundToInt32(printableTwips) / qint32(Sheetcraft::TwipsPerPixel);
    if (page == 0)
        throw Error::divisionByZero();
    const float ratio = float(pixels) / float(page);
    auto pages = static_cast<qint64>(ratio);
    if (float(pages) != ratio)
        ++pages;
    return qint64(page) * pages;
}

// A dialog's options start from the control's settings on the current printer; what the
// user chooses in the dialog stays there.
std::shared_ptr<Sheetcraft::PrintOptions> dialogOptions(
    const Sheetcraft::PrintOptions &settings, bool forPrinting)
{
    auto options = std::make_shared<Sheetcraft::PrintOptions>();
    options->setPrinterName(Sheetcraft::PrinterService::current()->currentPrinterName());
    options->setZoom(settings.Zoom());
    options->setOrientation(settings.Orientation());
    options->setCopies(settings.Copies());
    options->setPageUnits(settings.PageUnits());
    options->setFitToPage(settings.FitToPage());
    options->setShowCopies(forPrinting);
    options->setShowScaling(true);
    options->ShowDialog();
    return options;
}

std::unique_ptr<Sheetcraft::PrintJob> makeJob()
{
    std::unique_ptr<Sheetcraft::PrintJob> job = Sheetcraft::PrintJob::create();
    if (!job)
        throw Error::objectNotSet();
    return job;
}

// Everything a print or preview job receives, in the order the job expects it.
std::unique_ptr<Sheetcraft::PrintJob> jobFor(
    const Sheetcraft::PrintOptions &options, const ImageSurface &surface)
{
    std::unique_ptr<Sheetcraft::PrintJob> job = makeJob();
    job->setZoom(options.Zoom());
    job->setScaleMode(Sheetcraft::PrintJob::Pixels);
    job->setPrinterName(options.PrinterName());
    job->setCopies(options.Copies());
    job->setOrientation(options.Orientation());
    job->setPicture(surface.image());
    job->setPictureLeft(0);
    job->setPictureTop(0);
    job->setPictureWidth(surface.Width());
    job->setPictureHeight(surface.Height());
    return job;
}

enum class JobKind { SilentPrint, Print, Preview };

bool runJob(Plotvane &control, PlotvanePrivate &d, JobKind kind, const QString &procedure)
{
    UiServices *const ui = UiServices::current();
    bool result = false;
    bool busy = false;
    std::shared_ptr<Sheetcraft::PrintOptions> options;
    d.waitWhileDrawing();
    d.Printing = true;
    const WholeChartScope wholeChart(d);
    try {
        if (Sheetcraft::PrinterService::current()->printerNames().isEmpty()) {
            ui->messageBox(
                noPrintersText, UiServices::Icon::Warning, QStringLiteral("Printer Error"));
        } else {
            options = kind == JobKind::SilentPrint
                ? control.PrintOptions()
                : dialogOptions(*control.PrintOptions(), kind == JobKind::Print);
            if (kind == JobKind::SilentPrint || !options->Cancelled()) {
                // Paper takes the picture at 15 twips a pixel, so it gets the chart's own
                // pixels rather than the screen's device pixels.
                const qreal ratio = d.surface->devicePixelRatio();
                if (options->FitToPage())
                    d.PreparePage(true, *options);
                else if (ratio != 1)
                    d.drawForPaper(QSize(
                        qRound(d.surface->Width() / ratio), qRound(d.surface->Height() / ratio)));
                ui->setBusyPointer(true);
                busy = true;
                const std::unique_ptr<Sheetcraft::PrintJob> job = jobFor(*options, *d.surface);
                if (kind == JobKind::Preview) {
                    ui->setBusyPointer(false);
                    busy = false;
                    job->preview();
                } else {
                    job->print();
                }
                if (options->FitToPage())
                    d.PreparePage(false, *options);
                result = true;
            }
        }
    } catch (...) {
        reportCurrentFailure(procedure);
    }
    d.Printing = false;
    if (busy || kind != JobKind::Preview)
        ui->setBusyPointer(false);
    // A surface left fitted by a failure comes back to its size and into view.
    if (options && d.SavedSurfaceSize.isValid()) {
        try {
            d.PreparePage(false, *options);
        } catch (...) {
            reportCurrentFailure(procedure);
        }
    }
    return result;
}

} // namespace

void PlotvanePrivate::waitWhileDrawing()
{
    // Only the deferred redraw after a resize can end while this waits; a redraw running further
    // up this call stack (a host printing from its DrawStart handler) could not, so it is not
    // waited for.
    while (Drawing && Timer2.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void PlotvanePrivate::PreparePage(bool fit, Sheetcraft::PrintOptions &options)
{
    if (!fit) {
        // Restored already (by a print started while this one had the surface fitted).
        if (!SavedSurfaceSize.isValid())
            return;
        const QSize saved = SavedSurfaceSize;
        SavedSurfaceSize = QSize();
        picScreen->setGeometry(0, 0, qRound(saved.width() / SavedSurfaceRatio),
            qRound(saved.height() / SavedSurfaceRatio));
        surface->setDevicePixelRatio(SavedSurfaceRatio);
        surface->Move(0, 0, saved.width(), saved.height());
        q->Refresh();
        waitWhileDrawing();
        picScreen->show();
        return;
    }

    Sheetcraft::PrinterService *const printers = Sheetcraft::PrinterService::current();
    for (const QString &name : printers->printerNames()) {
        if (name.compare(options.PrinterName(), Qt::CaseInsensitive) == 0)
            printers->setCurrentPrinter(name);
    }
    printers->setOrientation(roundToInt16(options.Orientation()));
    options.setZoom(100);
    // Pages are counted in the chart's own pixels, not the screen's device pixels.
    const qreal ratio = surface->devicePixelRatio();
    const qint64 width
        = wholePages(qRound(surface->Width() / ratio), printers->printableWidthTwips());
    const qint64 height
        = wholePages(qRound(surface->Height() / ratio), printers->printableHeightTwips());
    if (width < 0 || height < 0 || width > MaxFittedSide || height > MaxFittedSide
        || width * height > MaxFittedPixels)
        throw Error::outOfMemory();
    drawForPaper(QSize(int(width), int(height)));
}

void PlotvanePrivate::drawForPaper(const QSize &size)
{
    // A print started while another one has the surface fitted keeps the size to return to.
    if (!SavedSurfaceSize.isValid()) {
        SavedSurfaceSize = QSize(surface->Width(), surface->Height());
        SavedSurfaceRatio = surface->devicePixelRatio();
    }
    picScreen->hide();
    picScreen->setGeometry(0, 0, size.width(), size.height());
    surface->setDevicePixelRatio(1);
    surface->Move(0, 0, size.width(), size.height());
    q->Refresh();
    waitWhileDrawing();
}

std::shared_ptr<Sheetcraft::PrintOptions> Plotvane::PrintOptions() const
{
    if (!d->printOptions)
        d->printOptions = std::make_shared<Sheetcraft::PrintOptions>();
    return d->printOptions;
}

void Plotvane::setPrintOptions(const std::shared_ptr<Sheetcraft::PrintOptions> &options)
{
    d->printOptions = options;
}

bool Plotvane::GoPrint(bool bSilentMode)
{
    return runJob(
        *this, *d, bSilentMode ? JobKind::SilentPrint : JobKind::Print, QStringLiteral("GoPrint"));
}

bool Plotvane::GoPreview()
{
    return runJob(*this, *d, JobKind::Preview, QStringLiteral("GoPreview"));
}

void Plotvane::SavePicture(const QString &sFileName)
{
    try {
        const std::unique_ptr<Sheetcraft::PrintJob> job = makeJob();
        const WholeChartScope wholeChart(*d);
        job->setPicture(Image());
        job->saveToFile(sFileName);
    } catch (...) {
        reportCurrentFailure(QStringLiteral("SavePicture"));
    }
}

void Plotvane::SavePicture(const QString &sFileName, bool bByEnding)
{
    const std::optional<Sheetcraft::PictureFile::Format> raster
        = Sheetcraft::PictureFile::formatFor(sFileName);
    VectorSurface::Format vector = VectorSurface::Format::Svg;
    if (!bByEnding || (!raster && !VectorSurface::formatFor(sFileName, vector))) {
        SavePicture(sFileName);
        return;
    }
    UiServices *const ui = UiServices::current();
    ui->setBusyPointer(true);
    // The drawing's own reports come first, then the one saying the picture was not saved.
    ErrorReports drawing;
    try {
        const WholeChartScope wholeChart(*d);
        const QString failure = raster
            ? Sheetcraft::PictureFile::save(Image(), *raster, sFileName)
            : ChartEngine::SaveVector(d->context(), vector, sFileName, GraphTitle(), drawing);
        reportErrors(std::exchange(drawing, {}));
        if (!failure.isEmpty())
            throw Sheetcraft::PrintError(
                QStringLiteral("The picture could not be saved to \"%1\": %2")
                    .arg(sFileName, failure));
    } catch (...) {
        reportErrors(drawing);
        reportCurrentFailure(QStringLiteral("SavePicture"));
    }
    ui->setBusyPointer(false);
}

} // namespace Vanechart
