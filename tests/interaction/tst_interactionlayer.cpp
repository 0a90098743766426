// Tests of the interaction layer's classes on their own: the view range's limits, the bands'
// wheel, the wheel's routing, the keyboard's order and the task moves by key.
#include "bandscroll_p.h"
#include "bardrag_p.h"
#include "barnavigation_p.h"
#include "chartfixture.h"
#include "chartlayout_p.h"
#include "chartviewrange_p.h"
#include "wheelturn_p.h"

#include <Vanechart/Error>
#include <Vanechart/pvnTaskEl>

#include <QTest>
#include <cmath>
#include <limits>

using namespace Vanechart;

namespace {

// Non-finite values used by several data rows; each row built with them expects a fallback view or
// no move at all, never a NaN or infinity passed on.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

QString viewOf(const ChartViewRange &view)
{
    return QStringLiteral("%1..%2%3")
        .arg(view.min(), 0, 'g', 12)
        .arg(view.max(), 0, 'g', 12)
        .arg(view.zoomed() ? QString() : QStringLiteral(" whole"));
}

// Bands as a pass of `count` resources showing `shown` of them from `first` would leave them.
BandScroll bandsOf(int count, int shown, int first)
{
    // Only the fields below are set; the rest of PlotLayout keeps its defaults.
    PlotLayout layout;
    layout.resourceCount = qint16(count);
    layout.firstResource = first;
    // The last shown resource is first + shown - 1, so bandsOf(30, 5, 1) shows resources 1 to 5 of
    // 30.
    layout.lastResource = first + shown - 1;
    layout.roundedBandHeight = 24;
    BandScroll bands;
    bands.placed(layout, 1);
    return bands;
}

} // namespace

// QTest runs each slot once, and each X_data/X pair once per newRow, with the X slot fetching the
// row's columns by name.
class tst_InteractionLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewKeepsToTheAxis_data();
    void viewKeepsToTheAxis();
    void refusedViewRanges_data();
    void refusedViewRanges();
    void gradualZoomStopsAtItsLimits();
    void viewFollowsNewAxisEnds();
    void wheelRouting_data();
    void wheelRouting();
    void bandWheelAddsUpPartsOfNotches();
    void bandWheelAtTheEndsGoesToTheParent();
    void keyboardOrderIsByStart();
    void keyMovesNeverMakeNumbersOfNothing_data();
    void keyMovesNeverMakeNumbersOfNothing();
};

void tst_InteractionLayer::viewKeepsToTheAxis_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("shown");

    // A default ChartProperties gives an axis of 0..100, as the expected strings show.
    QTest::newRow("inside") << 20.0 << 40.0 << "20..40";
    // The range -10..10 is 20 wide, so it is shifted to 0..20 rather than cut to 0..10.
    QTest::newRow("past the left end keeps its width") << -10.0 << 10.0 << "0..20";
    QTest::newRow("past the right end keeps its width") << 95.0 << 125.0 << "70..100";
    QTest::newRow("wider than the axis") << -50.0 << 150.0 << "0..100 whole";
    QTest::newRow("the whole axis") << 0.0 << 100.0 << "0..100 whole";
    // An empty range widens about its middle to the narrowest view of 100 * 1e-6 = 1e-4, that is
    // 50 - 0.00005 to 50 + 0.00005.
    QTest::newRow("narrower than the narrowest view") << 50.0 << 50.0 << "49.99995..50.00005";
    QTest::newRow("not a number") << notANumber << notANumber << "0..100 whole";
    QTest::newRow("infinite") << -infinite << infinite << "0..100 whole";
}

void tst_InteractionLayer::viewKeepsToTheAxis()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, shown);

    ChartProperties props;
    ChartViewRange view(props);
    // show() puts an out-of-range request inside the axis instead of throwing; setRange below
    // throws instead.
    view.show(from, to);
    QCOMPARE(viewOf(view), shown);
}

void tst_InteractionLayer::refusedViewRanges_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");

    QTest::newRow("left of the axis") << -20.0 << -10.0;
    QTest::newRow("ends before it starts") << 60.0 << 40.0;
    QTest::newRow("empty") << 40.0 << 40.0;
    QTest::newRow("not a number") << notANumber << 40.0;
}

void tst_InteractionLayer::refusedViewRanges()
{
    QFETCH(double, from);
    QFETCH(double, to);

    ChartProperties props;
    ChartViewRange view(props);
    // A zoomed view is set first so that the check after the catch can show that a refused
    // setRange leaves the earlier view as it was.
    view.show(20, 30);
    try {
        view.setRange(from, to);
        QFAIL("the range was taken");
    } catch (const Error &error) {
        QCOMPARE(error.number(), 380);
    }
    QCOMPARE(viewOf(view), QStringLiteral("20..30"));
}

void tst_InteractionLayer::gradualZoomStopsAtItsLimits()
{
    ChartProperties props;
    ChartViewRange view(props);
    // Out from the whole axis: nothing to do, the parent may use the turn.
    QVERIFY(!view.zoomGradually(1.25, 50));
    // In until the narrowest view, then no further.
    int steps = 0;
    // The step count turns an endless loop into a failure; halving a width of 100 reaches 1e-4 in
    // about 20 steps.
    while (view.zoomGradually(0.5, 50))
        QVERIFY(++steps < 100);
    QVERIFY(view.zoomed());
    // The narrowest view is 1e-6 of the 100-wide axis; the factor 1 - 1e-9 leaves room for
    // rounding in the last step.
    QVERIFY(view.max() - view.min() >= 100 * 1e-6 * (1 - 1e-9));
    QVERIFY(view.min() <= 50 && 50 <= view.max());
    // A step that moves nothing shown still adds up with the next.
    view.reset();
    for (int notch = 0; notch < 4; ++notch)
        QVERIFY(view.zoomGradually(std::pow(ChartViewRange::notchZoom, 0.25), 50));
    QCOMPARE(viewOf(view), QStringLiteral("10..90"));
}

void tst_InteractionLayer::viewFollowsNewAxisEnds()
{
    ChartProperties props;
    ChartViewRange view(props);
    view.show(60, 90);
    // A MaxX of 80 cuts the 60..90 view to 60..80, and fit() reports the change.
    props.MaxX = 80;
    QVERIFY(view.fit());
    QCOMPARE(viewOf(view), QStringLiteral("60..80"));
    // With MinX at 60 the view covers the whole new axis and is no longer zoomed; a third fit()
    // has nothing left to change and returns false.
    props.MinX = 60;
    QVERIFY(view.fit());
    QCOMPARE(viewOf(view), QStringLiteral("60..80 whole"));
    QVERIFY(!view.fit());
}

void tst_InteractionLayer::wheelRouting_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("allowZoom");
    QTest::addColumn<QString>("action");

    // The modifiers travel as int because the data column is int; route() gets them back as
    // Qt::KeyboardModifiers.
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // Angle and pixel deltas are QPoint(x, y); with no modifier a vertical turn goes to the bands,
    // and the angle is passed on unchanged.
    QTest::newRow("plain turn scrolls the bands") << QPoint(0, -120) << QPoint() << 0 << true
                                                  << "bands -120 0";
    QTest::newRow("ctrl zooms") << QPoint(0, 120) << QPoint() << ctrl << true << "zoom 0.8";
    QTest::newRow("ctrl without zoom scrolls the bands")
        << QPoint(0, 120) << QPoint() << ctrl << false << "bands 120 0";
    // With shift and a zero delta the turn is still a pan of nothing, so no other action takes it.
    QTest::newRow("shift with zoom at its end goes nowhere else")
        << QPoint(0, 0) << QPoint() << shift << true << "pan 0 0";
    QTest::newRow("ctrl with zoom, sideways, pans") << QPoint(120, 0) << QPoint() << ctrl << true
                                                    << "pan 120 0";
    // Shift turns a vertical delta into a horizontal pan: y 120 comes out as angle 120.
    QTest::newRow("shift pans") << QPoint(0, 120) << QPoint() << shift << true << "pan 120 0";
    // With x -240 and y 30 the turn pans by -240, and the y part is not passed on.
    QTest::newRow("sideways pans") << QPoint(-240, 30) << QPoint() << 0 << true << "pan -240 0";
    QTest::newRow("sideways without zoom goes to the parent")
        << QPoint(-240, 30) << QPoint() << 0 << false << "none";
    // With no angle delta, the pixel delta's y of -40 is passed as pixels, and its x of 3 does not
    // appear.
    QTest::newRow("touchpad pixels alone") << QPoint() << QPoint(3, -40) << 0 << true
                                           << "bands 0 -40";
}

void tst_InteractionLayer::wheelRouting()
{
    QFETCH(QPoint, angle);
    QFETCH(QPoint, pixels);
    QFETCH(int, modifiers);
    QFETCH(bool, allowZoom);
    QFETCH(QString, action);

    const WheelTurn turn
        = WheelTurn::route(angle, pixels, Qt::KeyboardModifiers(modifiers), allowZoom);
    QString shown;
    // Each action prints only the fields that action uses.
    switch (turn.action) {
    case WheelTurn::Action::None:
        shown = QStringLiteral("none");
        break;
    case WheelTurn::Action::Zoom:
        shown = QStringLiteral("zoom %1").arg(turn.factor);
        break;
    case WheelTurn::Action::Pan:
        shown = QStringLiteral("pan %1 %2").arg(turn.angle).arg(turn.pixels);
        break;
    case WheelTurn::Action::Bands:
        shown = QStringLiteral("bands %1 %2").arg(turn.angle).arg(turn.pixels);
        break;
    }
    QCOMPARE(shown, action);
}

void tst_InteractionLayer::bandWheelAddsUpPartsOfNotches()
{
    BandScroll bands = bandsOf(30, 5, 1);
    // A third of a notch is one band: two quarters of a notch wait, the third moves.
    QVERIFY(bands.wheel(-10, 0));
    QVERIFY(bands.wheel(-20, 0));
    QCOMPARE(bands.first(), 1);
    QVERIFY(bands.wheel(-20, 0));
    QCOMPARE(bands.first(), 2);
    // A turn the other way starts afresh.
    QVERIFY(bands.wheel(30, 0));
    QCOMPARE(bands.first(), 2);
    QVERIFY(bands.wheel(20, 0));
    QCOMPARE(bands.first(), 1);
    // Touchpad pixels scroll by the bands' pitch of 40.
    QVERIFY(bands.wheel(0, -80));
    QCOMPARE(bands.first(), 3);
}

void tst_InteractionLayer::bandWheelAtTheEndsGoesToTheParent()
{
    BandScroll top = bandsOf(30, 5, 1);
    // At the top an upward turn is refused, so the parent can use it, and the first band stays at
    // 1.
    QVERIFY(!top.wheel(120, 0));
    QCOMPARE(top.first(), 1);
    BandScroll bottom = bandsOf(30, 5, 26);
    // Showing 5 of 30 from 26 reaches the bottom, where last() is 26 (30 - 5 + 1), so a further
    // downward turn is refused.
    QCOMPARE(bottom.last(), 26);
    QVERIFY(!bottom.wheel(-120, 0));
    // Towards the end, a turn stops there and the rest is dropped.
    BandScroll near = bandsOf(30, 5, 25);
    // -240 asks for six bands, but only one is left from 25; the move stops at 26, so the next -40
    // is refused.
    QVERIFY(near.wheel(-240, 0));
    QCOMPARE(near.first(), 26);
    QVERIFY(!near.wheel(-40, 0));
    // Bands that do not scroll take no turn and no page.
    BandScroll all = bandsOf(3, 3, 1);
    QVERIFY(!all.wheel(-120, 0));
    QVERIFY(!all.page(1));
    QVERIFY(!all.scrollTo(2));
}

void tst_InteractionLayer::keyboardOrderIsByStart()
{
    ChartFixture f;
    const auto tasks = f.addResource(QStringLiteral("Alpha"))->Tasks();
    // The tasks are added out of x order, so their indexes (late 1, early 2, middle 3) differ from
    // their order by start.
    tasks->Add(50, 60, QStringLiteral("late"));
    tasks->Add(10, 20, QStringLiteral("early"));
    tasks->Add(30, 40, QStringLiteral("middle"));
    // Once "middle" starts at NaN, it sorts after every finite start, giving the order 2, 1, 3.
    tasks->Item(3)->setXStart(notANumber);
    f.addResource(QStringLiteral("Bravo"));
    f.addResource(QStringLiteral("Charlie"))->Tasks()->Add(0, 5, QStringLiteral("first"));

    const BarNavigation navigation(f.resources.get());
    QCOMPARE(BarNavigation::tasksInOrder(*tasks), (std::vector<int> { 2, 1, 3 }));
    // A Bar is {resource, task}: navigation starts on Alpha's earliest task and ends on Charlie's
    // only one.
    QCOMPARE(navigation.first(), (BarNavigation::Bar { 1, 2 }));
    QCOMPARE(navigation.last(), (BarNavigation::Bar { 3, 1 }));
    QCOMPARE(navigation.within({ 1, 2 }, 1), (BarNavigation::Bar { 1, 1 }));
    // No bar follows the NaN-start task within its resource, so within() returns nullopt.
    QCOMPARE(navigation.within({ 1, 3 }, 1), std::nullopt);
    // Across the resource without tasks, onto the bar nearest in x.
    const auto rect = [](int resource, int task) {
        // Each bar's x grows by 50 per task and by 10 per resource, and its y grows by 30 per
        // resource, so the nearest bar in x can be worked out from the indexes.
        return QRect(resource * 10 + task * 50, resource * 30, 20, 10);
    };
    // Moving down from Alpha skips Bravo, who has no tasks, and lands on Charlie's only bar;
    // moving back up from it picks Alpha's bar nearest in x.
    QCOMPARE(navigation.across({ 1, 1 }, 1, rect), (BarNavigation::Bar { 3, 1 }));
    QCOMPARE(navigation.across({ 3, 1 }, -1, rect), (BarNavigation::Bar { 1, 1 }));
    QCOMPARE(navigation.across({ 3, 1 }, 1, rect), std::nullopt);
    // Navigation over no resources yields a default-constructed Bar.
    QCOMPARE(BarNavigation(nullptr).first(), BarNavigation::Bar {});
}

void tst_InteractionLayer::keyMovesNeverMakeNumbersOfNothing_data()
{
    QTest::addColumn<double>("increment");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("moved");

    const int body = int(BarDrag::Part::Body);
    const int end = int(BarDrag::Part::End);
    // Moving is set to start..start+20 and the neighbour covers 60..70: 20..40 plus 10 gives
    // 30..50.
    QTest::newRow("one increment right") << 10.0 << 20.0 << body << 1 << "30-50";
    // 30..50 plus 10 gives 40..60, which just touches the neighbour's start; from 40..60 (the last
    // row) there is no room, so nothing moves.
    QTest::newRow("stops at the neighbour") << 10.0 << 30.0 << body << 1 << "40-60";
    QTest::newRow("end left") << 5.0 << 20.0 << end << -1 << "20-35";
    // The end of 20..40 moved left by 50 would pass the start, so it stops at 20 and leaves a task
    // of no length.
    QTest::newRow("end never crosses the start") << 50.0 << 20.0 << end << -1 << "20-20";
    // 5..25 moved left by 10 would start at -5, so the move stops at the axis's MinX of 0 and
    // keeps the width: 0..20.
    QTest::newRow("stops at MinX") << 10.0 << 5.0 << body << -1 << "0-20";
    QTest::newRow("zero increment moves nothing") << 0.0 << 20.0 << body << 1 << "none";
    QTest::newRow("NaN increment moves nothing") << notANumber << 20.0 << body << 1 << "none";
    QTest::newRow("infinite increment moves nothing") << infinite << 20.0 << body << 1 << "none";
    QTest::newRow("a task starting at NaN stays") << 10.0 << notANumber << body << 1 << "none";
    QTest::newRow("at its neighbour already") << 10.0 << 40.0 << body << 1 << "none";
}

void tst_InteractionLayer::keyMovesNeverMakeNumbersOfNothing()
{
    QFETCH(double, increment);
    QFETCH(double, start);
    QFETCH(int, part);
    QFETCH(int, direction);
    QFETCH(QString, moved);

    ChartFixture f;
    // Saved forms can carry increments the setter refuses; the fixture takes them as they are.
    f.props.IncrementHorz = increment;
    const auto tasks = f.addResource(QStringLiteral("Alpha"))->Tasks();
    tasks->Add(0, 20, QStringLiteral("moving"));
    tasks->Add(60, 70, QStringLiteral("neighbour"));
    tasks->Item(1)->setXStart(start);
    // A NaN start gets an end of 40; otherwise the task keeps a width of 20.
    tasks->Item(1)->setXEnd(std::isnan(start) ? 40 : start + 20);
    const std::optional<BarDrag::Ends> to
        = BarDrag::stepped(f.ctx(), f.props, 1, 1, BarDrag::Part(part), direction);
    QCOMPARE(to ? QStringLiteral("%1-%2").arg(to->start).arg(to->end) : QStringLiteral("none"),
        moved);
    // Every move that is returned must have finite ends, whatever the increment or the start was.
    if (to) {
        QVERIFY(std::isfinite(to->start));
        QVERIFY(std::isfinite(to->end));
    }
}

QTEST_MAIN(tst_InteractionLayer)
#include "tst_interactionlayer.moc"
