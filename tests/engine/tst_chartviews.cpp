// Views of part of a chart (zoomed, bands scrolled) and crowded bands: a pass that draws only
// what shows must give the picture, the errors, the bar rectangles and the hits of a pass that
// draws every task one by one, each bar a rectangle and a line at a time.
#include "barmap_p.h"
#include "chartcontext_p.h"
#include "chartfixture.h"
#include "charthittest_p.h"
#include "chartlayout_p.h"
#include "chartpass_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QImage>
#include <QSet>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace Vanechart;

namespace {

// An image surface that is handed each rectangle and line of a bar, one by one.
class StepByStepSurface : public ImageSurface
{
public:
    using ImageSurface::ImageSurface;
};

// One chart drawn on its own surface; the reference drawing draws each bar step by step.
struct ViewedChart
{
    std::unique_ptr<ImageSurface> picture;
    ImageSurface &surface;
    ChartProperties props;
    std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();

    explicit ViewedChart(bool stepByStep = false)
        : picture(stepByStep ? std::make_unique<StepByStepSurface>(640, 400)
                             : std::make_unique<ImageSurface>(640, 400))
        , surface(*picture)
    {
        props.Font = ChartFont::create();
        props.MinX = 0;
        props.MaxX = 100;
        props.IncrementHorz = 10;
        surface.setFont(props.Font);
        categories->Add(QStringLiteral("Late"), 0x0000C0);
    }
};

// A view of the chart: the part of the axis shown (none: the whole), the least band height and
// the first resource shown.
struct View
{
    double minX = 0;
    double maxX = 0;
    qint32 minBandHeight = 0;
    int firstResource = 1;
    int width = 640;
    int height = 400;
    bool zoomed() const { return minX < maxX; }
};

using Build = std::function<void(pvnRsrcCol &)>;

// 3 resources of 900 short tasks, one in three of a category: more bars than columns.
void crowded(pvnRsrcCol &resources)
{
    for (int r = 0; r < 3; ++r) {
        const auto tasks = resources.Add(QStringLiteral("Crowd %1").arg(r), 0x40A040 + r)->Tasks();
        for (int t = 0; t < 900; ++t) {
            const double at = t / 9.0;
            tasks->AddStored(at + 0.01 * r, at + 0.05 + 0.02 * (t % 5),
                QString(), t % 3 == 0 ? QStringLiteral("Late") : QString());
        }
    }
}

// The same, added from last to first, so that later bars lie left of earlier ones.
void crowdedBackwards(pvnRsrcCol &resources)
{
    const auto tasks = resources.Add(QStringLiteral("Backwards"), 0x3060C0)->Tasks();
    for (int t = 899; t >= 0; --t)
        tasks->AddStored(t / 9.0, t / 9.0 + 0.3 * (t % 4), QString());
}

// 2 resources of 3 000 tasks following each other along the axis, each shorter than a column
// with a gap after it: bars of one column alike but for their right edges.
void crowdedInOrder(pvnRsrcCol &resources)
{
    for (int r = 0; r < 2; ++r) {
        const auto tasks = resources.Add(QStringLiteral("In order %1").arg(r), 0x6040A0 + r)->Tasks();
        for (int t = 0; t < 3000; ++t) {
            const double at = t / 30.0;
            tasks->AddStored(at + 0.1 / 30 + r * 0.01, at + 0.9 / 30, QString(),
                t % 3 == 0 ? QStringLiteral("Late") : QString());
        }
    }
}

// 560 overlapping tasks in order, starting a column or so apart and one to fifteen columns
// long: runs of bars starting column after column, some reaching past the raised depth.
void abutting(pvnRsrcCol &resources)
{
    const auto tasks = resources.Add(QStringLiteral("Abutting"), 0x2080C0)->Tasks();
    double end = 0;
    for (int t = 0; t < 560; ++t) {
        const double start = 0.01 + t * 0.18;
        end = std::max(end, start + 0.2 + 0.4 * (t * 7 % 8));
        tasks->AddStored(start, end, QString(), t % 5 == 0 ? QStringLiteral("Late") : QString());
    }
}

// From right to left, a task too short to show a front face, then one ending where it starts,
// apart from the next pair: the raised edges of the short one reach past the longer one's. The
// band is crowded by a pile of equal tasks on the left.
void shortUnderLong(pvnRsrcCol &resources)
{
    const auto tasks = resources.Add(QStringLiteral("Short and long"), 0x30C060)->Tasks();
    for (int i = 0; i < 700; ++i)
        tasks->AddStored(0.5, 0.9, QString());
    for (int i = 0; i < 40; ++i) {
        const double x = 95 - i * 2.2;
        tasks->AddStored(x, x + 0.01, QString());
        tasks->AddStored(x - 0.3, x, QString());
    }
}

// Tasks a chart file can hold: enclosing, overlapping, reversed, empty, off the axis, endless
// and not a number, in no order.
void irregular(pvnRsrcCol &resources)
{
    const double inf = std::numeric_limits<double>::infinity();
    const auto a = resources.Add(QStringLiteral("Odd"), 0xC08030)->Tasks();
    a->AddStored(40, 60, QStringLiteral("middle"));
    a->AddStored(-30, -10, QStringLiteral("before"));
    a->AddStored(0, 100, QStringLiteral("all"));
    a->AddStored(45, 50, QStringLiteral("inside"), QStringLiteral("Late"));
    a->AddStored(70, 65, QStringLiteral("reversed"));
    a->AddStored(120, 130, QStringLiteral("after"));
    a->AddStored(-5, 5, QStringLiteral("across MinX"));
    a->AddStored(95, 140, QStringLiteral("across MaxX"));
    a->AddStored(30, 30, QStringLiteral("empty"));
    a->AddStored(150, 110, QStringLiteral("reversed after"));
    a->AddStored(-20, -40, QStringLiteral("reversed before"));
    a->AddStored(-inf, 20, QStringLiteral("from ever"));
    a->AddStored(80, inf, QStringLiteral("for ever"));
    a->AddStored(55, 58, QStringLiteral("overlapping"));
    const auto b = resources.Add(QStringLiteral("Gaps"), 0x9050B0)->Tasks();
    b->AddStored(10, 20, QString());
    b->AddStored(std::nan(""), 30, QStringLiteral("not a number"));
    b->AddStored(200, 300, QString());
    b->AddStored(-300, -200, QString());
    b->AddStored(25, 35, QString());
    resources.Add(QStringLiteral("Empty"), 0x808080);
}

// 40 resources of 6 tasks: bands scroll.
void manyResources(pvnRsrcCol &resources)
{
    for (int r = 0; r < 40; ++r) {
        const auto tasks = resources.Add(QStringLiteral("Row %1").arg(r), 0x102030 * (r % 7))->Tasks();
        for (int t = 0; t < 6; ++t)
            tasks->AddStored(t * 17 + r % 5, t * 17 + r % 5 + 12, QString());
    }
}

} // namespace

class tst_ChartViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewsDrawAsTheWholeDrawing_data();
    void viewsDrawAsTheWholeDrawing();
    void columnEdgesPlaceAsEachBar_data();
    void columnEdgesPlaceAsEachBar();
    void changesBetweenPassesKeepTheBars();
    void categoriesAndEndsChangedBetweenPasses();
    void widestNameFollowsNamesAndFont();

private:
    RecordingUiServices ui;
    UiServicesScope scope { &ui };
};

Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(QList<View>)

void tst_ChartViews::viewsDrawAsTheWholeDrawing_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<View>>("views");

    // Each sequence is drawn pass after pass: a pass's rectangles are what the next one starts
    // from, and the notice on a small surface draws no bars at all.
    const QList<View> zooms { View {}, View { 20, 40 }, View { 0.5, 0.6 }, View { 90, 100 },
        View { 0, 3 }, View { 20, 40, 0, 1, 100, 60 }, View { 41, 52 } };
    const QList<View> scrolls { View { 0, 0, 16, 1 }, View { 0, 0, 16, 9 }, View { 0, 0, 16, 40 },
        View { 30, 70, 16, 5 }, View { 0, 0, 16, 1, 100, 60 }, View { 55, 56, 16, 33 },
        View {} };
    for (const int mode : { 0, 1 }) {
        const char *style = mode ? "raised" : "flat";
        QTest::addRow("crowded, zoomed, %s", style) << Build(crowded) << mode << zooms;
        QTest::addRow("crowded, scrolled, %s", style) << Build(crowded) << mode << scrolls;
        QTest::addRow("in order, zoomed, %s", style) << Build(crowdedInOrder) << mode << zooms;
        QTest::addRow("in order, scrolled, %s", style) << Build(crowdedInOrder) << mode << scrolls;
        QTest::addRow("backwards, zoomed, %s", style) << Build(crowdedBackwards) << mode << zooms;
        QTest::addRow("short under long, %s", style) << Build(shortUnderLong) << mode << zooms;
        QTest::addRow("abutting, zoomed, %s", style) << Build(abutting) << mode << zooms;
        QTest::addRow("irregular, zoomed, %s", style) << Build(irregular) << mode << zooms;
        QTest::addRow("irregular, scrolled, %s", style) << Build(irregular) << mode << scrolls;
        QTest::addRow("many resources, %s", style) << Build(manyResources) << mode << scrolls;
    }
}

void tst_ChartViews::viewsDrawAsTheWholeDrawing()
{
    QFETCH(Build, build);
    QFETCH(int, mode);
    QFETCH(QList<View>, views);

    ViewedChart reference(true);
    ViewedChart shown;
    for (ViewedChart *chart : { &reference, &shown }) {
        chart->props.Mode = mode;
        chart->resources->setSuppressEvents(true);
        build(*chart->resources);
        chart->resources->setSuppressEvents(false);
    }
    // A view with a bar map of its own draws each view of the sequence too, on a surface of its
    // own, and answers for its bars after another view recording in the tasks has drawn the
    // chart elsewhere: a map recording in the tasks in the flat rows (it then reads its own
    // record), one keeping them to itself in the raised rows.
    BarMap own(mode == 0);
    ImageSurface ownSurface { 640, 400 };
    ownSurface.setFont(shown.props.Font);
    BarMap other(true);
    ImageSurface otherSurface { 800, 500 };
    otherSurface.setFont(shown.props.Font);
    for (const View &view : views) {
        const QString where = QStringLiteral("view %1..%2, bands %3 from %4, %5 x %6")
                                  .arg(view.minX)
                                  .arg(view.maxX)
                                  .arg(view.minBandHeight)
                                  .arg(view.firstResource)
                                  .arg(view.width)
                                  .arg(view.height);
        ErrorReports errors[2];
        QImage pictures[2];
        for (int k = 0; k < 2; ++k) {
            ViewedChart &chart = k ? shown : reference;
            chart.surface.Move(0, 0, view.width, view.height);
            ChartProperties props = chart.props;
            if (view.zoomed()) {
                props.MinX = view.minX;
                props.MaxX = view.maxX;
            }
            chart.props = props;
            ChartContext ctx { chart.surface, chart.props, chart.resources.get(),
                chart.categories.get(), nullptr };
            ctx.cutBarsAtPlot = view.zoomed();
            ctx.minBandHeight = view.minBandHeight;
            ctx.firstResource = view.firstResource;
            ctx.fullDrawing = k == 0;
            errors[k] = drawChart(ctx);
            pictures[k] = chart.surface.image().copy();
            chart.props.MinX = 0;
            chart.props.MaxX = 100;
        }
        QVERIFY2(pictures[0] == pictures[1], qPrintable(where));
        QCOMPARE(errors[1].size(), errors[0].size());
        const auto bars = recordedBars(*reference.resources);
        QVERIFY2(recordedBars(*shown.resources) == bars, qPrintable(where));

        ChartProperties viewProps = shown.props;
        if (view.zoomed()) {
            viewProps.MinX = view.minX;
            viewProps.MaxX = view.maxX;
        }
        ChartContext ownView { ownSurface, viewProps, shown.resources.get(), shown.categories.get(),
            nullptr };
        ownView.cutBarsAtPlot = view.zoomed();
        ownView.minBandHeight = view.minBandHeight;
        ownView.firstResource = view.firstResource;
        ownView.bars = &own;
        ownSurface.Move(0, 0, view.width, view.height);
        QCOMPARE(drawChart(ownView).size(), errors[0].size());
        QVERIFY2(ownSurface.image() == pictures[0], qPrintable(where));
        QVERIFY2(recordedBars(*shown.resources) == bars, qPrintable(where));

        // The hits along each band's rows and edges (which hold every bar's corners): the first
        // bar holding a point, taking resources and tasks in order.
        QSet<qint32> rows;
        for (const auto &bar : bars) {
            if (bar[0] <= bar[2])
                rows << bar[1] - 1 << bar[1] << (bar[1] + bar[3]) / 2 << bar[3] << bar[3] + 1;
        }
        QList<std::pair<QPoint, std::array<qint32, 2>>> points;
        for (const qint32 y : rows) {
            QList<std::array<qint32, 2>> first(view.width + 2, { 0, 0 });
            int at = 0;
            for (int r = 1; r <= reference.resources->Count(); ++r) {
                const int count = reference.resources->Item(r)->Tasks()->Count();
                for (int t = 1; t <= count; ++t, ++at) {
                    const auto &bar = bars[at];
                    if (bar[1] > y || y > bar[3])
                        continue;
                    for (qint64 x = std::max<qint64>(bar[0], -1);
                         x <= std::min<qint64>(bar[2], view.width); ++x) {
                        if (!first[x + 1][0])
                            first[x + 1] = { r, t };
                    }
                }
            }
            for (int x = -1; x <= view.width; ++x)
                points.append({ QPoint(x, y), first[x + 1] });
        }
        // The first bar each view finds at each point.
        const auto checkHits = [&](const ChartContext &ctx, const QString &viewName) {
            for (const auto &[p, expected] : points) {
                qint32 hit[2] = { 0, 0 };
                BarHitTest(ctx, p.x(), p.y(), hit[0], hit[1]);
                if (hit[0] != expected[0] || hit[1] != expected[1]) {
                    QFAIL(qPrintable(QStringLiteral("%1: %2 hit at %3, %4: %5/%6, expected %7/%8")
                                         .arg(where, viewName)
                                         .arg(p.x())
                                         .arg(p.y())
                                         .arg(hit[0])
                                         .arg(hit[1])
                                         .arg(expected[0])
                                         .arg(expected[1])));
                }
            }
        };
        const ChartContext shownView { shown.surface, viewProps, shown.resources.get(),
            shown.categories.get(), nullptr };
        checkHits(shownView, QStringLiteral("the tasks'"));
        if (QTest::currentTestFailed())
            return;

        // Another view draws the whole chart at another size, into the tasks. (Where this view
        // draws the notice, the tasks keep the bars of the earlier view for the next one.)
        const PlotLayout layout = PlotLayout::measure(ownView);
        const bool notice = (layout.resourceCount > 0 && layout.bandHeight < 4)
            || layout.plotWidth <= 0 || layout.plotHeight <= 0;
        ChartContext otherView { otherSurface, shown.props, shown.resources.get(),
            shown.categories.get(), nullptr };
        otherView.bars = &other;
        if (!notice)
            (void)drawChart(otherView);
        int at = 0;
        for (int r = 1; r <= shown.resources->Count(); ++r) {
            const int count = shown.resources->Item(r)->Tasks()->Count();
            for (int t = 1; t <= count; ++t, ++at) {
                // A band out of sight holds no bars; its tasks read inside out.
                const BarFace face
                    = own.rect(*shown.resources, r, t).value_or(BarFace { 1, 1, 0, 0 });
                if (face != bars[at])
                    QFAIL(qPrintable(QStringLiteral("%1: bar %2/%3").arg(where).arg(r).arg(t)));
            }
        }
        checkHits(ownView, QStringLiteral("the own view's"));
        if (QTest::currentTestFailed())
            return;
        // The shown chart's tasks take this view's bars again.
        if (!notice) {
            ChartContext again = shownView;
            again.cutBarsAtPlot = view.zoomed();
            again.minBandHeight = view.minBandHeight;
            again.firstResource = view.firstResource;
            (void)drawChart(again);
        }
    }
}

void tst_ChartViews::columnEdgesPlaceAsEachBar_data()
{
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<int>("mode");
    QTest::newRow("whole axis, raised") << false << 1;
    QTest::newRow("zoomed, raised") << true << 1;
    QTest::newRow("zoomed, flat") << true << 0;
}

// Starts and ends on the halves between columns, where rounding decides the column, and a hair
// either side: a crowded band places its bars as the drawing of every bar does.
void tst_ChartViews::columnEdgesPlaceAsEachBar()
{
    QFETCH(bool, zoomed);
    QFETCH(int, mode);
    ViewedChart reference(true);
    ViewedChart shown;
    for (ViewedChart *chart : { &reference, &shown }) {
        chart->props.Mode = mode;
        chart->props.MinX = zoomed ? 25 : 0;
        chart->props.MaxX = zoomed ? 75 : 100;
        chart->resources->Add(QStringLiteral("Edges"), 0x30A050);
    }
    ChartContext probe { shown.surface, shown.props, shown.resources.get(),
        shown.categories.get(), nullptr };
    probe.cutBarsAtPlot = zoomed;
    const PlotLayout layout = PlotLayout::measure(probe);
    const auto half = [&](qint64 column) {
        return layout.minX
            + (double(column) + 0.5 - layout.plotLeft) / layout.plotWidth
            * (layout.maxX - layout.minX);
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (ViewedChart *chart : { &reference, &shown }) {
        const auto tasks = chart->resources->Item(1)->Tasks();
        // From the surface's left edge: bars over the band's name, whose rows differ.
        for (qint64 c = 0; c < qint64(layout.plotLeft) + layout.plotWidth + 8; ++c) {
            const double x = half(c);
            const double below = std::nextafter(x, -inf);
            tasks->AddStored(below, below, QString());
            tasks->AddStored(x, x, QString());
            tasks->AddStored(std::nextafter(x, inf), std::nextafter(half(c + 1), -inf), QString(),
                c % 3 ? QString() : QStringLiteral("Late"));
        }
    }
    QVERIFY(shown.resources->Item(1)->Tasks()->TasksInOrder());
    ErrorReports errors[2];
    QImage pictures[2];
    for (int k = 0; k < 2; ++k) {
        ViewedChart &chart = k ? shown : reference;
        ChartContext ctx { chart.surface, chart.props, chart.resources.get(),
            chart.categories.get(), nullptr };
        ctx.cutBarsAtPlot = zoomed;
        ctx.fullDrawing = k == 0;
        errors[k] = drawChart(ctx);
        pictures[k] = chart.surface.image().copy();
    }
    QVERIFY(errors[0].isEmpty() && errors[1].isEmpty());
    QVERIFY(pictures[0] == pictures[1]);
    QCOMPARE(recordedBars(*shown.resources), recordedBars(*reference.resources));
}

// Tasks added, moved and removed after a pass keep the rectangles a full pass would leave them,
// and the hits follow.
void tst_ChartViews::changesBetweenPassesKeepTheBars()
{
    ViewedChart reference;
    ViewedChart shown;
    for (ViewedChart *chart : { &reference, &shown }) {
        chart->props.MinX = 20;
        chart->props.MaxX = 40;
        crowded(*chart->resources);
        ChartContext ctx { chart->surface, chart->props, chart->resources.get(),
            chart->categories.get(), nullptr };
        ctx.cutBarsAtPlot = true;
        ctx.minBandHeight = 16;
        ctx.fullDrawing = chart == &reference;
        QVERIFY(drawChart(ctx).isEmpty());
    }
    const auto change = [](pvnRsrcCol &resources) {
        const auto tasks = resources.Item(1)->Tasks();
        tasks->Item(200)->setXStart(30); // drawn at 22.2; a full pass left it there
        tasks->Item(10)->setXEnd(35); // left of the view: cut to its left edge
        tasks->Remove(5);
        tasks->AddStored(31, 33, QString());
        resources.Item(2)->Tasks()->Item(250)->setBarTop(7);
    };
    change(*reference.resources);
    change(*shown.resources);
    QCOMPARE(recordedBars(*shown.resources), recordedBars(*reference.resources));
    for (int x = 0; x < 640; ++x) {
        for (const int y : { 0, 7, 40, 60, 80, 100 }) {
            qint32 hit[2][2] = { { -1, -1 }, { -1, -1 } };
            bool found[2];
            for (int k = 0; k < 2; ++k) {
                ViewedChart &chart = k ? shown : reference;
                ChartContext ctx { chart.surface, chart.props, chart.resources.get(),
                    chart.categories.get(), nullptr };
                found[k] = BarHitTest(ctx, x, y, hit[k][0], hit[k][1]);
            }
            if (found[0] != found[1] || hit[0][0] != hit[1][0] || hit[0][1] != hit[1][1])
                QFAIL(qPrintable(QStringLiteral("hit at %1, %2").arg(x).arg(y)));
        }
    }
    // A copy of a task reads the rectangle the task reads.
    const auto task = shown.resources->Item(1)->Tasks()->Item(300);
    const pvnTaskEl copy = *task;
    QCOMPARE(copy.BarLeft(), task->BarLeft());
    QCOMPARE(copy.BarBottom(), task->BarBottom());
}

// A crowded band drawn column by column colours and places its bars from what the tasks hold
// at this pass: categories changed, a task assigned over and categories recoloured since the
// last pass draw as a full drawing does.
void tst_ChartViews::categoriesAndEndsChangedBetweenPasses()
{
    ViewedChart reference(true);
    ViewedChart shown;
    // Zoomed in far enough for the bars' faces to show their fill.
    for (ViewedChart *chart : { &reference, &shown }) {
        chart->props.MinX = 23;
        chart->props.MaxX = 24;
        crowdedInOrder(*chart->resources);
    }
    const auto compare = [&](const char *when) {
        ErrorReports errors[2];
        QImage pictures[2];
        int k = 0;
        for (ViewedChart *chart : { &reference, &shown }) {
            ChartContext ctx { chart->surface, chart->props, chart->resources.get(),
                chart->categories.get(), nullptr };
            ctx.cutBarsAtPlot = true;
            ctx.fullDrawing = chart == &reference;
            errors[k] = drawChart(ctx);
            pictures[k++] = chart->surface.image().copy();
        }
        QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(), when);
        QVERIFY2(pictures[0] == pictures[1], when);
        QVERIFY2(recordedBars(*shown.resources) == recordedBars(*reference.resources), when);
    };
    compare("first pass");
    for (ViewedChart *chart : { &reference, &shown }) {
        const auto tasks = chart->resources->Item(1)->Tasks();
        for (int t = 690; t <= 720; ++t)
            tasks->Item(t)->setCategory(t % 2 ? QStringLiteral("Late") : QString());
    }
    compare("categories changed");
    for (ViewedChart *chart : { &reference, &shown }) {
        // Longer, yet still in order.
        const auto tasks = chart->resources->Item(1)->Tasks();
        pvnTaskEl longer = *tasks->Item(705);
        longer.setXEnd(longer.XEnd() + 0.05 / 30);
        longer.setCategory(QStringLiteral("Late"));
        *tasks->Item(705) = longer;
    }
    compare("task assigned");
    for (ViewedChart *chart : { &reference, &shown })
        chart->categories->Item(1)->setColor(0x00C000);
    compare("category recoloured");
}

// The legend column is as wide as the widest name, measured again when a name, the resources or
// the font change: the chart's first bar starts where it does on a chart drawn afresh.
void tst_ChartViews::widestNameFollowsNamesAndFont()
{
    const auto firstBarLeft = [](ViewedChart &chart) {
        const ChartContext ctx { chart.surface, chart.props, chart.resources.get(),
            chart.categories.get(), nullptr };
        (void)drawChart(ctx);
        return chart.resources->Item(1)->Tasks()->Item(1)->BarLeft();
    };
    const auto afresh = [&](const QStringList &names, double size) {
        ViewedChart fresh;
        fresh.props.ShowLegend = true;
        fresh.props.Font->setSize(size);
        for (const QString &name : names)
            fresh.resources->Add(name, 0xFF)->Tasks()->Add(0, 20);
        return firstBarLeft(fresh);
    };
    ViewedChart chart;
    chart.props.ShowLegend = true;
    const double size = chart.props.Font->Size();
    chart.resources->Add(QStringLiteral("A"), 0xFF)->Tasks()->Add(0, 20);
    chart.resources->Add(QStringLiteral("B"), 0xFF);
    const qint32 narrow = firstBarLeft(chart);
    QCOMPARE(narrow, afresh({ "A", "B" }, size));
    QCOMPARE(firstBarLeft(chart), narrow);
    chart.resources->Item(2)->setName(QStringLiteral("A much longer name"));
    QCOMPARE(firstBarLeft(chart), afresh({ "A", "A much longer name" }, size));
    QVERIFY(firstBarLeft(chart) > narrow);
    chart.resources->Remove(2);
    QCOMPARE(firstBarLeft(chart), narrow);
    chart.resources->Add(QStringLiteral("Another long name"), 0xFF);
    QCOMPARE(firstBarLeft(chart), afresh({ "A", "Another long name" }, size));
    chart.props.Font->setSize(size * 2);
    QCOMPARE(firstBarLeft(chart), afresh({ "A", "Another long name" }, size * 2));
}

QTEST_MAIN(tst_ChartViews)
#include "tst_chartviews.moc"
