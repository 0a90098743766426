// Tests of the bars (rectangles, raised edges, errors) and the legend.
#include "chartbars_p.h"
#include "chartfixture.h"

#include <Vanechart/ImageSurface>
#include <Vanechart/pvnTaskEl>

#include <QTest>

using namespace Vanechart;

namespace {

constexpr ColorValue Text = ChartFixture::TextInk;
constexpr ColorValue Back = ChartFixture::Paper;
constexpr ColorValue Shadow = ChartFixture::ShadowInk;
constexpr ColorValue Bar = 0x0000FF;

QString barRect(const pvnTaskEl &t)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(t.BarLeft())
        .arg(t.BarTop())
        .arg(t.BarRight())
        .arg(t.BarBottom());
}

// A row of pixels as characters: '.' background, 'T' text, 'S' shadow, 'B' bar colour.
QString pixels(const RecordingSurface &s, int y, int x0, int x1)
{
    QString out;
    for (int x = x0; x < x1; ++x) {
        switch (s.pixel(x, y)) {
        case Back:
            out += QLatin1Char('.');
            break;
        case Text:
            out += QLatin1Char('T');
            break;
        case Shadow:
            out += QLatin1Char('S');
            break;
        case Bar:
            out += QLatin1Char('B');
            break;
        default:
            out += QLatin1Char('?');
        }
    }
    return out;
}

// An image surface that is handed each rectangle and line of a bar, one by one.
class StepByStepSurface : public ImageSurface
{
public:
    using ImageSurface::ImageSurface;
};

} // namespace

Q_DECLARE_METATYPE(BarFace)

class tst_ChartBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barRectangle_data();
    void barRectangle();
    void unroundedBandSetsTheBottom();
    void raisedBarPixels();
    void flatBarIsTheFrontFaceOnly();
    void overflowAbandonsOnlyThatBar();
    void pixelsTakeTheWholeBarAsItsSteps_data();
    void pixelsTakeTheWholeBarAsItsSteps();
    void legend();
    void hiddenLegendDrawsNothing();
};

void tst_ChartBars::barRectangle_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("rect");

    QTest::newRow("97.8 and 161.4 rounded") << 10.0 << 30.0 << "98 31 161 128";
    QTest::newRow("cut at the plot's right") << 90.0 << 120.0 << "352 31 384 128";
    QTest::newRow("collapses onto the cut") << 110.0 << 120.0 << "384 31 384 128";
    QTest::newRow("left edge never clamped") << -10.0 << 20.0 << "34 31 130 128";
    QTest::newRow("reversed task keeps its order") << 30.0 << 10.0 << "161 31 98 128";
}

void tst_ChartBars::barRectangle()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, rect);
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    pvnTaskEl task;
    task.setXStart(start);
    task.setXEnd(end);
    DrawBar(f.ctx(), task, 31, Bar);
    QCOMPARE(barRect(task), rect);
    // The front face is the last rectangle, filled with the colour given.
    QCOMPARE(f.surface.ops.filter(QStringLiteral("Rectangle")).last(),
        QStringLiteral("Rectangle ") + rect);
    QCOMPARE(f.surface.rects.last().fill, std::optional<ColorValue>(Bar));
    QCOMPARE(f.surface.fillStyle(), DrawingSurface::FillStyle::Transparent);
    QVERIFY(f.reports().isEmpty());
}

void tst_ChartBars::unroundedBandSetsTheBottom()
{
    // Two resources on a plot of 227: the band is 97.5, and 31 + 97.5 = 128.5 rounds to 128.
    ChartFixture f;
    f.setUpWorkedExample();
    f.surface.Move(0, 0, 400, 301);
    QCOMPARE(PlotLayout::measure(f.ctx()).bandHeight, 97.5);
    pvnTaskEl task;
    task.setXStart(10);
    task.setXEnd(30);
    DrawBar(f.ctx(), task, 31, Bar);
    QCOMPARE(task.BarBottom(), 128);
    DrawBar(f.ctx(), task, 32, Bar);
    QCOMPARE(task.BarBottom(), 130); // 129.5 rounds to 130
}

void tst_ChartBars::raisedBarPixels()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    pvnTaskEl task;
    task.setXStart(10);
    task.setXEnd(30);
    DrawBar(f.ctx(), task, 31, Bar);
    // Front face L 98, T 31, R 161, B 128; back face 4 right and 4 up.
    const int L = 98, T = 31, R = 161, B = 128;
    // Above the top-left corner: rows T-1..T-3 shaded from L + k to L + 4 (over the back face's
    // left outline), the edge line from (L, T) towards (L + 4, T - 4) on top.
    QCOMPARE(pixels(f.surface, T - 4, L - 1, L + 7), QStringLiteral(".....TTT"));
    QCOMPARE(pixels(f.surface, T - 3, L - 1, L + 7), QStringLiteral("....TSSS"));
    QCOMPARE(pixels(f.surface, T - 2, L - 1, L + 7), QStringLiteral("...TSSSS"));
    QCOMPARE(pixels(f.surface, T - 1, L - 1, L + 7), QStringLiteral("..TSSSSS"));
    QCOMPARE(pixels(f.surface, T, L - 1, L + 7), QStringLiteral(".TTTTTTT"));
    QCOMPARE(pixels(f.surface, T + 1, L - 1, L + 3), QStringLiteral(".TBB"));
    // Right of the bottom-right corner: rows B-5..B-2 shaded from R to R + 3 - k (over the back
    // face's bottom outline), the edge line from (R, B - 2) towards (R + 4, B - 6) on top.
    QCOMPARE(pixels(f.surface, B - 6, R - 2, R + 6), QStringLiteral("BTSSST.."));
    QCOMPARE(pixels(f.surface, B - 5, R - 2, R + 6), QStringLiteral("BTSSST.."));
    QCOMPARE(pixels(f.surface, B - 4, R - 2, R + 6), QStringLiteral("BTSST..."));
    QCOMPARE(pixels(f.surface, B - 3, R - 2, R + 6), QStringLiteral("BTST...."));
    QCOMPARE(pixels(f.surface, B - 2, R - 2, R + 6), QStringLiteral("BTT....."));
    QCOMPARE(pixels(f.surface, B - 1, R - 2, R + 6), QStringLiteral("TT......"));
    QCOMPARE(pixels(f.surface, B, R - 2, R + 6), QStringLiteral("........"));
}

void tst_ChartBars::flatBarIsTheFrontFaceOnly()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.Mode = graph2d;
    f.startDrawing();
    pvnTaskEl task;
    task.setXStart(10);
    task.setXEnd(30);
    DrawBar(f.ctx(), task, 31, Bar);
    const int L = task.BarLeft(), T = 31, R = task.BarRight(), B = task.BarBottom();
    QCOMPARE(pixels(f.surface, T - 1, L - 1, R + 1), QString(R - L + 2, QLatin1Char('.')));
    QCOMPARE(pixels(f.surface, T, L - 1, R + 1),
        QLatin1Char('.') + QString(R - L, QLatin1Char('T')) + QLatin1Char('.'));
    QCOMPARE(pixels(f.surface, T + 5, L - 1, R + 1),
        QStringLiteral(".T") + QString(R - L - 2, QLatin1Char('B')) + QStringLiteral("T."));
    QCOMPARE(pixels(f.surface, B, L - 1, R + 1), QString(R - L + 2, QLatin1Char('.')));
    // Nothing of the shadow colour is left visible.
    for (int y = T - 5; y < B + 5; ++y)
        QVERIFY(!pixels(f.surface, y, L - 5, R + 5).contains(QLatin1Char('S')));
}

void tst_ChartBars::overflowAbandonsOnlyThatBar()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    pvnTaskEl far;
    far.setXStart(10);
    far.setXEnd(1e12);
    far.setBarTop(-1);
    far.setBarBottom(-1);
    DrawBar(f.ctx(), far, 31, Bar);
    QCOMPARE(f.reports(), QStringList { "6 DrawBar" });
    // BarLeft was written before the right edge overflowed; nothing was drawn.
    QCOMPARE(far.BarLeft(), 98);
    QCOMPARE(far.BarTop(), -1);
    QVERIFY(f.surface.ops.isEmpty());

    pvnTaskEl next;
    next.setXStart(10);
    next.setXEnd(30);
    DrawBar(f.ctx(), next, 31, Bar);
    QCOMPARE(barRect(next), QStringLiteral("98 31 161 128"));
    QCOMPARE(f.reports().size(), 1);
}

void tst_ChartBars::pixelsTakeTheWholeBarAsItsSteps_data()
{
    QTest::addColumn<BarFace>("face");
    QTest::addColumn<int>("depth");

    // On a 40 x 30 picture: wide, narrow, empty and reversed faces, low bands, faces reaching
    // past each edge of the picture or lying wholly outside it, and faces reaching near the ends
    // of the pixel range.
    const QList<std::array<qint32, 2>> spans { { 10, 20 }, { 10, 11 }, { 10, 12 }, { 10, 13 },
        { 10, 10 }, { 20, 10 }, { -3, 5 }, { 30, 38 }, { 36, 45 }, { -9, -4 }, { 41, 50 },
        { -2'000'000'000, 20 }, { 10, 2'000'000'000 } };
    const QList<std::array<qint32, 2>> rows { { 8, 24 }, { 8, 9 }, { 8, 10 }, { 8, 11 }, { 8, 8 },
        { 24, 8 }, { 2, 12 }, { 0, 6 }, { 20, 30 }, { 25, 34 }, { -8, -2 }, { 31, 40 } };
    for (const int depth : { 4, 0, 1, 7 }) {
        for (const auto &[left, right] : spans) {
            for (const auto &[top, bottom] : rows) {
                QTest::addRow("%d..%d x %d..%d, depth %d", left, right, top, bottom, depth)
                    << BarFace { left, top, right, bottom } << depth;
            }
        }
    }
}

void tst_ChartBars::pixelsTakeTheWholeBarAsItsSteps()
{
    QFETCH(BarFace, face);
    QFETCH(int, depth);

    ChartProperties props;
    props.TextColor = 0x102030;
    props.ShadowColor = 0x808080;
    constexpr ColorValue fill = 0x40C040;
    ImageSurface whole(40, 30);
    StepByStepSurface steps(40, 30);
    QImage pictures[2];
    DrawingSurface *surfaces[2] = { &whole, &steps };
    for (int k = 0; k < 2; ++k) {
        DrawingSurface &s = *surfaces[k];
        s.setBackColor(0xF0F0F0);
        s.Clear();
        // What the bar leaves for the next drawing: its pen, fill and fill style, and where
        // its last line ended.
        s.setFillStyle(DrawingSurface::FillStyle::Solid);
        drawFace(ChartContext { s, props }, depth, face, fill);
        QCOMPARE(s.PenColor(), props.TextColor);
        QCOMPARE(s.FillColor(), fill);
        QCOMPARE(s.fillStyle(), DrawingSurface::FillStyle::Transparent);
        s.setPenColor(0x0000FF);
        s.LineTo(0, 0);
        pictures[k] = static_cast<ImageSurface &>(s).image();
    }
    QCOMPARE(pictures[0], pictures[1]);
}

void tst_ChartBars::legend()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    DrawLegend(f.ctx());
    QCOMPARE(f.surface.ops,
        QStringList({ "Text 'Alpha' 14 73 49 86 0", "Text 'Bravo' 14 186 54 199 0" }));
    QCOMPARE(f.surface.texts.first().pen, Text);
}

void tst_ChartBars::hiddenLegendDrawsNothing()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.ShowLegend = false;
    f.startDrawing();
    DrawLegend(f.ctx());
    QVERIFY(f.surface.ops.isEmpty());
    QVERIFY(f.reports().isEmpty());
}

QTEST_GUILESS_MAIN(tst_ChartBars)
#include "tst_chartbars.moc"
