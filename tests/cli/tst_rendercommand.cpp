// Tests of `plotvane render`: the built command draws a chart file into an image without a
// display, reports its layout, and fails with a message and a non-zero status.
#include <Vanechart/ChartFont>
#include <Vanechart/FileOps>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace Vanechart;

namespace {

// The outcome of one run. exitCode stays -1 and out and err stay empty when the process did not
// end normally.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built executable with render put before the arguments, in the given environment, with
// an optional function run in the child first. A run that takes over 60 seconds or crashes returns
// the default Run, so the test fails on exitCode instead of hanging.
Run runCommand(const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
    const std::function<void()> &childSetup = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // The modifier runs in the forked child before the program starts, which is possible on Unix
    // only.
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(
        QStringLiteral(PLOTVANE_EXECUTABLE), QStringList { QStringLiteral("render") } + arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// In the child: writes past 512 bytes fail as on a full disk (with an error, not a signal).
void fillDiskAt512Bytes()
{
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of killing the
    // process, so the command can still report it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, and the hard limit stays as read. The old file written by
    // fullDiskKeepsTheOldPicture is 300 bytes, which is under the limit.
    limit.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Returns the whole file as bytes, or an empty array when the file is absent or cannot be read.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Red and green resources; the second task of the red one names the blue category, or
// `category` when given. `decimalPlaces` is stored as it is, unchecked.
QString writeChart(const QTemporaryDir &dir, const QString &category = QStringLiteral("Hold"),
    const QString &name = QStringLiteral("yard.pvd"), qint16 decimalPlaces = 0)
{
    // The colours are stored so that 0x0000FF shows as pure red and 0xFF0000 as pure blue, as the
    // fills expected in drawsBarsWhereTheLayoutSays show.
    const auto resources = pvnRsrcCol::create();
    const auto categories = pvnCategoryCol::create();
    resources->setDecimalPlaces(decimalPlaces);
    resources->setFont(ChartFont::create(QStringLiteral("DejaVu Sans"), 8));
    resources->setBackColor(0x00FFFFFF);
    resources->setTextColor(0x00000000);
    resources->setShadowColor(0x00000000);
    resources->setGridColor(0x00C0C0C0);
    // The x axis runs from 0 to 100 in steps of 10, and the tasks 10–30, 40–70 and 20–90 all lie
    // inside it.
    resources->setIncrementHorz(10);
    resources->setMaxX(100);
    resources->setMinX(0);
    resources->setMode(0);
    resources->setShowLegend(true);
    resources->setGraphTitle(QStringLiteral("Yard"));
    resources->setXAxisName(QStringLiteral("Day"));
    categories->Add(QStringLiteral("Hold"), 0xFF0000);
    const auto red = resources->Add(QStringLiteral("Red"), 0x0000FF);
    red->Tasks()->Add(10, 30, QStringLiteral("One"));
    // The default "Hold" is the category added above. Any other text is stored as given, which
    // errorReportWritesNoPicture relies on.
    red->Tasks()->Add(40, 70, QStringLiteral("Two"), category);
    resources->Add(QStringLiteral("Green"), 0x00FF00)
        ->Tasks()
        ->Add(20, 90, QStringLiteral("Three"));
    const QString path = dir.filePath(name);
    // An empty path means saving failed, and every caller checks for it.
    return FileOps::SaveFile(path, *resources, *categories) ? path : QString();
}

// Many resources with texts and bars at every height, so that a picture's bands cut through them.
QString writeTallChart(const QTemporaryDir &dir)
{
    const auto resources = pvnRsrcCol::create();
    const auto categories = pvnCategoryCol::create();
    resources->setFont(ChartFont::create(QStringLiteral("DejaVu Sans"), 9));
    resources->setIncrementHorz(2);
    resources->setMaxX(12);
    resources->setMinX(0);
    resources->setGraphTitle(QStringLiteral("Tall yard"));
    categories->Add(QStringLiteral("Hold"), 0x3060C0);
    // The chart has 60 resources of 12 tasks each. Task t spans t+0.1 to t+0.9 inside the 0–12
    // axis, and tasks 1, 4, 7 and 10 of each resource name Hold.
    for (int r = 0; r < 60; ++r) {
        // XOR with a multiple of 0x010203 gives each resource its own colour: r = 0 gives 0x0000FF
        // and r = 1 gives 0x0102FC.
        const auto resource = resources->Add(
            QStringLiteral("Resource %1").arg(r + 1), 0x0000FF ^ ((r * 0x010203) & 0xFFFFFF));
        for (int t = 0; t < 12; ++t)
            resource->Tasks()->Add(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1),
                t % 3 == 0 ? QStringLiteral("Hold") : QString());
    }
    const QString path = dir.filePath(QStringLiteral("tall.pvd"));
    return FileOps::SaveFile(path, *resources, *categories) ? path : QString();
}

// The picture a control shows for the chart file at the given size.
QImage controlPicture(const QString &chart, QSize size)
{
    // The control is never shown. A hidden widget does not get its resize event at once, so the
    // event is sent by hand before the file loads, giving the control its size.
    Plotvane control;
    const QSize old = control.size();
    control.resize(size);
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(&control, &event);
    control.setDoUpdate(false);
    // A file the control cannot open gives a null image, which then fails the size check in the
    // caller.
    if (!control.OpenFile(chart))
        return QImage();
    control.setDoUpdate(true);
    // The image is converted to RGB32 so that it is compared with the written file in the same
    // pixel format.
    return control.Image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestRenderCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The chart file is written once here, and every test that uses chart shares it.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        chart = writeChart(dir);
        QVERIFY(!chart.isEmpty());
    }

    void drawsBarsWhereTheLayoutSays();
    void pictureHasTheControlsPixels_data();
    void pictureHasTheControlsPixels();
    void writesBitmapAtTheDefaultSizeWithoutADisplay();
    void tooSmallChartHasNoBars();
    void badInvocationFails_data();
    void badInvocationFails();
    void vectorPictureHasTheRasterLayout_data();
    void vectorPictureHasTheRasterLayout();
    void fullDiskKeepsTheOldPicture_data();
    void fullDiskKeepsTheOldPicture();
    void errorReportWritesNoPicture_data();
    void errorReportWritesNoPicture();

private:
    // All outputs of the tests go into this folder, including the charts written along the way.
    QTemporaryDir dir;
    QString chart;
};

void TestRenderCommand::drawsBarsWhereTheLayoutSays()
{
    const QString png = dir.filePath(QStringLiteral("yard.png"));
    const Run run = runCommand({ chart, QStringLiteral("-o"), png, QStringLiteral("--size"),
        QStringLiteral("400x300"), QStringLiteral("--layout") });
    QCOMPARE(run.exitCode, 0);
    const QImage image(png);
    QCOMPARE(image.size(), QSize(400, 300));

    // --layout prints the layout as JSON on standard output. surface is the size of the picture,
    // and each listed measure must be positive.
    const QJsonObject layout = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(layout.value(QStringLiteral("surface")).toArray(), (QJsonArray { 400, 300 }));
    for (const char *key : { "lineHeight", "titleHeight", "plotTop", "legendWidth", "plotLeft",
             "plotWidth", "plotHeight", "bandHeight", "pixelStep" })
        QVERIFY2(layout.value(QLatin1String(key)).toDouble() > 0, key);

    // [resource, task, left, top, right, bottom]; each bar's inside shows its fill colour:
    // the category's for the task that names one, else the resource's.
    const QJsonArray bars = layout.value(QStringLiteral("bars")).toArray();
    // There are three bars: Red's two tasks and Green's one. In bar order, Red's first task shows
    // its resource colour, its second task shows Hold's colour, and Green's task shows green.
    QCOMPARE(bars.size(), 3);
    const QList<QRgb> fills { qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0) };
    const int plotLeft = layout.value(QStringLiteral("plotLeft")).toInt();
    const int plotWidth = layout.value(QStringLiteral("plotWidth")).toInt();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QJsonArray bar = bars.at(i).toArray();
        const int left = bar.at(2).toInt(), top = bar.at(3).toInt();
        const int right = bar.at(4).toInt(), bottom = bar.at(5).toInt();
        // Each bar must lie inside the plot horizontally and inside the picture vertically; its
        // centre pixel is then sampled.
        QVERIFY(plotLeft <= left && left < right && right <= plotLeft + plotWidth);
        QVERIFY(top < bottom && bottom <= 300);
        QCOMPARE(image.pixel((left + right) / 2, (top + bottom) / 2), fills.at(i));
    }
    // The third bar belongs to Green, which is numbered 2, so resources are counted from 1.
    QCOMPARE(bars.at(2).toArray().at(0).toInt(), 2);
}

void TestRenderCommand::pictureHasTheControlsPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Both formats are tried at each size, including the tall chart at an odd size and at a large
    // one.
    for (const char *format : { "png", "bmp" }) {
        const QString ending = QLatin1String(format);
        QTest::addRow("small chart, %s", format)
            << QStringLiteral("yard.") + ending << QSize(400, 300);
        QTest::addRow("tall chart, odd size, %s", format)
            << QStringLiteral("tall.") + ending << QSize(777, 1301);
        QTest::addRow("tall chart, wide, %s", format)
            << QStringLiteral("tall.") + ending << QSize(2001, 2400);
    }
}

void TestRenderCommand::pictureHasTheControlsPixels()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Given a chart file
    const QString chartFile = name.startsWith(QLatin1String("tall")) ? writeTallChart(dir) : chart;
    QVERIFY(!chartFile.isEmpty());
    const QString output = dir.filePath(name);
    // When the command draws it
    const Run run = runCommand({ chartFile, QStringLiteral("-o"), output, QStringLiteral("--size"),
        QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) });
    QCOMPARE(run.exitCode, 0);
    // Then the file holds exactly the pixels the control shows
    const QImage expected = controlPicture(chartFile, size);
    QCOMPARE(expected.size(), size);
    const QImage written = QImage(output).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), size);
    QVERIFY(written == expected);
}

void TestRenderCommand::writesBitmapAtTheDefaultSizeWithoutADisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no platform or display variables set, the command must still draw, as it would on a
    // machine without a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The upper-case ending checks that the image type is recognised whatever the case.
    const QString bmp = dir.filePath(QStringLiteral("yard.BMP"));

    const Run run = runCommand({ chart, QStringLiteral("-o"), bmp }, environment);

    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    const QImage image(bmp, "BMP");
    // No --size is given, so 800x600 is the default size.
    QCOMPARE(image.size(), QSize(800, 600));
}

void TestRenderCommand::tooSmallChartHasNoBars()
{
    // At 120x40 there is no room for bars, yet the layout is still printed, with an empty bar
    // list, and the exit status is 0.
    const Run run = runCommand({ chart, QStringLiteral("-o"), dir.filePath(QStringLiteral("s.png")),
        QStringLiteral("--size"), QStringLiteral("120x40"), QStringLiteral("--layout") });
    QCOMPARE(run.exitCode, 0);
    const QJsonObject layout = QJsonDocument::fromJson(run.out).object();
    QVERIFY(layout.value(QStringLiteral("bars")).toArray().isEmpty());
}

void TestRenderCommand::badInvocationFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // These are placeholders. CHART becomes the shared chart path, and arguments starting with OUT
    // or no- are moved into dir.
    const QString out = QStringLiteral("OUT");
    // Status 1 marks a failure while running, such as a missing input or an output that cannot be
    // written. Status 2 marks a refused command line.
    QTest::newRow("missing chart file")
        << QStringList { QStringLiteral("absent.pvd"), QStringLiteral("-o"), out + ".png" } << 1
        << QStringLiteral("cannot open absent.pvd: no such file");
    QTest::newRow("unknown image type")
        << QStringList { QStringLiteral("CHART"), QStringLiteral("-o"), out + ".gif" } << 2
        << QStringLiteral(".png, .bmp, .svg or .pdf");
    QTest::newRow("no output") << QStringList { QStringLiteral("CHART") } << 2
                               << QStringLiteral("output file");
    QTest::newRow("no chart") << QStringList { QStringLiteral("-o"), out + ".png" } << 2
                              << QStringLiteral("chart file");
    QTest::newRow("size without height") << QStringList { QStringLiteral("CHART"),
        QStringLiteral("-o"), out + ".png", QStringLiteral("--size"), QStringLiteral("400") }
                                         << 2 << QStringLiteral("WIDTHxHEIGHT");
    QTest::newRow("zero width") << QStringList { QStringLiteral("CHART"), QStringLiteral("-o"),
        out + ".png", QStringLiteral("--size"), QStringLiteral("0x300") }
                                << 2 << QStringLiteral("WIDTHxHEIGHT");
    // A size of 30000x30000 is refused with the size message, like any other bad size.
    QTest::newRow("picture too large to hold") << QStringList { QStringLiteral("CHART"),
        QStringLiteral("-o"), out + ".png", QStringLiteral("--size"),
        QStringLiteral("30000x30000") } << 2 << QStringLiteral("WIDTHxHEIGHT");
    // There is no folder with this name under dir, so the write must fail.
    QTest::newRow("unwritable output") << QStringList { QStringLiteral("CHART"),
        QStringLiteral("-o"), QStringLiteral("no-such-folder/x.png") }
                                       << 1 << QStringLiteral("cannot write");
}

void TestRenderCommand::badInvocationFails()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    for (QString &argument : arguments) {
        argument.replace(QStringLiteral("CHART"), chart);
        if (argument.startsWith(QStringLiteral("OUT"))
            || argument.startsWith(QStringLiteral("no-")))
            argument = dir.filePath(argument);
    }

    const Run run = runCommand(arguments);

    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    // No OUT.png may appear in any row, including the rows that fail only after the arguments are
    // read.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("OUT.png"))));
}

void TestRenderCommand::vectorPictureHasTheRasterLayout_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("SVG") << QStringLiteral("yard.svg") << QByteArray("<?xml");
    QTest::newRow("PDF") << QStringLiteral("YARD.PDF") << QByteArray("%PDF-");
}

void TestRenderCommand::vectorPictureHasTheRasterLayout()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, start);
    const QStringList size { QStringLiteral("--size"), QStringLiteral("400x300"),
        QStringLiteral("--layout") };
    // Both runs use the same size and ask for the layout.
    const Run raster = runCommand(
        QStringList { chart, QStringLiteral("-o"), dir.filePath(QStringLiteral("l.png")) } + size);

    const Run vector
        = runCommand(QStringList { chart, QStringLiteral("-o"), dir.filePath(fileName) } + size);

    QCOMPARE(vector.exitCode, 0);
    QCOMPARE(raster.exitCode, 0);
    // The vector run must print exactly the same layout as the PNG run.
    QCOMPARE(vector.out, raster.out);
    // The file type is checked by its opening bytes. YARD.PDF also shows that the ending is read
    // whatever its case.
    QVERIFY(contents(dir.filePath(fileName)).startsWith(start));
}

void TestRenderCommand::fullDiskKeepsTheOldPicture_data()
{
    QTest::addColumn<QString>("fileName");
    // There is one row per output type, so each kind of writer meets a failing write.
    for (const char *name : { "full.png", "full.bmp", "full.svg", "full.pdf" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestRenderCommand::fullDiskKeepsTheOldPicture()
{
    QFETCH(QString, fileName);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString output = folder.filePath(fileName);
    // The 300 old bytes fit under the 512-byte limit, and the 1600x1200 picture is expected to
    // exceed it.
    const QByteArray old(300, 'p');
    {
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }

    const Run run = runCommand({ chart, QStringLiteral("-o"), output, QStringLiteral("--size"),
                                   QStringLiteral("1600x1200") },
        QProcessEnvironment::systemEnvironment(), fillDiskAt512Bytes);

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("cannot write"), run.err.constData());
    QCOMPARE(contents(output), old);
    // Only the original file may remain, hidden files included, so no partial or side file is left
    // behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { fileName });
}

void TestRenderCommand::errorReportWritesNoPicture_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("decimalPlaces");
    QTest::addColumn<QByteArray>("report");
    // A category text read as a position far beyond any count makes the whole pass fail.
    for (const char *name : { "broken.png", "broken.bmp", "broken.svg", "broken.pdf" })
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("1e300") << 0
                            << QByteArray("Procedure: Refresh");
    // The control refuses the stored decimal places while taking over the file's settings: the
    // chart would be drawn with settings other than the file's.
    for (const char *name : { "refused.png", "refused.svg" })
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("Hold") << -32768
                            << QByteArray("Error: 380\nDecimalPlaces has to be zero or greater.\n"
                                          "Procedure: ResetSeriesProps");
}

void TestRenderCommand::errorReportWritesNoPicture()
{
    QFETCH(QString, fileName);
    QFETCH(QString, category);
    QFETCH(int, decimalPlaces);
    QFETCH(QByteArray, report);
    // Each row gets its own chart file named after its output; for example, broken.png reads
    // broken.pvd.
    const QString chartFile = writeChart(dir, category,
        QFileInfo(fileName).baseName() + QStringLiteral(".pvd"), qint16(decimalPlaces));
    QVERIFY(!chartFile.isEmpty());
    const QString output = dir.filePath(fileName);

    const Run run = runCommand({ chartFile, QStringLiteral("-o"), output });

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(report), run.err.constData());
    QVERIFY2(run.err.contains("was not written"), run.err.constData());
    // No output existed before the run, and none may appear after it.
    QVERIFY(!QFile::exists(output));
}

// Builds main() to run every private slot of TestRenderCommand, calling each _data function before
// its test.
QTEST_MAIN(TestRenderCommand)
#include "tst_rendercommand.moc"
