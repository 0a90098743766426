// Tests of the whole drawing pass: order of stages, size check, colour rule and error paths.
#include "chartfixture.h"
#include "chartlayout_p.h"
#include "chartpass_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/Rounding>
#include <Vanechart/SystemColors>

#include <QTest>

using namespace Vanechart;

namespace {

// The operations reduced to their kinds, runs of equal kinds collapsed: "Clear Line Text ...".
QString shape(const QStringList &ops)
{
    // Only the first word of each operation counts, and a kind is appended only when it differs
    // from the one before. So consecutive frame lines become a single Line.
    QStringList kinds;
    for (const QString &op : ops) {
        const QString kind = op.section(QLatin1Char(' '), 0, 0);
        if (kinds.isEmpty() || kinds.last() != kind)
            kinds << kind;
    }
    return kinds.join(QLatin1Char(' '));
}

// Fill colours of the front faces drawn, in order (every second filled rectangle is a back face).
QList<ColorValue> frontFills(const RecordingSurface &s)
{
    QList<ColorValue> fills;
    int filled = 0;
    // The && skips the count for rectangles without a fill, such as the border, which keeps back
    // and front faces paired. The pairing holds only while every bar is raised and draws its back
    // face first.
    for (const RecordingSurface::RectCall &r : s.rects) {
        if (r.fill && filled++ % 2 == 1)
            fills << *r.fill;
    }
    return fills;
}

} // namespace

class tst_ChartPass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stagesInOrder();
    void chartWithoutResources();
    void tooSmallShowsTheNotice_data();
    void tooSmallShowsTheNotice();
    void barTopsStepByRoundedBand();
    void bandsFitThePlot_data();
    void bandsFitThePlot();
    void categoryColourRule();
    void categoryNamingNoCategoryEndsThePass();
    void farTaskIsReportedAndTheRestDrawn();
    void drawsOnAnImage();
};

// One bar from 10 to 30 lands at the worked example's 98, and at plotTop 23 + 8 = 31.
void tst_ChartPass::stagesInOrder()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.resources->Item(1)->Tasks()->Add(10, 30);
    f.draw();
    // Clear, frame lines, axis name, markers, title, border, grid, legend, bar, present.
    QCOMPARE(shape(f.surface.ops),
        QStringLiteral("Clear Line Text Rectangle Line Text Rectangle Line Rectangle Present"));
    // The engine leaves the pointer and the reports to its host.
    QVERIFY(f.ui.pointerChanges.isEmpty());
    QVERIFY(f.reports().isEmpty());
    const auto task = f.resources->Item(1)->Tasks()->Item(1);
    QCOMPARE(task->BarLeft(), 98);
    QCOMPARE(task->BarTop(), 31);
}

// With an empty collection the axis name comes first and the title last. A context with null
// collections then draws the same single border and reports nothing.
void tst_ChartPass::chartWithoutResources()
{
    ChartFixture f;
    f.draw();
    const QStringList texts = f.surface.textsOnly();
    QCOMPARE(texts.first(), QStringLiteral("X-Axis"));
    QCOMPARE(texts.last(), QStringLiteral("Graph Title"));
    QCOMPARE(texts.size(), 2 + 11);
    // The border is the only rectangle: no bars, no notice.
    QCOMPARE(f.surface.rects.size(), 1);
    QCOMPARE(f.surface.ops.last(), QStringLiteral("Present"));

    ChartContext bare { f.surface, f.props, nullptr, nullptr, nullptr };
    f.surface.forgetOps();
    f.errors += drawChart(bare);
    QCOMPARE(f.surface.rects.size(), 1);
    QVERIFY(f.reports().isEmpty());
}

void tst_ChartPass::tooSmallShowsTheNotice_data()
{
    QTest::addColumn<int>("resources");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // Twenty resources give a band of 2 after it is raised, which is below the 4 the pass needs.
    QTest::newRow("twenty resources in 226 pixels") << 20 << 400 << 300;
    // 4 resources on a plot of 78: 78 / 4 - 16 = 3.5, below 4 although it rounds to 4.
    QTest::newRow("band judged before rounding") << 4 << 400 << 74 + 78;
    // With no resources the legend takes 8 + 2, so width 26 leaves 26 - 10 - 8 - 4 - 4 = 0 for the
    // plot. Height 74 leaves a plot height of 0.
    QTest::newRow("no plot width") << 0 << 26 << 300;
    QTest::newRow("no plot height") << 0 << 400 << 74;
}

void tst_ChartPass::tooSmallShowsTheNotice()
{
    QFETCH(int, resources);
    QFETCH(int, width);
    QFETCH(int, height);
    ChartFixture f;
    f.surface.Move(0, 0, width, height);
    for (int i = 0; i < resources; ++i)
        f.addResource(QStringLiteral("R%1").arg(i))->Tasks()->Add(10, 20);
    f.draw();
    const QString notice
        = QStringLiteral("The graph area is too small to display the entire graph!");
    // The notice goes both to the tool tip and to the last text, drawn in a rectangle outlined in
    // the grid colour.
    QCOMPARE(f.surface.ToolTipText(), notice);
    QCOMPARE(f.surface.textsOnly().last(), notice);
    // Border and notice are the only rectangles: no bars, and no legend texts.
    QCOMPARE(f.surface.rects.size(), 2);
    QVERIFY(!f.surface.textsOnly().contains(QStringLiteral("R0")));
    QCOMPARE(f.surface.rects.last().pen, f.props.GridColor);
    QCOMPARE(f.surface.ops.last(), QStringLiteral("Present"));
    QVERIFY(f.reports().isEmpty());
}

void tst_ChartPass::barTopsStepByRoundedBand()
{
    // Three resources on a plot of 108: B = 20, bars at PlotTop + 8, + 44, + 80.
    ChartFixture f;
    f.surface.Move(0, 0, 400, 74 + 108);
    for (int i = 0; i < 3; ++i)
        f.addResource(QStringLiteral("R%1").arg(i))->Tasks()->Add(10, 20);
    f.draw();
    const int top = PlotLayout::measure(f.ctx()).plotTop;
    for (int j = 1; j <= 3; ++j) {
        const auto task = f.resources->Item(j)->Tasks()->Item(1);
        // Tops step by the rounded band plus 16: 20 + 16 = 36.
        QCOMPARE(task->BarTop(), top + 8 + (j - 1) * 36);
        QCOMPARE(task->BarBottom(), task->BarTop() + 20);
    }
}

void tst_ChartPass::bandsFitThePlot_data()
{
    QTest::addColumn<int>("resources");
    QTest::addColumn<int>("height"); // the plot is 74 pixels lower
    QTest::addColumn<bool>("fittedBefore"); // bands of BandHeight rounded half to even fit

    QTest::newRow("worked example") << 2 << 300 << true;
    QTest::newRow("one resource") << 1 << 300 << true;
    QTest::newRow("three in 108 pixels") << 3 << 74 + 108 << true;
    QTest::newRow("a third rounds down") << 3 << 74 + 109 << true;
    QTest::newRow("a half rounds to even") << 4 << 300 << true;
    QTest::newRow("200 resources, just below a half") << 200 << 74 + 5899 << true;
    QTest::newRow("two thirds") << 3 << 74 + 110 << false;
    QTest::newRow("a half rounding up") << 2 << 74 + 227 << false;
    QTest::newRow("200 resources, just above a half") << 200 << 74 + 5901 << false;
    QTest::newRow("200 resources at 6000 pixels") << 200 << 6000 << false;
}

void tst_ChartPass::bandsFitThePlot()
{
    QFETCH(int, resources);
    QFETCH(int, height);
    QFETCH(bool, fittedBefore);
    ChartFixture f;
    f.surface.Move(0, 0, 400, height);
    for (int i = 1; i <= resources; ++i)
        f.addResource(QStringLiteral("R%1").arg(i))->Tasks()->Add(10, 20);
    const PlotLayout l = PlotLayout::measure(f.ctx());
    // This is half-to-even rounding alone, before any fit check, so fittedBefore says whether that
    // rounding would have fitted on its own.
    const qint32 halfEven = roundToInt32(l.bandHeight);
    QCOMPARE(qint64(resources) * (halfEven + 16) <= l.plotHeight, fittedBefore);

    f.draw();

    QVERIFY(f.reports().isEmpty());
    // b is the band height the pass used after its fit check.
    const qint32 b = l.roundedBandHeight;
    const qint32 plotBottom = l.plotTop + l.plotHeight;
    const auto bar = [&](int j) { return f.resources->Item(j)->Tasks()->Item(1); };
    // The last band, 8 pixels below its bar's top B, ends in the plot, and its bar is drawn.
    QVERIFY2(bar(resources)->BarTop() + b + 8 <= plotBottom,
        qPrintable(QStringLiteral("last band ends at %1, the plot at %2")
                       .arg(bar(resources)->BarTop() + b + 8)
                       .arg(plotBottom)));
    QVERIFY(bar(resources)->BarBottom() <= plotBottom);
    // The pixel just inside the last bar's corner has the fixture's default resource colour 0xFF,
    // which shows the bar was really filled.
    QCOMPARE(f.surface.pixel(bar(resources)->BarLeft() + 1, bar(resources)->BarTop() + 1),
        ColorValue(0xFF));
    // Where the rounded bands fit, bars and legend stay where they always were.
    if (fittedBefore)
        QCOMPARE(b, halfEven);
    // Texts are keyed by their string, so each legend name maps to the top it was drawn at.
    QHash<QString, int> legendTops;
    for (const RecordingSurface::TextCall &t : f.surface.texts)
        legendTops.insert(t.text, t.top);
    for (int j = 1; j <= resources; ++j) {
        const qint32 top = bar(j)->BarTop();
        // Tops step by the rounded band b + 16, but bottoms add the unrounded bandHeight. So 97.5
        // from a top of 31 ends at 128.5, which rounds to 128.
        QCOMPARE(top, l.plotTop + 8 + (j - 1) * (b + 16));
        QCOMPARE(bar(j)->BarBottom(), roundToInt32(top + l.bandHeight));
        // Each legend text is centred on its resource's bars.
        QCOMPARE(legendTops.value(QStringLiteral("R%1").arg(j), -1),
            top + halved(b) - halved(RecordingSurface::LineHeight));
    }
}

// Tasks are added as start, end, an empty third argument, and a category name.
void tst_ChartPass::categoryColourRule()
{
    ChartFixture f;
    f.setUpWorkedExample();
    auto tasks = f.resources->Item(1)->Tasks();
    tasks->Add(0, 10, QString(), QStringLiteral("cat"));
    tasks->Add(10, 20, QString(), QStringLiteral("other"));
    tasks->Add(20, 30, QString(), QString());
    f.resources->Item(2)->setColor(0x00FF00);
    f.resources->Item(2)->Tasks()->Add(0, 10, QString(), QStringLiteral("CAT"));

    // No categories: every task in its resource's colour.
    f.draw();
    QCOMPARE(frontFills(f.surface), QList<ColorValue>({ 0xFF, 0xFF, 0xFF, 0x00FF00 }));

    // A matching category (any case) wins over the resource's colour, others keep theirs.
    f.categories->Add(QStringLiteral("Cat"), 0xABCDEF);
    // Recorded rectangles are forgotten so that frontFills sees only the second pass.
    f.surface.forgetOps();
    f.draw();
    QCOMPARE(frontFills(f.surface), QList<ColorValue>({ 0xABCDEF, 0xFF, 0xFF, 0xABCDEF }));
    QVERIFY(f.reports().isEmpty());
}

// Category "1" names the position of Cat, while "7" names a position past the single category.
// That task raises error 9 in Refresh and ends the pass after the first bar, so the third task is
// never drawn. The frame is still presented and no message is shown.
void tst_ChartPass::categoryNamingNoCategoryEndsThePass()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.categories->Add(QStringLiteral("Cat"), 0xABCDEF);
    auto tasks = f.resources->Item(1)->Tasks();
    tasks->Add(0, 10, QString(), QStringLiteral("1"));
    tasks->Add(10, 20, QString(), QStringLiteral("7")); // position 7 of 1
    tasks->Add(20, 30);
    f.draw();
    QCOMPARE(f.reports(), QStringList { "9 Refresh" });
    QCOMPARE(frontFills(f.surface), QList<ColorValue> { 0xABCDEF });
    QCOMPARE(f.surface.ops.last(), QStringLiteral("Present"));
    QVERIFY(f.ui.messages.isEmpty());
}

// Ends of 1e15 and beyond overflow the pixel range. Each such bar is reported on its own as error
// 6 from DrawBar, the two bars from 0 to 10 are drawn, and the second resource's top stays at 23 +
// 8 + 97 + 16 = 144, as if nothing had failed.
void tst_ChartPass::farTaskIsReportedAndTheRestDrawn()
{
    ChartFixture f;
    f.setUpWorkedExample();
    auto tasks = f.resources->Item(1)->Tasks();
    tasks->Add(0, 10);
    tasks->Add(20, 1e15);
    tasks->Add(2e15, 3e15);
    f.resources->Item(2)->Tasks()->Add(0, 10);
    f.draw();
    QCOMPARE(f.reports(), QStringList({ "6 DrawBar", "6 DrawBar" }));
    QCOMPARE(frontFills(f.surface).size(), 2);
    QCOMPARE(f.resources->Item(2)->Tasks()->Item(1)->BarTop(), 23 + 8 + 97 + 16);
}

// Unlike the recording surface, the image surface fills real pixels, and it calls its present
// handler once for the pass.
void tst_ChartPass::drawsOnAnImage()
{
    RecordingUiServices ui;
    UiServicesScope scope(&ui);
    ImageSurface surface(400, 300);
    ChartProperties props;
    props.Font = ChartFont::create();
    surface.setFont(props.Font);
    surface.setBackColor(0xFFFFFF);
    auto resources = pvnRsrcCol::create();
    resources->Add(QStringLiteral("Alpha"), 0x0000FF)->Tasks()->Add(10, 30);
    int presented = 0;
    surface.setPresentHandler([&] { ++presented; });
    const ErrorReports errors = drawChart({ surface, props, resources.get(), nullptr, nullptr });
    QCOMPARE(presented, 1);
    QVERIFY(errors.isEmpty());
    QVERIFY(ui.messages.isEmpty());
    const auto task = resources->Item(1)->Tasks()->Item(1);
    const QImage &image = surface.image();
    const QPoint inside(
        (task->BarLeft() + task->BarRight()) / 2, (task->BarTop() + task->BarBottom()) / 2);
    // ColorValue 0x0000FF comes out as pure red, so the low byte holds red.
    QCOMPARE(image.pixel(inside), qRgb(255, 0, 0));
    // The corner pixel takes the text colour, while (1, 1) keeps the white back colour.
    QCOMPARE(image.pixel(0, 0), SystemColors::rgb(props.TextColor));
    QCOMPARE(image.pixel(1, 1), qRgb(255, 255, 255));
}

// Unlike the other test files, this one starts a GUI application, since it draws with a font on a
// real image.
QTEST_MAIN(tst_ChartPass)
#include "tst_chartpass.moc"
