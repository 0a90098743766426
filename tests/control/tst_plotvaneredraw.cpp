// Tests of the control's resize handling: the blank surface, the Resize event and the deferred
// redraw with its whole-second clock test, in run-time and design mode.
#include "plotvane_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Clock>
#include <Vanechart/ControlSite>
#include <Vanechart/Plotvane>
#include <Vanechart/RecordingUiServices>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Vanechart;

namespace {

class FakeClock : public Clock
{
public:
    double now() const override
    {
        ++reads;
        return days;
    }
    void advanceSeconds(int seconds) { days += seconds / 86400.0; }
    double days = 45000.0;
    // Each tick of the deferred redraw reads the clock once: a read shows that a tick ran.
    mutable int reads = 0;
};

class ModeSite : public ControlSite
{
public:
    explicit ModeSite(bool userMode)
        : m_userMode(userMode)
    { }
    bool UserMode() const override { return m_userMode; }
    std::shared_ptr<ChartFont> AmbientFont() const override { return ChartFont::create(); }
    void PropertyChanged(const QString &) override { }

private:
    bool m_userMode;
};

constexpr ColorValue white = 0x00FFFFFF;

bool isBlank(const QImage &image)
{
    QImage expected(image.size(), image.format());
    expected.fill(Qt::white);
    return image == expected;
}

// Whether the deferred redraw's timer still runs.
bool redrawPending(Plotvane &control)
{
    return PlotvanePrivate::get(&control)->Timer2.isActive();
}

} // namespace

class TestPlotvaneRedraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        ui.clear();
        scope = std::make_unique<UiServicesScope>(&ui);
    }
    void cleanup() { scope.reset(); }

    void resizeBlanksThenRedrawsWhenTheClockMoves();
    void designModeRedrawsAtTheFirstTick();
    void resizeFromTheResizeHandlerIsIgnored();
    void resizeWhileDoUpdateIsFalseStaysBlank();

private:
    RecordingUiServices ui;
    std::unique_ptr<UiServicesScope> scope;
};

void TestPlotvaneRedraw::resizeBlanksThenRedrawsWhenTheClockMoves()
{
    FakeClock clock;
    QWidget host;
    Plotvane control(&host);
    control.setClock(&clock);
    control.setBackColor(white);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy resized(&control, &Plotvane::Resize);
    QSignalSpy drawn(&control, &Plotvane::DrawDone);

    control.resize(300, 200);

    QCOMPARE(resized.count(), 1);
    QCOMPARE(control.Image().size(), QSize(300, 200));
    QVERIFY(isBlank(control.Image()));
    QCOMPARE(control.findChild<QWidget *>(QStringLiteral("picScreen"))->geometry(),
        QRect(0, 0, 300, 200));

    // The clock still reads the second of the resize: the ticks wait.
    const int readAtResize = clock.reads;
    QTRY_VERIFY(clock.reads >= readAtResize + 2);
    QCOMPARE(drawn.count(), 0);
    QVERIFY(redrawPending(control));

    clock.advanceSeconds(1);
    QTRY_COMPARE(drawn.count(), 1);
    QVERIFY(!isBlank(control.Image()));

    // One redraw per resize: the timer has stopped, and nothing more comes of it.
    QVERIFY(!redrawPending(control));
    clock.advanceSeconds(5);
    QCoreApplication::processEvents();
    QCOMPARE(drawn.count(), 1);
}

void TestPlotvaneRedraw::designModeRedrawsAtTheFirstTick()
{
    FakeClock clock;
    ModeSite design(false);
    QWidget host;
    Plotvane control(&host, &design);
    control.setClock(&clock);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy drawn(&control, &Plotvane::DrawDone);

    control.resize(250, 180);

    QTRY_COMPARE(drawn.count(), 1);
    QCOMPARE(control.Image().size(), QSize(250, 180));
}

void TestPlotvaneRedraw::resizeFromTheResizeHandlerIsIgnored()
{
    FakeClock clock;
    QWidget host;
    Plotvane control(&host);
    control.setClock(&clock);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy resized(&control, &Plotvane::Resize);
    connect(&control, &Plotvane::Resize, &control, [&control] { control.resize(50, 40); });

    control.resize(320, 240);

    QCOMPARE(resized.count(), 1);
    QCOMPARE(control.size(), QSize(50, 40));
    QCOMPARE(control.Image().size(), QSize(320, 240));
}

void TestPlotvaneRedraw::resizeWhileDoUpdateIsFalseStaysBlank()
{
    FakeClock clock;
    QWidget host;
    Plotvane control(&host);
    control.setClock(&clock);
    control.setBackColor(white);
    control.setDoUpdate(false);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy drawn(&control, &Plotvane::DrawDone);

    control.resize(200, 150);
    clock.advanceSeconds(1);
    // The tick after the clock moved ends the wait, drawing or not.
    QTRY_VERIFY(!redrawPending(control));

    QCOMPARE(drawn.count(), 0);
    QVERIFY(isBlank(control.Image()));

    control.setDoUpdate(true);
    QCOMPARE(drawn.count(), 1);
    QVERIFY(!isBlank(control.Image()));
}

QTEST_MAIN(TestPlotvaneRedraw)
#include "tst_plotvaneredraw.moc"
