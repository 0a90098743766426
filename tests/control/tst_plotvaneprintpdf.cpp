// Prints a chart through the control to the CUPS-PDF queue "PDF" and finds the chart's bar
// colours on the page of the PDF it writes. Skipped when that queue is not there.
#include <Sheetcraft/PrintOptions>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/RecordingUiServices>

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Vanechart;

namespace {

const QString queue = QStringLiteral("PDF");
// Where CUPS-PDF puts the files of jobs printed by root.
const QString outputDirectory = QStringLiteral("/root/PDF");

// Output of a short-lived program; empty when it could not run or took too long.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(2000);
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The queue names its output after the document (the control's print jobs are "Plotvane chart"),
// with the job's number appended.
QStringList printedFiles()
{
    return QDir(outputDirectory)
        .entryList({ QStringLiteral("Plotvane_chart*.pdf") }, QDir::Files, QDir::Name);
}

// The chart's PDF: the one file of the control's name that was not there `before`, once the
// queue is empty and the file is no longer empty; empty after `deadline`. The test holds the
// queue alone (a ctest resource lock), so no other job makes a file of that name meanwhile.
QString waitForPdf(const QStringList &before, QDeadlineTimer deadline)
{
    while (!deadline.hasExpired()) {
        const bool queueEmpty
            = run(QStringLiteral("lpstat"), { QStringLiteral("-o"), queue }).trimmed().isEmpty();
        QStringList added = printedFiles();
        added.removeIf([&](const QString &name) { return before.contains(name); });
        if (queueEmpty && added.size() == 1) {
            const QFileInfo file(QDir(outputDirectory).filePath(added.first()));
            if (file.size() > 0)
                return file.absoluteFilePath();
        }
        QThread::msleep(200);
    }
    return QString();
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24
        && qAbs(qBlue(a) - qBlue(b)) < 24;
}

int countNear(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), colour) ? 1 : 0;
    }
    return count;
}

} // namespace

class TestPlotvanePrintPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QPrinterInfo::availablePrinterNames().contains(queue))
            QSKIP("No CUPS-PDF queue named PDF (scripts/print-queue adds one).");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed.");
    }

    void printsTheChartToPdf_data();
    void printsTheChartToPdf();
};

void TestPlotvanePrintPdf::printsTheChartToPdf_data()
{
    QTest::addColumn<bool>("fit");
    QTest::newRow("as drawn") << false;
    QTest::newRow("fitted to the page") << true;
}

void TestPlotvanePrintPdf::printsTheChartToPdf()
{
    QFETCH(bool, fit);
    RecordingUiServices ui;
    UiServicesScope scope(&ui);
    QWidget host;
    Plotvane control(&host);
    control.setBackColor(0xFFFFFF);
    control.Resources()->Add(QStringLiteral("Alpha"), 0x0000FF)->Tasks()->Add(10, 60);
    control.Resources()->Add(QStringLiteral("Bravo"), 0xFF0000)->Tasks()->Add(30, 90);
    host.resize(300, 200);
    control.resize(300, 200);
    // Showing flashes the about box for up to a second; printing then waits for the redraw
    // that follows the resize.
    host.show();
    control.PrintOptions()->setPrinterName(queue);
    control.PrintOptions()->setFitToPage(fit);
    const QStringList before = printedFiles();

    QVERIFY(control.GoPrint(true));
    QCOMPARE(ui.texts(), QStringList());

    const QString pdf = waitForPdf(before, QDeadlineTimer(60000));
    QVERIFY2(!pdf.isEmpty(), "no PDF appeared in /root/PDF within a minute");
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("48"), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf, prefix });
    const QFileInfoList pages = QDir(dir.path()).entryInfoList({ QStringLiteral("*.png") });
    QCOMPARE(pages.size(), 1);
    const QImage page(pages.first().absoluteFilePath());
    QVERIFY(!page.isNull());
    // The red and the blue bar, each many pixels large on the rendered page.
    QVERIFY2(countNear(page, qRgb(255, 0, 0)) > 20, qPrintable(pdf));
    QVERIFY2(countNear(page, qRgb(0, 0, 255)) > 20, qPrintable(pdf));
    QCOMPARE(control.Image().size(), QSize(300, 200));
    QFile::remove(pdf);
}

QTEST_MAIN(TestPlotvanePrintPdf)
#include "tst_plotvaneprintpdf.moc"
