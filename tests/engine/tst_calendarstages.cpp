// Drawing a date axis: calendar labels under the plot that never touch or leave the surface,
// grid lines at the ticks, and the line the second row of labels takes from the plot.
#include "calendarstages_p.h"
#include "chartfixture.h"
#include "chartlayout_p.h"
#include "chartstages_p.h"

#include <Vanechart/ChartDate>

#include <QTest>

using namespace Vanechart;

namespace {

// Same helper as in the scale tests: a UTC moment as a ChartDate axis value.
double at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return ChartDate::FromDateTime(
        QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC));
}

// A chart of one resource over `minX` .. `maxX` on a date axis, `width` pixels wide.
void setUpDateChart(ChartFixture &f, double minX, double maxX, int width)
{
    // The surface is 300 px tall; only the width varies between rows.
    f.surface.Move(0, 0, width, 300);
    f.addResource(QStringLiteral("Design"));
    f.props.DateAxis = true;
    f.props.MinX = minX;
    f.props.MaxX = maxX;
    // All properties are set before startDrawing, so the drawing sees the date axis and its range.
    f.startDrawing();
}

// The texts drawn in the marker band, row by row (by their top).
QMap<int, QList<RecordingSurface::TextCall>> markerRows(const ChartFixture &f, const PlotLayout &l)
{
    QMap<int, QList<RecordingSurface::TextCall>> rows;
    // The band begins at the plot's bottom edge, and the axis name sits at bandTop +
    // markerBandHeight + 2. Texts whose top lies strictly between the two are marker labels. QMap
    // keeps rows ordered by top, so first() is the tick row and last() the span row.
    const int bandTop = l.plotTop + l.plotHeight;
    const int nameTop = bandTop + l.markerBandHeight + 2;
    for (const RecordingSurface::TextCall &t : f.surface.texts) {
        if (t.top > bandTop && t.top < nameTop)
            rows[t.top].append(t);
    }
    return rows;
}

} // namespace

class tst_CalendarStages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelsNeverTouchOrLeaveTheSurface_data();
    void labelsNeverTouchOrLeaveTheSurface();
    void ticksAndGridLinesOfTwoWeeks();
    void numericSettingsAreNotUsed();
    void secondRowTakesALineFromThePlot();
    void axisOutsideTheYearsDrawsNoMarkers();
};

void tst_CalendarStages::labelsNeverTouchOrLeaveTheSurface_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<int>("width");

    const double start = at(2026, 3, 2, 7, 13);
    const struct
    {
        const char *name;
        double days;
    } ranges[]
        = { { "1 hour", 1.0 / 24 }, { "9 hours", 9.0 / 24 }, { "3 days", 3 }, { "5 weeks", 35 },
              { "1 year", 365 }, { "9 years", 9 * 365.25 }, { "300 years", 300 * 365.25 } };
    // Three locales, seven ranges and five widths give 105 rows.
    for (const char *locale : { "C", "de_DE", "ja_JP" }) {
        for (const auto &range : ranges) {
            for (int width : { 200, 420, 1000, 2500, 8000 }) {
                QTest::addRow("%s, %s, %d px", locale, range.name, width)
                    << QString::fromLatin1(locale) << start << start + range.days << width;
            }
        }
    }
}

void tst_CalendarStages::labelsNeverTouchOrLeaveTheSurface()
{
    QFETCH(QString, locale);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(int, width);
    ChartFixture f;
    setUpDateChart(f, minX, maxX, width);
    ChartContext ctx = f.ctx();
    // The locale is set on the context after f.ctx(), and the same context is used for drawing and
    // for measuring.
    ctx.locale = locale == QLatin1String("C") ? QLocale::c() : QLocale(locale);
    f.errors += drawChart(ctx);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.reports().join(QLatin1Char('\n'))));

    const PlotLayout l = PlotLayout::measure(ctx);
    const auto rows = markerRows(f, l);
    QVERIFY2(!rows.isEmpty() && !rows.first().isEmpty(), "the ticks are named");
    for (const QList<RecordingSurface::TextCall> &row : rows) {
        int lastRight = std::numeric_limits<int>::min();
        for (const RecordingSurface::TextCall &t : row) {
            // The recording surface advances a fixed CharWidth per character, so drawnRight is
            // where the ink of the text ends.
            const int drawnRight = t.left + RecordingSurface::CharWidth * int(t.text.size());
            QVERIFY2(t.left > 0 && drawnRight < width,
                qPrintable(t.text + QStringLiteral(" is cut by the edge")));
            // t.right is the extent recorded with the text; if it ends before the ink, the text
            // would be cut short.
            QVERIFY2(t.right >= drawnRight, qPrintable(t.text + QStringLiteral(" is clipped")));
            // The comparison is strict, so neighbouring labels may not even share a pixel.
            QVERIFY2(t.left > lastRight,
                qPrintable(t.text + QStringLiteral(" touches the label before it")));
            lastRight = t.right;
        }
    }
}

void tst_CalendarStages::ticksAndGridLinesOfTwoWeeks()
{
    ChartFixture f;
    setUpDateChart(f, at(2026, 3, 2), at(2026, 3, 16), 1000);
    ChartContext c = f.ctx();
    c.locale = QLocale::c();
    // Only the axis and the grid are drawn, so the recorded texts and lines come from these two
    // stages alone.
    DrawAxis(c);
    DrawGrid(c);
    const PlotLayout l = PlotLayout::measure(c);
    const auto rows = markerRows(f, l);
    // Two rows are expected: day labels and one month span.
    QCOMPARE(rows.size(), 2);
    QStringList days;
    for (const RecordingSurface::TextCall &t : rows.first())
        days << t.text;
    QCOMPARE(days.first(), QStringLiteral("Mon 2"));
    QCOMPARE(days.last(), QStringLiteral("Sun 15"));
    // Fourteen labels run from Mon 2 to Sun 15; the tick at 16 March, at maxX, gets a grid line
    // but no label in this row.
    QCOMPARE(days.size(), 14);
    QCOMPARE(rows.last().size(), 1);
    QCOMPARE(rows.last().first().text, QStringLiteral("Mar 2026"));

    // One grid line at every midnight, on the back wall and across the floor.
    QStringList grid;
    QStringList expected;
    for (const RecordingSurface::LineCall &line : f.surface.lines) {
        // Only lines in grid ink are collected; order matters because the whole list is compared.
        if (line.pen == ChartFixture::GridInk)
            grid << QStringLiteral("%1 %2 %3 %4")
                        .arg(line.x1)
                        .arg(line.y1)
                        .arg(line.x2)
                        .arg(line.y2);
    }
    const qint32 T = l.plotTop, H = l.plotHeight, D = l.depth;
    // Fifteen midnights, 2 to 16 March inclusive, each give two segments. The first runs up the
    // back wall at x + D from T − D to T + H − D. The second runs diagonally across the floor from
    // (x, T + H) to (x + D, T + H − D).
    for (int day = 0; day <= 14; ++day) {
        const qint32 x = l.axisToPixel(at(2026, 3, 2) + day);
        expected << QStringLiteral("%1 %2 %1 %3").arg(x + D).arg(T - D).arg(T + H - D)
                 << QStringLiteral("%1 %2 %3 %4").arg(x).arg(T + H).arg(x + D).arg(T + H - D);
    }
    QCOMPARE(grid, expected);
}

void tst_CalendarStages::numericSettingsAreNotUsed()
{
    // An increment the numeric axis reports as a division by zero, decimals and axis texts
    // change nothing on a date axis.
    ChartFixture plain;
    setUpDateChart(plain, at(2026, 1, 1), at(2027, 1, 1), 600);
    plain.draw();
    ChartFixture odd;
    setUpDateChart(odd, at(2026, 1, 1), at(2027, 1, 1), 600);
    // Each of these three settings alone would matter on a numeric axis.
    odd.props.IncrementHorz = 0;
    odd.props.DecimalPlaces = 3;
    odd.props.UseAxisText = true;
    odd.draw();
    QVERIFY(odd.errors.isEmpty());
    // The complete recorded operation list must be identical to that of the plain chart.
    QCOMPARE(odd.surface.ops, plain.surface.ops);
}

void tst_CalendarStages::secondRowTakesALineFromThePlot()
{
    ChartFixture numbers;
    numbers.setUpWorkedExample();
    ChartFixture dates;
    dates.setUpWorkedExample();
    dates.props.DateAxis = true;
    const PlotLayout before = PlotLayout::measure(numbers.ctx());
    const PlotLayout after = PlotLayout::measure(dates.ctx());
    // The date axis adds one LineHeight to the marker band for its second row. The plot loses
    // exactly that height, and its top and width stay put.
    QCOMPARE(after.markerBandHeight, before.markerBandHeight + RecordingSurface::LineHeight);
    QCOMPARE(after.plotHeight, before.plotHeight - RecordingSurface::LineHeight);
    QCOMPARE(after.plotTop, before.plotTop);
    QCOMPARE(after.plotWidth, before.plotWidth);

    // The axis name stays a line under the band.
    dates.startDrawing();
    DrawAxis(dates.ctx());
    const QStringList texts = dates.surface.textsOnly();
    QVERIFY(texts.contains(QStringLiteral("X-Axis")));
    const auto name = std::find_if(dates.surface.texts.cbegin(), dates.surface.texts.cend(),
        [](const RecordingSurface::TextCall &t) { return t.text == QLatin1String("X-Axis"); });
    // The axis name sits two pixels below the taller band.
    QCOMPARE(name->top, after.plotTop + after.plotHeight + after.markerBandHeight + 2);
}

void tst_CalendarStages::axisOutsideTheYearsDrawsNoMarkers()
{
    ChartFixture f;
    // The range lies wholly before the calendar's first year.
    setUpDateChart(f, -1e7, 0, 600);
    f.draw();
    QVERIFY(f.errors.isEmpty());
    const PlotLayout l = PlotLayout::measure(f.ctx());
    // Drawing reports no errors and puts no text in the marker band.
    QVERIFY(markerRows(f, l).isEmpty());
}

QTEST_MAIN(tst_CalendarStages)
#include "tst_calendarstages.moc"
