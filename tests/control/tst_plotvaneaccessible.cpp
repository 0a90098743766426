// Tests of what assistive tools see of the chart: the graphic, its bands and bars, as drawn last.
#include "shownchart.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace Vanechart;

class tst_PlotvaneAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chartIsAGraphicNamedByItsTitle();
    void walksBandsAndBars_data();
    void walksBandsAndBars();
    void findsChildrenByScreenPoint();
    void aBandAnswersEveryPointAsItsFirstBarThere();
    void pressActionRaisesBarClick();
    void followsTheChartWhenItIsRedrawn();
    void keyboardFocusReachesTheBar();
};

void tst_PlotvaneAccessible::chartIsAGraphicNamedByItsTitle()
{
    // The chart used here holds three resources and four bars on an axis from 0 to 100, which is
    // what the description checked below counts out.
    ShownChart chart;
    // A title is set so that the name can be told apart from the widget's own accessible name,
    // which is set further down.
    chart.control->setGraphTitle(QStringLiteral("Crew rota"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chart.control);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Crew rota"));
    // The description is built from the counts and the axis. With three resources, four tasks, the
    // X axis name "X-Axis" and the range 0 to 100 of a new chart, it reads "Gantt chart, 3
    // resources and 4 tasks; X-Axis from 0 to 100".
    QCOMPARE(iface->text(QAccessible::Description),
        QStringLiteral("Gantt chart, 3 resources and 4 tasks; X-Axis from 0 to 100"));
    // There is one child per resource, so the second resource, which has no bars, still counts as
    // a band.
    QCOMPARE(iface->childCount(), 3);

    // What the host names the widget itself goes first.
    chart.control->setAccessibleName(QStringLiteral("Rota"));
    // Once an accessible name is set on the widget, it replaces the graph title as the name.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Rota"));
}

void tst_PlotvaneAccessible::walksBandsAndBars_data()
{
    // Resource and task are the chart's 1-based positions; the accessible child indexes used below
    // are these minus one.
    QTest::addColumn<int>("resource");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("name");

    // A bar with a description is named "description, start to end", so the task "First" from 10
    // to 30 gives "First, 10 to 30".
    QTest::newRow("described bar") << 1 << 1 << QStringLiteral("First, 10 to 30");
    // With no description, the resource's name "Alpha" stands in front of the range.
    QTest::newRow("undescribed bar takes the resource's name")
        << 1 << 2 << QStringLiteral("Alpha, 40 to 60");
    // "Early" is the second task added to the third resource, although it lies leftmost on the
    // axis, so it stays child 1 of its band.
    QTest::newRow("bars keep their positions, not their order on the axis")
        << 3 << 2 << QStringLiteral("Early, 0 to 5");
}

void tst_PlotvaneAccessible::walksBandsAndBars()
{
    QFETCH(int, resource);
    QFETCH(int, task);
    QFETCH(QString, name);
    ShownChart chart;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chart.control);

    // Children are 0-based, so resource 1 is child 0.
    QAccessibleInterface *band = iface->child(resource - 1);
    QVERIFY(band && band->isValid());
    QCOMPARE(band->role(), QAccessible::Grouping);
    // A band is named after its resource, read here from the collection so the test does not
    // depend on that resource's name.
    QCOMPARE(
        band->text(QAccessible::Name), chart.control->Resources()->Item(qint16(resource))->Name());
    QCOMPARE(band->parent(), iface);
    QCOMPARE(iface->indexOfChild(band), resource - 1);
    QCOMPARE(band->childCount(), 2);
    // globalBar gives a bar's rectangle in screen coordinates, which is also how accessible
    // rectangles are given. The band's rectangle has to enclose it.
    QVERIFY(band->rect().contains(chart.globalBar(resource, task)));

    QAccessibleInterface *bar = band->child(task - 1);
    QVERIFY(bar && bar->isValid());
    QCOMPARE(bar->role(), QAccessible::Graphic);
    QCOMPARE(bar->text(QAccessible::Name), name);
    // A bar's description is its resource's name, whether or not the bar has a description of its
    // own.
    QCOMPARE(bar->text(QAccessible::Description),
        chart.control->Resources()->Item(qint16(resource))->Name());
    QCOMPARE(bar->rect(), chart.globalBar(resource, task));
    QCOMPARE(bar->parent(), band);
    QCOMPARE(band->indexOfChild(bar), task - 1);
    QCOMPARE(bar->childCount(), 0);
    // Bars are focusable because the arrow keys move focus between them, as the last test of this
    // file shows.
    QVERIFY(bar->state().focusable);
    QVERIFY(!bar->state().invisible);
    // Asked again, the same item answers.
    QCOMPARE(iface->child(resource - 1)->child(task - 1), bar);
}

void tst_PlotvaneAccessible::findsChildrenByScreenPoint()
{
    ShownChart chart;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chart.control);
    // childAt takes screen coordinates, so this is the centre of the first bar of resource 3,
    // "Third", mapped to the screen.
    const QPoint onThird = chart.globalBar(3, 1).center();

    // The chart answers with the band under the point, not the bar; the bar comes from asking the
    // band in turn.
    QAccessibleInterface *band = iface->childAt(onThird.x(), onThird.y());
    QVERIFY(band);
    QCOMPARE(band->text(QAccessible::Name), QStringLiteral("Charlie"));
    QAccessibleInterface *bar = band->childAt(onThird.x(), onThird.y());
    QVERIFY(bar);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Third, 35 to 55"));

    const QPoint corner = chart.control->mapToGlobal(QPoint(1, 1));
    // The control's top-left corner lies outside every band, so the chart finds no child there.
    QCOMPARE(iface->childAt(corner.x(), corner.y()), nullptr);
}

// Across a band, bars meeting edge to edge included, the bar found at each point is the first
// of the band whose rectangle holds it, and none is found where no bar is.
void tst_PlotvaneAccessible::aBandAnswersEveryPointAsItsFirstBarThere()
{
    ShownChart chart;
    // A bar from 30 to 40 meets "First" (10 to 30) and the 40 to 60 bar edge to edge. As the
    // band's third task it becomes child 2, although it lies between children 0 and 1 on the axis.
    chart.control->Resources()->Item(1)->Tasks()->Add(30, 40, QStringLiteral("Between"));
    // Refresh redraws the chart, so the rectangles read below include the new bar.
    chart.control->Refresh();
    QAccessibleInterface *band = QAccessible::queryAccessibleInterface(chart.control)->child(0);
    QList<QRect> bars;
    for (int t = 0; t < band->childCount(); ++t)
        bars.append(band->child(t)->rect());
    // The rows tried run one pixel above and below the first bar's row and along its edges and
    // middle, so a point just off a bar must find nothing.
    const QRect row = bars.first();
    for (const int y :
        { row.top() - 1, row.top(), row.center().y(), row.bottom(), row.bottom() + 1 }) {
        // x runs from 3 pixels left of the leftmost bar to 3 pixels right of child 1, the
        // rightmost bar, which also covers the added bar between them.
        for (int x = row.left() - 3; x <= bars.at(1).right() + 3; ++x) {
            qsizetype expected = -1;
            // The search stops at the first rectangle that holds the point, because
            // QRect::contains counts edges. Where two bars share an edge column, the lower child
            // index is expected.
            for (qsizetype t = 0; t < bars.size() && expected < 0; ++t) {
                if (bars.at(t).contains(x, y))
                    expected = t;
            }
            QAccessibleInterface *found = band->childAt(x, y);
            // -1 stands for "no bar" on both sides of the comparison.
            QCOMPARE(found ? band->indexOfChild(found) : -1, int(expected));
        }
    }
}

void tst_PlotvaneAccessible::pressActionRaisesBarClick()
{
    ShownChart chart;
    QSignalSpy clicks(chart.control, &Plotvane::BarClick);
    // Child 2 and then child 1 is resource 3, task 2, the bar "Early".
    QAccessibleInterface *bar
        = QAccessible::queryAccessibleInterface(chart.control)->child(2)->child(1);
    QAccessibleActionInterface *actions = bar->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });

    actions->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(clicks.count(), 1);
    // BarClick carries the bar's 1-based resource and task as qint16, here 3 and 2.
    QCOMPARE(clicks.at(0), (QVariantList { qint16(3), qint16(2) }));
    // Bands offer no actions; only bars can be pressed.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(chart.control)->child(0)->actionInterface(), nullptr);
}

void tst_PlotvaneAccessible::followsTheChartWhenItIsRedrawn()
{
    ShownChart chart;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chart.control);
    // These items are taken before the change, to see how items that already exist follow it.
    QAccessibleInterface *lastBand = iface->child(2);
    QAccessibleInterface *movedBar = iface->child(0)->child(0);

    // Given a chart whose last resource goes and whose axis is halved, once it is redrawn
    chart.control->Resources()->Remove(3);
    // No Refresh is called; removing the resource and setting the range must redraw by themselves
    // for the checks below to hold.
    chart.control->SetMinMaxX(0, 50);

    // the walk finds two bands, the removed one's item is no longer valid, and the bars stand
    // where they are drawn now.
    QCOMPARE(iface->childCount(), 2);
    // Index 2 is now past the last band, so no child is returned.
    QCOMPARE(iface->child(2), nullptr);
    QVERIFY(!lastBand->isValid());
    // An item that is no longer valid answers with empty text instead of its old name.
    QCOMPARE(lastBand->text(QAccessible::Name), QString());
    // Halving the axis stretches each bar, and the item held from before reports the bar's new
    // rectangle.
    QCOMPARE(movedBar->rect(), chart.globalBar(1, 1));
    // Resource 3 held two of the four bars, so two resources and two tasks remain, on the range 0
    // to 50.
    QCOMPARE(iface->text(QAccessible::Description),
        QStringLiteral("Gantt chart, 2 resources and 2 tasks; X-Axis from 0 to 50"));
}

void tst_PlotvaneAccessible::keyboardFocusReachesTheBar()
{
    ShownChart chart;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chart.control);
    // Before the control has focus, no bar is the focus child.
    QCOMPARE(iface->focusChild(), nullptr);

    QVERIFY(chart.tabIn());
    // Tabbing in marks bar 1,1 and Right moves to 1,2, the undescribed bar from 40 to 60.
    QTest::keyClick(chart.control, Qt::Key_Right);

    QAccessibleInterface *focused = iface->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Alpha, 40 to 60"));
    QVERIFY(focused->state().focused);
    // Only the focused bar reports the focused state; the first bar, passed over, does not.
    QVERIFY(!iface->child(0)->child(0)->state().focused);

    // Once another widget takes the focus, no bar is the focus child, and the item held from
    // before stops reporting focus.
    chart.before->setFocus();
    QCOMPARE(iface->focusChild(), nullptr);
    QVERIFY(!focused->state().focused);
}

QTEST_MAIN(tst_PlotvaneAccessible)
#include "tst_plotvaneaccessible.moc"
