// Tests of the chart layout: the worked examples and the limits of each value.
#include "chartfixture.h"
#include "chartlayout_p.h"

#include <Vanechart/Error>

#include <QTest>

using namespace Vanechart;

class tst_ChartLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExample();
    void flatWithoutTitle();
    void legendWidth_data();
    void legendWidth();
    void bandHeight_data();
    void bandHeight();
    void pixelStep_data();
    void pixelStep();
    void axisToPixel_data();
    void axisToPixel();
    void zeroRangeHasNoScale();
};

// The worked example's numbers chain together: plotTop is titleHeight + 2 (23), plotLeft is
// legendWidth + 2 (66), plotHeight is 300 - 21 - 30 - 4 - 15 - 4 = 226, and bandHeight is 226 / 2
// - 16 = 97.
void tst_ChartLayout::workedExample()
{
    ChartFixture f;
    f.setUpWorkedExample();
    const PlotLayout l = PlotLayout::measure(f.ctx());
    QCOMPARE(l.resourceCount, qint16(2));
    QCOMPARE(l.lineHeight, 13);
    QCOMPARE(l.depth, 4);
    QCOMPARE(l.titleHeight, 21);
    QCOMPARE(l.plotTop, 23);
    QCOMPARE(l.legendWidth, 64);
    QCOMPARE(l.plotLeft, 66);
    QCOMPARE(l.plotWidth, 318);
    QCOMPARE(l.markerBandHeight, 30);
    QCOMPARE(l.plotHeight, 226);
    QCOMPARE(l.bandHeight, 97.0);
    QCOMPARE(l.roundedBandHeight, 97);
    QCOMPARE(l.legendTextTop(1), 73);
    QCOMPARE(l.legendTextTop(2), 186);
    QCOMPARE(l.axisRange, 100.0);
    // pixelsPerUnit is plotWidth over axisRange, 318 / 100, so a step of 10 units is 31.8 pixels,
    // which rounds to 32.
    QCOMPARE(l.pixelsPerUnit, 3.18);
    QCOMPARE(l.pixelStep(f.props.IncrementHorz), 32);
    QCOMPARE(PlotLayout::rightMargin, 8);
}

// Flat mode drops the depth, which gives its 4 pixels back to the plot width (322 against 318) and
// to the height. Without a title, the title band shrinks from 21 to 4.
void tst_ChartLayout::flatWithoutTitle()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.Mode = graph2d;
    f.props.GraphTitle.clear();
    const PlotLayout l = PlotLayout::measure(f.ctx());
    QCOMPARE(l.depth, 0);
    QCOMPARE(l.titleHeight, 4);
    QCOMPARE(l.plotTop, 6);
    // 300 - 4 - 30 - 4 - 15 - 0
    QCOMPARE(l.plotHeight, 247);
    QCOMPARE(l.plotWidth, 322);
}

// The rows show legendWidth as the widest name's width rounded half to even plus 24: 40.5 gives 40
// + 24 = 64, and 41.5 gives 42 + 24 = 66. It is 8 when the legend is hidden or there are no names.
void tst_ChartLayout::legendWidth_data()
{
    QTest::addColumn<bool>("showLegend");
    QTest::addColumn<QList<float>>("nameWidths");
    QTest::addColumn<int>("legendWidth");

    QTest::newRow("hidden legend ignores the names") << false << QList<float> { 40 } << 8;
    QTest::newRow("no resources") << true << QList<float> {} << 8;
    QTest::newRow("widest name, rounded") << true << QList<float> { 12, 40.5f, 30 } << 64;
    QTest::newRow("a later narrower name changes nothing") << true << QList<float> { 41, 3 } << 65;
    QTest::newRow("half rounds to even") << true << QList<float> { 41.5f } << 66;
}

void tst_ChartLayout::legendWidth()
{
    QFETCH(bool, showLegend);
    QFETCH(QList<float>, nameWidths);
    QFETCH(int, legendWidth);
    ChartFixture f;
    f.props.ShowLegend = showLegend;
    // Each resource gets its own name, and the recording surface is told what width to return for
    // it.
    for (int i = 0; i < nameWidths.size(); ++i) {
        const QString name = QStringLiteral("R%1").arg(i);
        f.addResource(name);
        f.surface.setTextWidth(name, nameWidths[i]);
    }
    const PlotLayout l = PlotLayout::measure(f.ctx());
    QCOMPARE(l.legendWidth, legendWidth);
    // The plot starts two pixels right of the legend in every row.
    QCOMPARE(l.plotLeft, legendWidth + 2);
}

// roundedBandHeight is bandHeight rounded half to even, unless the bands, each 16 pixels more than
// the bar, would then overrun the plot, in which case it is rounded down. For example, 110 / 3 -
// 16 = 20.67 would give 21, but 3 * 37 = 111 exceeds 110, so it is 20. A band below 2, such as 226
// / 20 - 16 = -4.7, is raised to 2.
void tst_ChartLayout::bandHeight_data()
{
    QTest::addColumn<int>("resources");
    QTest::addColumn<int>("height"); // the plot is 74 pixels lower
    QTest::addColumn<double>("bandHeight");
    QTest::addColumn<int>("roundedBandHeight");

    QTest::newRow("no resources") << 0 << 300 << 0.0 << 0;
    QTest::newRow("worked example") << 2 << 300 << 97.0 << 97;
    QTest::newRow("three in 108 pixels") << 3 << 74 + 108 << 20.0 << 20;
    QTest::newRow("a third rounds down and fits") << 3 << 74 + 109 << 109.0 / 3 - 16 << 20;
    QTest::newRow("a half rounds to the even 40 and fits") << 4 << 300 << 226.0 / 4 - 16 << 40;
    QTest::newRow("two thirds would not fit, rounded down")
        << 3 << 74 + 110 << 110.0 / 3 - 16 << 20;
    QTest::newRow("a half rounding up to 98 would not fit, rounded down")
        << 2 << 74 + 227 << 97.5 << 97;
    QTest::newRow("200 resources, just below a half")
        << 200 << 74 + 5899 << 5899.0 / 200 - 16 << 13;
    QTest::newRow("200 resources, just above a half")
        << 200 << 74 + 5901 << 5901.0 / 200 - 16 << 13;
    QTest::newRow("200 resources at 6000 pixels") << 200 << 6000 << 5926.0 / 200 - 16 << 13;
    QTest::newRow("twenty in 226 pixels is raised to 2") << 20 << 300 << 2.0 << 2;
}

void tst_ChartLayout::bandHeight()
{
    QFETCH(int, resources);
    QFETCH(int, height);
    QFETCH(double, bandHeight);
    QFETCH(int, roundedBandHeight);
    ChartFixture f;
    f.surface.Move(0, 0, 400, height);
    for (int i = 0; i < resources; ++i)
        f.addResource(QStringLiteral("R%1").arg(i));
    const PlotLayout l = PlotLayout::measure(f.ctx());
    QCOMPARE(l.bandHeight, bandHeight);
    QCOMPARE(l.roundedBandHeight, roundedBandHeight);
}

void tst_ChartLayout::pixelStep_data()
{
    QTest::addColumn<double>("increment");
    QTest::addColumn<int>("pixelStep");

    QTest::newRow("10 units of 3.18") << 10.0 << 32;
    QTest::newRow("rounds to 0, so 1") << 0.1 << 1;
    QTest::newRow("zero increment") << 0.0 << 1;
    QTest::newRow("negative") << -10.0 << -32;
}

void tst_ChartLayout::pixelStep()
{
    QFETCH(double, increment);
    QFETCH(int, pixelStep);
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.IncrementHorz = increment;
    QCOMPARE(PlotLayout::measure(f.ctx()).pixelStep(increment), pixelStep);
}

// axisToPixel is plotLeft plus (x - MinX) times 3.18, rounded, with no clamp to the plot. For
// example, -10 gives 66 - 31.8 = 34.2, so 34, and 120 gives 447.6, so 448.
void tst_ChartLayout::axisToPixel_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("pixel");

    QTest::newRow("10 is 97.8") << 10.0 << 98;
    QTest::newRow("30 is 161.4") << 30.0 << 161;
    QTest::newRow("MinX is PlotLeft") << 0.0 << 66;
    QTest::newRow("MaxX is the plot's right") << 100.0 << 384;
    QTest::newRow("left of MinX") << -10.0 << 34;
    QTest::newRow("beyond MaxX") << 120.0 << 448;
}

void tst_ChartLayout::axisToPixel()
{
    QFETCH(double, x);
    QFETCH(int, pixel);
    ChartFixture f;
    f.setUpWorkedExample();
    QCOMPARE(PlotLayout::measure(f.ctx()).axisToPixel(x), pixel);
}

// With MinX equal to MaxX the scale is zero, yet pixelStep still falls back to 1; only mapping a
// position fails.
void tst_ChartLayout::zeroRangeHasNoScale()
{
    ChartFixture f;
    f.props.MinX = f.props.MaxX = 5;
    const PlotLayout l = PlotLayout::measure(f.ctx());
    QCOMPARE(l.axisRange, 0.0);
    QCOMPARE(l.pixelsPerUnit, 0.0);
    QCOMPARE(l.pixelStep(f.props.IncrementHorz), 1);
    // Mapping needs the range: the classic runtime's zero-divisor errors.
    try {
        // x = 7 is 2 units from MinX, so the mapping divides a nonzero offset by the zero range.
        l.axisToPixel(7);
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.number(), qint32(Error::DivisionByZero));
    }
    try {
        // At x = 5 the offset from MinX is also zero, 0 over 0, and this raises Overflow rather
        // than DivisionByZero.
        l.axisToPixel(5);
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.number(), qint32(Error::Overflow));
    }
}

QTEST_GUILESS_MAIN(tst_ChartLayout)
#include "tst_chartlayout.moc"
