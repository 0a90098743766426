// Plotvane Test tests: the splash window before the main window, and the program's about box.
#include "dialogscript.h"
#include "frmmdi.h"
#include "frmsplash.h"
#include "main.h"
#include "programabout.h"
#include "programfixture.h"

#include <Vanechart/SystemColors>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Looks the label up by object name; a missing label gives null, which the callers dereference
// directly.
QLabel *label(QWidget &window, const char *name)
{
    return window.findChild<QLabel *>(QLatin1String(name));
}

// True while any top-level frmMDI is showing; it is called from inside the splash's script to see
// whether the main window came up early.
bool frmMDIVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return qobject_cast<const frmMDI *>(window) && window->isVisible();
    });
}

} // namespace

class TestSplashAndAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void splashLabels_data();
    void splashLabels();
    void splashWindow();
    void splashBackgroundIsTiledAndEtched();
    void mainWindowOnlyAfterTheSplashHasClosed();
    void aboutBoxFromTheHelpMenu();
    void aboutBoxQuickUnloadOnlyStoresTheFlag();

private:
    // init creates flash, fixture and script in that order, and cleanup destroys them in the
    // reverse order.
    std::unique_ptr<InstantFlash> flash;
    std::unique_ptr<ProgramFixture> f;
    std::unique_ptr<DialogScript> script;
};

void TestSplashAndAbout::init()
{
    flash = std::make_unique<InstantFlash>();
    f = std::make_unique<ProgramFixture>();
    script = std::make_unique<DialogScript>();
}

void TestSplashAndAbout::cleanup()
{
    script.reset();
    f.reset();
    flash.reset();
}

void TestSplashAndAbout::splashLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Design rectangles are given in twips and compared after dividing by 15: the product name's
    // (120, 360, 7515 × 525) becomes (8, 24, 501 × 35) pixels.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // The legal notice keeps the application's own font size instead of a fixed point size.
    const double windowFont = QApplication::font().pointSizeF();
    QTest::newRow("product name") << "lblProductName"
                                  << "Kestrova Plotvane Test" << QRect(120, 360, 7515, 525)
                                  << int(Qt::AlignHCenter) << 24.0 << true;
    QTest::newRow("version") << "lblVersion"
                             << "Version: 1.0.32" << QRect(0, 1200, 7695, 255)
                             << int(Qt::AlignHCenter) << 8.25 << true;
    QTest::newRow("legal notice") << "lblWarning" << programLegalNotice()
                                  << QRect(120, 1860, 3855, 1215) << int(Qt::AlignLeft)
                                  << windowFont << false;
    // lblCopyright is expected to show no text.
    QTest::newRow("no comments") << "lblCopyright"
                                 << "" << QRect(4080, 2280, 3615, 255) << int(Qt::AlignRight)
                                 << 8.25 << false;
}

void TestSplashAndAbout::splashLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(int, alignment);
    QFETCH(double, points);
    QFETCH(bool, bold);
    frmSplash splash;
    auto *shown = splash.findChild<QLabel *>(name);
    QVERIFY(shown);
    QCOMPARE(shown->text(), text);
    QCOMPARE(shown->geometry(), QRect(twips.topLeft() / 15, twips.size() / 15));
    // Only the horizontal flags are compared, so any vertical alignment passes.
    QCOMPARE(int(shown->alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(shown->font().pointSizeF(), points);
    QCOMPARE(shown->font().bold(), bold);
    QVERIFY(!shown->autoFillBackground());
    // The designed families are stood in for by fonts that are installed.
    QVERIFY(QFontDatabase::families().contains(QFontInfo(shown->font()).family()));
}

void TestSplashAndAbout::splashWindow()
{
    frmSplash splash;
    // 7815 × 3255 twips divided by 15 gives 521 × 217 pixels.
    QCOMPARE(splash.size(), QSize(7815, 3255) / 15);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QVERIFY(splash.isModal());
    // The tile is 3750 × 2715 twips, which is 250 × 181 pixels.
    QCOMPARE(frmSplash::tilePicture().size(), QSize(3750, 2715) / 15);
    auto *timer = splash.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    // The single-shot 1500 ms timer is already running straight after construction.
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 1500);
}

void TestSplashAndAbout::splashBackgroundIsTiledAndEtched()
{
    frmSplash splash;
    splash.show();
    // Both images are converted to RGB32, so pixels compare equal whatever formats the grab and
    // the tile come in.
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage tile = frmSplash::tilePicture().toImage().convertToFormat(QImage::Format_RGB32);
    // Three tiles (7815 / 3750 rounded down, plus one) across the band of 1455 twips, seen
    // where no label text stands: left of the labels, above them and between them.
    const int band = 1455 / 15;
    // Left of x 8, above y 24 and in rows 60 to 79 no label text covers the tiles.
    const auto clear = [](int x, int y) { return x < 8 || y < 24 || (y >= 60 && y < 80); };
    // 252 % 250 and 502 % 250 are both 2, so each of the three tiles is compared with the same
    // tile column and the picture repeats every 250 pixels.
    for (const int x : { 2, 252, 502 }) {
        for (int y = 0; y < band; ++y) {
            if (clear(x, y))
                QCOMPARE(shown.pixel(x, y), tile.pixel(x % 250, y));
        }
    }
    // Row 97, just under the band, and row 98, checked at x 2 and x 515 across the width, carry
    // two system colours; the window is white from row 99 down.
    QCOMPARE(QColor(shown.pixel(2, band)), Vanechart::SystemColors::color(0x80000010));
    QCOMPARE(QColor(shown.pixel(2, band + 1)), Vanechart::SystemColors::color(0x80000014));
    QCOMPARE(QColor(shown.pixel(515, band + 1)), Vanechart::SystemColors::color(0x80000014));
    QCOMPARE(QColor(shown.pixel(2, band + 2)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(515, 210)), QColor(Qt::white));
}

void TestSplashAndAbout::mainWindowOnlyAfterTheSplashHasClosed()
{
    // Both flags start at the failing value, so the test only passes if the script really ran and
    // set them.
    bool mainWindowDuringSplash = true;
    bool closedByTimer = false;
    // The script's callback runs while the modal splash is shown, before start returns.
    script->expect(QStringLiteral("frmSplash"), [&](QDialog &splash) {
        mainWindowDuringSplash = frmMDIVisible();
        fire(splash.findChild<QTimer *>(QStringLiteral("Timer1")));
        closedByTimer = !splash.isVisible();
    });
    Main::Options options;
    Main program(f->context, options);
    // start returns the main window, which is checked as visible only once the splash has gone.
    frmMDI *mdi = program.start();

    QVERIFY(script->finished());
    QVERIFY(!mainWindowDuringSplash);
    QVERIFY(closedByTimer);
    QVERIFY(mdi && mdi->isVisible());

    // Without the splash window the main window comes at once.
    options.splash = false;
    Main quick(f->context, options);
    quick.start();
    // The second start shows no splash, so the script's record still holds the single frmSplash
    // from the first run.
    QCOMPARE(script->shown, QStringList { "frmSplash" });
}

void TestSplashAndAbout::aboutBoxFromTheHelpMenu()
{
    frmMDI &mdi = f->mdi();
    // The about box's icon label must match the main window's icon rendered at 32 × 32.
    const QImage icon = mdi.windowIcon().pixmap(32, 32).toImage();
    // A plain library about box, used only as the reference position for lblComments.
    Vanechart::frmAbout library;
    bool pictureSetWhileShown = false;
    script->expect(QStringLiteral("Vanechart::frmAbout"), [&](QDialog &about) {
        // The about picture is set only while the box is shown; after it closes it is null again.
        pictureSetWhileShown = !f->context.aboutPicture().isNull();
        QCOMPARE(about.windowTitle(), QStringLiteral("About Kestrova Plotvane Test"));
        QCOMPARE(label(about, "lblTitle")->text(), QStringLiteral("Kestrova Plotvane Test"));
        QCOMPARE(label(about, "lblVersion")->text(), QStringLiteral("Version 1.0.32"));
        QCOMPARE(label(about, "lblDisclaimer")->text(), programLegalNotice());
        QCOMPARE(label(about, "picIcon")->pixmap().toImage(), icon);
        // The comments stand 60 design units (of 1.448818 twips) lower than the library's.
        QCOMPARE(label(about, "lblComments")->y() - label(library, "lblComments")->y(), 6);
        QCOMPARE(about.findChild<QFrame *>(QStringLiteral("Line1_0"))->height(), 2);
        // The box for the program is not set to unload quickly.
        QVERIFY(!static_cast<Vanechart::frmAbout &>(about).QuickUnload());
        // It has no second of its own to wait for: with its events handled, it stays.
        QCoreApplication::processEvents();
        QVERIFY(about.isVisible());
        // Escape closes the box, which ends the modal run started by the menu action.
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    });
    // Triggering the menu action shows the modal box, and the script's checks run before trigger
    // returns.
    f->find(QStringLiteral("mnuHelpAbout"))->trigger();
    QVERIFY(script->finished());
    QVERIFY(pictureSetWhileShown);
    QVERIFY(f->context.aboutPicture().isNull());
}

void TestSplashAndAbout::aboutBoxQuickUnloadOnlyStoresTheFlag()
{
    Vanechart::frmAbout about(programAbout(QPixmap()));
    // Setting the flag on a box that was never shown stores it, without showing or closing the
    // box.
    about.setQuickUnload(true);
    QVERIFY(about.QuickUnload());
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(TestSplashAndAbout)
#include "tst_splashandabout.moc"
