// Tests of views that share one chart: each control keeps the bars it drew for its hit tests, and
// pictures, printing and other views of the chart leave a control's bars and the tasks' recorded
// rectangles alone.
#include "chartengine_p.h"
#include "chartfixture.h"
#include "fakeprinterservice.h"
#include "plotvane_p.h"
#include "recordingprintjob.h"

#include <Sheetcraft/PrintOptions>
#include <Vanechart/OffscreenChart>
#include <Vanechart/Plotvane>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>

using namespace Vanechart;

namespace {

using Faces = QList<std::array<qint32, 4>>;

// A bar's front face as a control last drew it, in surface pixels (empty: none shown).
QRect shownBar(Plotvane &control, int resource, int task)
{
    const auto face
        = ChartEngine::DrawnBar(PlotvanePrivate::get(&control)->context(), resource, task);
    if (!face)
        return QRect();
    const QRect bar(QPoint((*face)[0], (*face)[1]), QPoint((*face)[2] - 1, (*face)[3] - 1));
    return bar.isEmpty() ? QRect() : bar;
}

// Every bar as a control shows it.
QList<QRect> shownBars(Plotvane &control)
{
    QList<QRect> bars;
    const auto resources = control.Resources();
    for (int r = 1; r <= resources->Count(); ++r) {
        for (int t = 1; t <= resources->Item(r)->Tasks()->Count(); ++t)
            bars.append(shownBar(control, r, t));
    }
    return bars;
}

// Whether the middle of each bar the control shows hits that bar there.
bool hitsFollowBars(Plotvane &control)
{
    PlotvanePrivate *d = PlotvanePrivate::get(&control);
    const auto resources = control.Resources();
    for (int r = 1; r <= resources->Count(); ++r) {
        for (int t = 1; t <= resources->Item(r)->Tasks()->Count(); ++t) {
            const QRect bar = shownBar(control, r, t);
            if (bar.isEmpty())
                continue;
            qint32 hit[2] = { 0, 0 };
            const bool found = ChartEngine::BarAt(
                d->context(), bar.center().x(), bar.center().y(), hit[0], hit[1]);
            if (!found || hit[0] != r || hit[1] != t) {
                qWarning("bar %d/%d found %d/%d", r, t, hit[0], hit[1]);
                return false;
            }
        }
    }
    return true;
}

// On an axis from 0 to 100: Alpha 10-30 "First" and 40-60, Bravo 20-50 "Third", Charlie 70-90.
void fill(pvnRsrcCol &resources)
{
    const auto alpha = resources.Add(QStringLiteral("Alpha"), 0xFF)->Tasks();
    alpha->Add(10, 30, QStringLiteral("First"));
    alpha->Add(40, 60);
    resources.Add(QStringLiteral("Bravo"), 0xFF00)->Tasks()->Add(20, 50, QStringLiteral("Third"));
    resources.Add(QStringLiteral("Charlie"), 0xFF0000)->Tasks()->Add(70, 90);
}

// A shown control drawing the chart; more controls can show the same collections.
struct SharedChart
{
    RecordingUiServices ui;
    UiServicesScope scope { &ui };
    FakePrinterService printers;
    Sheetcraft::PrinterServiceScope printerScope { &printers };
    RecordingPrintJob::Scope jobs;
    QWidget host;
    Plotvane *first = new Plotvane(&host);

    SharedChart()
    {
        printers.addPrinter(QStringLiteral("Office"));
        host.resize(1000, 400);
        first->setGeometry(0, 0, 400, 300);
        fill(*first->Resources());
        host.show();
        first->Refresh();
    }

    // Another control at `geometry` showing the same chart.
    Plotvane *another(const QRect &geometry)
    {
        auto *control = new Plotvane(&host);
        control->setGeometry(geometry);
        control->show();
        control->setResources(first->Resources());
        control->setCategories(first->Categories());
        return control;
    }
};

// Draws the chart of a shared chart into a picture file in the folder given, or prints it.
using Output = std::function<void(SharedChart &, const QString &)>;

} // namespace

Q_DECLARE_METATYPE(Output)

class tst_PlotvaneTwoViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoControlsKeepTheirOwnBars_data();
    void twoControlsKeepTheirOwnBars();
    void clickFindsTheBarThisControlDrew();
    void picturesLeaveTheScreenAlone_data();
    void picturesLeaveTheScreenAlone();
};

void tst_PlotvaneTwoViews::twoControlsKeepTheirOwnBars_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<qint32>("minBandHeight");

    QTest::newRow("larger") << QSize(580, 380) << false << 0;
    QTest::newRow("zoomed") << QSize(400, 300) << true << 0;
    QTest::newRow("bands scrolled") << QSize(450, 320) << false << 150;
    QTest::newRow("smaller, zoomed and scrolled") << QSize(300, 240) << true << 90;
}

// Each control answers for the bars it drew, whichever drew last; the tasks record the bars of
// the control that drew last, as for a chart shown once.
void tst_PlotvaneTwoViews::twoControlsKeepTheirOwnBars()
{
    QFETCH(QSize, size);
    QFETCH(bool, zoomed);
    QFETCH(qint32, minBandHeight);

    SharedChart chart;
    const QList<QRect> firstBars = shownBars(*chart.first);
    const Faces firstRecorded = recordedBars(*chart.first->Resources());
    QVERIFY(hitsFollowBars(*chart.first));

    Plotvane *second = chart.another(QRect(QPoint(410, 0), size));
    second->setMinBandHeight(minBandHeight);
    if (zoomed) {
        second->setAllowZoom(true);
        second->SetViewRange(35, 65);
    }
    if (minBandHeight)
        second->ScrollToResource(3);
    second->Refresh();
    const QList<QRect> secondBars = shownBars(*second);
    QVERIFY(secondBars != firstBars);
    QVERIFY(hitsFollowBars(*second));

    QCOMPARE(shownBars(*chart.first), firstBars);
    QVERIFY(hitsFollowBars(*chart.first));
    QVERIFY(recordedBars(*chart.first->Resources()) != firstRecorded);

    chart.first->Refresh();
    QCOMPARE(recordedBars(*chart.first->Resources()), firstRecorded);
    QCOMPARE(shownBars(*second), secondBars);
    QVERIFY(hitsFollowBars(*second));
}

// A click on a control is a click on the bar it shows there, though another control placed the
// bars elsewhere after it.
void tst_PlotvaneTwoViews::clickFindsTheBarThisControlDrew()
{
    SharedChart chart;
    const QRect bar = shownBar(*chart.first, 1, 1);
    Plotvane *second = chart.another(QRect(410, 0, 580, 380));
    second->Refresh();
    QVERIFY(shownBar(*second, 1, 1) != bar);
    QSignalSpy clicks(chart.first, &Plotvane::BarClick);

    auto *picture = chart.first->findChild<QWidget *>(QStringLiteral("picScreen"));
    const QPoint at = (QPointF(bar.center()) / chart.first->devicePixelRatioF()).toPoint();
    QTest::mouseClick(picture, Qt::LeftButton, {}, at);

    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).value<qint16>(), qint16(1));
    QCOMPARE(clicks.at(0).at(1).value<qint16>(), qint16(1));
}

void tst_PlotvaneTwoViews::picturesLeaveTheScreenAlone_data()
{
    QTest::addColumn<Output>("output");
    QTest::addColumn<bool>("zoomed");

    const Output svg = [](SharedChart &chart, const QString &dir) {
        chart.first->SavePicture(dir + QStringLiteral("/chart.svg"), true);
    };
    const Output pdf = [](SharedChart &chart, const QString &dir) {
        chart.first->SavePicture(dir + QStringLiteral("/chart.pdf"), true);
    };
    const Output png = [](SharedChart &chart, const QString &dir) {
        chart.first->SavePicture(dir + QStringLiteral("/chart.png"), true);
    };
    const Output print = [](SharedChart &chart, const QString &) {
        chart.first->PrintOptions()->setFitToPage(true);
        QVERIFY(chart.first->GoPrint(true));
    };
    const Output offscreen = [](SharedChart &chart, const QString &dir) {
        OffscreenChart other;
        other.Resources()->setSuppressEvents(true);
        fill(*other.Resources());
        other.Resources()->setSuppressEvents(false);
        // The control shows the chart the offscreen one holds.
        chart.first->setResources(other.Resources());
        chart.first->setCategories(other.Categories());
        chart.first->Refresh();
        const QList<QRect> bars = shownBars(*chart.first);
        const Faces recorded = recordedBars(*other.Resources());
        const ChartRenderResult result
            = other.SavePicture(dir + QStringLiteral("/offscreen.png"), QSize(900, 700), true);
        QCOMPARE(result.status, ChartRenderResult::Written);
        QCOMPARE(result.layout.bars.size(), 4);
        QCOMPARE(shownBars(*chart.first), bars);
        QCOMPARE(recordedBars(*other.Resources()), recorded);
        QVERIFY(hitsFollowBars(*chart.first));
    };
    for (const bool zoomed : { false, true }) {
        const char *view = zoomed ? "zoomed" : "whole";
        QTest::addRow("SVG, %s", view) << svg << zoomed;
        QTest::addRow("PDF, %s", view) << pdf << zoomed;
        QTest::addRow("PNG, %s", view) << png << zoomed;
        QTest::addRow("print fitted to the page, %s", view) << print << zoomed;
    }
    QTest::newRow("offscreen chart") << offscreen << false;
}

// Pictures and printing draw the chart on surfaces of their own: the control's bars, its hits
// and the tasks' rectangles stay those of the screen.
void tst_PlotvaneTwoViews::picturesLeaveTheScreenAlone()
{
    QFETCH(Output, output);
    QFETCH(bool, zoomed);

    SharedChart chart;
    if (zoomed) {
        chart.first->setAllowZoom(true);
        chart.first->SetViewRange(25, 55);
    }
    const QList<QRect> bars = shownBars(*chart.first);
    const Faces recorded = recordedBars(*chart.first->Resources());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    output(chart, dir.path());

    QVERIFY(chart.ui.messages.isEmpty());
    QCOMPARE(shownBars(*chart.first), bars);
    QCOMPARE(recordedBars(*chart.first->Resources()), recorded);
    QVERIFY(hitsFollowBars(*chart.first));
}

QTEST_MAIN(tst_PlotvaneTwoViews)
#include "tst_plotvanetwoviews.moc"
