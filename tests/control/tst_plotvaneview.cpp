// Tests of the chart's view: zooming and panning the axis with the wheel, a pinch and the keys.
#include "chartlayout_p.h"
#include "plotvane_p.h"

#include <Vanechart/Error>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace Vanechart;

namespace {

// A shown 500 x 320 chart on an axis from 0 to 100 whose tasks all lie from 50 on, so that a
// view starting at or before 50 cuts none on its left: Alpha 50-70 and 80-120 (past the axis),
// Bravo 55-65.
struct ViewChart
{
    QWidget host;
    Plotvane *control = new Plotvane(&host);

    explicit ViewChart(bool allowZoom = true)
    {
        host.resize(500, 320);
        control->setGeometry(0, 0, 500, 320);
        host.show();
        auto alpha = control->Resources()->Add(QStringLiteral("Alpha"), 0xFF);
        alpha->Tasks()->Add(50, 70, QStringLiteral("First"));
        alpha->Tasks()->Add(80, 120);
        control->Resources()->Add(QStringLiteral("Bravo"), 0xFF00)->Tasks()->Add(55, 65);
        control->setAllowZoom(allowZoom);
        control->setDirty(false);
        control->Refresh();
    }

    PlotvanePrivate *d() const { return PlotvanePrivate::get(control); }
    pvnTaskEl &task(int r, int t) const { return *control->Resources()->Item(r)->Tasks()->Item(t); }

    // A point on the plot's middle row at axis value x, in the control's coordinates.
    QPointF at(double x) const
    {
        const PlotLayout layout = PlotLayout::measure(d()->context());
        const qreal ratio = control->devicePixelRatioF();
        return QPointF(layout.axisToPixel(x), layout.plotTop + layout.plotHeight / 2) / ratio;
    }

    // True when the control kept the event from its parent.
    bool wheel(QPointF where, QPoint delta, Qt::KeyboardModifiers keys, QPoint pixels = QPoint())
    {
        QWheelEvent event(where, control->mapToGlobal(where), pixels, delta, Qt::NoButton, keys,
            Qt::NoScrollPhase, false);
        event.ignore();
        QApplication::sendEvent(control, &event);
        return event.isAccepted();
    }

    QString view() const
    {
        return QStringLiteral("%1..%2").arg(control->ViewMinX()).arg(control->ViewMaxX());
    }
};

// The chart above as the control drew it before it could zoom, scroll or edit: the offscreen
// platform's default font, device pixel ratio 1.
constexpr char defaultPictureSha1[] = "672b0035cea8b0192775c880121dc0efeaad86c0";

QByteArray hashOf(const QImage &image)
{
    const QImage plain = image.convertToFormat(QImage::Format_RGB32);
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char *>(plain.constBits()), plain.sizeInBytes()),
        QCryptographicHash::Sha1)
        .toHex();
}

} // namespace

class tst_PlotvaneView : public QObject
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

    // The zoomed bars are the chart's drawn with MinX and MaxX set to the view (the axis ticks on
    // whole steps from MinX instead, see the engine's tests).
    void zoomedViewIsTheChartWithThatRange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("SetViewRange") << QStringLiteral("range");
        QTest::newRow("Ctrl+wheel up near the right") << QStringLiteral("wheel");
        QTest::newRow("Ctrl+Plus") << QStringLiteral("key");
    }
    void zoomedViewIsTheChartWithThatRange()
    {
        QFETCH(QString, how);
        ViewChart zoomed;
        QSignalSpy changed(zoomed.control, &Plotvane::ViewChanged);
        if (how == QLatin1String("range")) {
            zoomed.control->SetViewRange(40, 90);
        } else if (how == QLatin1String("wheel")) {
            QVERIFY(zoomed.wheel(zoomed.at(90), QPoint(0, 120), Qt::ControlModifier));
        } else {
            zoomed.control->setFocus();
            QTest::keyClick(zoomed.control, Qt::Key_Plus, Qt::ControlModifier);
        }
        QCOMPARE(changed.count(), 1);
        QVERIFY(zoomed.control->ViewMinX() > 0 && zoomed.control->ViewMinX() <= 50);
        QVERIFY(zoomed.control->ViewMaxX() < 100);
        // A view, not a setting.
        QCOMPARE(zoomed.control->MinX(), 0.0);
        QCOMPARE(zoomed.control->MaxX(), 100.0);
        QVERIFY(!zoomed.control->Dirty());

        ViewChart set(false);
        set.control->SetMinMaxX(0, 100);
        set.control->setMaxX(zoomed.control->ViewMaxX());
        set.control->setMinX(zoomed.control->ViewMinX());
        const auto rectOf = [](const pvnTaskEl &t) {
            return QRect(QPoint(t.BarLeft(), t.BarTop()), QPoint(t.BarRight(), t.BarBottom()));
        };
        for (int r = 1; r <= zoomed.control->Resources()->Count(); ++r) {
            for (int t = 1; t <= zoomed.control->Resources()->Item(r)->Tasks()->Count(); ++t)
                QCOMPARE(rectOf(zoomed.task(r, t)), rectOf(set.task(r, t)));
        }
        QVERIFY(zoomed.control->Image() != set.control->Image());
    }

    void wheelZoomsAroundThePointer()
    {
        ViewChart chart;
        QVERIFY(chart.wheel(chart.at(25), QPoint(0, 120), Qt::ControlModifier));
        // 80 % of the axis, 25 staying where it was (to within the pointer's pixel).
        QCOMPARE(chart.control->ViewMaxX() - chart.control->ViewMinX(), 80.0);
        QVERIFY2(qAbs(chart.control->ViewMinX() - 5) < 0.1, qPrintable(chart.view()));
        QVERIFY(chart.wheel(chart.at(25), QPoint(0, -120), Qt::ControlModifier));
        QCOMPARE(chart.view(), QStringLiteral("0..100"));
    }

    void panKeepsTheWidthWithinTheAxis_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("changes");
        QTest::newRow("Shift+wheel down shows later values")
            << QPoint(0, -120) << int(Qt::ShiftModifier) << QStringLiteral("24..64") << 1;
        QTest::newRow("Shift+wheel up shows earlier values")
            << QPoint(0, 120) << int(Qt::ShiftModifier) << QStringLiteral("16..56") << 1;
        QTest::newRow("horizontal wheel to the right")
            << QPoint(-120, 0) << int(Qt::NoModifier) << QStringLiteral("24..64") << 1;
        QTest::newRow("stops at MaxX")
            << QPoint(0, -120 * 30) << int(Qt::ShiftModifier) << QStringLiteral("60..100") << 1;
        QTest::newRow("stops at MinX")
            << QPoint(0, 120 * 30) << int(Qt::ShiftModifier) << QStringLiteral("0..40") << 1;
    }
    void panKeepsTheWidthWithinTheAxis()
    {
        QFETCH(QPoint, delta);
        QFETCH(int, keys);
        QFETCH(QString, view);
        QFETCH(int, changes);
        ViewChart chart;
        chart.control->SetViewRange(20, 60);
        QSignalSpy changed(chart.control, &Plotvane::ViewChanged);
        QVERIFY(chart.wheel(chart.at(30), delta, Qt::KeyboardModifiers(keys)));
        QCOMPARE(chart.view(), view);
        QCOMPARE(changed.count(), changes);
        // At the end already: nothing changes, and the parent may use the turn.
        if (view.startsWith(QLatin1String("60")) || view.startsWith(QLatin1String("0.."))) {
            QVERIFY(!chart.wheel(chart.at(30), delta, Qt::KeyboardModifiers(keys)));
            QCOMPARE(changed.count(), changes);
        }
    }

    // Touchpads and smooth wheels send parts of a notch: many parts do what the whole turn
    // does at once, also where each part alone is too small to move the view's whole-unit ends.
    void wheelPartsAddUp_data()
    {
        QTest::addColumn<QPoint>("part");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("view");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("zoom in by 120 ones") << QPoint(0, 1) << 120 << ctrl << "52..148";
        QTest::newRow("zoom in by ten 30s") << QPoint(0, 30) << 10 << ctrl << "65.654..134.346";
        QTest::newRow("zoom out by 16 15s") << QPoint(0, -15) << 16 << ctrl << "6..194";
        QTest::newRow("pan by ten 30s")
            << QPoint(0, -30) << 10 << int(Qt::ShiftModifier) << "70..190";
        QTest::newRow("pan sideways by 120 ones")
            << QPoint(-1, 0) << 120 << int(Qt::NoModifier) << "52..172";
    }
    void wheelPartsAddUp()
    {
        QFETCH(QPoint, part);
        QFETCH(int, count);
        QFETCH(int, keys);
        QFETCH(QString, view);
        ViewChart parts;
        ViewChart whole;
        for (ViewChart *chart : { &parts, &whole }) {
            chart->control->SetMinMaxX(0, 200);
            chart->control->SetViewRange(40, 160);
        }
        const QPointF where = parts.at(100);
        QSignalSpy changed(parts.control, &Plotvane::ViewChanged);
        for (int i = 0; i < count; ++i)
            QVERIFY(parts.wheel(where, part, Qt::KeyboardModifiers(keys)));
        QVERIFY(whole.wheel(where, part * count, Qt::KeyboardModifiers(keys)));
        const auto rounded = [](const ViewChart &chart) {
            return QStringLiteral("%1..%2").arg(QString::number(chart.control->ViewMinX(), 'g', 6),
                QString::number(chart.control->ViewMaxX(), 'g', 6));
        };
        QCOMPARE(rounded(whole), view);
        QCOMPARE(rounded(parts), view);
        QVERIFY(changed.count() > 1);
    }

    // A burst of notches moves the view at each notch exactly as notches drawn one by one do,
    // and is drawn once, when the event loop next turns, into the same picture; a redraw asked
    // for meanwhile does for it.
    void burstOfNotchesIsDrawnOnce_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<bool>("redrawBetween");
        QTest::newRow("Ctrl+wheel") << int(Qt::ControlModifier) << QPoint(0, 120) << false;
        QTest::newRow("Ctrl+wheel, redrawn between")
            << int(Qt::ControlModifier) << QPoint(0, 120) << true;
        QTest::newRow("Shift+wheel after a zoom")
            << int(Qt::ShiftModifier) << QPoint(0, -120) << false;
    }
    void burstOfNotchesIsDrawnOnce()
    {
        QFETCH(int, keys);
        QFETCH(QPoint, delta);
        QFETCH(bool, redrawBetween);
        ViewChart single;
        ViewChart burst;
        const QPointF where = single.at(30);
        if (keys == Qt::ShiftModifier) {
            single.control->SetViewRange(10, 40);
            burst.control->SetViewRange(10, 40);
        }
        QStringList views;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(single.wheel(where, delta, Qt::KeyboardModifiers(keys)));
            QCoreApplication::processEvents();
            views << single.view();
        }

        QSignalSpy drawn(burst.control, &Plotvane::DrawDone);
        QStringList burstViews;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(burst.wheel(where, delta, Qt::KeyboardModifiers(keys)));
            burstViews << burst.view();
            if (redrawBetween && i == 1)
                burst.control->Refresh();
        }
        QCOMPARE(burstViews, views);
        QCOMPARE(drawn.count(), redrawBetween ? 1 : 0);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.count(), redrawBetween ? 2 : 1);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.count(), redrawBetween ? 2 : 1);
        QCOMPARE(burst.control->Image(), single.control->Image());
    }

    // A turn that changes nothing and leaves nothing to wait for is the parent's.
    void wheelThatChangesNothingGoesToTheParent()
    {
        ViewChart chart;
        QVERIFY(!chart.wheel(chart.at(25), QPoint(0, -120), Qt::ControlModifier));
        QVERIFY(!chart.wheel(chart.at(25), QPoint(0, -1), Qt::ControlModifier));
        QVERIFY(!chart.wheel(chart.at(25), QPoint(0, -120), Qt::ShiftModifier));
        QVERIFY(!chart.wheel(chart.at(25), QPoint(120, 0), Qt::NoModifier));
        QCOMPARE(chart.view(), QStringLiteral("0..100"));
    }

    // A touchpad's pixels move the plot with the fingers, whatever angle comes with them.
    void pixelsPanByThePixel()
    {
        ViewChart chart;
        chart.control->SetViewRange(20, 60);
        const double pixelsPerUnit = PlotLayout::measure(chart.d()->context()).pixelsPerUnit;
        QVERIFY(chart.wheel(chart.at(30), QPoint(-60, 0), Qt::NoModifier, QPoint(-50, 0)));
        const double moved = 50 * chart.control->devicePixelRatioF() / pixelsPerUnit;
        QVERIFY2(qAbs(chart.control->ViewMinX() - (20 + moved)) < 1e-9, qPrintable(chart.view()));
        QVERIFY(qAbs(chart.control->ViewMaxX() - (60 + moved)) < 1e-9);
    }

    void keysZoomAroundTheMiddleAndReset()
    {
        ViewChart chart;
        chart.control->setFocus();
        QSignalSpy changed(chart.control, &Plotvane::ViewChanged);
        QTest::keyClick(chart.control, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(chart.view(), QStringLiteral("25..75"));
        QTest::keyClick(chart.control, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(chart.view(), QStringLiteral("0..100"));
        QTest::keyClick(chart.control, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(chart.control, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(chart.view(), QStringLiteral("0..100"));
        QCOMPARE(changed.count(), 4);
    }

    void pinchZooms()
    {
        ViewChart chart;
        const QPointF where = chart.at(50);
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
            1, where, where, chart.control->mapToGlobal(where), 1.0, QPointF());
        QApplication::sendEvent(chart.control, &pinch);
        QCOMPARE(chart.view(), QStringLiteral("25..75"));
    }

    void setViewRangeIsCutToTheAxis()
    {
        ViewChart chart;
        chart.control->SetViewRange(-50, 40);
        QCOMPARE(chart.view(), QStringLiteral("0..40"));
        chart.control->SetViewRange(-5, 150);
        QCOMPARE(chart.view(), QStringLiteral("0..100"));
        QVERIFY_THROWS_EXCEPTION(Error, chart.control->SetViewRange(60, 60));
        QVERIFY_THROWS_EXCEPTION(Error, chart.control->SetViewRange(200, 300));
        // A narrower axis takes the view with it.
        chart.control->SetViewRange(50, 90);
        QSignalSpy changed(chart.control, &Plotvane::ViewChanged);
        chart.control->setMaxX(80);
        QCOMPARE(chart.view(), QStringLiteral("50..80"));
        QCOMPARE(changed.count(), 1);
    }

    // While zoomed, bars end at both sides of the plot; the whole chart lets them reach left.
    void zoomedBarsAreCutAtBothEdges()
    {
        ViewChart chart;
        chart.control->SetViewRange(60, 75);
        const PlotLayout layout = PlotLayout::measure(chart.d()->context());
        QCOMPARE(chart.task(1, 1).BarLeft(), layout.plotLeft);
        QCOMPARE(chart.task(1, 2).BarLeft(), layout.plotLeft + layout.plotWidth);
        QCOMPARE(chart.task(1, 2).BarRight(), layout.plotLeft + layout.plotWidth);
    }

    // A view that would hold fewer than four ticks of the increment ticks by the largest of 1, 2
    // and 5 times a power of ten that gives it four.
    void narrowViewsSubdivideTheIncrement_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("increment");
        QTest::newRow("four increments") << 30.0 << 10.0;
        QTest::newRow("one increment") << 10.0 << 2.0;
        QTest::newRow("six tenths") << 6.0 << 2.0;
        QTest::newRow("three tenths") << 3.0 << 1.0;
        QTest::newRow("fifteen hundredths") << 1.5 << 0.5;
        QTest::newRow("six hundredths") << 0.6 << 0.2;
    }
    void narrowViewsSubdivideTheIncrement()
    {
        QFETCH(double, width);
        QFETCH(double, increment);
        ViewChart chart;
        chart.control->SetViewRange(50, 50 + width);
        QCOMPARE(chart.d()->context().props.IncrementHorz, increment);
        QCOMPARE(chart.control->IncrementHorz(), 10.0);
    }

    // Printing and pictures get the whole chart, and the view comes back after.
    void savedPicturesShowTheWholeChart()
    {
        ViewChart chart;
        const QImage whole = chart.control->Image();
        chart.control->SetViewRange(50, 70);
        const QImage zoomed = chart.control->Image();
        QVERIFY(zoomed != whole);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chart.png"));
        chart.control->SavePicture(file, true);
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32),
            whole.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(chart.control->Image(), zoomed);
        QVERIFY(!chart.control->Dirty());
    }

    // Assistive tools hear which part of the axis shows, and the bars' rectangles follow.
    void accessibleDescriptionNamesTheView()
    {
        ViewChart chart;
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(chart.control);
        QVERIFY(item);
        QVERIFY(!item->text(QAccessible::Description).contains(QLatin1String("showing")));
        chart.control->SetViewRange(50, 75);
        QVERIFY(item->text(QAccessible::Description).endsWith(QLatin1String("; showing 50 to 75")));
        const QAccessibleInterface *bar = item->child(0)->child(0);
        const PlotLayout layout = PlotLayout::measure(chart.d()->context());
        const qreal ratio = chart.control->devicePixelRatioF();
        QCOMPARE(chart.control->mapFromGlobal(bar->rect().topLeft()).x(),
            qRound(layout.plotLeft / ratio));
    }

    // Without AllowZoom the wheel and the keys are not the chart's: the parent gets them.
    void withoutAllowZoomNothingChanges()
    {
        ViewChart chart(false);
        const QImage before = chart.control->Image();
        QSignalSpy changed(chart.control, &Plotvane::ViewChanged);
        QVERIFY(!chart.wheel(chart.at(25), QPoint(0, 120), Qt::ControlModifier));
        QVERIFY(!chart.wheel(chart.at(25), QPoint(0, 120), Qt::ShiftModifier));
        chart.control->setFocus();
        QTest::keyClick(chart.control, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(chart.control->Image(), before);
        // Turning the zoom off shows the whole axis again.
        chart.control->setAllowZoom(true);
        chart.control->SetViewRange(10, 20);
        chart.control->setAllowZoom(false);
        QCOMPARE(chart.view(), QStringLiteral("0..100"));
        QCOMPARE(chart.control->Image(), before);
    }

    // A control with none of the additions turned on draws what it always drew.
    void defaultPictureIsUnchanged()
    {
        ViewChart chart(false);
        QVERIFY(!chart.control->AllowZoom());
        QVERIFY(!chart.control->AllowTaskEdit());
        if (chart.control->devicePixelRatioF() != 1)
            QSKIP("the recorded picture is one of device pixel ratio 1");
        QCOMPARE(hashOf(chart.control->Image()), QByteArray(defaultPictureSha1));
    }
};

QTEST_MAIN(tst_PlotvaneView)
#include "tst_plotvaneview.moc"
