// Prints through the CUPS-PDF queue "PDF" and reads the printed pages back.
#include <Sheetcraft/PrintJob>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Sheetcraft;

namespace {

// Must match an installed CUPS queue, and the same name is passed to lpstat to find this queue's
// pending jobs.
const QString Queue = QStringLiteral("PDF");
constexpr int WaitMs = 30000;

// Runs a program and returns its standard output; empty when it fails.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Only a timeout or a crash gives an empty result, so a program that exits with a nonzero code
    // still returns whatever it printed.
    if (!process.waitForFinished(WaitMs) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return process.readAllStandardOutput();
}

// The queue names its output after the document, with the job's origin and number appended.
QString printedFile(const QString &documentName)
{
    const QDir folder(QDir::home().filePath(QStringLiteral("PDF")));
    // The wildcard lets the job suffix vary, and sorting by name makes the pick repeatable when
    // several files match.
    const QStringList found
        = folder.entryList({ documentName + QStringLiteral("*.pdf") }, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : folder.filePath(found.first());
}

// The output is complete once the queue holds no job and the file has content.
QString waitForPdf(const QString &documentName)
{
    QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired()) {
        // lpstat -o prints one line per pending job, so empty output is read as an idle queue, and
        // that includes the case where lpstat itself fails.
        const bool queueEmpty
            = run(QStringLiteral("lpstat"), { QStringLiteral("-o"), Queue }).trimmed().isEmpty();
        const QString fileName = printedFile(documentName);
        // An empty file can appear before the job has finished writing, so size zero keeps the
        // loop polling.
        if (queueEmpty && !fileName.isEmpty() && QFileInfo(fileName).size() > 0)
            return fileName;
        QThread::msleep(200);
    }
    return {};
}

// The number of pixels close to `colour`.
int countColour(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel must be within 39 of the target, so a pixel of 230, 20, 20 counts as
            // red because 25, 20 and 20 are all below 40.
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void printsThePictureAcrossPages_data();
    void printsThePictureAcrossPages();
};

void TestPrintQueue::initTestCase()
{
    // Skipping here skips every row, since nothing can be printed or read back.
    if (QPrinterInfo::printerInfo(Queue).isNull())
        QSKIP("No CUPS-PDF queue named PDF (scripts/test starts one); printing is not tested.");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm is missing (poppler-utils); printed pages cannot be read back.");
}

void TestPrintQueue::printsThePictureAcrossPages_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("blueOnlyOnLastPage");
    // Red left half, blue right half, 300 x 200 pixels; A4 holds 793 pixels across.
    QTest::newRow("one page at 100 %") << 100 << 1 << false;
    // At 400 % the 300-pixel width becomes 1200 and passes 793, while red ends at 600, so the
    // second page should hold blue only.
    QTest::newRow("two pages across at 400 %") << 400 << 2 << true;
}

void TestPrintQueue::printsThePictureAcrossPages()
{
    QFETCH(int, zoom);
    QFETCH(int, pages);
    QFETCH(bool, blueOnlyOnLastPage);

    QImage picture(300, 200, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 150, 200, Qt::red);
    painter.fillRect(150, 0, 150, 200, Qt::blue);
    painter.end();

    // The process id and zoom keep each run and row apart, so the prefix match in printedFile
    // finds this job's file.
    const QString documentName
        = QStringLiteral("sheetcraft-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(zoom);

    PrintJob job;
    job.setDocumentName(documentName);
    job.setPrinterName(Queue);
    job.setZoom(zoom);
    job.setPicture(picture);
    job.print();

    const QString pdf = waitForPdf(documentName);
    QVERIFY2(!pdf.isEmpty(),
        qPrintable(
            QStringLiteral("no PDF named after ") + documentName + QStringLiteral(" in ~/PDF")));
    QTemporaryDir dir;
    // At 24 dpi an A4 page renders to about 198 by 281 pixels, which keeps the colour counts
    // quick; files are named page followed by a page number.
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("24"), QStringLiteral("-png"), pdf,
            dir.filePath(QStringLiteral("page")) });
    // Removing the output stops a later run from finding a stale file with the same name.
    QFile::remove(pdf);

    const QStringList rendered
        = QDir(dir.path()).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name);
    // A failed comparison returns at once, so first() and last() below only run on a non-empty
    // list.
    QCOMPARE(rendered.size(), pages);
    const QImage first(dir.filePath(rendered.first()));
    QVERIFY2(countColour(first, Qt::red) > 0, "the first page shows the picture's red half");
    const QImage last(dir.filePath(rendered.last()));
    QVERIFY2(countColour(last, Qt::blue) > 0, "the last page shows the picture's blue half");
    if (blueOnlyOnLastPage)
        QCOMPARE(countColour(last, Qt::red), 0);
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
