// Tests of the control's printing, preview and picture export against scripted printers and
// recording print jobs: the printer check, what a job receives and in which order, fitting the
// chart to whole pages, the dialogs, failures and the restored surface.
#include "fakeprinterservice.h"
#include "plotvane_p.h"
#include "recordingprintjob.h"

#include <Sheetcraft/DialogRunner>
#include <Sheetcraft/PrintOptions>
#include <Vanechart/Clock>
#include <Vanechart/frmAbout>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/RecordingUiServices>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Vanechart;
using Sheetcraft::PrintOptions;

namespace {

// Warning text every entry point must show when the printer service lists no printer;
// noPrinterIsRefused compares it whole, together with its title and warning icon.
const QString noPrinters
    = QStringLiteral("There are no printers present. Print and Preview are unavailable.");
// Report text expected when a recording job is told to fail; the failing-job test expects it
// followed directly by "Procedure: " and the name of the entry point that ran the job.
const QString printerFailure = QStringLiteral("Error: -2147220991\r\nThe printer is on fire.\r\n");

// Moves on by a second at every reading: the deferred redraw after a resize and the about box's
// self-closing second end at once.
class SteppingClock : public Clock
{
public:
    // Each reading adds one second, expressed as 1/86400 of a day, to the stored time. Any two
    // readings taken around a wait therefore already lie a second or more apart. Because now() is
    // const, the counter is mutable.
    double now() const override { return m_days += 1.0 / 86400.0; }

private:
    // Each fixture and the test object hold their own instance, so the about box's clock and a
    // control's clock advance separately.
    mutable double m_days = 45000.0;
};

// Full alpha is needed because contains() converts to RGB32, whose pixels always carry 0xFF in the
// alpha byte; a colour without it would never match.
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb blue = 0xFF0000FF;

// Returns true on the first pixel that exactly equals colour. A null or empty image gives false,
// because neither loop runs.
bool contains(const QImage &image, QRgb colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        // An RGB32 scan line holds width() consecutive QRgb values, so it can be read as an array
        // of them.
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (line[x] == colour)
                return true;
        }
    }
    return false;
}

// A shown control of the given size with a red and a blue bar, two scripted printers ("Laser",
// current, and "Wide", twice as wide), recording jobs and recorded user services.
struct PrintFixture
{
    // By default the control is 300x200 with both printers. noPrinterIsRefused passes false so the
    // service lists no printer at all.
    explicit PrintFixture(QSize size = QSize(300, 200), bool withPrinters = true)
    {
        if (withPrinters) {
            // Printable sizes that the page fitting divides into pixels. The fitting rows show
            // Laser's 11520 giving a 768-pixel page width and Wide's 23040 giving 1536, which is
            // 15 units per pixel.
            printers.addPrinter(QStringLiteral("Laser"), QSizeF(11520, 15120));
            printers.addPrinter(QStringLiteral("Wide"), QSizeF(23040, 15120));
        }
        // The clock is set before the resize and show, so the deferred redraw those trigger is
        // timed by the stepping clock.
        control.setClock(&clock);
        control.setBackColor(0xFFFFFF);
        control.Resources()->Add(QStringLiteral("Alpha"), 0x0000FF)->Tasks()->Add(10, 60);
        control.Resources()->Add(QStringLiteral("Bravo"), 0xFF0000)->Tasks()->Add(30, 90);
        host.resize(size);
        control.resize(size);
        host.show();
        // Waits out the redraw started by resize and show. ui.clear() then drops whatever setup
        // recorded, so each test sees only its own messages, pointer changes and busy state.
        settle();
        ui.clear();
    }

    // Gives access to the private state the tests check: the Drawing, Printing and
    // SavedSurfaceSize members.
    PlotvanePrivate &d() { return *PlotvanePrivate::get(&control); }
    // The child that shows the chart. After printing, the tests check that it is visible again and
    // back at the surface's geometry.
    QWidget *picScreen() { return control.findChild<QWidget *>(QStringLiteral("picScreen")); }
    QStringList calls() const { return jobs.log->calls; }

    // Lets the deferred redraw after the resize happen.
    void settle()
    {
        // Bounds the wait to 5 seconds, so a redraw that never ends fails the test's later checks
        // instead of hanging the run. Each pass processes events for at most 50 ms.
        const QDeadlineTimer deadline(5000);
        while (d().Drawing && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // These scopes are declared before host and control, so they are constructed first and
    // destroyed last, outliving the control that uses them.
    RecordingUiServices ui;
    UiServicesScope uiScope { &ui };
    FakePrinterService printers;
    Sheetcraft::PrinterServiceScope printerScope { &printers };
    RecordingPrintJob::Scope jobs;
    SteppingClock clock;
    QWidget host;
    // Parented to host. Because it is declared after host, it is destroyed first and detaches
    // itself from host, so host never deletes it a second time.
    Plotvane control { &host };
};

// Builds the exact call list a job must record: zoom, scale mode 3, printer, copies, orientation,
// the picture's size and placement at 0,0, then the final action. For example, zoom 150, "wide", 3
// copies, orientation 2, 300x200 and "print" give "setZoom 150" through "setPictureWidth 300",
// "setPictureHeight 200", "print".
QStringList jobCalls(
    int zoom, const QString &printer, int copies, int orientation, QSize size, const QString &last)
{
    const QString w = QString::number(size.width());
    const QString h = QString::number(size.height());
    return { QStringLiteral("setZoom %1").arg(zoom), QStringLiteral("setScaleMode 3"),
        QStringLiteral("setPrinterName ") + printer, QStringLiteral("setCopies %1").arg(copies),
        QStringLiteral("setOrientation %1").arg(orientation),
        QStringLiteral("setPicture %1x%2").arg(w, h), QStringLiteral("setPictureLeft 0"),
        QStringLiteral("setPictureTop 0"), QStringLiteral("setPictureWidth ") + w,
        QStringLiteral("setPictureHeight ") + h, last };
}

// Stored as int in the QTest data rows and switched on again in invoke().
enum Call { SilentPrint, DialogPrint, Preview };

// GoPrint(true) is the path that opens no dialog (silentPrint shows zero dialogs), while GoPrint()
// and GoPreview() open dialogs. The result is the entry point's own return value.
bool invoke(Plotvane &control, int call)
{
    switch (call) {
    case SilentPrint:
        return control.GoPrint(true);
    case DialogPrint:
        return control.GoPrint();
    // Catches Preview and any other value.
    default:
        return control.GoPreview();
    }
}

// Shared rows, so noPrinterIsRefused runs once through each of the three entry points.
void addCallRows()
{
    QTest::addColumn<int>("call");
    QTest::newRow("silent print") << int(SilentPrint);
    QTest::newRow("print with dialog") << int(DialogPrint);
    QTest::newRow("preview") << int(Preview);
}

void addPrintOrPreviewRows()
{
    QTest::addColumn<bool>("printing");
    QTest::newRow("print") << true;
    QTest::newRow("preview") << false;
}

// Accepts every dialog unchanged and counts them.
struct AcceptingDialogs
{
    // The number of dialogs handed to the runner. Tests compare it with zero to prove that no
    // dialog was opened.
    int shown = 0;
    Sheetcraft::DialogRunnerScope scope { [this](QDialog &) {
        ++shown;
        return int(QDialog::Accepted);
    } };
};

} // namespace

class TestPlotvanePrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The platform is replaced for the whole test object, and cleanupTestCase puts the system one
    // back.
    void initTestCase()
    {
        // Showing a control flashes the about box; with this clock its second is over at once.
        frmAbout::Platform platform = frmAbout::systemPlatform();
        // The clock is a member, so the pointer stays valid for every test until the platform is
        // reset.
        platform.clock = &m_aboutClock;
        frmAbout::setPlatform(platform);
    }
    void cleanupTestCase() { frmAbout::setPlatform(frmAbout::systemPlatform()); }

    void noPrinterIsRefused_data() { addCallRows(); }
    void noPrinterIsRefused();
    void silentPrintHandsOverPrintOptionsInOrder();
    void fitsToWholePages_data();
    void fitsToWholePages();
    void dialogStartsFromPrintOptionsAndCurrentPrinter_data();
    void dialogStartsFromPrintOptionsAndCurrentPrinter();
    void cancelledDialogPrintsNothing_data();
    void cancelledDialogPrintsNothing();
    void failingJobIsReportedAndSurfaceRestored_data();
    void failingJobIsReportedAndSurfaceRestored();
    void printerGoneAfterDialogIsReported();
    void unusablePageIsReported_data();
    void unusablePageIsReported();
    void waitsForTheDeferredRedraw();
    void realDialogsOpenOffscreen();
    void savePictureHandsTheImageToTheJob();
    void savePictureWritesABitmap();
    void savePictureFailureIsReported();
    void savePictureByEndingChoosesTheFormat_data();
    void savePictureByEndingChoosesTheFormat();
    void savePictureByEndingFailureIsReported();

private:
    // Kept apart from each fixture's clock so the about box's readings do not advance the
    // control's time.
    SteppingClock m_aboutClock;
};

void TestPlotvanePrinting::noPrinterIsRefused()
{
    QFETCH(int, call);
    PrintFixture f(QSize(300, 200), false);
    AcceptingDialogs dialogs;

    // Every entry point must fail before any dialog or job: exactly one warning, no dialog, no job
    // created.
    QVERIFY(!invoke(f.control, call));

    QCOMPARE(f.ui.messages.size(), 1);
    QCOMPARE(f.ui.messages[0].text, noPrinters);
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("Printer Error"));
    QCOMPARE(f.ui.messages[0].icon, UiServices::Icon::Warning);
    QCOMPARE(dialogs.shown, 0);
    QCOMPARE(f.jobs.log->jobsCreated, 0);
    // A refusal must not leave the printing flag or the busy pointer set.
    QVERIFY(!f.d().Printing);
    QVERIFY(!f.ui.busy);
}

void TestPlotvanePrinting::silentPrintHandsOverPrintOptionsInOrder()
{
    PrintFixture f;
    AcceptingDialogs dialogs;
    // PrintOptions() returns the same shared object each time, so settings made through it reach
    // the next print.
    const std::shared_ptr<PrintOptions> options = f.control.PrintOptions();
    QCOMPARE(f.control.PrintOptions(), options);
    options->setCopies(3);
    options->setOrientation(Sheetcraft::Landscape);
    options->setZoom(150);
    // The lower-case "wide" is passed on exactly as written, while the service lists "Wide";
    // without fitting, the name is not matched against the service.
    options->setPrinterName(QStringLiteral("wide"));
    QSignalSpy started(&f.control, &Plotvane::DrawStart);

    QVERIFY(f.control.GoPrint(true));

    QCOMPARE(dialogs.shown, 0);
    // Landscape appears as orientation 2 in the expected calls, and the job receives the control's
    // 300x200 picture unchanged.
    QCOMPARE(f.calls(), jobCalls(150, QStringLiteral("wide"), 3, 2, QSize(300, 200), "print"));
    QCOMPARE(f.jobs.log->picture, f.control.Image());
    // Without fitting, the current printer is left alone and nothing is redrawn.
    QVERIFY(f.printers.changes.isEmpty());
    QCOMPARE(started.count(), 0);
    // The pointer goes busy exactly once and back exactly once.
    QCOMPARE(f.ui.pointerChanges, QList<bool>({ true, false }));
    QVERIFY(f.ui.messages.isEmpty());
    QVERIFY(!f.d().Printing);
}

void TestPlotvanePrinting::fitsToWholePages_data()
{
    // Each row gives the surface size, the printer name in the options, the orientation, the
    // expected page-sized picture and the printer expected to be current afterwards.
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QString>("current");

    const int portrait = Sheetcraft::Portrait;
    const int landscape = Sheetcraft::Landscape;
    QTest::newRow("smaller than the page becomes one page")
        << QSize(300, 200) << QString() << portrait << QSize(768, 1008) << QStringLiteral("Laser");
    // 1000 pixels is more than one 768-pixel page, so it rounds up to 2 pages, 1536 wide. A height
    // of 200 fits in one 1008-pixel page.
    QTest::newRow("wider than the page takes whole pages") << QSize(1000,
        200) << QString() << portrait << QSize(1536, 1008) << QStringLiteral("Laser");
    // The boundary case: exactly 768x1008 stays one page rather than becoming two.
    QTest::newRow("exactly one page stays one page")
        << QSize(768, 1008) << QString() << portrait << QSize(768, 1008) << QStringLiteral("Laser");
    // Landscape swaps the page's sides, so 768x1008 becomes 1008x768.
    QTest::newRow("landscape turns the page")
        << QSize(300, 200) << QString() << landscape << QSize(1008, 768) << QStringLiteral("Laser");
    // "wIDE" matches "Wide", which becomes current and yields a 1536-wide page. The job still
    // receives the name as written.
    QTest::newRow("printer name matched without regard to case")
        << QSize(300, 200) << QStringLiteral("wIDE") << portrait << QSize(1536, 1008)
        << QStringLiteral("Wide");
    // With no match, Laser stays current and its 768x1008 page is used.
    QTest::newRow("unknown printer keeps the current one")
        << QSize(300, 200) << QStringLiteral("Nobody") << portrait << QSize(768, 1008)
        << QStringLiteral("Laser");
}

void TestPlotvanePrinting::fitsToWholePages()
{
    QFETCH(QSize, surface);
    QFETCH(QString, printer);
    QFETCH(int, orientation);
    QFETCH(QSize, page);
    QFETCH(QString, current);
    PrintFixture f(surface);
    const std::shared_ptr<PrintOptions> options = f.control.PrintOptions();
    options->setFitToPage(true);
    // Zoom 250 is set only to show that fitting replaces it with 100, both in the job's calls and
    // in the shared options.
    options->setZoom(250);
    options->setOrientation(orientation);
    options->setPrinterName(printer);
    QSignalSpy started(&f.control, &Plotvane::DrawStart);
    QSignalSpy done(&f.control, &Plotvane::DrawDone);

    QVERIFY(f.control.GoPrint(true));

    // Copies stay at their default of 1.
    QCOMPARE(f.calls(), jobCalls(100, printer, 1, orientation, page, "print"));
    QCOMPARE(options->Zoom(), 100);
    // Fitting makes the matched printer current on the service and records an orientation change
    // there.
    QCOMPARE(f.printers.currentPrinterName(), current);
    QVERIFY(f.printers.changes.contains(QStringLiteral("orientation %1").arg(orientation)));
    // The chart was drawn anew at the page's size.
    QVERIFY(contains(f.jobs.log->picture, red));
    QVERIFY(contains(f.jobs.log->picture, blue));
    // Both redraws ran while printing: the host heard of neither.
    QCOMPARE(started.count(), 0);
    QCOMPARE(done.count(), 0);
    // After the page-sized redraw, the surface returns to its own size with the chart drawn again.
    // picScreen is back in place, and no saved size is left behind.
    QCOMPARE(f.control.Image().size(), surface);
    QVERIFY(contains(f.control.Image(), red));
    QVERIFY(f.picScreen()->isVisible());
    QCOMPARE(f.picScreen()->geometry(), QRect(QPoint(0, 0), surface));
    QVERIFY(!f.d().SavedSurfaceSize.isValid());
    QVERIFY(!f.d().Printing);
}

void TestPlotvanePrinting::dialogStartsFromPrintOptionsAndCurrentPrinter_data()
{
    addPrintOrPreviewRows();
}

void TestPlotvanePrinting::dialogStartsFromPrintOptionsAndCurrentPrinter()
{
    QFETCH(bool, printing);
    PrintFixture f;
    const std::shared_ptr<PrintOptions> options = f.control.PrintOptions();
    options->setCopies(3);
    options->setOrientation(Sheetcraft::Landscape);
    options->setZoom(150);
    options->setPageUnits(PrintOptions::Inches);
    options->setPrinterName(QStringLiteral("Wide"));
    // What the dialog showed: title, printer, copies (and whether offered), zoom, orientation,
    // page units, fit to page offered.
    QStringList shown;
    // Reads the dialog's widgets by object name to record what was offered, then changes copies
    // (only where the field is visible) and orientation before accepting.
    Sheetcraft::DialogRunnerScope runner([&shown](QDialog &dialog) {
        auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("copies"));
        const auto yesNo
            = [](bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); };
        shown = QStringList { dialog.windowTitle(),
            dialog.findChild<QComboBox *>(QStringLiteral("printer"))->currentText(),
            QString::number(copies->value()) + QLatin1Char(' ')
                + yesNo(copies->isVisibleTo(&dialog)),
            QString::number(dialog.findChild<QSpinBox *>(QStringLiteral("zoom"))->value()),
            yesNo(dialog.findChild<QRadioButton *>(QStringLiteral("landscape"))->isChecked()),
            QString::number(
                dialog.findChild<QComboBox *>(QStringLiteral("pageUnits"))->currentIndex()),
            yesNo(
                dialog.findChild<QCheckBox *>(QStringLiteral("fitToPage"))->isVisibleTo(&dialog)) };
        // The user's choices go to this job only (copies only where offered).
        if (copies->isVisibleTo(&dialog))
            copies->setValue(7);
        dialog.findChild<QRadioButton *>(QStringLiteral("portrait"))->setChecked(true);
        return int(QDialog::Accepted);
    });

    QVERIFY(printing ? f.control.GoPrint() : f.control.GoPreview());

    // The dialog lists Laser, the current printer, even though the options name Wide. Copies are
    // hidden for preview. Page-units index 1 stands for Inches in this row, and fit to page is
    // offered both times.
    const QStringList expected { printing ? "Print" : "Print Preview", "Laser",
        printing ? "3 yes" : "3 no", "150", "yes", "1", "yes" };
    QCOMPARE(shown, expected);
    // The job takes the dialog's choices: 7 copies when printing but 3 in preview (the field was
    // hidden), portrait as 1, and Laser as the printer.
    QCOMPARE(f.calls(),
        jobCalls(150, QStringLiteral("Laser"), printing ? 7 : 3, 1, QSize(300, 200),
            printing ? "print" : "preview"));
    // The shared options keep their own values, because dialog choices apply to this job only.
    QCOMPARE(options->Copies(), 3);
    QCOMPARE(options->Orientation(), qint32(Sheetcraft::Landscape));
    QCOMPARE(options->PrinterName(), QStringLiteral("Wide"));
    QVERIFY(!f.ui.busy);
}

void TestPlotvanePrinting::cancelledDialogPrintsNothing_data()
{
    addPrintOrPreviewRows();
}

void TestPlotvanePrinting::cancelledDialogPrintsNothing()
{
    QFETCH(bool, printing);
    PrintFixture f;
    // Fitting is on, so a cancel that reached fitting would show up as printer changes or a
    // changed image.
    f.control.PrintOptions()->setFitToPage(true);
    const QImage before = f.control.Image();
    Sheetcraft::DialogRunnerScope runner([](QDialog &) { return int(QDialog::Rejected); });

    QVERIFY(!(printing ? f.control.GoPrint() : f.control.GoPreview()));

    QCOMPARE(f.jobs.log->jobsCreated, 0);
    QVERIFY(f.printers.changes.isEmpty());
    // The image is unchanged, so no redraw took place.
    QCOMPARE(f.control.Image(), before);
    QVERIFY(f.picScreen()->isVisible());
    QVERIFY(f.ui.messages.isEmpty());
    QVERIFY(!f.ui.busy);
    QVERIFY(!f.d().Printing);
}

void TestPlotvanePrinting::failingJobIsReportedAndSurfaceRestored_data()
{
    QTest::addColumn<bool>("printing");
    // failOn names the job call that fails: the final print, setPicture before it, or preview.
    QTest::addColumn<QString>("failOn");
    QTest::newRow("print fails") << true << QStringLiteral("print");
    QTest::newRow("picture refused") << true << QStringLiteral("setPicture");
    QTest::newRow("preview fails") << false << QStringLiteral("preview");
}

void TestPlotvanePrinting::failingJobIsReportedAndSurfaceRestored()
{
    QFETCH(bool, printing);
    QFETCH(QString, failOn);
    PrintFixture f;
    f.control.PrintOptions()->setFitToPage(true);
    f.jobs.log->failOn = failOn;
    AcceptingDialogs dialogs;

    // The print row uses the silent path, so no dialog opens; preview still runs its dialogs,
    // which AcceptingDialogs accepts.
    QVERIFY(!(printing ? f.control.GoPrint(true) : f.control.GoPreview()));

    const QString procedure = printing ? QStringLiteral("GoPrint") : QStringLiteral("GoPreview");
    // Exactly one message: the job's failure text, then the entry point's name.
    QCOMPARE(f.ui.texts(), QStringList(QString(printerFailure + "Procedure: " + procedure)));
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("Error!"));
    // Fitting had redrawn at page size, yet the surface is restored to 300x200 and redrawn, with
    // the red bar present.
    QCOMPARE(f.control.Image().size(), QSize(300, 200));
    QVERIFY(contains(f.control.Image(), red));
    QVERIFY(f.picScreen()->isVisible());
    QCOMPARE(f.picScreen()->size(), QSize(300, 200));
    QVERIFY(!f.ui.busy);
    QVERIFY(!f.d().Printing);
    QVERIFY(!f.d().SavedSurfaceSize.isValid());
}

void TestPlotvanePrinting::printerGoneAfterDialogIsReported()
{
    PrintFixture f;
    // Wide is removed first, so that when the dialog callback removes Laser, the service holds no
    // printer at all once the dialog is accepted.
    f.printers.removePrinter(QStringLiteral("Wide"));
    f.control.PrintOptions()->setFitToPage(true);
    Sheetcraft::DialogRunnerScope runner([&f](QDialog &) {
        f.printers.removePrinter(QStringLiteral("Laser"));
        return int(QDialog::Accepted);
    });

    QVERIFY(!f.control.GoPrint());

    // No page to fit to: the width of a page of no printer is nothing.
    QCOMPARE(f.ui.texts(), QStringList("Error: 11\r\nDivision by zero\r\nProcedure: GoPrint"));
    // The failure comes before any job is created, and the surface keeps its size.
    QCOMPARE(f.jobs.log->jobsCreated, 0);
    QCOMPARE(f.control.Image().size(), QSize(300, 200));
    QVERIFY(f.picScreen()->isVisible());
    QVERIFY(!f.d().Printing);
    QVERIFY(!f.ui.busy);
}

void TestPlotvanePrinting::unusablePageIsReported_data()
{
    // printableTwips is the page width of a printer named "Odd", with the same height as Laser.
    QTest::addColumn<double>("printableTwips");
    QTest::addColumn<QString>("report");
    // 14 is below the 15 units per pixel seen above, so the page is zero pixels wide.
    QTest::newRow("narrower than a pixel")
        << 14.0 << QStringLiteral("Error: 11\r\nDivision by zero\r\n");
    // 1e8 gives about 6.7 million pixels across, far too many to draw.
    QTest::newRow("too many pixels to draw")
        << 1e8 << QStringLiteral("Error: 7\r\nOut of memory\r\n");
    // 1e12 gives about 6.7e10 pixels, more than a 32-bit int holds.
    QTest::newRow("beyond 32 bits") << 1e12 << QStringLiteral("Error: 6\r\nOverflow\r\n");
}

void TestPlotvanePrinting::unusablePageIsReported()
{
    QFETCH(double, printableTwips);
    QFETCH(QString, report);
    PrintFixture f;
    // Odd is added to the service but not made current; the options name it, and fitting then
    // looks it up.
    f.printers.addPrinter(QStringLiteral("Odd"), QSizeF(printableTwips, 15120));
    f.control.PrintOptions()->setPrinterName(QStringLiteral("Odd"));
    f.control.PrintOptions()->setFitToPage(true);

    QVERIFY(!f.control.GoPrint(true));

    QCOMPARE(f.ui.texts(), QStringList(QString(report + "Procedure: GoPrint")));
    QCOMPARE(f.jobs.log->jobsCreated, 0);
    QCOMPARE(f.control.Image().size(), QSize(300, 200));
    QVERIFY(f.picScreen()->isVisible());
    QVERIFY(!f.d().Printing);
}

void TestPlotvanePrinting::waitsForTheDeferredRedraw()
{
    PrintFixture f;
    QSignalSpy done(&f.control, &Plotvane::DrawDone);
    // The resize starts a deferred redraw, and the next line checks it is still pending when
    // GoPrint runs.
    f.control.resize(320, 240);
    QVERIFY(f.d().Drawing);

    QVERIFY(f.control.GoPrint(true));

    // The redraw after the resize came first and, as it was not part of the job, was announced.
    QCOMPARE(done.count(), 1);
    QCOMPARE(f.jobs.log->picture.size(), QSize(320, 240));
    QVERIFY(contains(f.jobs.log->picture, red));
}

void TestPlotvanePrinting::realDialogsOpenOffscreen()
{
    PrintFixture f;
    // The real print component's preview with the real dialogs: each is found open and closed.
    Sheetcraft::PrintJobFactoryScope realJobs({});
    QStringList seen;
    // The dialogs run modally inside GoPreview and GoPrint, blocking this test. A timer polling
    // every 50 ms finds each modal dialog and closes it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(modal);
        // Ticks where no modal dialog is shown yet, or where it is not yet visible, are skipped.
        if (!dialog || !dialog->isVisible())
            return;
        seen.append(QString::fromLatin1(dialog->metaObject()->className()));
        // The options dialog is accepted, the preview window closed.
        if (dialog->inherits("Sheetcraft::PrintOptionsDialog"))
            dialog->accept();
        else
            dialog->reject();
    });
    closer.start(50);
    // After 10 seconds, any remaining modal widget is closed, so an unhandled dialog cannot hang
    // the run. Because closer is the context object, the call is dropped if closer is gone first.
    QTimer::singleShot(10000, &closer, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });

    QVERIFY(f.control.GoPreview());
    // The options dialog comes first, then the preview window.
    QCOMPARE(seen, QStringList({ "Sheetcraft::PrintOptionsDialog", "QPrintPreviewDialog" }));

    seen.clear();
    f.jobs.log->calls.clear();
    // The print dialog of a real run, cancelled from its own window.
    QObject::disconnect(&closer, nullptr, nullptr, nullptr);
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            seen.append(dialog->windowTitle());
            dialog->reject();
        }
    });
    QVERIFY(!f.control.GoPrint());
    // Only one dialog opened, titled Print; rejecting it makes GoPrint return false.
    QCOMPARE(seen, QStringList(QStringLiteral("Print")));
    QVERIFY(!f.d().Printing);
}

void TestPlotvanePrinting::savePictureHandsTheImageToTheJob()
{
    PrintFixture f;

    // Each SavePicture call creates its own job with the 300x200 picture. An empty name is still
    // passed on, recorded as "saveToFile " with a trailing space.
    f.control.SavePicture(QStringLiteral("chart.bmp"));
    f.control.SavePicture();

    QCOMPARE(f.calls(),
        QStringList(
            { "setPicture 300x200", "saveToFile chart.bmp", "setPicture 300x200", "saveToFile " }));
    QCOMPARE(f.jobs.log->picture, f.control.Image());
    QCOMPARE(f.jobs.log->jobsCreated, 2);
}

void TestPlotvanePrinting::savePictureWritesABitmap()
{
    PrintFixture f;
    Sheetcraft::PrintJobFactoryScope realJobs({});
    QTemporaryDir dir;
    // The name's ending does not choose the format.
    const QString path = dir.filePath(QStringLiteral("chart.png"));

    f.control.SavePicture(path);

    QVERIFY(f.ui.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file starts with "BM", a bitmap header, despite the .png ending.
    QCOMPARE(file.read(2), QByteArray("BM"));
    // The format is named explicitly because the ending would point a reader to PNG.
    const QImage read(path, "bmp");
    QCOMPARE(read.size(), QSize(300, 200));
    // Both sides are compared as RGB32, so a pixel-format difference alone does not fail the
    // check.
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
        f.control.Image().convertToFormat(QImage::Format_RGB32));
}

void TestPlotvanePrinting::savePictureFailureIsReported()
{
    PrintFixture f;
    Sheetcraft::PrintJobFactoryScope realJobs({});
    QTemporaryDir dir;
    // The missing subfolder makes the write fail. The following call with no name fails as well.
    const QString path = dir.filePath(QStringLiteral("missing/chart.bmp"));

    f.control.SavePicture(path);
    f.control.SavePicture();

    QCOMPARE(f.ui.messages.size(), 2);
    for (const RecordingUiServices::Message &message : f.ui.messages) {
        // QVERIFY2 prints the actual text when the check fails.
        QVERIFY2(message.text.startsWith(QLatin1String("Error: -2147220991\r\n")),
            qPrintable(message.text));
        QVERIFY(message.text.endsWith(QLatin1String("\r\nProcedure: SavePicture")));
    }
    QVERIFY(!QFile::exists(path));
}

void TestPlotvanePrinting::savePictureByEndingChoosesTheFormat_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("PNG") << QStringLiteral("chart.png") << QByteArray("\x89PNG");
    // The ending is matched regardless of case: "Bmp" writes a bitmap.
    QTest::newRow("bitmap") << QStringLiteral("chart.Bmp") << QByteArray("BM");
    QTest::newRow("SVG") << QStringLiteral("chart.svg") << QByteArray("<?xml");
    QTest::newRow("PDF") << QStringLiteral("chart.pdf") << QByteArray("%PDF-");
    // An unknown ending falls back to a bitmap.
    QTest::newRow("other ending writes a bitmap") << QStringLiteral("chart.pic") << QByteArray("BM");
}

void TestPlotvanePrinting::savePictureByEndingChoosesTheFormat()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, start);
    PrintFixture f;
    Sheetcraft::PrintJobFactoryScope realJobs({});
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);

    f.control.SavePicture(path, true);

    QVERIFY(f.ui.messages.isEmpty());
    QVERIFY(!f.ui.busy);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(start.size()), start);
    // SVG and PDF are only checked by their opening bytes; only the raster formats are read back
    // and compared pixel for pixel.
    if (start == "<?xml" || start == "%PDF-")
        return;
    const QImage read(path);
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
        f.control.Image().convertToFormat(QImage::Format_RGB32));
}

void TestPlotvanePrinting::savePictureByEndingFailureIsReported()
{
    PrintFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/chart.svg"));

    // The missing folder yields exactly one report naming SavePicture, and no file is written.
    f.control.SavePicture(path, true);

    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.messages.at(0).text.endsWith(QLatin1String("\r\nProcedure: SavePicture")));
    QVERIFY(!QFile::exists(path));
}

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestPlotvanePrinting)
#include "tst_plotvaneprinting.moc"
