// Tests of moving tasks and their ends by dragging bars and with the keyboard.
#include "bardrag_p.h"
#include "chartengine_p.h"
#include "chartlayout_p.h"
#include "plotvane_p.h"
#include "shownchart.h"

#include <Vanechart/ChartDate>
#include <Vanechart/Plotvane>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Vanechart;

namespace {

// A shown 500 x 320 chart, axis 0 to 100: Alpha with 10-30 and 40-60, Bravo with 20-50. Every
// event the control raises during a gesture is logged as one word.
struct EditChart
{
    QWidget host;
    Plotvane *control = new Plotvane(&host);
    QStringList log;

    EditChart()
    {
        host.resize(500, 320);
        control->setGeometry(0, 0, 500, 320);
        host.show();
        auto alpha = control->Resources()->Add(QStringLiteral("Alpha"), 0xFF);
        alpha->Tasks()->Add(10, 30, QStringLiteral("First"));
        alpha->Tasks()->Add(40, 60);
        control->Resources()->Add(QStringLiteral("Bravo"), 0xFF00)->Tasks()->Add(20, 50);
        control->setAllowTaskEdit(true);
        control->setDirty(false);
        control->Refresh();
        auto mouse = [this](const char *name) {
            return [this, name](qint16 &b, qint16 &, float &, float &) {
                // Movements are many; one word says there were some.
                const QString word = QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(b);
                if (log.isEmpty() || log.last() != word
                    || !word.startsWith(QLatin1String("MouseMove")))
                    log << word;
            };
        };
        QObject::connect(control, &Plotvane::MouseDown, mouse("MouseDown"));
        QObject::connect(control, &Plotvane::MouseMove, mouse("MouseMove"));
        QObject::connect(control, &Plotvane::MouseUp, mouse("MouseUp"));
        QObject::connect(control, &Plotvane::Click, mouse("Click"));
        QObject::connect(control, &Plotvane::BarClick,
            [this](qint16 r, qint16 t) { log << QStringLiteral("BarClick(%1,%2)").arg(r).arg(t); });
        QObject::connect(control, &Plotvane::TaskChanged, [this](qint16 r, qint16 t) {
            log << QStringLiteral("TaskChanged(%1,%2)").arg(r).arg(t);
        });
    }

    PlotvanePrivate *d() const { return PlotvanePrivate::get(control); }
    pvnTaskEl &task(int r, int t) const { return *control->Resources()->Item(r)->Tasks()->Item(t); }
    QString ends(int r, int t) const
    {
        return QStringLiteral("%1-%2").arg(task(r, t).XStart()).arg(task(r, t).XEnd());
    }
    qreal ratio() const { return control->devicePixelRatioF(); }

    // Where on bar (r, t) a press takes hold of `part`, in the control's coordinates.
    QPointF grip(int r, int t, const QString &part) const
    {
        const pvnTaskEl &bar = task(r, t);
        const double y = (bar.BarTop() + bar.BarBottom()) / 2.0;
        double x = (bar.BarLeft() + bar.BarRight()) / 2.0;
        if (part == QLatin1String("start"))
            x = bar.BarLeft() + 1;
        else if (part == QLatin1String("end"))
            x = bar.BarRight() - 1;
        return QPointF(x, y) / ratio();
    }
    // Axis units as the control's pixels.
    double pixels(double units) const
    {
        return units * PlotLayout::measure(d()->context()).pixelsPerUnit / ratio();
    }

    void move(QPointF at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent event(
            QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }
    // Presses at `from`, moves by `units` in steps, and releases there.
    void drag(QPointF from, double units, bool escape = false)
    {
        QTest::mousePress(control, Qt::LeftButton, {}, from.toPoint());
        const QPointF to = from + QPointF(pixels(units), 0);
        for (int step = 1; step <= 4; ++step)
            move(from + (to - from) * step / 4);
        if (escape)
            QTest::keyClick(control, Qt::Key_Escape);
        QTest::mouseRelease(control, Qt::LeftButton, {}, to.toPoint());
    }
};

} // namespace

class tst_PlotvaneTaskEdit : public QObject
{
    Q_OBJECT

    RecordingUiServices ui;
    std::unique_ptr<UiServicesScope> scope;

private Q_SLOTS:
    void init()
    {
        ui.clear();
        scope = std::make_unique<UiServicesScope>(&ui);
    }
    void cleanup()
    {
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.messages.value(0).text));
        scope.reset();
    }

    // The task's ends after a drag of Alpha's first bar, and the events it raised.
    void dragging_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<double>("units");
        QTest::addColumn<QString>("ends");
        QTest::addColumn<QString>("events");
        const QString changed
            = QStringLiteral("MouseDown(1) MouseMove(1) TaskChanged(1,1) MouseUp(1)");
        QTest::newRow("body moves the task") << "body" << 5.0 << "15-35" << changed;
        QTest::newRow("start end moves the start") << "start" << -5.0 << "5-30" << changed;
        QTest::newRow("end moves the end") << "end" << 5.0 << "10-35" << changed;
        QTest::newRow("stops at the neighbour") << "body" << 20.0 << "20-40" << changed;
        QTest::newRow("stops at MinX") << "body" << -25.0 << "0-20" << changed;
        QTest::newRow("start stops at the end") << "start" << 40.0 << "30-30" << changed;
        QTest::newRow("end stops at the neighbour") << "end" << 30.0 << "10-40" << changed;
        QTest::newRow("end stops at the start") << "end" << -40.0 << "10-10" << changed;
        QTest::newRow("a click moves nothing") << "body" << 0.0 << "10-30"
                                               << "MouseDown(1) BarClick(1,1) MouseUp(1)";
    }
    void dragging()
    {
        QFETCH(QString, part);
        QFETCH(double, units);
        QFETCH(QString, ends);
        QFETCH(QString, events);
        EditChart chart;
        const QPointF from = chart.grip(1, 1, part);
        if (units == 0) {
            QTest::mouseClick(chart.control, Qt::LeftButton, {}, from.toPoint());
        } else {
            chart.drag(from, units);
        }
        QCOMPARE(chart.ends(1, 1), ends);
        QCOMPARE(chart.log.join(QLatin1Char(' ')), events);
        QCOMPARE(chart.control->Dirty(), units != 0);
        // The other tasks stay.
        QCOMPARE(chart.ends(1, 2), QStringLiteral("40-60"));
        QCOMPARE(chart.ends(2, 1), QStringLiteral("20-50"));
    }

    // During the drag the bar moves on screen only; Escape puts it back.
    void escapeCancelsTheDrag()
    {
        EditChart chart;
        auto *other = new QLineEdit(&chart.host);
        other->setGeometry(0, 0, 10, 10);
        other->show();
        other->setFocus();
        const QImage before = chart.control->Image();
        const QPointF from = chart.grip(1, 1, QStringLiteral("body"));
        QTest::mousePress(chart.control, Qt::LeftButton, {}, from.toPoint());
        chart.move(from + QPointF(chart.pixels(5), 0));
        QCOMPARE(chart.ends(1, 1), QStringLiteral("10-30"));
        QVERIFY(!chart.control->Dirty());
        QVERIFY(chart.control->Image() != before);
        // Another widget has the focus: the chart holds the keyboard while dragging.
        QTest::keyClick(chart.host.windowHandle(), Qt::Key_Escape);
        QVERIFY(other->hasFocus());
        QCOMPARE(chart.control->Image(), before);
        QTest::mouseRelease(chart.control, Qt::LeftButton, {}, from.toPoint());
        QCOMPARE(chart.ends(1, 1), QStringLiteral("10-30"));
        QCOMPARE(chart.log.join(QLatin1Char(' ')),
            QStringLiteral("MouseDown(1) MouseMove(1) MouseUp(1)"));
        QVERIFY(!chart.control->Dirty());
    }

    // A drag lives only while the left button is down: when the release never reaches the
    // control, the first move without the button ends the drag as Escape does.
    void dragEndsWithoutTheButton_data()
    {
        QTest::addColumn<bool>("modalLoop");
        QTest::addColumn<QString>("events");
        // The host's MouseDown handler runs a loop that takes the release.
        QTest::newRow("release taken during MouseDown")
            << true << "MouseDown(1) MouseUp(1) MouseMove(0)";
        QTest::newRow("release lost while dragging")
            << false << "MouseDown(1) MouseMove(1) MouseMove(0)";
    }
    void dragEndsWithoutTheButton()
    {
        QFETCH(bool, modalLoop);
        QFETCH(QString, events);
        EditChart chart;
        const QImage before = chart.control->Image();
        const QPointF from = chart.grip(1, 1, QStringLiteral("body"));
        const QPointF away = from + QPointF(chart.pixels(10), 0);
        if (modalLoop) {
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = QObject::connect(chart.control, &Plotvane::MouseDown,
                [&chart, from, once](qint16 &, qint16 &, float &, float &) {
                    QObject::disconnect(*once);
                    QTest::mouseRelease(chart.control, Qt::LeftButton, {}, from.toPoint());
                });
        }
        QTest::mousePress(chart.control, Qt::LeftButton, {}, from.toPoint());
        if (!modalLoop) {
            chart.move(from + QPointF(chart.pixels(5), 0));
            QVERIFY(chart.control->Image() != before);
            QCOMPARE(QWidget::keyboardGrabber(), chart.control);
        }
        chart.move(away, Qt::NoButton);

        QCOMPARE(chart.log.join(QLatin1Char(' ')), events);
        QCOMPARE(chart.control->Image(), before);
        QVERIFY(QWidget::keyboardGrabber() != chart.control);
        QVERIFY(chart.control->cursor().shape() != Qt::ClosedHandCursor);
        // Nothing follows the pointer now, and the next click is a click again.
        chart.move(away + QPointF(chart.pixels(5), 0), Qt::NoButton);
        QCOMPARE(chart.control->Image(), before);
        chart.log.clear();
        QTest::mouseClick(chart.control, Qt::LeftButton, {}, away.toPoint());
        QCOMPARE(chart.ends(1, 1), QStringLiteral("10-30"));
        QVERIFY(!chart.control->Dirty());
        QVERIFY(!chart.log.join(QLatin1Char(' ')).contains(QLatin1String("TaskChanged")));
    }

    // At most one redraw for each movement (none before the drag starts), and one after the
    // change.
    void dragRedrawsAtMostOncePerMovement()
    {
        EditChart chart;
        QSignalSpy drawn(chart.control, &Plotvane::DrawDone);
        chart.drag(chart.grip(1, 1, QStringLiteral("body")), 8);
        QVERIFY(drawn.count() >= 2);
        QVERIFY(drawn.count() <= 4 + 1);
    }

    void pointerShapeShowsTheGrip()
    {
        EditChart chart;
        chart.move(chart.grip(1, 1, QStringLiteral("body")), Qt::NoButton);
        QCOMPARE(chart.control->cursor().shape(), Qt::OpenHandCursor);
        chart.move(chart.grip(1, 1, QStringLiteral("end")), Qt::NoButton);
        QCOMPARE(chart.control->cursor().shape(), Qt::SizeHorCursor);
        chart.move(QPointF(2, 2), Qt::NoButton);
        QCOMPARE(chart.control->cursor().shape(), Qt::ArrowCursor);
    }

    // Without AllowTaskEdit a drag is the press and release it always was.
    void withoutAllowTaskEditDragsChangeNothing()
    {
        EditChart chart;
        chart.control->setAllowTaskEdit(false);
        chart.drag(chart.grip(1, 1, QStringLiteral("body")), 5);
        QCOMPARE(chart.ends(1, 1), QStringLiteral("10-30"));
        QCOMPARE(chart.log.join(QLatin1Char(' ')),
            QStringLiteral("MouseDown(1) MouseMove(1) BarClick(1,1) MouseUp(1)"));
    }

    // Shift+arrows move the marked task by one increment, Ctrl+Shift+arrows its end.
    void keyboardMoves()
    {
        ShownChart chart;
        chart.control->setAllowTaskEdit(true);
        QSignalSpy changed(chart.control, &Plotvane::TaskChanged);
        QVERIFY(chart.tabIn());
        QCOMPARE(chart.d()->FocusTask, 1);
        const auto ends = [&] {
            return QStringLiteral("%1-%2")
                .arg(chart.task(1, 1).XStart())
                .arg(chart.task(1, 1).XEnd());
        };
        QTest::keyClick(chart.control, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(ends(), QStringLiteral("20-40"));
        // The neighbour starts at 40.
        QTest::keyClick(chart.control, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(ends(), QStringLiteral("20-40"));
        QTest::keyClick(chart.control, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(ends(), QStringLiteral("20-30"));
        QTest::keyClick(chart.control, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(chart.control, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(ends(), QStringLiteral("20-20"));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.first().at(0).value<qint16>(), qint16(1));
        QVERIFY(chart.control->Dirty());
        // The frame stays on the moved task.
        QCOMPARE(chart.d()->FocusResource, 1);
        QCOMPARE(chart.d()->FocusTask, 1);
    }

    // On a date axis a dragged end comes to rest on the unit the ticks show (days under days
    // and weeks, hours under hours), whatever DecimalPlaces says; the task keeps its length.
    void dateAxisDragSnapsToTheUnitShown_data()
    {
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::addColumn<double>("units");
        QTest::addColumn<QString>("ends");
        // 100 days in 440 pixels show weeks: the task moves by whole days.
        QTest::newRow("days under weeks") << 0.0 << 100.0 << 5.4 << "15-35";
        // One day shows hours: an hour is 1/24.
        QTest::newRow("hours under a day") << 10.0 << 11.0 << 1.4 / 24 << "10+11h-10+15h";
    }
    void dateAxisDragSnapsToTheUnitShown()
    {
        QFETCH(double, minX);
        QFETCH(double, maxX);
        QFETCH(double, units);
        QFETCH(QString, ends);
        EditChart chart;
        chart.control->setDecimalPlaces(2);
        chart.control->setDateAxis(true);
        chart.control->SetMinMaxX(minX, maxX);
        if (maxX - minX < 2) {
            // A task from 10:00 to 14:00 on day 10.
            chart.task(1, 1).setXStart(10 + 10.0 / 24);
            chart.task(1, 1).setXEnd(10 + 14.0 / 24);
        }
        chart.control->Refresh();
        chart.drag(chart.grip(1, 1, QStringLiteral("body")), units);
        const auto text = [&](double x) -> QString {
            const double hours = std::round((x - std::floor(x + 1e-9)) * 24 * 1000) / 1000;
            return hours == 0 ? QString::number(std::round(x))
                              : QStringLiteral("%1+%2h").arg(std::floor(x + 1e-9)).arg(hours);
        };
        const QString moved
            = text(chart.task(1, 1).XStart()) + QLatin1Char('-') + text(chart.task(1, 1).XEnd());
        QCOMPARE(moved, ends);
    }

    // Shift+arrows move the marked task by the unit shown, months by the calendar.
    void dateAxisKeysMoveByTheUnitShown()
    {
        ShownChart chart;
        chart.control->setAllowTaskEdit(true);
        chart.control->setDateAxis(true);
        const auto at
            = [](int year, int month) { return ChartDate::FromDate(QDate(year, month, 1)); };
        chart.control->SetMinMaxX(at(2026, 1), at(2027, 1));
        chart.task(1, 1).setXStart(at(2026, 3));
        chart.task(1, 1).setXEnd(at(2026, 5));
        chart.task(1, 2).setXStart(at(2026, 10));
        chart.task(1, 2).setXEnd(at(2026, 11));
        chart.control->Refresh();
        QVERIFY(chart.tabIn());
        QCOMPARE(chart.d()->FocusTask, 1);
        const auto ends = [&]() -> QString {
            return ChartDate::ToDate(chart.task(1, 1).XStart()).toString(Qt::ISODate)
                + QLatin1Char(' ')
                + ChartDate::ToDate(chart.task(1, 1).XEnd()).toString(Qt::ISODate);
        };
        // A year shows months or quarters: either way a task moves by months.
        QCOMPARE(
            int(ChartEngine::CalendarSnap(chart.d()->context())->unit), int(CalendarUnit::Month));
        QTest::keyClick(chart.control, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(ends(), QStringLiteral("2026-04-01 2026-06-01"));
        QTest::keyClick(chart.control, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(ends(), QStringLiteral("2026-04-01 2026-05-01"));
        QTest::keyClick(chart.control, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(ends(), QStringLiteral("2026-03-01 2026-04-01"));
    }

    void movedSnapsToDecimalPlaces_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("start");
        QTest::newRow("whole units") << 0 << 4.6 << 15.0;
        QTest::newRow("tenths") << 1 << 4.66 << 14.7;
        QTest::newRow("hundredths") << 2 << 4.666 << 14.67;
    }
    void movedSnapsToDecimalPlaces()
    {
        QFETCH(int, decimals);
        QFETCH(double, delta);
        QFETCH(double, start);
        const BarDrag::Ends to = BarDrag::moved(
            BarDrag::Part::Body, { 10, 30 }, delta, { 0, 100 }, { qint16(decimals), {} });
        QCOMPARE(to.start, start);
        QCOMPARE(to.end, start + 20);
    }
};

QTEST_MAIN(tst_PlotvaneTaskEdit)
#include "tst_plotvanetaskedit.moc"
