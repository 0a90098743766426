// Tests of the control on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): the
// chart is drawn in device pixels with fonts at the matching pixel size, and pointer positions
// are surface pixels.
#include "chartengine_p.h"
#include "fakeprinterservice.h"
#include "plotvane_p.h"
#include "recordingprintjob.h"

#include <Sheetcraft/PrintOptions>
#include <Vanechart/ChartFont>
#include <Vanechart/ImageSurface>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/pvnTextCol>
#include <Vanechart/RecordingUiServices>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Vanechart;

namespace {

// A shown 400 x 300 control with two resources of one and two bars.
struct HighDpiChart
{
    RecordingUiServices ui;
    UiServicesScope scope { &ui };
    QWidget host;
    Plotvane *control = new Plotvane(&host);

    HighDpiChart()
    {
        host.resize(400, 300);
        control->setGeometry(0, 0, 400, 300);
        host.show();
        auto alpha = control->Resources()->Add(QStringLiteral("Alpha"), 0xFF);
        alpha->Tasks()->Add(10, 30, QStringLiteral("First"));
        alpha->Tasks()->Add(40, 60, QStringLiteral("Second"));
        control->Resources()
            ->Add(QStringLiteral("Bravo"), 0xFF00)
            ->Tasks()
            ->Add(20, 50, QStringLiteral("Third"));
        control->Refresh();
    }

    PlotvanePrivate *d() const { return PlotvanePrivate::get(control); }
    // The tooltip timer's tick, at once.
    void tooltipTick() const { QMetaObject::invokeMethod(&d()->Timer1, "timeout"); }
    pvnTaskEl &task(int r, int t) const { return *control->Resources()->Item(r)->Tasks()->Item(t); }
    QRect bar(int r, int t) const
    {
        const pvnTaskEl &e = task(r, t);
        return QRect(QPoint(e.BarLeft(), e.BarTop()), QPoint(e.BarRight(), e.BarBottom()));
    }
    // The middle of a bar in the control's own (logical) coordinates.
    QPoint logicalCentre(int r, int t) const { return bar(r, t).center() / 2; }
};

} // namespace

class tst_PlotvaneHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void surfaceHasTheDevicePixels();
    void chartIsTheOneOfALargerFontOnMorePixels();
    void pointerPositionsAreSurfacePixels();
    void tooltipFindsTheBarUnderThePointer();
    void paperGetsTheChartsOwnPixels_data();
    void paperGetsTheChartsOwnPixels();
};

void tst_PlotvaneHighDpi::initTestCase()
{
    QWidget probe;
    if (probe.devicePixelRatioF() != 2)
        QSKIP("needs QT_SCALE_FACTOR=2");
}

void tst_PlotvaneHighDpi::surfaceHasTheDevicePixels()
{
    HighDpiChart chart;

    QCOMPARE(QSize(chart.d()->surface->Width(), chart.d()->surface->Height()), QSize(800, 600));
    const QImage picture = chart.control->Image();
    QCOMPARE(picture.size(), QSize(800, 600));
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(400, 300));

    // Shown one device pixel for one picture pixel: the screen shows the picture unchanged.
    const QImage shown = chart.control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(800, 600));
    QImage expected = picture;
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    QCOMPARE(shown, expected);
}

void tst_PlotvaneHighDpi::chartIsTheOneOfALargerFontOnMorePixels()
{
    // Given the control at ratio 2 and, on a plain 800 x 600 surface at ratio 1, the same chart
    // with a font of twice the size: the pictures and the bars are the same.
    HighDpiChart chart;
    const ChartProperties props = chart.d()->props;
    ImageSurface plain(800, 600);
    plain.setBackColor(props.BackColor);
    plain.setPenColor(props.TextColor);
    auto font = std::make_shared<ChartFont>(*props.Font);
    font->setSize(props.Font->Size() * 2);
    plain.setFont(font);
    const QRect barAtTwo = chart.bar(2, 1);

    const ErrorReports errors
        = ChartEngine::Draw(ChartContext { plain, props, chart.control->Resources().get(),
            chart.control->Categories().get(), chart.control->AxisLabels().get() });
    QVERIFY(errors.isEmpty());

    QCOMPARE(chart.bar(2, 1), barAtTwo);
    QImage atTwo = chart.control->Image();
    atTwo.setDevicePixelRatio(1);
    atTwo.setDotsPerMeterX(plain.image().dotsPerMeterX());
    atTwo.setDotsPerMeterY(plain.image().dotsPerMeterY());
    QCOMPARE(atTwo, plain.image());
}

void tst_PlotvaneHighDpi::pointerPositionsAreSurfacePixels()
{
    HighDpiChart chart;
    QPointF down;
    QObject::connect(chart.control, &Plotvane::MouseDown,
        [&down](qint16 &, qint16 &, float &x, float &y) { down = QPointF(x, y); });
    QSignalSpy bars(chart.control, &Plotvane::BarClick);
    QWidget *screen = chart.control->findChild<QWidget *>(QStringLiteral("picScreen"));
    const QPoint at = chart.logicalCentre(1, 2);

    QTest::mouseClick(screen, Qt::LeftButton, {}, at);

    QCOMPARE(down, QPointF(at * 2));
    QCOMPARE(bars.count(), 1);
    QCOMPARE(bars.at(0).at(0).value<qint16>(), qint16(1));
    QCOMPARE(bars.at(0).at(1).value<qint16>(), qint16(2));
}

void tst_PlotvaneHighDpi::tooltipFindsTheBarUnderThePointer()
{
    HighDpiChart chart;
    chart.d()->Timer1.stop();
    QWidget *screen = chart.control->findChild<QWidget *>(QStringLiteral("picScreen"));
    const QPointF at = chart.logicalCentre(2, 1);
    QMouseEvent move(
        QEvent::MouseMove, at, screen->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(screen, &move);

    chart.tooltipTick();

    QCOMPARE(chart.d()->surface->ToolTipText(), QStringLiteral("Third"));
}

void tst_PlotvaneHighDpi::paperGetsTheChartsOwnPixels_data()
{
    QTest::addColumn<bool>("fitToPage");
    QTest::addColumn<QSize>("picture");
    // A pixel on paper is 15 twips: the page of 11520 x 15120 twips is 768 x 1008 pixels.
    QTest::newRow("as shown") << false << QSize(400, 300);
    QTest::newRow("fitted to the page") << true << QSize(768, 1008);
}

void tst_PlotvaneHighDpi::paperGetsTheChartsOwnPixels()
{
    QFETCH(bool, fitToPage);
    QFETCH(QSize, picture);
    HighDpiChart chart;
    FakePrinterService printers;
    printers.addPrinter(QStringLiteral("Office"));
    Sheetcraft::PrinterServiceScope printerScope(&printers);
    RecordingPrintJob::Scope jobs;
    chart.control->PrintOptions()->setFitToPage(fitToPage);

    QVERIFY(chart.control->GoPrint(true));

    // The chart is printed as it is laid out at ratio 1, whatever the screen.
    QCOMPARE(jobs.log->picture.size(), picture);
    QCOMPARE(jobs.log->picture.devicePixelRatio(), 1.0);
    QVERIFY(jobs.log->calls.contains(QStringLiteral("setPictureWidth %1").arg(picture.width())));
    // Afterwards the screen has its device pixels again.
    QCOMPARE(chart.control->Image().size(), QSize(800, 600));
    QCOMPARE(chart.control->Image().devicePixelRatio(), 2.0);
    QVERIFY(chart.control->findChild<QWidget *>(QStringLiteral("picScreen"))->isVisible());
}

QTEST_MAIN(tst_PlotvaneHighDpi)
#include "tst_plotvanehighdpi.moc"
