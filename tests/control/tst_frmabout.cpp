// Tests of the library's about box: texts and layout, the self-closing second, the buttons.
#include <Vanechart/Clock>
#include <Vanechart/frmAbout>
#include <Vanechart/RecordingUiServices>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

using namespace Vanechart;

namespace {

// The clock counts in days, so one second is 1/86400 of a day.
constexpr double Second = 1.0 / 86400.0;

// Whole-second readings that the test moves on.
class FakeClock : public Clock
{
public:
    // Each call counts a reading and calls the hook with that count before the value is chosen. It
    // then takes the next queued value if there is one. A taken value replaces value, so later
    // readings repeat it until the test changes it.
    double now() const override
    {
        ++readings;
        if (onReading)
            onReading(readings);
        if (!upcoming.isEmpty())
            value = upcoming.takeFirst();
        return value;
    }
    // Both this field and the reading count are mutable, because now() is const yet has to advance
    // the queue and count the readings.
    mutable double value = 45000.0;
    // Readings handed out before `value`, one per call.
    mutable QList<double> upcoming;
    // Called at every reading with the number of readings so far, before the value is read.
    std::function<void(int)> onReading;
    // The count lets a test check exactly how many readings the dialog made before it closed.
    mutable int readings = 0;
};

// Should a dialog that ought to close itself stay, this closes it so that the test ends; the
// test then fails on `closed`.
struct HangGuard
{
    HangGuard()
    {
        // The timer repeats every 5000 ms for as long as the guard lives. It only acts when a
        // modal widget is active, so it does nothing once the dialog has closed by itself.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                closed = true;
                modal->close();
            }
        });
        timer.start(5000);
    }
    QTimer timer;
    bool closed = false;
};

// Records what the dialog asks of the system and answers from the test's settings.
struct FakeSystem
{
    QStringList installed;
    bool startSucceeds = true;
    bool openSucceeds = true;
    QStringList started;
    QList<QUrl> opened;
    FakeClock clock;

    // The lambdas point into this object, so it has to outlive the installed platform. cleanup
    // puts the system platform back before the next init replaces it.
    frmAbout::Platform platform()
    {
        frmAbout::Platform result;
        // An empty string stands for "not installed". Listed programs are given a path under
        // /usr/bin, which the started commands then show.
        result.findProgram = [this](const QString &program) {
            return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
        };
        result.startProgram = [this](const QString &program, const QStringList &arguments) {
            // Each start is recorded as one line, the program followed by its arguments joined by
            // spaces, such as "/usr/bin/gnome-control-center info-overview". The start is recorded
            // whether or not it is made to fail.
            started.append((QStringList { program } + arguments).join(QLatin1Char(' ')));
            return startSucceeds;
        };
        result.openUrl = [this](const QUrl &url) {
            opened.append(url);
            return openSucceeds;
        };
        result.clock = &clock;
        return result;
    }
};

// Returns null when no label has that object name, so a renamed widget shows up as a crash in the
// test that uses it.
QLabel *label(QWidget &dialog, const char *name)
{
    return dialog.findChild<QLabel *>(QLatin1String(name));
}

QPushButton *button(QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestFrmAbout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadShowsTheLibrarysTexts();
    void layoutFollowsTheComments();
    void withoutQuickUnloadItStaysUntilClosed_data();
    void withoutQuickUnloadItStaysUntilClosed();
    void quickUnloadClosesAfterTheClockMovesOn();
    void quickUnloadJustBeforeTheSecondClosesAtOnce();
    void systemInfo_data();
    void systemInfo();
    void webAddress_data();
    void webAddress();

private:
    // The fake system is built anew for each test, so its recorded starts and URLs and its clock
    // begin empty and at 45000.
    std::unique_ptr<FakeSystem> m_system;
    RecordingUiServices m_ui;
    std::unique_ptr<UiServicesScope> m_uiScope;
};

void TestFrmAbout::init()
{
    m_system = std::make_unique<FakeSystem>();
    // The fake platform is installed before the scope opens, and before any dialog the test
    // builds, since dialogs use whichever platform is set.
    frmAbout::setPlatform(m_system->platform());
    m_ui.clear();
    m_uiScope = std::make_unique<UiServicesScope>(&m_ui);
}

void TestFrmAbout::cleanup()
{
    // The real platform is restored so that no later code calls into the fake system.
    frmAbout::setPlatform(frmAbout::systemPlatform());
    m_uiScope.reset();
}

void TestFrmAbout::loadShowsTheLibrarysTexts()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    // The picture is cleared again right after construction. The checks below still find the red
    // icon, which shows that the dialog takes the picture when it is built.
    frmAbout::setPicture(icon);
    frmAbout dialog;
    frmAbout::setPicture(QPixmap());

    QCOMPARE(dialog.windowTitle(), "About Kestrova Active Plotvane");
    QCOMPARE(label(dialog, "lblTitle")->text(), "Kestrova Active Plotvane");
    QCOMPARE(label(dialog, "lblVersion")->text(), "Version 2.1.128");
    QCOMPARE(label(dialog, "lblComments")->text(),
        "Please send questions, comments, and suggestions to:\n" + frmAbout::feedbackAddress());
    QCOMPARE(label(dialog, "lblWebAddress")->text(), frmAbout::webAddress());
    QVERIFY(frmAbout::webAddress().contains(QLatin1String("example.com")));
    QVERIFY(!label(dialog, "lblDisclaimer")->text().isEmpty());
    QCOMPARE(label(dialog, "picIcon")->size(), QSize(32, 32));
    QCOMPARE(label(dialog, "picIcon")->pixmap().toImage(), icon.toImage());
    QCOMPARE(button(dialog, "cmdSysInfo")->text(), "&System Info...");
    QVERIFY(button(dialog, "cmdOK")->isDefault());
    // A dialog built directly starts with QuickUnload off.
    QVERIFY(!dialog.QuickUnload());
}

void TestFrmAbout::layoutFollowsTheComments()
{
    frmAbout dialog;
    // Pixels are 15 twips; a vertical design unit is 1.448818 twips.
    const auto near = [](int actual, double twips) { return qAbs(actual - twips / 15.0) <= 1.0; };
    // For example, 1245 × 1.448818 ≈ 1803.8 twips ≈ 120.25 pixels. The near check accepts any y
    // within one pixel of that.
    const QRect comments = label(dialog, "lblComments")->geometry();
    const QRect web = label(dialog, "lblWebAddress")->geometry();
    const QRect disclaimer = label(dialog, "lblDisclaimer")->geometry();
    const QRect sysInfo = button(dialog, "cmdSysInfo")->geometry();
    const QRect ok = button(dialog, "cmdOK")->geometry();
    const int grey = dialog.findChild<QFrame *>(QStringLiteral("Line1_1"))->y();
    const int white = dialog.findChild<QFrame *>(QStringLiteral("Line1_0"))->y();

    QVERIFY(near(comments.y(), 1245 * 1.448818));
    // The comments label holds exactly two lines, the sentence and the feedback address.
    QCOMPARE(comments.height(), 2 * dialog.fontMetrics().lineSpacing());
    QCOMPARE(web.x(), comments.x());
    QCOMPARE(web.width(), comments.width());
    QVERIFY(near(web.y() - comments.y() - comments.height(), 120 * 1.448818));
    QVERIFY(near(grey - web.y() - web.height(), 120 * 1.448818));
    // The white line lies exactly one pixel below the grey line, which gives the etched look.
    QVERIFY(white == grey + 1);
    QVERIFY(near(disclaimer.y() - web.y() - web.height(), 360));
    QVERIFY(near(dialog.height() - disclaimer.y() - disclaimer.height(), 120));
    QVERIFY(near(dialog.height() - sysInfo.y() - sysInfo.height(), 120));
    QVERIFY(near(sysInfo.y() - ok.y() - ok.height(), 120));
    QCOMPARE(dialog.width(), 382);
    // Both buttons end 120 twips inside the right edge, and the disclaimer a margin before them.
    QCOMPARE(dialog.width() - ok.x() - ok.width(), 8);
    // 8 pixels is 120 twips at 15 twips per pixel.
    QCOMPARE(dialog.width() - sysInfo.x() - sysInfo.width(), 8);
    // Button widths use the horizontal design unit of 1.064904 twips. For example, 1260 units ≈
    // 1341.8 twips ≈ 89.5 pixels.
    QVERIFY(near(ok.width(), 1260 * 1.064904));
    QVERIFY(near(sysInfo.width(), 1245 * 1.064904));
    // A gap of more than 7 pixels keeps the disclaimer from running under either button.
    QVERIFY(disclaimer.right() < qMin(ok.left(), sysInfo.left()) - 7);
    QVERIFY(comments.right() < dialog.width() - 7);
}

void TestFrmAbout::withoutQuickUnloadItStaysUntilClosed_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestFrmAbout::withoutQuickUnloadItStaysUntilClosed()
{
    QFETCH(int, key);
    bool stayed = false;
    QPixmap shownPicture;
    // A zero timeout fires once showAbout's modal loop is running, so the lambda finds the dialog
    // as the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownPicture = frmAbout::picture();
        // The clock moves five seconds on; without QuickUnload this must not close the box.
        m_system->clock.value += 5 * Second;
        // With its events handled after the clock moved on, the box is still there.
        QCoreApplication::processEvents();
        // Two passes let any timer the dialog queued on the clock run before visibility is read.
        QCoreApplication::processEvents();
        stayed = dialog->isVisible();
        // Either key closes the box; this ends showAbout's modal loop.
        QTest::keyClick(dialog, Qt::Key(key));
    });
    QPixmap icon(32, 32);
    icon.fill(Qt::blue);
    // showAbout blocks until the box is closed. Afterwards the shared picture is cleared, but
    // while the box was open it held the given icon.
    frmAbout::showAbout(icon, false);
    QVERIFY(stayed);
    QCOMPARE(shownPicture.toImage(), icon.toImage());
    QVERIFY(frmAbout::picture().isNull());
}

void TestFrmAbout::quickUnloadClosesAfterTheClockMovesOn()
{
    // The clock stands for a few readings, with the box open, then moves on a second.
    bool openWhileClockStood = false;
    // The hook runs before the reading's value is picked. So at reading 5 the box is seen still
    // open, and that same reading already returns the time a second later.
    m_system->clock.onReading = [&](int reading) {
        if (reading != 5)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        openWhileClockStood = modal && modal->isVisible();
        m_system->clock.value += Second;
    };
    const HangGuard guard;
    // With QuickUnload set, showAbout returns by itself once it sees the clock in a later second.
    // The guard only steps in if it does not.
    frmAbout::showAbout(QPixmap(), true);
    QVERIFY(!guard.closed);
    QVERIFY(openWhileClockStood);
    // Closed at the very reading that found the clock moved on.
    QCOMPARE(m_system->clock.readings, 5);
    QVERIFY(frmAbout::picture().isNull());
}

void TestFrmAbout::quickUnloadJustBeforeTheSecondClosesAtOnce()
{
    // The clock turns to the next second right after the dialog noted the time.
    m_system->clock.upcoming = { 45000.0, 45000.0 + Second };
    // There are two readings in all: the first notes 45000, and the second already finds the next
    // second. The box is therefore never left visible.
    const HangGuard guard;
    frmAbout dialog;
    dialog.setQuickUnload(true);
    QVERIFY(!guard.closed);
    QVERIFY(dialog.QuickUnload());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_system->clock.readings, 2);
}

void TestFrmAbout::systemInfo_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("unavailable");
    // The columns are: the programs the fake system reports as installed, whether starting one
    // succeeds, the command lines expected to be started, and whether the "unavailable" message is
    // expected.
    QTest::newRow("no tool installed") << QStringList() << true << QStringList() << true;
    // Both tools are installed, yet only gnome-control-center is started. The dialog's own search
    // order, not the order of this list, decides which one it tries.
    QTest::newRow("the first tool found is started")
        << QStringList { QStringLiteral("lshw-gtk"), QStringLiteral("gnome-control-center") }
        << true << QStringList { QStringLiteral("/usr/bin/gnome-control-center info-overview") }
        << false;
    // A failed start is still recorded as an attempt, and it leads to the same message as having
    // no tool at all.
    QTest::newRow("a tool that fails to start")
        << QStringList { QStringLiteral("hardinfo") } << false
        << QStringList { QStringLiteral("/usr/bin/hardinfo") } << true;
}

void TestFrmAbout::systemInfo()
{
    QFETCH(QStringList, installed);
    QFETCH(bool, startSucceeds);
    QFETCH(QStringList, started);
    QFETCH(bool, unavailable);
    m_system->installed = installed;
    m_system->startSucceeds = startSucceeds;
    frmAbout dialog;
    // The dialog is shown so that the mouse click reaches a visible button.
    dialog.show();
    QTest::mouseClick(button(dialog, "cmdSysInfo"), Qt::LeftButton);
    QCOMPARE(m_system->started, started);
    if (!unavailable) {
        QVERIFY(m_ui.messages.isEmpty());
        return;
    }
    // Exactly one message is shown, with no icon and only an Ok button.
    QCOMPARE(m_ui.messages.size(), 1);
    QCOMPARE(m_ui.messages[0].text, "System Information Is Unavailable At This Time");
    QCOMPARE(m_ui.messages[0].icon, UiServices::Icon::None);
    QCOMPARE(m_ui.messages[0].buttons, UiServices::Buttons::Ok);
}

void TestFrmAbout::webAddress_data()
{
    QTest::addColumn<bool>("openSucceeds");
    QTest::newRow("browser opens") << true;
    QTest::newRow("browser fails") << false;
}

void TestFrmAbout::webAddress()
{
    QFETCH(bool, openSucceeds);
    m_system->openSucceeds = openSucceeds;
    frmAbout dialog;
    dialog.show();
    QTest::mouseClick(label(dialog, "lblWebAddress"), Qt::LeftButton);
    // The address is opened exactly once, as a URL built from the same text the label shows.
    QCOMPARE(m_system->opened, QList<QUrl> { QUrl(frmAbout::webAddress()) });
    if (openSucceeds) {
        QVERIFY(m_ui.messages.isEmpty());
        return;
    }
    // The message list holds only the browser error, shown with the information icon.
    QCOMPARE(m_ui.texts(),
        QStringList { QStringLiteral("There was an error when trying to start your browswer.") });
    QCOMPARE(m_ui.messages[0].icon, UiServices::Icon::Information);
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
