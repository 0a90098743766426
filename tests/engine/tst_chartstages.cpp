// Tests of the stages that draw the frame, axis, markers, border, grid and the too-small notice.
#include "chartfixture.h"
#include "chartlayout_p.h"
#include "chartstages_p.h"

#include <Vanechart/pvnTextEl>

#include <QTest>

#include <cmath>

using namespace Vanechart;

namespace {

// These colours are what the pixel checks compare against: Text is the ink of the frame, axis and
// marker labels, Back is the untouched surface, and Grid is the grid pen.
constexpr ColorValue Text = ChartFixture::TextInk;
constexpr ColorValue Back = ChartFixture::Paper;
constexpr ColorValue Grid = ChartFixture::GridInk;

// The recorded texts as "text@left,top,right,bottom".
QStringList textBoxes(const RecordingSurface &s)
{
    // The list keeps the order in which the texts were drawn, so comparing whole lists checks the
    // drawing order as well as each box.
    QStringList out;
    for (const RecordingSurface::TextCall &t : s.texts)
        out << QStringLiteral("%1@%2,%3,%4,%5")
                   .arg(t.text)
                   .arg(t.left)
                   .arg(t.top)
                   .arg(t.right)
                   .arg(t.bottom);
    return out;
}

QStringList linesOnly(const RecordingSurface &s)
{
    // QStringList::filter keeps the matching ops in their recorded order, so slicing with mid()
    // picks out the lines of one stage by their position.
    return s.ops.filter(QStringLiteral("Line "));
}

} // namespace

// Each slot drives one drawing stage or helper against a ChartFixture, and checks either the
// recorded operations or the resulting pixels; each *_data slot supplies the rows for the slot of
// the same name.
class tst_ChartStages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void raisedFrameLines();
    void flatFrameIsThePlotRectangle();
    void axisNameAndTitle();
    void markersOfTheWorkedExample();
    void markerLabels_data();
    void markerLabels();
    void overlappingMarkersAreSkipped();
    void labelWiderThanThePlotIsNotCounted();
    void textLabelsBeyondTheCollectionEndTheMarkers();
    void tinyIncrementEndsOnceNothingIsVisible();
    void zeroIncrement();
    void gridLines();
    void gridNoneSetsThePenOnly();
    void viewTicksNameTheirGridLines_data();
    void viewTicksNameTheirGridLines();
    void border();
    void tooSmallNotice();
    void setAxisLabelsGrowsOnly();
    void setAxisLabelsErrors_data();
    void setAxisLabelsErrors();
    void formatAxisNumber_data();
    void formatAxisNumber();
};

void tst_ChartStages::raisedFrameLines()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    DrawAxis(f.ctx());
    // L 66, T 23, W 318, H 226, D 4
    const QStringList frame = linesOnly(f.surface).mid(0, 9);
    // Traced from L 66, T 23, W 318, H 226, D 4: the front bottom edge runs along T + H = 249 from
    // 66 to L + W = 384. The back edges are shifted right by D and up by D, giving x 70 to 388 and
    // y 19 to 245. The last three lines are the depth diagonals.
    QCOMPARE(frame,
        QStringList({ "Line 66 249 384 249", "Line 70 245 388 245", "Line 66 23 66 249",
            "Line 70 19 70 245", "Line 70 19 388 19", "Line 388 19 388 245", "Line 66 23 70 19",
            "Line 66 249 70 245", "Line 384 249 388 245" }));
    // The front top and right edges are not drawn; the back wall is.
    QCOMPARE(f.surface.pixel(200, 23), Back);
    QCOMPARE(f.surface.pixel(383, 100), Back);
    // x = 388 is the back right edge, L + W + D.
    QCOMPARE(f.surface.pixel(388, 100), Text);
    QCOMPARE(f.surface.pixel(200, 19), Text);
    // The diagonal from (66, 23) stops short of (70, 19).
    QCOMPARE(f.surface.pixel(69, 20), Text);
    QCOMPARE(f.surface.pixel(70, 19), Text); // drawn by the back edges
    QCOMPARE(f.surface.pixel(67, 22), Text);
    QVERIFY(f.reports().isEmpty());
}

void tst_ChartStages::flatFrameIsThePlotRectangle()
{
    ChartFixture f;
    f.setUpWorkedExample();
    // graph2d selects the flat frame, which has no depth lines.
    f.props.Mode = graph2d;
    f.startDrawing();
    DrawAxis(f.ctx());
    // The four sides. Every line leaves out its end point, so the bottom-right corner, where
    // the bottom edge and the right edge both end, stays empty.
    const PlotLayout l = PlotLayout::measure(f.ctx());
    const int left = l.plotLeft, top = l.plotTop;
    const int right = left + l.plotWidth, bottom = top + l.plotHeight;
    // In flat mode the measured plot reaches x = 388, the back right edge of the raised frame,
    // rather than 384.
    QCOMPARE(right, 388);
    // The loops are half-open, so they cover every drawn pixel of each side up to the line's
    // omitted end point.
    for (int x = left; x < right; ++x) {
        QCOMPARE(f.surface.pixel(x, top), Text);
        QCOMPARE(f.surface.pixel(x, bottom), Text);
    }
    for (int y = top; y < bottom; ++y) {
        QCOMPARE(f.surface.pixel(left, y), Text);
        QCOMPARE(f.surface.pixel(right, y), Text);
    }
    QCOMPARE(f.surface.pixel(right, top), Text);
    QCOMPARE(f.surface.pixel(left, bottom), Text);
    // This is the only corner that both the bottom and the right edges leave out as their end
    // point.
    QCOMPARE(f.surface.pixel(right, bottom), Back);
    QCOMPARE(f.surface.pixel(left - 1, top), Back);
    // The checks one pixel outside and one pixel inside confirm that the rectangle is an outline
    // and nothing else.
    QCOMPARE(f.surface.pixel(left + 1, top + 1), Back);
    QCOMPARE(f.surface.pixel(right - 1, bottom - 1), Back);
}

void tst_ChartStages::axisNameAndTitle()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    // These are set after startDrawing and are still drawn, so DrawAxis reads the properties when
    // it is called.
    f.props.XAxisName = QStringLiteral("Days");
    f.props.GraphTitle = QStringLiteral("Plan");
    DrawAxis(f.ctx());
    const QStringList boxes = textBoxes(f.surface);
    // Axis name first (at T + H + 30 + 2), markers, then the title last, both centred.
    QCOMPARE(boxes.first(), QStringLiteral("Days@66,281,384,294"));
    // The title box spans x 66 to 384 like the axis name. It is 13 pixels tall and ends at 17, two
    // pixels above the back top edge at 19. The axis name's box, 281 to 294, is 30 + 2 pixels
    // below T + H = 249.
    QCOMPARE(boxes.last(), QStringLiteral("Plan@66,4,384,17"));
    // Flags value 1 is what the stage passes for both the axis name and the title.
    QCOMPARE(f.surface.texts.first().flags, 1);
    QCOMPARE(f.surface.texts.last().flags, 1);
    QCOMPARE(f.surface.texts.last().pen, Text);
}

void tst_ChartStages::markersOfTheWorkedExample()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    DrawXAxisMarkers(f.ctx());
    // Markers at q = 0, 32, ..., 320, lower row (T + H + 2 + 13 = 264) first, then upper (251).
    QStringList expected;
    // 0..100 in steps of 10 gives 11 markers, placed 32 pixels apart on the 318-pixel plot. For
    // example, k = 3 gives the label "30", which is 14 wide, so its left edge is 66 + 96 - 7 =
    // 155.
    for (int k = 0; k <= 10; ++k) {
        const QString text = QString::number(k * 10);
        const int width = 7 * int(text.size());
        const int left = 66 + 32 * k - width / 2;
        // Even markers take the lower row at 249 + 2 + 13 = 264, and odd ones take the upper row
        // at 249 + 2 = 251.
        const int top = k % 2 == 0 ? 264 : 251;
        expected << QStringLiteral("%1@%2,%3,%4,%5")
                        .arg(text)
                        .arg(left)
                        .arg(top)
                        .arg(left + width)
                        .arg(top + 13);
    }
    QCOMPARE(textBoxes(f.surface), expected);
    QVERIFY(f.reports().isEmpty());
}

void tst_ChartStages::markerLabels_data()
{
    QTest::addColumn<qint16>("decimals");
    QTest::addColumn<bool>("useAxisText");
    QTest::addColumn<QStringList>("labels");

    // Numeric labels are formatted with DecimalPlaces, so "0" becomes "0.00".
    QTest::newRow("two decimals") << qint16(2) << false
                                  << QStringList { "0.00", "10.00", "20.00", "30.00", "40.00",
                                         "50.00", "60.00", "70.00", "80.00", "90.00", "100.00" };
    // With UseAxisText the stored texts are drawn unchanged, and DecimalPlaces is ignored. The
    // empty second label still takes its marker, and "N" shows that the text is not padded.
    QTest::newRow("label texts, unformatted, empty ones counted")
        << qint16(2) << true
        << QStringList { "Jan", "", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "N" };
}

void tst_ChartStages::markerLabels()
{
    QFETCH(qint16, decimals);
    QFETCH(bool, useAxisText);
    QFETCH(QStringList, labels);
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.DecimalPlaces = decimals;
    f.props.UseAxisText = useAxisText;
    for (const QString &text : labels)
        f.labels->Add(text);
    // This twelfth label is one more than the 11 markers, and the expected list shows that it is
    // never drawn.
    f.labels->Add(QStringLiteral("surplus"));
    f.startDrawing();
    DrawXAxisMarkers(f.ctx());
    QCOMPARE(f.surface.textsOnly(), labels);
    // Rows alternate by drawn labels: an empty label still counts.
    for (int k = 0; k < f.surface.texts.size(); ++k)
        QCOMPARE(f.surface.texts[k].top, k % 2 == 0 ? 264 : 251);
}

void tst_ChartStages::overlappingMarkersAreSkipped()
{
    // Step 1 on 0..100 over 318 pixels: markers 3 pixels apart, labels 7 to 21 wide.
    ChartFixture f;
    f.setUpWorkedExample();
    // A step of 1 gives 101 markers on 0..100, each ideally 3.18 pixels apart.
    f.props.IncrementHorz = 1;
    f.startDrawing();
    DrawXAxisMarkers(f.ctx());
    // 318 / 100 rounds to a pixel step of 3.
    QCOMPARE(PlotLayout::measure(f.ctx()).pixelStep(1), 3);
    // A label needs its row's last one more than C + 2 pixels behind, C the width of the label
    // measured last; a skipped marker leaves the row to the next one ("15" after "12").
    QCOMPARE(
        f.surface.textsOnly().mid(0, 8), QStringList({ "0", "1", "4", "5", "8", "9", "12", "15" }));
    // Consecutive drawn labels must always change row, including across skipped markers.
    for (int k = 1; k < f.surface.texts.size(); ++k) {
        const auto &prev = f.surface.texts[k - 1];
        const auto &cur = f.surface.texts[k];
        QVERIFY2(prev.top != cur.top, qPrintable(cur.text));
    }
    QVERIFY(f.reports().isEmpty());
}

void tst_ChartStages::labelWiderThanThePlotIsNotCounted()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.UseAxisText = true;
    f.labels->Add(QStringLiteral("first"));
    f.labels->Add(QStringLiteral("wide"));
    for (int i = 0; i < 9; ++i)
        f.labels->Add(QStringLiteral("x"));
    // The plot is 318 wide, so 323 is one pixel wider than the 322 limit given in the comment.
    f.surface.setTextWidth(QStringLiteral("wide"), 323); // W + 4 is 322
    f.startDrawing();
    DrawXAxisMarkers(f.ctx());
    // "wide" is measured (so C grows) but neither drawn nor counted: the next label goes to the
    // upper row, and is skipped while it overlaps the wide one.
    const QStringList shown = f.surface.textsOnly();
    QCOMPARE(shown.first(), QStringLiteral("first"));
    // With the upper row's last label at q 32 and C = 323, a later label needs q - 32 > 325, that
    // is q > 357. That lies past the last marker at q 320, so only "first" is drawn.
    QVERIFY(!shown.contains(QStringLiteral("wide")));
    // Upper row last at q 32, C 323: every marker up to q 357 is skipped.
    QCOMPARE(shown.size(), 1);
}

void tst_ChartStages::textLabelsBeyondTheCollectionEndTheMarkers()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.UseAxisText = true;
    f.props.GraphTitle = QStringLiteral("Title");
    f.labels->Add(QStringLiteral("A"));
    f.labels->Add(QStringLiteral("B"));
    f.startDrawing();
    DrawAxis(f.ctx());
    // Only two labels exist for 11 markers. The marker stage stops after "B" and reports code 9,
    // and DrawAxis still goes on to draw the title.
    QCOMPARE(f.surface.textsOnly(), QStringList({ "X-Axis", "A", "B", "Title" }));
    QCOMPARE(f.reports(), QStringList { "9 DrawXAxisMarkers" });
}

void tst_ChartStages::tinyIncrementEndsOnceNothingIsVisible()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.MaxX = 1e9;
    // 1e9 / 1e-3 gives 1e12 increments, which does not fit a 32-bit count. The stage reports code
    // 6 and draws no labels.
    f.props.IncrementHorz = 1e-3; // 1e12 markers would not fit 32 bits: an overflow
    f.startDrawing();
    DrawXAxisMarkers(f.ctx());
    QCOMPARE(f.reports(), QStringList { "6 DrawXAxisMarkers" });

    ChartFixture g;
    g.setUpWorkedExample();
    g.props.MaxX = 1e6;
    // 1e6 / 1e-3 gives 1e9 increments, which still fits a 32-bit count, so there is no report.
    g.props.IncrementHorz = 1e-3; // a billion markers one pixel apart
    g.startDrawing();
    DrawXAxisMarkers(g.ctx());
    QVERIFY(g.reports().isEmpty());
    // Labels are drawn, but they stop once a marker could no longer reach the surface, so the
    // count stays far below a billion.
    QVERIFY(!g.surface.texts.isEmpty());
    // Only the labels that can still reach the surface are drawn, not a billion.
    QVERIFY(g.surface.texts.size() < 400);
}

void tst_ChartStages::zeroIncrement()
{
    ChartFixture f;
    f.setUpWorkedExample();
    // An increment of zero affects the marker stage, the grid and SetAxisLabels differently; all
    // three are exercised below.
    f.props.IncrementHorz = 0;
    f.props.GraphTitle = QStringLiteral("Title");
    f.startDrawing();
    DrawAxis(f.ctx());
    DrawGrid(f.ctx());
    // No markers; the title is still drawn after the marker stage's report.
    QCOMPARE(f.surface.textsOnly(), QStringList({ "X-Axis", "Title" }));
    // The zero increment is reported once, under code 11, by the marker stage.
    QCOMPARE(f.reports(), QStringList { "11 DrawXAxisMarkers" });
    // A grid line at every pixel column of the plot: x = 0 .. 318, two lines each.
    const QStringList grid = linesOnly(f.surface).mid(9);
    // x runs from 0 to 318 inclusive, which is 319 columns. Each column gets a back vertical line
    // and a floor diagonal. The first line is the back vertical at 66 + 0 + 4 = 70, and the last
    // is the diagonal from 384 to 388.
    QCOMPARE(grid.size(), 2 * 319);
    QCOMPARE(grid.first(), QStringLiteral("Line 70 19 70 245"));
    QCOMPARE(grid.last(), QStringLiteral("Line 384 249 388 245"));

    const qsizetype before = f.labels->Count();
    f.errors += SetAxisLabels(f.props, *f.labels);
    // SetAxisLabels leaves the collection's size unchanged on a zero increment and adds its own
    // report.
    QCOMPARE(f.labels->Count(), before);
    QCOMPARE(f.reports().last(), QStringLiteral("11 SetAxisLabels"));
}

void tst_ChartStages::gridLines()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.startDrawing();
    DrawGrid(f.ctx());
    QStringList expected;
    // Lines fall at q 0 to 288 in steps of 32, which is 10 positions. q 320 lies past W = 318 and
    // gets no grid line, although the marker stage labels it.
    for (int x = 0; x <= 288; x += 32)
        expected << QStringLiteral("Line %1 19 %1 245").arg(66 + x + 4)
                 << QStringLiteral("Line %1 249 %2 245").arg(66 + x).arg(66 + x + 4);
    // Each position gives two lines: the back vertical from 19 to 245, then the floor diagonal
    // from the front foot up to the back.
    QCOMPARE(linesOnly(f.surface), expected);
    QCOMPARE(f.surface.lines.first().pen, Grid);
    // The diagonal across the floor: (66, 249) (67, 248) (68, 247) (69, 246), not (70, 245).
    QCOMPARE(f.surface.row(248, 64, 72, Back, Grid), QStringLiteral("...#...."));
    // Row 245 is empty because both the diagonal and the back vertical leave out their end point
    // at (70, 245).
    QCOMPARE(f.surface.row(245, 64, 72, Back, Grid), QStringLiteral("........"));
    // The '#' at index 6 is x = 70, the back vertical.
    QCOMPARE(f.surface.row(244, 64, 72, Back, Grid), QStringLiteral("......#."));
}

void tst_ChartStages::gridNoneSetsThePenOnly()
{
    ChartFixture f;
    f.setUpWorkedExample();
    f.props.GridMode = grdNone;
    f.startDrawing();
    DrawGrid(f.ctx());
    // GridMode grdNone records no operations, yet the grid pen colour is still selected.
    QVERIFY(f.surface.ops.isEmpty());
    QCOMPARE(f.surface.PenColor(), Grid);
}

void tst_ChartStages::viewTicksNameTheirGridLines_data()
{
    QTest::addColumn<double>("viewMin");
    QTest::addColumn<double>("viewMax");
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("step");
    QTest::addColumn<qint16>("decimals");
    QTest::addColumn<QStringList>("labels");

    // Ticks on multiples of the step counted from MinX, not from the view's left edge.
    QTest::newRow("thousands") << 2545.0 << 12545.0 << 0.0 << 2000.0 << qint16(0)
                               << QStringList { "4000", "6000", "8000", "10000", "12000" };
    // With origin 5 and step 10, the ticks in 27..76 are the values 5 + 10k, which are 35 to 75.
    QTest::newRow("counted from MinX") << 27.0 << 76.0 << 5.0 << 10.0 << qint16(0)
                                       << QStringList { "35", "45", "55", "65", "75" };
    // One decimal is enough to tell 0.5 steps apart, so the labels read "10019.5" and not "10019".
    QTest::newRow("decimals to say each value") << 10019.3 << 10020.9 << 0.0 << 0.5 << qint16(1)
                                                << QStringList { "10019.5", "10020.0", "10020.5" };
    // A negative step yields neither labels nor grid lines, and raises no report.
    QTest::newRow("a negative increment ticks nothing") << 20.0 << 70.0 << 0.0 << -10.0
                                                        << qint16(0) << QStringList {};
}

void tst_ChartStages::viewTicksNameTheirGridLines()
{
    QFETCH(double, viewMin);
    QFETCH(double, viewMax);
    QFETCH(double, origin);
    QFETCH(double, step);
    QFETCH(qint16, decimals);
    QFETCH(QStringList, labels);
    ChartFixture f;
    f.setUpWorkedExample(); // plot from x = 66, 318 pixels wide, depth 4
    f.props.MinX = viewMin;
    f.props.MaxX = viewMax;
    f.props.IncrementHorz = step;
    // The fields are origin, step and decimals, in the order of the data columns.
    const ViewTicks ticks { origin, step, decimals };
    ChartContext ctx = f.ctx();
    // ctx holds only a pointer, so ticks must outlive the two drawing calls below.
    ctx.viewTicks = &ticks;
    f.startDrawing();
    DrawXAxisMarkers(ctx);
    DrawGrid(ctx);
    QCOMPARE(f.surface.textsOnly(), labels);
    // Every label is centred on the front foot of a grid line at its own value's pixel.
    const QStringList lines = linesOnly(f.surface);
    for (const RecordingSurface::TextCall &text : f.surface.texts) {
        const double value = text.text.toDouble();
        // The pixel of a value on the view. For example, 4000 on 2545..12545 gives (1455 / 10000)
        // * 318, about 46.3, which rounds to 46, so x = 112.
        const int x = 66 + qRound((value - viewMin) / (viewMax - viewMin) * 318);
        // The centre uses integer division, so up to one pixel of difference is allowed.
        QVERIFY2(std::abs((text.left + text.right) / 2 - x) <= 1, qPrintable(text.text));
        QVERIFY2(lines.contains(QStringLiteral("Line %1 249 %2 245").arg(x).arg(x + 4)),
            qPrintable(text.text));
    }
    // Exactly two lines per label means the grid draws no line that has no label.
    QCOMPARE(lines.size(), 2 * labels.size());
    QVERIFY(f.reports().isEmpty());
}

void tst_ChartStages::border()
{
    ChartFixture f;
    // Without setUpWorkedExample, the default surface is 400 by 300, which the rectangle covers
    // whole.
    f.startDrawing();
    f.surface.setFillColor(0x333333);
    DrawBorder(f.ctx());
    QCOMPARE(f.surface.ops, QStringList { "Rectangle 0 0 400 300" });
    QCOMPARE(f.surface.row(0, 0, 3, Back, Text), QStringLiteral("###"));
    // The pixel inside the corner stays Back despite the fill colour set above, so the border is
    // an outline only.
    QCOMPARE(f.surface.row(1, 0, 3, Back, Text), QStringLiteral("#.."));
    QCOMPARE(f.surface.row(299, 397, 400, Back, Text), QStringLiteral("###"));
    QCOMPARE(f.surface.row(298, 397, 400, Back, Text), QStringLiteral("..#"));
}

void tst_ChartStages::tooSmallNotice()
{
    const QString message
        = QStringLiteral("The graph area is too small to display the entire graph!");
    // 56 characters at 7 pixels each give 392.
    const int textWidth = 7 * int(message.size()); // 392
    ChartFixture f;
    f.startDrawing();
    f.surface.setPenColor(Grid);
    DrawTooSmallNotice(f.ctx());
    QCOMPARE(f.surface.ToolTipText(), message);
    // w 396, h 17: left (400 - 396) / 2 = 2, top (300 - 17) halved = 141.
    QCOMPARE(f.surface.ops,
        QStringList({ "Rectangle 2 141 398 158",
            QStringLiteral("Text '%1' 4 143 %2 156 0").arg(message).arg(4 + textWidth) }));
    // The rectangle is outlined in the pen that was current before the call.
    QCOMPARE(f.surface.rects.first().pen, Grid);
    QCOMPARE(f.surface.rects.first().fill, std::optional<ColorValue>(0x80000018));
    QCOMPARE(f.surface.texts.first().pen, ColorValue(0x80000017));
    // Afterwards the pen is back to Grid and the fill style is transparent, whatever the notice
    // used while drawing.
    QCOMPARE(f.surface.PenColor(), Grid);
    QCOMPARE(f.surface.fillStyle(), DrawingSurface::FillStyle::Transparent);

    // Wider than the surface: (101 - 396) = -295, halved towards zero -147.
    f.surface.Move(0, 0, 101, 40);
    // The records are cleared so that rects.first() below is the new notice's rectangle.
    f.surface.forgetOps();
    DrawTooSmallNotice(f.ctx());
    QCOMPARE(f.surface.rects.first().left, -147);
    // (40 - 17) / 2 = 11 in integer division.
    QCOMPARE(f.surface.rects.first().top, 11);
}

void tst_ChartStages::setAxisLabelsGrowsOnly()
{
    ChartProperties props;
    pvnTextCol labels;
    // The default properties give 11 labels, one for each of 0..100 in steps of 10.
    QVERIFY(SetAxisLabels(props, labels).isEmpty());
    QCOMPARE(labels.Count(), qint16(11));
    labels.Item(3)->setText(QStringLiteral("kept"));
    // 110 / 10 = 11 increments need 12 labels. Items are numbered from 1, so the new label is
    // Item(12), and it is empty.
    props.MaxX = 110;
    QVERIFY(SetAxisLabels(props, labels).isEmpty());
    QCOMPARE(labels.Count(), qint16(12));
    QCOMPARE(labels.Item(12)->Text(), QString());
    // Lowering MaxX to 50 removes no labels and keeps the texts already set.
    props.MaxX = 50;
    QVERIFY(SetAxisLabels(props, labels).isEmpty());
    QCOMPARE(labels.Count(), qint16(12));
    QCOMPARE(labels.Item(3)->Text(), QStringLiteral("kept"));
    // N is rounded half to even: 10.5 increments make 10, so 11 labels suffice.
    pvnTextCol rounded;
    // 105 / 10 = 10.5 rounds half to even, giving 10 increments and so 11 labels.
    props.MaxX = 105;
    QVERIFY(SetAxisLabels(props, rounded).isEmpty());
    QCOMPARE(rounded.Count(), qint16(11));
}

void tst_ChartStages::setAxisLabelsErrors_data()
{
    QTest::addColumn<double>("maxX");
    QTest::addColumn<double>("increment");
    QTest::addColumn<QString>("report");

    QTest::newRow("zero increment") << 100.0 << 0.0 << "11 SetAxisLabels";
    // 100 / 0.001 asks for 100 000 labels, and this too is reported under code 6.
    QTest::newRow("more labels than a collection holds") << 100.0 << 0.001 << "6 SetAxisLabels";
    QTest::newRow("beyond 32 bits") << 1e300 << 1.0 << "6 SetAxisLabels";
}

void tst_ChartStages::setAxisLabelsErrors()
{
    QFETCH(double, maxX);
    QFETCH(double, increment);
    QFETCH(QString, report);
    ChartFixture f;
    f.props.MaxX = maxX;
    f.props.IncrementHorz = increment;
    f.errors += SetAxisLabels(f.props, *f.labels);
    // After every error the collection stays empty.
    QCOMPARE(f.labels->Count(), qint16(0));
    QCOMPARE(f.reports(), QStringList { report });
}

void tst_ChartStages::formatAxisNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint16>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("integer") << 10.0 << qint16(0) << "10";
    QTest::newRow("padded decimals") << 12.5 << qint16(2) << "12.50";
    QTest::newRow("leading zero") << 0.25 << qint16(2) << "0.25";
    QTest::newRow("negative") << -7.5 << qint16(1) << "-7.5";
    // 3.14159 at three decimals rounds to 3.142.
    QTest::newRow("rounded away") << 3.14159 << qint16(3) << "3.142";
    // -0.001 rounds to zero and loses its minus sign.
    QTest::newRow("negative rounding to zero") << -0.001 << qint16(2) << "0.00";
}

void tst_ChartStages::formatAxisNumber()
{
    QFETCH(double, value);
    QFETCH(qint16, decimals);
    QFETCH(QString, text);
    QCOMPARE(Vanechart::formatAxisNumber(value, decimals), text);
}

// No GUI application object is created, so the tests run on the recording surface alone.
QTEST_GUILESS_MAIN(tst_ChartStages)
#include "tst_chartstages.moc"
