// Sheetcraft: one print, preview or export of a picture.
#include "printjob.h"

#include "dialogrunner.h"
#include "pagetiling_p.h"
#include "picturefile.h"
#include "printerror.h"
#include "settingchecks_p.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <algorithm>

namespace Sheetcraft {

// The job's settings behind PrintJob's pointer. Left, top, width and height stay in scaleMode's
// units and become picture pixels only when the job runs, so a later change of scale mode
// reinterprets values already set.
class PrintJobPrivate
{
public:
    qint32 zoom = 100;
    qint16 scaleMode = PrintJob::Pixels;
    QString printerName;
    qint16 copies = 1;
    qint32 orientation = Portrait;
    QImage picture;
    qint32 left = 0;
    // A width or height of 0 reaches to the picture's right or bottom edge.
    qint32 width = 0;
    qint32 top = 0;
    qint32 height = 0;
    QString documentName = QStringLiteral("Plotvane chart");

    QRect area() const;
    QImage pictureArea() const;
    void configure(QPrinter &printer) const;
    // viewScale: how much a view shows the pages smaller or larger than the device's pixels
    // (the preview's zoom on screen; 1 on paper).
    void paintPages(QPrinter &printer, const QImage &image, double viewScale = 1.0) const;
};

namespace {

    PrintJob::Factory &installedFactory()
    {
        // Built on first use, so it exists whenever it is first asked for; an empty factory makes
        // create return a plain PrintJob.
        static PrintJob::Factory factory;
        return factory;
    }

    double twipsPerUnit(qint16 mode)
    {
        // Twips in one unit of the mode; 0 for any other mode, which setScaleMode takes as
        // unsupported.
        switch (mode) {
        case PrintJob::Twips:
            return 1.0;
        case PrintJob::Points:
            return 20.0;
        case PrintJob::Pixels:
            return TwipsPerPixel;
        case PrintJob::Inches:
            return 1440.0;
        case PrintJob::Millimetres:
            return 1440.0 / 25.4;
        case PrintJob::Centimetres:
            return 1440.0 / 2.54;
        }
        return 0.0;
    }

    void requireNotNegative(qint32 value)
    {
        if (value < 0)
            throw PrintError(QStringLiteral("The picture's area must not be negative."));
    }

    // The installed printer of that name (any letter case), else the default, else the first.
    QPrinterInfo choosePrinter(const QString &name)
    {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        for (const QPrinterInfo &printer : printers) {
            // An empty name matches no printer, so it goes straight to the default.
            if (!name.isEmpty() && printer.printerName().compare(name, Qt::CaseInsensitive) == 0)
                return printer;
        }
        const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
        if (!fallback.isNull())
            return fallback;
        // With no printer installed this is a null info, which print reports and preview
        // tolerates.
        return printers.value(0);
    }

} // namespace

QRect PrintJobPrivate::area() const
{
    // Settings are turned into pixels through twips and rounded to the nearest pixel, in 64 bits
    // so large values cannot overflow int. In Pixels mode the factor is 1: left 10 and width 0 on
    // a 200-pixel picture give x 10 and width 190; width 500 is clipped to 190; left 250 gives an
    // empty rectangle.
    const double pixelsPerUnit = twipsPerUnit(scaleMode) / TwipsPerPixel;
    const auto pixels = [pixelsPerUnit](qint32 value) {
        return static_cast<qint64>(std::llround(value * pixelsPerUnit));
    };
    const qint64 x = pixels(left);
    const qint64 y = pixels(top);
    const qint64 w = width > 0 ? pixels(width) : picture.width() - x;
    const qint64 h = height > 0 ? pixels(height) : picture.height() - y;
    const qint64 right = qMin<qint64>(x + w, picture.width());
    const qint64 bottom = qMin<qint64>(y + h, picture.height());
    if (right <= x || bottom <= y)
        return {};
    return QRect(int(x), int(y), int(right - x), int(bottom - y));
}

QImage PrintJobPrivate::pictureArea() const
{
    if (picture.isNull())
        throw PrintError(QStringLiteral("There is no picture to print or save."));
    const QRect rect = area();
    if (rect.isEmpty())
        throw PrintError(QStringLiteral("The picture's area lies outside the picture."));
    // A full-picture area hands back the picture itself, which QImage shares rather than copies.
    return rect == picture.rect() ? picture : picture.copy(rect);
}

void PrintJobPrivate::configure(QPrinter &printer) const
{
    printer.setDocName(documentName);
    printer.setCopyCount(copies);
    printer.setPageOrientation(
        orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrintJobPrivate::paintPages(QPrinter &printer, const QImage &image, double viewScale) const
{
    // A point is 20 twips.
    const QSizeF page = printer.pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
    // The page's paint area in twips; each piece PageTiling returns is printed on its own page.
    const QList<QRect> pieces = PageTiling::pieces(image.size(), zoom, page);
    const double scale = PageTiling::scale(printer.resolution(), zoom);
    // Picture pixels scaled down by plain sampling lose whole lines; they are averaged instead.
    // Scaled up, every pixel shows, and a whole factor keeps them sharp.
    // A scale of 1 reached through the resolutions may come out a hair below it.
    const double shown = scale * viewScale;
    const bool smooth = shown < 1.0 - 1e-9;

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(
            QStringLiteral("The printer \"%1\" could not be started.").arg(printer.printerName()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The printer starts on a page, so a new one is asked for only before the second and later
        // pieces.
        if (i > 0 && !printer.newPage())
            throw PrintError(QStringLiteral("The printer refused a new page."));
        const QRect &piece = pieces[i];
        const QRectF target(0, 0, piece.width() * scale, piece.height() * scale);
        if (!smooth) {
            painter.drawImage(target, image, piece);
            continue;
        }
        // Shrunk pieces are first scaled smoothly to the size they will show at, at least 1 pixel
        // each way, then drawn; a 1000-pixel piece shown at 0.25 becomes 250 pixels.
        const QSize reduced(std::max(1, qRound(piece.width() * shown)),
            std::max(1, qRound(piece.height() * shown)));
        painter.drawImage(target,
            image.copy(piece).scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Either a failed end or a printer left in its error state counts as a failed print.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw PrintError(
            QStringLiteral("The printer \"%1\" reported an error.").arg(printer.printerName()));
}

PrintJob::PrintJob()
    : d(std::make_unique<PrintJobPrivate>())
{ }

PrintJob::~PrintJob() = default;

void PrintJob::setZoom(qint32 zoom)
{
    // Each setter checks before storing, so a rejected value throws and leaves the old one.
    checkZoom(zoom);
    d->zoom = zoom;
}

void PrintJob::setScaleMode(qint16 mode)
{
    if (twipsPerUnit(mode) == 0.0)
        throw PrintError(QStringLiteral("The scale mode %1 is not supported.").arg(mode));
    d->scaleMode = mode;
}

void PrintJob::setPrinterName(const QString &name)
{
    d->printerName = name;
}

void PrintJob::setCopies(qint16 copies)
{
    checkCopies(copies);
    d->copies = copies;
}

void PrintJob::setOrientation(qint32 orientation)
{
    checkOrientation(orientation);
    d->orientation = orientation;
}

void PrintJob::setPicture(const QImage &picture)
{
    // The image is kept as given; only its area is worked out when the job runs.
    d->picture = picture;
}

void PrintJob::setPictureLeft(qint32 left)
{
    requireNotNegative(left);
    d->left = left;
}

void PrintJob::setPictureWidth(qint32 width)
{
    requireNotNegative(width);
    d->width = width;
}

void PrintJob::setPictureTop(qint32 top)
{
    requireNotNegative(top);
    d->top = top;
}

void PrintJob::setPictureHeight(qint32 height)
{
    requireNotNegative(height);
    d->height = height;
}

void PrintJob::print()
{
    // The picture is checked before any printer is chosen, so a missing or empty area is reported
    // first.
    const QImage image = d->pictureArea();
    const QPrinterInfo info = choosePrinter(d->printerName);
    if (info.isNull())
        throw PrintError(QStringLiteral("There is no printer to print on."));
    QPrinter printer(info, QPrinter::HighResolution);
    d->configure(printer);
    d->paintPages(printer, image);
}

void PrintJob::preview()
{
    const QImage image = d->pictureArea();
    // Without any printer the preview still shows the pages, on the print system's default
    // paper.
    const QPrinterInfo info = choosePrinter(d->printerName);
    // A printer made without an info uses the default paper; it is named only when some printer
    // was found.
    QPrinter printer(QPrinter::HighResolution);
    if (!info.isNull())
        printer.setPrinterName(info.printerName());
    d->configure(printer);

    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    auto *view = dialog.findChild<QPrintPreviewWidget *>();
    // How much smaller or larger than the printer's pixels the window shows the pages now.
    const auto viewScale = [view, &printer] {
        if (!view)
            return 1.0;
        return view->zoomFactor() * view->logicalDpiY() / printer.logicalDpiY()
            * view->devicePixelRatioF();
    };
    double paintedFor = 0;
    // Errors must not cross Qt's signal delivery; they are raised once the window is closed.
    QString failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [this, &image, &failure, &paintedFor, &viewScale](QPrinter *target) {
            // Remembers the scale these pages were painted for, so the zoom check below can tell
            // when they are stale.
            paintedFor = viewScale();
            try {
                d->paintPages(*target, image, paintedFor);
            } catch (const PrintError &error) {
                // Only the last failure is kept; earlier ones from repaints are overwritten.
                failure = error.message();
            }
        });
    // Pages painted for one zoom are painted again once the window shows them at another.
    if (view) {
        QObject::connect(view, &QPrintPreviewWidget::previewChanged, &dialog,
            [view, &paintedFor, &viewScale] {
                // Comparing with the painted scale stops repainting at an unchanged zoom from
                // looping; the update is posted to run after this signal returns rather than
                // inside it.
                if (viewScale() != paintedFor)
                    QTimer::singleShot(0, view, &QPrintPreviewWidget::updatePreview);
            });
    }
    DialogRunner::exec(dialog);
    if (!failure.isEmpty())
        throw PrintError(failure);
}

void PrintJob::saveToFile(const QString &fileName)
{
    // The picture area is checked before the file name, so a missing picture is reported first.
    const QImage image = d->pictureArea();
    if (fileName.isEmpty())
        throw PrintError(QStringLiteral("No file name was given for the picture."));
    // Always written as BMP, whatever the file name's extension.
    const QString failure = PictureFile::save(image, PictureFile::Format::Bmp, fileName);
    if (!failure.isEmpty())
        throw PrintError(
            QStringLiteral("The picture could not be saved to \"%1\": %2").arg(fileName, failure));
}

void PrintJob::setDocumentName(const QString &name)
{
    d->documentName = name;
}

std::unique_ptr<PrintJob> PrintJob::create()
{
    // An installed factory makes every job; tests can hand out their own PrintJob this way.
    if (const Factory &factory = installedFactory())
        return factory();
    return std::make_unique<PrintJob>();
}

void PrintJob::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

PrintJobFactoryScope::PrintJobFactoryScope(PrintJob::Factory factory)
    : m_previous(installedFactory())
{
    installedFactory() = std::move(factory);
}

PrintJobFactoryScope::~PrintJobFactoryScope()
{
    installedFactory() = std::move(m_previous);
}

} // namespace Sheetcraft
