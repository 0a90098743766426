// Tests of the control's pointer handling: hit tests, mouse and click events, the bar tooltip.
#include "chartfixture.h"
#include "chartengine_p.h"
#include "chartlayout_p.h"
#include "modesite.h"
#include "plotvane_p.h"

#include <Vanechart/ImageSurface>
#include <Vanechart/MemoryPropertyBag>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Vanechart;

namespace {

// Writes a bar's recorded rectangle directly, as a drawing pass would, so that hit tests can be
// aimed at known pixels.
void setBar(pvnTaskEl &task, int left, int top, int right, int bottom)
{
    task.setBarLeft(left);
    task.setBarTop(top);
    task.setBarRight(right);
    task.setBarBottom(bottom);
}

QPoint centreOf(const pvnTaskEl &task)
{
    // The integer halves truncate, so a bar from 10 to 31 is centred at 20.
    return QPoint((task.BarLeft() + task.BarRight()) / 2, (task.BarTop() + task.BarBottom()) / 2);
}

// A shown 400 x 300 control with two resources: Alpha (10-30 "First", 40-60 without a
// description) and Bravo (20-50 "Third"), on an axis from 0 to 100. Every event the control
// raises is logged as one word.
struct PointerChart
{
    RecordingUiServices ui;
    // Declared after ui and before host, so the services are installed while the control is built.
    // Members are destroyed in reverse order, so the services are still installed when host
    // destroys the control.
    UiServicesScope scope { &ui };
    QWidget host;
    // The control is owned by host through its parent.
    Plotvane *control = new Plotvane(&host);
    // Looked up by object name once the control exists; the mouse helpers press on this surface.
    QWidget *picScreen = control->findChild<QWidget *>(QStringLiteral("picScreen"));
    QStringList log;

    PointerChart()
    {
        host.resize(400, 300);
        control->setGeometry(0, 0, 400, 300);
        // Showing delivers the pending resize: the surface takes the control's size.
        host.show();
        auto alpha = control->Resources()->Add(QStringLiteral("Alpha"), 0xFF);
        alpha->Tasks()->Add(10, 30, QStringLiteral("First"));
        alpha->Tasks()->Add(40, 60);
        control->Resources()
            ->Add(QStringLiteral("Bravo"), 0xFF00)
            ->Tasks()
            ->Add(20, 50, QStringLiteral("Third"));
        // A drawing pass records each bar's rectangle, which the hit tests and point() then read.
        control->Refresh();
        // Builds a logger for the four mouse-style events. Only the button and shift values are
        // logged and the coordinates are dropped, so a plain left press logs MouseDown(1,0).
        auto mouse = [this](const char *name) {
            return [this, name](qint16 &b, qint16 &s, float &, float &) {
                log << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(b).arg(s);
            };
        };
        QObject::connect(control, &Plotvane::MouseDown, mouse("MouseDown"));
        QObject::connect(control, &Plotvane::MouseUp, mouse("MouseUp"));
        QObject::connect(control, &Plotvane::Click, mouse("Click"));
        QObject::connect(control, &Plotvane::MarginClick, mouse("MarginClick"));
        QObject::connect(control, &Plotvane::LegendClick,
            [this](qint16 r) { log << QStringLiteral("LegendClick(%1)").arg(r); });
        QObject::connect(control, &Plotvane::BarClick,
            [this](qint16 r, qint16 t) { log << QStringLiteral("BarClick(%1,%2)").arg(r).arg(t); });
    }

    PlotvanePrivate *d() const { return PlotvanePrivate::get(control); }
    // The tooltip timer's tick, at once.
    void tooltipTick() const { QMetaObject::invokeMethod(&d()->Timer1, "timeout"); }
    // Resource and task indices are 1-based.
    pvnTaskEl &task(int r, int t) const { return *control->Resources()->Item(r)->Tasks()->Item(t); }

    // Named points of the picture, all in whole pixels.
    QPoint point(const QString &name) const
    {
        // Names are read by character position: "bar1.2" uses the digits at index 3 and 5, and
        // "legend2" the digit at index 6, so only single-digit indices work.
        const ChartContext ctx = d()->context();
        const PlotLayout layout = PlotLayout::measure(ctx);
        // Points that need only a row use the height of Alpha's first bar.
        const int rowY = centreOf(task(1, 1)).y();
        if (name.startsWith(QLatin1String("bar")))
            return centreOf(task(name.at(3).digitValue(), name.at(5).digitValue()));
        if (name.startsWith(QLatin1String("legend")))
            return QPoint(5, layout.legendTextTop(name.at(6).digitValue()) + 1);
        if (name == QLatin1String("plot"))
            return QPoint(layout.axisToPixel(90), rowY);
        if (name == QLatin1String("plot edge"))
            return QPoint(layout.plotLeft + layout.plotWidth, rowY);
        if (name == QLatin1String("margin"))
            return QPoint(1, 1);
        if (name == QLatin1String("margin right"))
            return QPoint(398, rowY);
        qFatal("unknown point");
    }

    void click(const QPoint &press, const QPoint &release, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(picScreen, button, keys, press);
        QTest::mouseRelease(picScreen, button, keys, release);
    }

    // The pointer rests on the surface without a button (the surface sees such moves too).
    void hover(const QPointF &at)
    {
        // Sent straight to the surface rather than through the window system, so the control
        // records the position but is not told the pointer is over it (compare
        // tooltipShowsOnceThePointerRestsOnABar).
        QMouseEvent move(QEvent::MouseMove, at, picScreen->mapToGlobal(at), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picScreen, &move);
    }

    // What the widget's tooltip shows when the host asks for it now.
    QString tooltip()
    {
        // A tooltip takes a moment to go away.
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            qWarning("the previous tooltip stayed on screen");
        // The question is asked at the pointer position the control last recorded, mapped from
        // surface coordinates to control coordinates.
        const QPoint at = picScreen->mapTo(control, QPoint(d()->PointerX, d()->PointerY));
        QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &help);
        // An empty string stands for no tooltip on screen.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

} // namespace

class tst_PlotvanePointer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barHitTest_data();
    void barHitTest();
    void barHitTestTakesTheFirstBarInOrder();
    void legendHitTest_data();
    void legendHitTest();

    void clicks_data();
    void clicks();
    void hiddenLegendStillAnswers();
    void lastResourceBarClicks_data();
    void lastResourceBarClicks();
    void pressPointIsRoundedHalfToEven_data();
    void pressPointIsRoundedHalfToEven();
    void releaseIsTestedUnroundedAgainstThePlot();
    void buttonsAndShiftKeys_data();
    void buttonsAndShiftKeys();
    void changedArgumentsReachMouseUp();
    void releaseDuringMouseDownIsNoClick();

    void tooltipShowsTheBarUnderThePointer_data();
    void tooltipShowsTheBarUnderThePointer();
    void tooltipRecoversWhenItsResourceIsRemoved();
    void clickedBarKeepsTheTooltipText();
    void tooltipTickErrorIsReported();
    void tooltipTimerRunsAfterReadingAtRunTime();
    void controlWithoutSiteShowsTooltips();
    void dateAxisTooltipNamesTheDays_data();
    void dateAxisTooltipNamesTheDays();
    void shownTooltipFollowsTheTick();
    void tooltipShowsOnceThePointerRestsOnABar();
    void restingPointerCostsNoHitTest();
};

void tst_PlotvanePointer::barHitTest_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("hit");
    // The bar is recorded as 10,20 - 30,40.
    QTest::newRow("left edge is inside") << QPoint(10, 25) << true;
    QTest::newRow("right edge is inside") << QPoint(30, 25) << true;
    QTest::newRow("top edge is inside") << QPoint(20, 20) << true;
    QTest::newRow("bottom edge is inside") << QPoint(20, 40) << true;
    // One pixel past any edge misses, so all four edges of the rectangle are inclusive.
    QTest::newRow("left of the bar") << QPoint(9, 25) << false;
    QTest::newRow("right of the bar") << QPoint(31, 25) << false;
    QTest::newRow("above the bar") << QPoint(20, 19) << false;
    QTest::newRow("below the bar") << QPoint(20, 41) << false;
}

void tst_PlotvanePointer::barHitTest()
{
    QFETCH(QPoint, at);
    QFETCH(bool, hit);
    ChartFixture f;
    auto tasks = f.addResource(QStringLiteral("Alpha"))->Tasks();
    tasks->Add(0, 1);
    tasks->Add(1, 2);
    // The first task's bar is placed far away, so a hit can only name task 2.
    setBar(*tasks->Item(1), 100, 100, 120, 120);
    setBar(*tasks->Item(2), 10, 20, 30, 40);
    // Sentinel values that a miss must leave unchanged.
    qint32 resource = 7;
    qint32 task = 8;

    // BarAt returns whether a bar was hit and writes the resource and task indices only when it
    // hits.
    QCOMPARE(ChartEngine::BarAt(f.ctx(), at.x(), at.y(), resource, task), hit);

    // A miss leaves the caller's indices alone.
    QCOMPARE(resource, hit ? 1 : 7);
    QCOMPARE(task, hit ? 2 : 8);
}

void tst_PlotvanePointer::barHitTestTakesTheFirstBarInOrder()
{
    ChartFixture f;
    auto alpha = f.addResource(QStringLiteral("Alpha"))->Tasks();
    auto bravo = f.addResource(QStringLiteral("Bravo"))->Tasks();
    alpha->Add(0, 1);
    alpha->Add(1, 2);
    bravo->Add(0, 1);
    // Alpha's second bar and Bravo's first cover the same square; the earlier resource wins even
    // though its task index is higher.
    setBar(*alpha->Item(2), 0, 0, 50, 50);
    setBar(*bravo->Item(1), 0, 0, 50, 50);
    qint32 resource = 0;
    qint32 task = 0;

    QVERIFY(ChartEngine::BarAt(f.ctx(), 25, 25, resource, task));

    QCOMPARE(QPoint(resource, task), QPoint(1, 2));
}

void tst_PlotvanePointer::legendHitTest_data()
{
    QTest::addColumn<bool>("showLegend");
    QTest::addColumn<int>("dx"); // from the legend's right end, LegendWidth + 2
    QTest::addColumn<int>("entry"); // the y probed: the top of this entry
    QTest::addColumn<bool>("fromBottom"); // from its bottom, top + LineHeight, instead
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("expected");
    QTest::newRow("first entry") << true << -10 << 1 << false << 0 << 1;
    QTest::newRow("bottom of the first entry") << true << -10 << 1 << true << 0 << 1;
    // The bottom row (top + LineHeight) still belongs to the entry, while one pixel further down
    // belongs to no entry.
    QTest::newRow("below the first entry") << true << -10 << 1 << true << 1 << 0;
    QTest::newRow("above the first entry") << true << -10 << 1 << false << -1 << 0;
    QTest::newRow("second entry") << true << -10 << 2 << false << 5 << 2;
    QTest::newRow("right end of the legend") << true << 0 << 1 << false << 0 << 1;
    QTest::newRow("right of the legend") << true << 1 << 1 << false << 0 << 0;
    // A hidden legend keeps its strip for hit testing.
    QTest::newRow("hidden legend, right end of its strip") << false << 0 << 1 << false << 0 << 1;
    QTest::newRow("hidden legend, right of its strip") << false << 1 << 1 << false << 0 << 0;
}

void tst_PlotvanePointer::legendHitTest()
{
    QFETCH(bool, showLegend);
    QFETCH(int, dx);
    QFETCH(int, entry);
    QFETCH(bool, fromBottom);
    QFETCH(int, dy);
    QFETCH(int, expected);
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.ShowLegend = showLegend;
    const PlotLayout layout = PlotLayout::measure(f.ctx());
    const int x = layout.legendWidth + 2 + dx;
    // Example for the "below the first entry" row: x = legendWidth + 2 - 10 and y =
    // legendTextTop(1) + lineHeight + 1, one pixel past the entry's bottom, which is expected to
    // miss.
    const int y = layout.legendTextTop(entry) + (fromBottom ? layout.lineHeight : 0) + dy;

    QCOMPARE(ChartEngine::LegendAt(f.ctx(), x, y), expected);
    // The strip starts at x = 2.
    QCOMPARE(ChartEngine::LegendAt(f.ctx(), 1, y), 0);
}

void tst_PlotvanePointer::clicks_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("events");
    // Each event logs its button and shift values, so a left button with no keys appears as (1,0).
    QTest::newRow("press and release on one bar") << "bar1.1"
                                                  << "bar1.1"
                                                  << "MouseDown(1,0) BarClick(1,1) MouseUp(1,0)";
    QTest::newRow("second task of a resource") << "bar1.2"
                                               << "bar1.2"
                                               << "MouseDown(1,0) BarClick(1,2) MouseUp(1,0)";
    // The bar is named from the release point, not from the press point.
    QTest::newRow("release on another bar names that bar")
        << "bar1.1"
        << "bar2.1"
        << "MouseDown(1,0) BarClick(2,1) MouseUp(1,0)";
    QTest::newRow("release off every bar") << "bar1.1"
                                           << "plot"
                                           << "MouseDown(1,0) MouseUp(1,0)";
    QTest::newRow("legend entry") << "legend1"
                                  << "legend1"
                                  << "MouseDown(1,0) LegendClick(1) MouseUp(1,0)";
    // A legend click needs the press and the release on the same entry.
    QTest::newRow("release on another legend entry") << "legend1"
                                                     << "legend2"
                                                     << "MouseDown(1,0) MouseUp(1,0)";
    // Click needs both ends in the plot and MarginClick both ends in the margin; ends in different
    // areas raise neither.
    QTest::newRow("plot, released on its right edge") << "plot"
                                                      << "plot edge"
                                                      << "MouseDown(1,0) Click(1,0) MouseUp(1,0)";
    QTest::newRow("plot to margin") << "plot"
                                    << "margin"
                                    << "MouseDown(1,0) MouseUp(1,0)";
    QTest::newRow("margin to plot") << "margin"
                                    << "plot"
                                    << "MouseDown(1,0) MouseUp(1,0)";
    QTest::newRow("margin to margin") << "margin"
                                      << "margin right"
                                      << "MouseDown(1,0) MarginClick(1,0) MouseUp(1,0)";
}

void tst_PlotvanePointer::clicks()
{
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(QString, events);
    PointerChart chart;

    chart.click(chart.point(press), chart.point(release));

    QCOMPARE(chart.log.join(QLatin1Char(' ')), events);
}

void tst_PlotvanePointer::hiddenLegendStillAnswers()
{
    PointerChart chart;
    chart.control->setShowLegend(false);
    // x = 5 lies in the legend strip on Alpha's row, even with the legend hidden.
    const QPoint at(5, centreOf(chart.task(1, 1)).y());

    chart.click(at, at);

    QCOMPARE(chart.log.join(QLatin1Char(' ')), "MouseDown(1,0) LegendClick(1) MouseUp(1,0)");
}

void tst_PlotvanePointer::lastResourceBarClicks_data()
{
    QTest::addColumn<int>("resources");
    QTest::addColumn<int>("height");
    QTest::newRow("two resources in 300 pixels") << 2 << 300;
    QTest::newRow("100 resources in 3000 pixels") << 100 << 3000;
    QTest::newRow("200 resources in 6000 pixels") << 200 << 6000;
}

void tst_PlotvanePointer::lastResourceBarClicks()
{
    QFETCH(int, resources);
    QFETCH(int, height);
    PointerChart chart;
    // Drawing is held off while the rows are added and is turned back on once the control is tall
    // enough.
    chart.control->setDoUpdate(false);
    for (int i = 3; i <= resources; ++i) {
        chart.control->Resources()
            ->Add(QStringLiteral("R%1").arg(i), 0xFF0000)
            ->Tasks()
            ->Add(10, 30, QStringLiteral("Task %1").arg(i));
    }
    // The height grows with the count (3000 for 100 rows, 6000 for 200), so the last row stays
    // inside the picture.
    chart.control->setGeometry(0, 0, 400, height);
    chart.control->setDoUpdate(true);
    const QPoint bar = centreOf(chart.task(resources, 1));
    // The geometry is checked first, so a failure below concerns the click and not where the bar
    // lies.
    QVERIFY(ChartEngine::InPlotArea(chart.d()->context(), bar.x(), bar.y()));

    chart.click(bar, bar);

    QCOMPARE(chart.log.join(QLatin1Char(' ')),
        QStringLiteral("MouseDown(1,0) BarClick(%1,1) MouseUp(1,0)").arg(resources));
}

void tst_PlotvanePointer::pressPointIsRoundedHalfToEven_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPoint>("rounded");
    // 10.5 goes down to 10 and 11.5 goes up to 12.
    QTest::newRow("halves go to the even neighbour") << QPointF(10.5, 11.5) << QPoint(10, 12);
    QTest::newRow("others to the nearest") << QPointF(20.4, 20.6) << QPoint(20, 21);
}

void tst_PlotvanePointer::pressPointIsRoundedHalfToEven()
{
    QFETCH(QPointF, at);
    QFETCH(QPoint, rounded);
    PointerChart chart;
    float seenX = 0;
    QObject::connect(chart.control, &Plotvane::MouseDown,
        [&seenX](qint16 &, qint16 &, float &x, float &) { seenX = x; });

    // The surface lets pointer events through: the window system hands them to the control.
    QMouseEvent press(QEvent::MouseButtonPress, at, chart.control->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart.control, &press);

    // PressX and PressY hold the rounded point.
    QCOMPARE(QPoint(chart.d()->PressX, chart.d()->PressY), rounded);
    // The host gets the exact position.
    QCOMPARE(seenX, float(at.x()));
}

void tst_PlotvanePointer::releaseIsTestedUnroundedAgainstThePlot()
{
    PointerChart chart;
    const QPoint edge = chart.point(QStringLiteral("plot edge"));
    // The press lands inside the plot, so only the release decides whether Click fires.
    QTest::mousePress(chart.picScreen, Qt::LeftButton, {}, chart.point(QStringLiteral("plot")));

    // Rounded, the release would lie on the edge; as given it lies outside.
    const QPointF at(edge.x() + 0.4, edge.y());
    QMouseEvent release(QEvent::MouseButtonRelease, at, chart.control->mapToGlobal(at),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart.control, &release);

    // There is no Click because the release at edge + 0.4 is tested as given and falls outside the
    // plot.
    QCOMPARE(chart.log.join(QLatin1Char(' ')), "MouseDown(1,0) MouseUp(1,0)");
}

void tst_PlotvanePointer::buttonsAndShiftKeys_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<QString>("events");
    // The move is made with the button held and no keys.
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers()
                          << "MouseDown(1,0) MouseMove(1,0) Click(1,0) MouseUp(1,0)";
    // The right button logs as 2 and the middle one as 4; Shift with Ctrl logs as 3, and Alt alone
    // as 4.
    QTest::newRow("right with shift and ctrl")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
        << "MouseDown(2,3) MouseMove(2,0) Click(2,3) MouseUp(2,3)";
    QTest::newRow("middle with alt") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                     << "MouseDown(4,4) MouseMove(4,0) Click(4,4) MouseUp(4,4)";
}

void tst_PlotvanePointer::buttonsAndShiftKeys()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(QString, events);
    PointerChart chart;
    QObject::connect(
        chart.control, &Plotvane::MouseMove, [&chart](qint16 &b, qint16 &s, float &, float &) {
            chart.log << QStringLiteral("MouseMove(%1,%2)").arg(b).arg(s);
        });
    const QPoint plot = chart.point(QStringLiteral("plot"));

    QTest::mousePress(chart.picScreen, button, keys, plot);
    QTest::mouseMove(chart.picScreen, plot + QPoint(1, 0));
    QTest::mouseRelease(chart.picScreen, button, keys, plot + QPoint(1, 0));

    QCOMPARE(chart.log.join(QLatin1Char(' ')), events);
    // The move updated the pointer position the tooltip uses.
    QCOMPARE(QPoint(chart.d()->PointerX, chart.d()->PointerY), plot + QPoint(1, 0));
}

void tst_PlotvanePointer::changedArgumentsReachMouseUp()
{
    PointerChart chart;
    QObject::connect(chart.control, &Plotvane::Click, [](qint16 &b, qint16 &, float &x, float &) {
        // These writes go back to the caller through the references.
        b = 9;
        x = 7.5f;
    });
    QString up;
    QObject::connect(
        chart.control, &Plotvane::MouseUp, [&up](qint16 &b, qint16 &s, float &x, float &y) {
            up = QStringLiteral("%1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
        });
    const QPoint plot = chart.point(QStringLiteral("plot"));

    chart.click(plot, plot);

    // MouseUp sees the button and x that the Click handler wrote, while shift and y keep their
    // original values.
    QCOMPARE(up, QStringLiteral("9 0 7.5 %1").arg(plot.y()));
}

void tst_PlotvanePointer::releaseDuringMouseDownIsNoClick()
{
    PointerChart chart;
    const QPoint bar = chart.point(QStringLiteral("bar1.1"));
    // Held in a shared pointer so the lambda can disconnect itself on its first call and the
    // nested release cannot trigger it again.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(chart.control, &Plotvane::MouseDown,
        [&chart, bar, once](qint16 &, qint16 &, float &, float &) {
            QObject::disconnect(*once);
            // This release is delivered while MouseDown is still being handled.
            QTest::mouseRelease(chart.picScreen, Qt::LeftButton, {}, bar);
        });

    QTest::mousePress(chart.picScreen, Qt::LeftButton, {}, bar);
    // MouseUp is still raised, but the release is not classified, so no BarClick follows.
    QCOMPARE(chart.log.join(QLatin1Char(' ')), "MouseDown(1,0) MouseUp(1,0)");

    // The next click is classified again.
    chart.log.clear();
    chart.click(bar, bar);
    QCOMPARE(chart.log.join(QLatin1Char(' ')), "MouseDown(1,0) BarClick(1,1) MouseUp(1,0)");
}

void tst_PlotvanePointer::tooltipShowsTheBarUnderThePointer_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("text");
    QTest::newRow("task description") << "bar1.1"
                                      << "First";
    // Task 1.2 has no description, so the resource's name is shown instead.
    QTest::newRow("empty description shows the resource") << "bar1.2"
                                                          << "Alpha";
    QTest::newRow("off every bar") << "plot"
                                   << "";
}

void tst_PlotvanePointer::tooltipShowsTheBarUnderThePointer()
{
    QFETCH(QString, at);
    QFETCH(QString, text);
    PointerChart chart;

    chart.hover(chart.point(at));
    chart.tooltipTick();

    QCOMPARE(chart.tooltip(), text);
}

void tst_PlotvanePointer::tooltipRecoversWhenItsResourceIsRemoved()
{
    PointerChart chart;
    chart.hover(chart.point(QStringLiteral("bar2.1")));
    chart.tooltipTick();
    QCOMPARE(chart.tooltip(), QStringLiteral("Third"));

    // Removes Bravo while its bar is the tooltip's, leaving indices that no longer exist.
    chart.control->Resources()->Remove(2);
    chart.tooltipTick();

    QCOMPARE(chart.tooltip(), QString());
    // The tick drops the vanished bar and clears the hot indices without reporting an error.
    QCOMPARE(QPoint(chart.d()->HotResource, chart.d()->HotTask), QPoint(0, 0));
    chart.hover(chart.point(QStringLiteral("bar1.1")));
    chart.tooltipTick();
    QCOMPARE(chart.tooltip(), QStringLiteral("First"));
    QVERIFY(chart.ui.messages.isEmpty());
}

void tst_PlotvanePointer::clickedBarKeepsTheTooltipText()
{
    PointerChart chart;
    const QPoint bar = chart.point(QStringLiteral("bar1.1"));
    chart.hover(bar);

    // The click makes this bar the tooltip's before any tick named it.
    chart.click(bar, bar);
    chart.tooltipTick();

    // The tick finds bar 1.1 already hot, so it sets no text.
    QCOMPARE(chart.tooltip(), QString());
}

void tst_PlotvanePointer::tooltipTickErrorIsReported()
{
    PointerChart chart;
    chart.hover(chart.point(QStringLiteral("bar1.1")));
    chart.tooltipTick();
    // A bar index the collection cannot give.
    chart.d()->HotTask = 0;

    chart.tooltipTick();

    // The failing tick is reported once under the timer's name, and both its text and its in-tick
    // flag are reset.
    QCOMPARE(chart.ui.messages.size(), 1);
    QCOMPARE(chart.ui.messages.at(0).text,
        errorReportText(
            9, QStringLiteral("Subscript out of range"), QStringLiteral("Timer1_Timer")));
    QCOMPARE(chart.d()->surface->ToolTipText(), QString());
    QVERIFY(!chart.d()->InTooltipTick);
}

void tst_PlotvanePointer::tooltipTimerRunsAfterReadingAtRunTime()
{
    ModeSite runTime(true);
    Plotvane control(nullptr, &runTime);
    // A run-time control built with a site starts with its timer off; reading the bag is what
    // starts it.
    QVERIFY(!PlotvanePrivate::get(&control)->Timer1.isActive());
    MemoryPropertyBag bag;

    control.ReadProperties(bag);

    QVERIFY(PlotvanePrivate::get(&control)->Timer1.isActive());
}

void tst_PlotvanePointer::controlWithoutSiteShowsTooltips()
{
    // The fixture's control is created in code, without a site, and never read.
    PointerChart chart;
    // Here the timer already runs from construction.
    QVERIFY(chart.d()->Timer1.isActive());

    chart.hover(chart.point(QStringLiteral("bar2.1")));

    // QTRY waits for a real tick of the running timer; no tick is triggered by hand here.
    QTRY_COMPARE(chart.d()->surface->ToolTipText(), QStringLiteral("Third"));
    QCOMPARE(chart.tooltip(), QStringLiteral("Third"));
}

void tst_PlotvanePointer::dateAxisTooltipNamesTheDays_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("tip");
    // Day 10 is 9 January 1900; an end at midnight closes the day before.
    QTest::newRow("First, 10 to 30") << "bar1.1"
                                     << "First: 9 Jan - 28 Jan 1900";
    QTest::newRow("Third, 20 to 50") << "bar2.1"
                                     << "Third: 19 Jan - 17 Feb 1900";
}

void tst_PlotvanePointer::dateAxisTooltipNamesTheDays()
{
    QFETCH(QString, bar);
    QFETCH(QString, tip);
    PointerChart chart;
    // Stopped so that only the manual tick changes the text.
    chart.d()->Timer1.stop();
    // The C locale fixes the month names in the expected text.
    chart.control->setLocale(QLocale::c());
    chart.control->setDateAxis(true);
    chart.hover(chart.point(bar));
    chart.tooltipTick();
    QCOMPARE(chart.d()->surface->ToolTipText(), tip);
}

void tst_PlotvanePointer::shownTooltipFollowsTheTick()
{
    PointerChart chart;
    chart.d()->Timer1.stop();
    chart.hover(chart.point(QStringLiteral("bar1.1")));
    chart.tooltipTick();
    QCOMPARE(chart.tooltip(), QStringLiteral("First"));

    // Qt shows the tooltip again on the move onto the neighbour, before a tick named it.
    chart.hover(chart.point(QStringLiteral("bar2.1")));
    const QPoint at = chart.point(QStringLiteral("bar2.1"));
    QHelpEvent help(QEvent::ToolTip, at, chart.control->mapToGlobal(at));
    QApplication::sendEvent(chart.control, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("First"));
    chart.tooltipTick();
    QVERIFY(QToolTip::isVisible());
    // The tick replaces the shown text while the tooltip stays visible.
    QCOMPARE(QToolTip::text(), QStringLiteral("Third"));

    // Off every bar the tick hides it.
    chart.hover(chart.point(QStringLiteral("plot")));
    chart.tooltipTick();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_PlotvanePointer::tooltipShowsOnceThePointerRestsOnABar()
{
    PointerChart chart;
    chart.d()->Timer1.stop();
    // An active window lets the real mouse move reach the control.
    QApplication::setActiveWindow(&chart.host);
    QVERIFY(QTest::qWaitForWindowActive(&chart.host));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // Through the window system, so that the control knows the pointer is over it.
    QTest::mouseMove(chart.picScreen, chart.point(QStringLiteral("bar1.2")));
    QTRY_VERIFY(chart.control->underMouse());
    // The tick itself shows the tooltip; no help event is sent.
    chart.tooltipTick();

    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Alpha"));
}

// While the pointer rests off every bar and no pass draws, a tick would find what the last one
// found; it does no hit test then. A movement or a pass makes the next tick look again.
void tst_PlotvanePointer::restingPointerCostsNoHitTest()
{
    PointerChart chart;
    chart.d()->Timer1.stop();
    const QPoint plot = chart.point(QStringLiteral("plot"));
    chart.hover(plot);
    chart.tooltipTick();
    // The pointer is off every bar: this tick's hit test finds nothing, and from now on the
    // pointer rests.
    QCOMPARE(chart.d()->surface->ToolTipText(), QString());

    // A bar under the pointer that no pass drew (only passes record bars): no tick sees it.
    pvnTaskEl &third = chart.task(2, 1);
    const QRect drawn(
        QPoint(third.BarLeft(), third.BarTop()), QPoint(third.BarRight(), third.BarBottom()));
    setBar(third, plot.x() - 2, plot.y() - 2, plot.x() + 2, plot.y() + 2);
    // With neither a move nor a pass, the tick still reports nothing, although a recorded bar now
    // covers the pointer.
    chart.tooltipTick();
    // Hovering at the same point does not count as movement, so this tick still skips the hit
    // test.
    chart.hover(plot);
    chart.tooltipTick();
    QCOMPARE(chart.d()->surface->ToolTipText(), QString());
    // A one-pixel move makes the next tick hit test again. The rectangle spans plot.x ± 2, so it
    // still covers the pointer.
    chart.hover(plot + QPoint(1, 0));
    chart.tooltipTick();
    QCOMPARE(chart.d()->surface->ToolTipText(), QStringLiteral("Third"));

    // Off every bar again; then a pass draws one under the resting pointer.
    setBar(third, drawn.left(), drawn.top(), drawn.right(), drawn.bottom());
    // The previous tick found a bar, so this one tests again and finds none.
    chart.tooltipTick();
    QCOMPARE(chart.d()->surface->ToolTipText(), QString());
    // Alpha's second task (no description) reaches under the pointer.
    chart.task(1, 2).setXEnd(95);
    chart.tooltipTick();
    QCOMPARE(chart.d()->surface->ToolTipText(), QString());
    chart.control->Refresh();
    chart.tooltipTick();
    // After the pass, Alpha's empty description makes the tooltip show the resource name.
    QCOMPARE(chart.d()->surface->ToolTipText(), QStringLiteral("Alpha"));
}

QTEST_MAIN(tst_PlotvanePointer)
#include "tst_plotvanepointer.moc"
