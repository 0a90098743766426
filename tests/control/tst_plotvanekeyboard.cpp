// Tests of the control's keyboard access: Tab focus, arrow keys between bars, Enter, the focus
// frame and the focused bar's tooltip.
#include "shownchart.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Vanechart;

namespace {

// The private focus fields are read as "resource,task". "0,0" is what the tests expect when no bar
// holds the focus.
QString focusOf(const ShownChart &chart)
{
    return QStringLiteral("%1,%2").arg(chart.d()->FocusResource).arg(chart.d()->FocusTask);
}

void press(QWidget *widget, const QString &keys)
{
    // Only the four arrow words are known. Any other word maps to a key value of 0.
    static const QHash<QString, Qt::Key> names { { QStringLiteral("left"), Qt::Key_Left },
        { QStringLiteral("right"), Qt::Key_Right }, { QStringLiteral("up"), Qt::Key_Up },
        { QStringLiteral("down"), Qt::Key_Down } };
    // Empty parts are skipped, so an empty string presses no key at all.
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QTest::keyClick(widget, names.value(key));
}

// The colour on screen where the frame's line runs left of the focused bar (a grab holds device
// pixels).
QRgb frameLine(const QImage &image, const QRect &bar)
{
    // A grab holds device pixels, so the logical point is scaled by the image's ratio. At ratio 2,
    // a point (47, 20) becomes pixel (94, 40).
    const qreal ratio = image.devicePixelRatio();
    // The frame line is checked 3 logical pixels left of the bar, halfway down its height.
    return image.pixel(QPointF(QPointF(bar.left() - 3, bar.center().y()) * ratio).toPoint());
}

} // namespace

class tst_PlotvaneKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesFocusByTabOnly();
    void arrowKeysMoveTheFocusFrame_data();
    void arrowKeysMoveTheFocusFrame();
    void enterRaisesBarClick_data();
    void enterRaisesBarClick();
    void frameIsOnScreenOnly();
    void focusFromActivationWaitsForAKey();
    void focusStartsAgainWhenItsBarIsGone();
    void chartWithoutBarsLeavesTheKeysAlone();
};

void tst_PlotvaneKeyboard::takesFocusByTabOnly()
{
    ShownChart chart;
    chart.before->setFocus();
    // The bar's centre on the screen is mapped back into the control's coordinates for the mouse
    // click.
    const QPoint onFirst = chart.globalBar(1, 1).center();
    QTest::mouseClick(chart.control->findChild<QWidget *>(QStringLiteral("picScreen")),
        Qt::LeftButton, {}, chart.control->mapFromGlobal(onFirst));
    // A mouse click on a bar does not give the control focus.
    QVERIFY(!chart.control->hasFocus());

    // Only Tab brings the focus in, and with it the first bar.
    QVERIFY(chart.tabIn());
}

void tst_PlotvaneKeyboard::arrowKeysMoveTheFocusFrame_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("tooltip");

    // Resource 1 holds "First" (10 to 30) and an undescribed bar (40 to 60); resource 2 has no
    // bars; resource 3 holds "Third" (35 to 55) and "Early" (0 to 5).
    QTest::newRow("tabbing in marks the first bar") << ""
                                                    << "1,1"
                                                    << "First";
    // The undescribed bar's tooltip falls back to its resource's name, "Alpha".
    QTest::newRow("right goes to the next bar") << "right"
                                                << "1,2"
                                                << "Alpha";
    QTest::newRow("right stops at the last bar") << "right right"
                                                 << "1,2"
                                                 << "Alpha";
    QTest::newRow("left stops at the first bar") << "left"
                                                 << "1,1"
                                                 << "First";
    // Down from "First" at 10 to 30 passes over resource 2 and picks "Early" at 0 to 5, which lies
    // nearer than "Third" at 35 to 55.
    QTest::newRow("down skips a resource without bars, onto the nearest bar") << "down"
                                                                              << "3,2"
                                                                              << "Early";
    // From "Early", Right goes to "Third" because it lies further along the axis, although it was
    // added first.
    QTest::newRow("right follows the axis, not the order of adding") << "down right"
                                                                     << "3,1"
                                                                     << "Third";
    // Up from "Third" (35 to 55) lands on the 40 to 60 bar, the one in resource 1 nearest to it.
    QTest::newRow("up from the right-hand bar lands on the nearest one") << "down right up"
                                                                         << "1,2"
                                                                         << "Alpha";
    QTest::newRow("down stops at the last resource") << "down down"
                                                     << "3,2"
                                                     << "Early";
    QTest::newRow("up stops at the first resource") << "up"
                                                    << "1,1"
                                                    << "First";
}

void tst_PlotvaneKeyboard::arrowKeysMoveTheFocusFrame()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QString, tooltip);
    ShownChart chart;
    QVERIFY(chart.tabIn());

    press(chart.control, keys);

    QCOMPARE(focusOf(chart), focus);
    // The tooltip may appear only after events are processed, so the check is retried until it
    // shows.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);
}

void tst_PlotvaneKeyboard::enterRaisesBarClick_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    // The keypad Enter is handled the same way as Return.
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void tst_PlotvaneKeyboard::enterRaisesBarClick()
{
    QFETCH(int, key);
    ShownChart chart;
    QSignalSpy clicks(chart.control, &Plotvane::BarClick);
    QVERIFY(chart.tabIn());
    // Down and then Right put the focus on bar 3,1, "Third".
    press(chart.control, QStringLiteral("down right"));

    QTest::keyClick(chart.control, Qt::Key(key));

    QCOMPARE(clicks.count(), 1);
    // BarClick carries the focused bar's 1-based position, 3 and 1.
    QCOMPARE(clicks.at(0), (QVariantList { qint16(3), qint16(1) }));
}

void tst_PlotvaneKeyboard::frameIsOnScreenOnly()
{
    ShownChart chart;
    const QImage before = chart.control->Image();
    // The bar's screen rectangle is shifted by the control's screen origin into the control's own
    // coordinates, which is what a grab uses.
    const QRect bar = chart.globalBar(1, 2).translated(-chart.control->mapToGlobal(QPoint()));
    const QRgb highlight = chart.control->palette().color(QPalette::Highlight).rgb();
    // Before any focus, the pixel where the frame would run is not the highlight colour.
    QVERIFY(frameLine(chart.control->grab().toImage(), bar) != highlight);

    QVERIFY(chart.tabIn());
    press(chart.control, QStringLiteral("right"));

    // On screen the frame surrounds the bar; the picture itself is untouched.
    QCOMPARE(frameLine(chart.control->grab().toImage(), bar), highlight);
    // The frame is painted over the screen only; the chart's picture stays as it was before the
    // focus.
    QCOMPARE(chart.control->Image(), before);

    // Once the focus has gone, so has the frame.
    chart.before->setFocus();
    QVERIFY(frameLine(chart.control->grab().toImage(), bar) != highlight);
}

void tst_PlotvaneKeyboard::focusFromActivationWaitsForAKey()
{
    // Given a chart that a window's activation hands the focus, as a document window does with
    // its only focusable widget, when nobody has used the keyboard, then no frame shows; the
    // first arrow key shows it where the keys start, and the next one moves it.
    ShownChart chart;
    const QPoint origin = chart.control->mapToGlobal(QPoint());
    const QRect first = chart.globalBar(1, 1).translated(-origin);
    const QRgb highlight = chart.control->palette().color(QPalette::Highlight).rgb();

    // Focus given by a window's activation, not by Tab, shows no frame until a key is pressed.
    chart.control->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(chart.control->hasFocus());
    QVERIFY(frameLine(chart.control->grab().toImage(), first) != highlight);

    press(chart.control, QStringLiteral("right"));
    // The first arrow key only places the focus where the keys start, on 1,1, and does not move
    // it.
    QCOMPARE(focusOf(chart), QStringLiteral("1,1"));
    QCOMPARE(frameLine(chart.control->grab().toImage(), first), highlight);

    press(chart.control, QStringLiteral("right"));
    QCOMPARE(focusOf(chart), QStringLiteral("1,2"));
}

void tst_PlotvaneKeyboard::focusStartsAgainWhenItsBarIsGone()
{
    ShownChart chart;
    QVERIFY(chart.tabIn());
    press(chart.control, QStringLiteral("down"));

    // Resource 3 held the focused bar "Early"; once it is removed, the focus goes back to no bar.
    chart.control->Resources()->Remove(3);

    QCOMPARE(focusOf(chart), QStringLiteral("0,0"));
    // With no bar focused, Right starts again at the first bar.
    press(chart.control, QStringLiteral("right"));
    QCOMPARE(focusOf(chart), QStringLiteral("1,1"));
}

void tst_PlotvaneKeyboard::chartWithoutBarsLeavesTheKeysAlone()
{
    ShownChart chart;
    // Clearing the resources leaves no bar for the keys to reach.
    chart.control->Resources()->Clear();
    QSignalSpy clicks(chart.control, &Plotvane::BarClick);
    QVERIFY(chart.tabIn());

    // The events are sent directly, rather than through QTest, so that their accepted flags can be
    // read afterwards.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(chart.control, &right);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(chart.control, &enter);

    QCOMPARE(focusOf(chart), QStringLiteral("0,0"));
    // Unaccepted keys are passed on to the parent, so a chart with no bars does not swallow them.
    QVERIFY(!right.isAccepted());
    QVERIFY(!enter.isAccepted());
    QCOMPARE(clicks.count(), 0);
}

QTEST_MAIN(tst_PlotvaneKeyboard)
#include "tst_plotvanekeyboard.moc"
