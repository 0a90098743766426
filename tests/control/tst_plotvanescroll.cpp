// Tests of the bands' least height: the plot scrolls through the resources, the axis stays.
#include "chartlayout_p.h"
#include "plotvane_p.h"

#include <Vanechart/Error>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

using namespace Vanechart;

namespace {

// A shown 500 x 320 chart of 40 resources "R1".."R40", each with one task from 10 to 20,
// reached by Tab from a line edit, with bands of at least 16 pixels.
struct ScrollChart
{
    RecordingUiServices ui;
    UiServicesScope scope { &ui };
    QWidget host;
    QLineEdit *before = new QLineEdit(&host);
    Plotvane *control = new Plotvane(&host);
    QStringList log;

    ScrollChart()
    {
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(before);
        layout->addWidget(control);
        host.resize(500, 360);
        control->setDoUpdate(false);
        for (int r = 1; r <= 40; ++r)
            control->Resources()->Add(QStringLiteral("R%1").arg(r), 0xFF)->Tasks()->Add(10, 20);
        control->setMinBandHeight(16);
        control->setDirty(false);
        host.show();
        host.activateWindow();
        if (!QTest::qWaitForWindowActive(&host))
            qWarning("the chart's window did not become active");
        control->setDoUpdate(true);
        QObject::connect(control, &Plotvane::LegendClick,
            [this](qint16 r) { log << QStringLiteral("LegendClick(%1)").arg(r); });
    }

    PlotvanePrivate *d() const { return PlotvanePrivate::get(control); }
    PlotLayout layout() const { return PlotLayout::measure(d()->context()); }
    pvnTaskEl &task(int r) const { return *control->Resources()->Item(r)->Tasks()->Item(1); }
    bool shown(int r) const { return task(r).BarLeft() <= task(r).BarRight(); }

    // Notches, and the picture that follows them when the event loop turns.
    void wheel(int notches)
    {
        turn(QPoint(0, 120 * notches));
        QCoreApplication::processEvents();
    }
    // One wheel or touchpad event; true when the control kept it from its parent.
    bool turn(QPoint angle, QPoint pixels = QPoint())
    {
        const QPointF where(200, 100);
        QWheelEvent event(where, control->mapToGlobal(where), pixels, angle, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        event.ignore();
        QApplication::sendEvent(control, &event);
        return event.isAccepted();
    }
    // The picture's rows from `top` down, as drawn now.
    QImage rowsFrom(int top) const
    {
        const QImage image = control->Image();
        return image.copy(0, top, image.width(), image.height() - top);
    }
};

} // namespace

class tst_PlotvaneScroll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bandsKeepTheirHeightAndScroll()
    {
        ScrollChart chart;
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(1));
        QCOMPARE(chart.task(1).BarBottom() - chart.task(1).BarTop(), 16);
        const PlotLayout layout = chart.layout();
        const int shown = layout.lastResource - layout.firstResource + 1;
        QVERIFY(shown > 2 && shown < 40);
        QVERIFY(chart.shown(shown) && !chart.shown(shown + 1));
        auto *bar = chart.control->findChild<QScrollBar *>(QStringLiteral("bandScrollBar"));
        QVERIFY(bar && bar->isVisible());

        const int axisTop = layout.plotTop + layout.plotHeight;
        const QImage axis = chart.rowsFrom(axisTop);
        chart.wheel(-1);
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(4));
        QVERIFY(!chart.shown(3) && chart.shown(4));
        QCOMPARE(bar->value(), 4);
        // The bars move; the axis and its labels stay.
        QCOMPARE(chart.rowsFrom(axisTop), axis);
        chart.wheel(2);
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(1));

        chart.control->ScrollToResource(40);
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(40 - shown + 1));
        QVERIFY(chart.shown(40));
        bar->setValue(2);
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(2));
        QVERIFY(chart.ui.messages.isEmpty());
        QVERIFY(!chart.control->Dirty());
    }

    // Notches in a burst scroll at once, the scroll bar with them, and are drawn once when the
    // event loop turns.
    void burstOfNotchesIsDrawnOnce()
    {
        ScrollChart chart;
        auto *bar = chart.control->findChild<QScrollBar *>(QStringLiteral("bandScrollBar"));
        QSignalSpy drawn(chart.control, &Plotvane::DrawDone);
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(chart.turn(QPoint(0, -120)));
            QCOMPARE(chart.control->FirstVisibleResource(), qint16(1 + 3 * i));
            QCOMPARE(bar->value(), 1 + 3 * i);
        }
        QCOMPARE(drawn.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.count(), 1);
        QVERIFY(!chart.shown(9) && chart.shown(10));
    }

    void keysScroll()
    {
        ScrollChart chart;
        const int shown = chart.layout().lastResource;
        chart.before->setFocus();
        QTest::keyClick(chart.before, Qt::Key_Tab);
        QVERIFY(chart.control->hasFocus());
        QTest::keyClick(chart.control, Qt::Key_PageDown);
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(shown));
        QTest::keyClick(chart.control, Qt::Key_PageUp);
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(1));
        // The focus frame walks down past the last band shown: the plot follows it.
        for (int step = 1; step <= shown; ++step)
            QTest::keyClick(chart.control, Qt::Key_Down);
        QCOMPARE(chart.d()->FocusResource, shown + 1);
        QCOMPARE(chart.control->FirstVisibleResource(), qint16(2));
        QVERIFY(chart.shown(shown + 1));
    }

    // Touchpads and smooth wheels send parts of a notch: they add up, in 1/8 degrees or in
    // pixels, and what moves nothing and waits for nothing goes to the parent.
    void wheelPartsAddUp_data()
    {
        QTest::addColumn<int>("from");
        // Angle deltas, or band heights when given in pixels.
        QTest::addColumn<QList<double>>("turns");
        QTest::addColumn<bool>("inPixels");
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("lastKept");
        const QList<double> tenThirties(10, -30);
        QTest::newRow("a notch is three bands")
            << 1 << QList<double> { -120 } << false << 3 << true;
        QTest::newRow("ten 30s are two and a half notches")
            << 1 << tenThirties << false << 7 << true;
        QTest::newRow("under 40 each")
            << 1 << QList<double> { -10, -10, -10, -10 } << false << 1 << true;
        QTest::newRow("a part of a band waits") << 1 << QList<double> { -30 } << false << 0 << true;
        QTest::newRow("turning back starts afresh")
            << 1 << QList<double> { -20, -20, -20, 20, 20 } << false << 0 << true;
        QTest::newRow("up at the top") << 1 << QList<double> { 30 } << false << 0 << false;
        QTest::newRow("down at the bottom") << 40 << QList<double> { -120 } << false << 0 << false;
        QTest::newRow("pixels scroll by band heights")
            << 1 << QList<double>(5, 0.62) << true << 3 << true;
    }
    void wheelPartsAddUp()
    {
        QFETCH(int, from);
        QFETCH(QList<double>, turns);
        QFETCH(bool, inPixels);
        QFETCH(int, moved);
        QFETCH(bool, lastKept);
        ScrollChart chart;
        chart.control->ScrollToResource(qint16(from));
        const int first = chart.control->FirstVisibleResource();
        const PlotLayout layout = chart.layout();
        const double pitch = (layout.roundedBandHeight + 16) / chart.control->devicePixelRatioF();
        bool kept = false;
        for (const double turn : std::as_const(turns)) {
            // Pixels come with the angle the platform reckons for them.
            kept = inPixels ? chart.turn(QPoint(0, -60), QPoint(0, -qCeil(turn * pitch)))
                            : chart.turn(QPoint(0, qRound(turn)));
        }
        QCOMPARE(chart.control->FirstVisibleResource() - first, moved);
        QCOMPARE(kept, lastKept);
    }

    // The legend follows the bands: its first entry is the first resource shown.
    void legendFollowsTheBands()
    {
        ScrollChart chart;
        chart.control->ScrollToResource(10);
        const PlotLayout layout = chart.layout();
        const qreal ratio = chart.control->devicePixelRatioF();
        const QPoint entry = (QPointF(5, layout.legendTextTop(10) + 2) / ratio).toPoint();
        QTest::mouseClick(chart.control, Qt::LeftButton, {}, entry);
        QCOMPARE(chart.log, QStringList { QStringLiteral("LegendClick(10)") });
    }

    void zeroKeepsEveryBandInThePlot()
    {
        ScrollChart chart;
        chart.control->setMinBandHeight(0);
        auto *bar = chart.control->findChild<QScrollBar *>(QStringLiteral("bandScrollBar"));
        QVERIFY(!bar->isVisible());
        QCOMPARE(chart.layout().lastResource, 40);
        QVERIFY_THROWS_EXCEPTION(Error, chart.control->setMinBandHeight(-1));
    }
};

QTEST_MAIN(tst_PlotvaneScroll)
#include "tst_plotvanescroll.moc"
