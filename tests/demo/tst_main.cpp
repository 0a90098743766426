// Plotvane Test tests: the program's command line and start.
#include "frmchild.h"
#include "main.h"
#include "programfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

// Each test either checks Main::parseArguments on its own, or builds a ProgramFixture and starts a
// Main program with hand-made options.
class TestMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void arguments_data();
    void arguments();
    void identity();
    void opensTheFilesGivenInTheirOwnWindows();
    void relativePathsOpenAsFullPaths();
    void screenshotOfTheMainWindow();
};

void TestMain::initTestCase()
{
    // This runs once before every test function, so identity() and the "version" row read the
    // name, organization and version that this call sets.
    Main::setApplicationInfo();
}

void TestMain::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("screenshot");
    // Each row gives the arguments after the program name, whether parsing returns options, and
    // the exit code and message expected when it does not. The last three columns hold the files,
    // splash flag and screenshot file expected when it does.
    QTest::newRow("nothing") << QStringList {} << true << 0 << "" << QStringList {} << true << "";
    QTest::newRow("files") << QStringList { "a.pvd", "/b c.pvd" } << true << 0 << ""
                           << QStringList { "a.pvd", "/b c.pvd" } << true << "";
    // "--screenshot" takes the next argument ("out.png") as its value, so only "x.pvd" is left as
    // a file, and "--no-splash" turns the splash off.
    QTest::newRow("no splash, screenshot")
        << QStringList { "--no-splash", "--screenshot", "out.png", "x.pvd" } << true << 0 << ""
        << QStringList { "x.pvd" } << false << "out.png";
    // The version text repeats the organization, name and version that identity() checks, so these
    // rows change together with setApplicationInfo.
    QTest::newRow("version") << QStringList { "--version" } << false << 0
                             << "Kestrova Plotvane Test 1.0.32\n"
                             << QStringList {} << true << "";
    QTest::newRow("unknown option")
        << QStringList { "--bogus" } << false << 2 << "Unknown option 'bogus'.\n"
        << QStringList {} << true << "";
    // With "--screenshot" as the last argument it has no value, so parsing stops with exit code 2,
    // the same code an unknown option gets.
    QTest::newRow("screenshot without file")
        << QStringList { "--screenshot" } << false << 2 << "Missing value after '--screenshot'.\n"
        << QStringList {} << true << "";
}

void TestMain::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, runs);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, files);
    QFETCH(bool, splash);
    QFETCH(QString, screenshot);
    // The code starts at -1 so a parse that never writes it cannot pass the "version" row, which
    // expects exit code 0.
    int code = -1;
    QString text;
    // The rows leave out the program name, so it is put in front here as the first element of the
    // command line.
    const std::optional<Main::Options> options = Main::parseArguments(
        QStringList { QStringLiteral("plotvane-test") } + arguments, &code, &text);
    QCOMPARE(options.has_value(), runs);
    // When parsing stops there are no options, so only the exit code and the text are checked.
    if (!runs) {
        QCOMPARE(code, exitCode);
        QCOMPARE(text, message);
        return;
    }
    QCOMPARE(options->files, files);
    QCOMPARE(options->splash, splash);
    QCOMPARE(options->screenshotFile, screenshot);
}

void TestMain::identity()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Plotvane Test"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Kestrova"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.32"));
}

void TestMain::opensTheFilesGivenInTheirOwnWindows()
{
    ProgramFixture f;
    const QString first = f.writeChart(QStringLiteral("first.pvd"));
    const QString second = f.writeChart(QStringLiteral("second.pvd"));
    Main::Options options;
    options.splash = false;
    // The middle file is never written, so it must be skipped without stopping the two real files
    // from opening.
    options.files = QStringList { first, f.path(QStringLiteral("missing.pvd")), second };
    Main program(f.context, options);
    frmMDI *mdi = program.start();
    QVERIFY(mdi->isVisible());
    // Windows follow command-line order, and the missing file gets none: three names give two
    // windows.
    QCOMPARE(mdi->children().size(), 2);
    QCOMPARE(mdi->children().at(0)->FileName(), first);
    QCOMPARE(mdi->children().at(1)->FileName(), second);
    // The missing file is reported as by Open, and the others are remembered.
    QCOMPARE(f.ui.messages.size(), 1);
    // The recent list is newest first, so "second", opened last, leads it.
    QCOMPARE(mdi->recentFiles(), (QStringList { second, first }));
}

void TestMain::relativePathsOpenAsFullPaths()
{
    ProgramFixture f;
    f.writeChart(QStringLiteral("here.pvd"));
    const QString previous = QDir::currentPath();
    // The current directory is changed so that the bare name "here.pvd" resolves inside the
    // fixture folder.
    QVERIFY(QDir::setCurrent(f.folder.path()));
    Main::Options options;
    options.splash = false;
    options.files = QStringList { QStringLiteral("here.pvd") };
    Main program(f.context, options);
    frmMDI *mdi = program.start();
    // The previous directory is restored before any compare, because a failing QCOMPARE returns at
    // once and would leave later tests in the fixture folder.
    QDir::setCurrent(previous);
    // The list holds the absolute path, not the relative name that was given.
    QCOMPARE(mdi->recentFiles(),
        QStringList { QFileInfo(f.path(QStringLiteral("here.pvd"))).absoluteFilePath() });
}

void TestMain::screenshotOfTheMainWindow()
{
    ProgramFixture f;
    Main::Options options;
    options.splash = false;
    options.files = QStringList { f.writeChart(QStringLiteral("crane.pvd")) };
    options.screenshotFile = f.path(QStringLiteral("shot.png"));
    Main program(f.context, options);
    frmMDI *mdi = program.start();
    // The screenshot is only waited for, up to 10 seconds, so it is written some time after
    // start() returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(options.screenshotFile), 10000);
    const QImage shot(options.screenshotFile);
    // The image is in device pixels: for example, an 800x600 window at pixel ratio 2 must give a
    // 1600x1200 image.
    QCOMPARE(shot.size(), mdi->size() * mdi->devicePixelRatio());
    // Once the screenshot is taken, the main window is expected to hide itself.
    QTRY_VERIFY(!mdi->isVisible());
}

QTEST_MAIN(TestMain)
#include "tst_main.moc"
