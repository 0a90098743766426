// Tests of the control's about box: AboutBox shows it until closed, and every showing of the
// control flashes it in its self-closing mode, with the control's icon for that time only.
#include <Vanechart/Clock>
#include <Vanechart/frmAbout>
#include <Vanechart/Plotvane>

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace Vanechart;

namespace {

// Moves on by a second at every reading and notes, each time, what the about box looks like.
class WatchingClock : public Clock
{
public:
    double now() const override
    {
        const auto *dialog = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
        const QPixmap picture = frmAbout::picture();
        seen.append(QStringLiteral("%1 quick %2 icon %3x%4")
                        .arg(dialog ? QStringLiteral("open") : QStringLiteral("closed"))
                        .arg(dialog && dialog->QuickUnload() ? 1 : 0)
                        .arg(picture.width())
                        .arg(picture.height()));
        return m_days += 1.0 / 86400.0;
    }
    mutable QStringList seen;

private:
    mutable double m_days = 45000.0;
};

} // namespace

class TestPlotvaneAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        clock.seen.clear();
        frmAbout::Platform platform = frmAbout::systemPlatform();
        platform.clock = &clock;
        frmAbout::setPlatform(platform);
    }
    void cleanupTestCase() { frmAbout::setPlatform(frmAbout::systemPlatform()); }

    void everyShowingFlashesTheAboutBox();
    void aboutBoxStaysUntilClosed();
    void hostSwitchesTheFlashOff();

private:
    WatchingClock clock;
};

void TestPlotvaneAbout::everyShowingFlashesTheAboutBox()
{
    QWidget host;
    Plotvane control(&host);

    host.show();

    // The box was open in its self-closing mode with the control's icon, and was gone, its
    // picture cleared, by the time show() returned to the host.
    QCOMPARE(clock.seen.value(0), QStringLiteral("open quick 1 icon 32x32"));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(frmAbout::picture().isNull());
    QVERIFY(control.isVisible());

    const qsizetype readings = clock.seen.size();
    control.hide();
    QCOMPARE(clock.seen.size(), readings);
    control.show();
    QCOMPARE(clock.seen.value(readings), QStringLiteral("open quick 1 icon 32x32"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPlotvaneAbout::aboutBoxStaysUntilClosed()
{
    Plotvane control;
    control.show();
    clock.seen.clear();
    QString shown;
    int pictureWidth = 0;
    // Well after a second of the clock would have passed, the box is still open; Escape closes it.
    QTimer::singleShot(0, &control, [&] {
        QTimer::singleShot(300, &control, [&] {
            auto *dialog = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = dialog->QuickUnload() ? QStringLiteral("quick") : QStringLiteral("stays");
            pictureWidth = frmAbout::picture().width();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    });
    QTimer::singleShot(10000, &control, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });

    control.AboutBox();

    QCOMPARE(shown, QStringLiteral("stays"));
    QCOMPARE(pictureWidth, 32);
    QVERIFY(clock.seen.isEmpty());
    QVERIFY(frmAbout::picture().isNull());
}

void TestPlotvaneAbout::hostSwitchesTheFlashOff()
{
    QVERIFY(Plotvane::AboutFlashEnabled());
    Plotvane::setAboutFlashEnabled(false);
    QWidget host;
    Plotvane first(&host);
    host.show();
    Plotvane second;
    second.show();
    Plotvane::setAboutFlashEnabled(true);
    QVERIFY(clock.seen.isEmpty());
    QVERIFY(first.isVisible());
    QVERIFY(second.isVisible());

    // Back on, the next showing flashes again.
    second.hide();
    second.show();
    QCOMPARE(clock.seen.value(0), QStringLiteral("open quick 1 icon 32x32"));
}

QTEST_MAIN(TestPlotvaneAbout)
#include "tst_plotvaneabout.moc"
