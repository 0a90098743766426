// Tests of print jobs: their settings, picture export, preview and the job factory.
#include "recordingprintjob.h"

#include <Sheetcraft/DialogRunner>
#include <Sheetcraft/PrintError>
#include <Sheetcraft/PrintJob>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Sheetcraft;

namespace {

// Four coloured quarters, so that any crop or shift shows.
QImage quarters(int width, int height)
{
    // Each right or bottom part uses width - width / 2, so odd sizes leave no gap: a width of 31
    // splits into 15 and 16.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// A white picture crossed by `count` black vertical lines one pixel wide, 12 pixels apart.
QImage thinLines(int count)
{
    // Lines sit at x = 6, 18, 30, …, so each line has white on both sides, including the last at
    // 12 × count - 6.
    QImage image(12 * count, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(6 + 12 * i, y, qRgb(0, 0, 0));
    }
    return image;
}

// The most dark lines that one row of the image crosses: runs of pixels darker than white
// (grey below 240) between white ones, each with a pixel darker than grey 200; and whether all
// of them are black runs `width` pixels wide.
QPair<int, bool> darkColumns(const QImage &image, int width)
{
    // When rows tie, the first row with the most runs sets `sharp`.
    int most = 0;
    bool sharp = false;
    for (int y = 0; y < image.height(); ++y) {
        int runs = 0;
        bool crisp = true;
        // x starts at 1 because a run must begin right after a light pixel, so a dark run touching
        // the left edge is never counted.
        int x = 1;
        while (x < image.width()) {
            if (qGray(image.pixel(x - 1, y)) < 240 || qGray(image.pixel(x, y)) >= 240) {
                ++x;
                continue;
            }
            int end = x;
            int darkest = 255;
            int lightest = 0;
            while (end < image.width() && qGray(image.pixel(end, y)) < 240) {
                darkest = std::min(darkest, qGray(image.pixel(end, y)));
                lightest = std::max(lightest, qGray(image.pixel(end++, y)));
            }
            // A run is counted only when a light pixel ends it (end < width) and it reaches below
            // grey 200. For `width` = 1, the row W B W with B pure black gives one run that is
            // crisp: its length is 1 and its lightest pixel is 0.
            if (end < image.width() && darkest < 200) {
                ++runs;
                crisp = crisp && end - x == width && lightest == 0;
            }
            x = end;
        }
        if (runs > most) {
            most = runs;
            sharp = crisp;
        }
    }
    return { most, sharp };
}

QByteArray head(const QString &fileName, int bytes)
{
    QFile file(fileName);
    // An unreadable or missing file gives an empty array, which fails the comparisons against "BM"
    // and "keep me".
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settersRefuseOutOfRange_data();
    void settersRefuseOutOfRange();
    void savesABitmapWhateverTheEnding_data();
    void savesABitmapWhateverTheEnding();
    void savesThePictureArea_data();
    void savesThePictureArea();
    void saveFailuresLeaveTheOldFile_data();
    void saveFailuresLeaveTheOldFile();
    void previewShowsEveryPage();
    void previewOpensAsARealWindow();
    void previewKeepsThinLinesAtEveryZoom_data();
    void previewKeepsThinLinesAtEveryZoom();
    void printWithoutPrintersFails();
    void factoryMakesTheInstalledJobs();
};

void TestPrintJob::settersRefuseOutOfRange_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("value");
    // Every row holds a value just outside what its setter accepts.
    QTest::newRow("zoom 0") << "zoom" << 0;
    QTest::newRow("zoom 1001") << "zoom" << 1001;
    QTest::newRow("scale mode 0 (user)") << "scaleMode" << 0;
    QTest::newRow("scale mode 4 (characters)") << "scaleMode" << 4;
    QTest::newRow("no copies") << "copies" << 0;
    QTest::newRow("orientation 0") << "orientation" << 0;
    QTest::newRow("negative left") << "left" << -1;
    QTest::newRow("negative width") << "width" << -1;
    QTest::newRow("negative top") << "top" << -1;
    QTest::newRow("negative height") << "height" << -1;
}

void TestPrintJob::settersRefuseOutOfRange()
{
    QFETCH(QString, setting);
    QFETCH(int, value);
    PrintJob job;
    // The row's name picks the setter. Each lambda captures job and value by reference and runs
    // only inside QVERIFY_THROWS_EXCEPTION.
    const QMap<QString, std::function<void()>> setters {
        { QStringLiteral("zoom"), [&] { job.setZoom(value); } },
        { QStringLiteral("scaleMode"), [&] { job.setScaleMode(static_cast<qint16>(value)); } },
        { QStringLiteral("copies"), [&] { job.setCopies(static_cast<qint16>(value)); } },
        { QStringLiteral("orientation"), [&] { job.setOrientation(value); } },
        { QStringLiteral("left"), [&] { job.setPictureLeft(value); } },
        { QStringLiteral("width"), [&] { job.setPictureWidth(value); } },
        { QStringLiteral("top"), [&] { job.setPictureTop(value); } },
        { QStringLiteral("height"), [&] { job.setPictureHeight(value); } },
    };
    QVERIFY_THROWS_EXCEPTION(PrintError, setters.value(setting)());
}

void TestPrintJob::savesABitmapWhateverTheEnding_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bmp") << "chart.bmp";
    QTest::newRow("png ending") << "chart.png";
    QTest::newRow("no ending") << "chart";
}

void TestPrintJob::savesABitmapWhateverTheEnding()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(name);
    const QImage picture = quarters(30, 20);
    PrintJob job;
    job.setPicture(picture);
    job.saveToFile(fileName);

    QCOMPARE(head(fileName, 2), "BM");
    // The format is forced to "bmp" so that the reader does not go by the ".png" or missing
    // ending.
    const QImage back(fileName, "bmp");
    QCOMPARE(back.size(), picture.size());
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
}

void TestPrintJob::savesThePictureArea_data()
{
    QTest::addColumn<int>("scaleMode");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    // Scale mode 3 measures the area in pixels and 1 in twips.
    QTest::newRow("pixels, the whole picture") << 3 << QRect(0, 0, 30, 20) << QRect(0, 0, 30, 20);
    // A width and height of 0 reach the picture's edge: from (15, 10) that gives 30 - 15 = 15 by
    // 20 - 10 = 10.
    QTest::newRow("zero size reaches the edge")
        << 3 << QRect(15, 10, 0, 0) << QRect(15, 10, 15, 10);
    QTest::newRow("pixels, the lower right quarter")
        << 3 << QRect(15, 10, 15, 10) << QRect(15, 10, 15, 10);
    // 10 + 500 is cut to the width of 30, giving 20 pixels; 5 + 500 is cut to the height of 20,
    // giving 15.
    QTest::newRow("larger than the picture is cut at its edge")
        << 3 << QRect(10, 5, 500, 500) << QRect(10, 5, 20, 15);
    // At 15 twips per pixel, 225 twips are 15 pixels and 300 are 20.
    QTest::newRow("twips, 15 per pixel") << 1 << QRect(225, 0, 225, 300) << QRect(15, 0, 15, 20);
}

void TestPrintJob::savesThePictureArea()
{
    QFETCH(int, scaleMode);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("area.bmp"));
    const QImage picture = quarters(30, 20);
    PrintJob job;
    job.setScaleMode(static_cast<qint16>(scaleMode));
    job.setPicture(picture);
    job.setPictureLeft(area.left());
    job.setPictureTop(area.top());
    job.setPictureWidth(area.width());
    job.setPictureHeight(area.height());
    job.saveToFile(fileName);
    QCOMPARE(QImage(fileName).convertToFormat(QImage::Format_RGB32), picture.copy(expected));
}

void TestPrintJob::saveFailuresLeaveTheOldFile_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("area");
    QTest::newRow("no picture") << false << "old.bmp" << QRect();
    QTest::newRow("empty name") << true << "" << QRect();
    QTest::newRow("missing folder") << true << "missing/old.bmp" << QRect();
    QTest::newRow("a folder's name") << true << "folder" << QRect();
    // Left 40 lies beyond the 30-pixel picture. Only this row has a valid QRect, so only it sets
    // an area.
    QTest::newRow("area outside the picture") << true << "old.bmp" << QRect(40, 0, 5, 5);
}

void TestPrintJob::saveFailuresLeaveTheOldFile()
{
    QFETCH(bool, withPicture);
    QFETCH(QString, name);
    QFETCH(QRect, area);
    QTemporaryDir dir;
    // "folder" is made so that the row naming it points the save at a directory.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString old = dir.filePath(QStringLiteral("old.bmp"));
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // "keep me" is not a picture; it only has to survive each failing save unchanged.
    file.write("keep me");
    file.close();

    PrintJob job;
    if (withPicture)
        job.setPicture(quarters(30, 20));
    if (area.isValid()) {
        job.setPictureLeft(area.left());
        job.setPictureWidth(area.width());
    }
    QVERIFY_THROWS_EXCEPTION(
        PrintError, job.saveToFile(name.isEmpty() ? QString() : dir.filePath(name)));
    QCOMPARE(head(old, 100), "keep me");
}

void TestPrintJob::previewShowsEveryPage()
{
    // 900 x 1300 pixels need two pages each way on any paper from A5 to Letter.
    int pages = -1;
    QString title;
    DialogRunnerScope runner([&](QDialog &dialog) {
        dialog.show();
        auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        if (preview) {
            // updatePreview and then processEvents let the pages be laid out before they are
            // counted.
            preview->updatePreview();
            QCoreApplication::processEvents();
            pages = preview->pageCount();
        }
        title = dialog.windowTitle();
        dialog.reject();
        return dialog.result();
    });
    PrintJob job;
    job.setPicture(quarters(900, 1300));
    job.preview();
    QCOMPARE(pages, 4);
    QCOMPARE(title, "Print Preview");
}

void TestPrintJob::previewOpensAsARealWindow()
{
    bool seen = false;
    // A zero timer fires from inside the modal loop that preview() runs, so the dialog is already
    // open. Closing it ends that loop; if no modal dialog is found, seen stays false.
    QTimer::singleShot(0, this, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        seen = qobject_cast<QPrintPreviewDialog *>(modal) && modal->isVisible();
        if (modal)
            modal->close();
    });
    PrintJob job;
    job.setPicture(quarters(30, 20));
    job.preview();
    QVERIFY(seen);
}

void TestPrintJob::previewKeepsThinLinesAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("sharp");
    // The lines are 6 or more screen pixels apart at these zooms.
    QTest::newRow("51 percent, smoothed") << 0.51 << false;
    QTest::newRow("62 percent, smoothed") << 0.62 << false;
    QTest::newRow("100 percent, a pixel for a pixel") << 1.0 << true;
    QTest::newRow("200 percent, two pixels for one") << 2.0 << true;
}

void TestPrintJob::previewKeepsThinLinesAtEveryZoom()
{
    QFETCH(double, zoom);
    QFETCH(bool, sharp);
    constexpr int lines = 20;
    QImage shown;
    DialogRunnerScope runner([&](QDialog &dialog) {
        dialog.resize(900, 700);
        dialog.show();
        auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        if (preview) {
            // qRound(zoom) below is the expected line width: 1 pixel at 51%, 62% and 100%, and 2
            // at 200%. Only the last two zooms must show pure black runs of that width.
            preview->setZoomFactor(zoom);
            // The window takes the new zoom and lays its pages out again from posted events.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // The picture starts at the first page's top left corner.
            if (auto *pages = preview->findChild<QGraphicsView *>()) {
                pages->horizontalScrollBar()->setValue(0);
                pages->verticalScrollBar()->setValue(0);
                shown = pages->viewport()->grab().toImage();
            }
        }
        dialog.reject();
        return dialog.result();
    });
    PrintJob job;
    job.setPicture(thinLines(lines));

    job.preview();

    QVERIFY(!shown.isNull());
    const auto [columns, crisp] = darkColumns(shown, qRound(zoom));
    // Each of the 20 lines must still show as its own dark run in some row of the grabbed
    // viewport.
    QCOMPARE(columns, lines);
    QCOMPARE(crisp, sharp);
}

void TestPrintJob::printWithoutPrintersFails()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("printers are installed here; the failure without them cannot be shown");
    PrintJob job;
    job.setPicture(quarters(30, 20));
    try {
        job.print();
        QFAIL("printing without a printer succeeded");
    } catch (const PrintError &error) {
        // The exact message is compared, so any change to its wording fails here.
        QCOMPARE(error.message(), "There is no printer to print on.");
    }
}

void TestPrintJob::factoryMakesTheInstalledJobs()
{
    {
        // While the scope lives, create() returns a job that records its calls in recording.log.
        RecordingPrintJob::Scope recording;
        std::unique_ptr<PrintJob> job = PrintJob::create();
        job->setZoom(100);
        job->setPicture(quarters(3, 2));
        job->print();
        QCOMPARE(recording.log->jobsCreated, 1);
        QCOMPARE(recording.log->calls, QStringList({ "setZoom 100", "setPicture 3x2", "print" }));
    }
    // The default factory is back: a plain job refuses what the recording one took.
    std::unique_ptr<PrintJob> plain = PrintJob::create();
    QVERIFY(!dynamic_cast<RecordingPrintJob *>(plain.get()));
    // A plain job with no picture and no file name must throw.
    QVERIFY_THROWS_EXCEPTION(PrintError, plain->saveToFile(QString()));
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
