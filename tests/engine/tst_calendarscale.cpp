// Calendar ticks and labels of a date axis: units chosen by the room there is, labels in the
// locale's words and order, and rows whose labels never touch or leave the surface.
#include "calendarscale_p.h"

#include <Vanechart/ChartDate>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using namespace Vanechart;

// Registers CalendarStep as a metatype so the QTest data columns and QFETCH below can carry it.
Q_DECLARE_METATYPE(Vanechart::CalendarStep)

namespace {

// Turns a UTC calendar moment into the double that ChartDate uses as an axis value, so rows can
// name dates directly. Seconds are always zero. Building with Qt::UTC keeps every expected value
// independent of the machine's time zone.
double at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return ChartDate::FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC));
}

// Seven pixels a character: unit choices that do not hang on a font's metrics.
CalendarGeometry fixedGeometry(double width)
{
    // The measure callback gives seven pixels per QChar, so "Mar" measures 21 and "08:00" 35. With
    // the four-pixel gap the rows below rely on, unit choices become plain arithmetic.
    return { 0, width, width, 4, [](const QString &text) { return 7.0 * text.size(); } };
}

QLocale localeNamed(const QString &name)
{
    // Rows name locales by string, and "C" is mapped to QLocale::c() explicitly.
    return name == QLatin1String("C") ? QLocale::c() : QLocale(name);
}

} // namespace

// Each slot ending in _data fills a table of rows, and QTest then runs the matching slot once per
// row with those values fetched.
class tst_CalendarScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickLabels_data();
    void tickLabels();
    void spanLabels_data();
    void spanLabels();
    void finestStepThatFits_data();
    void finestStepThatFits();
    void labelsNeverTouchOrLeaveTheSurface_data();
    void labelsNeverTouchOrLeaveTheSurface();
    void ticksFallOnCalendarBoundaries();
    void weeksStartOnTheLocalesFirstDay();
    void noAxisOutsideTheYears();
    void spanTexts_data();
    void spanTexts();
    void snapping_data();
    void snapping();
    void addingUnits_data();
    void addingUnits();
};

void tst_CalendarScale::tickLabels_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<CalendarStep>("step");
    QTest::addColumn<QString>("label");

    // 2 March 2026 is a Monday, so day labels carry a weekday abbreviation and the week label is
    // the day of month alone.
    const double monday = at(2026, 3, 2);
    const CalendarStep day { CalendarUnit::Day, 1 };
    const CalendarStep month { CalendarUnit::Month, 1 };
    const CalendarStep hour { CalendarUnit::Hour, 1 };
    QTest::newRow("C day") << "C" << monday << day << "Mon 2";
    QTest::newRow("C week") << "C" << monday << CalendarStep { CalendarUnit::Week, 1 } << "2";
    QTest::newRow("C month") << "C" << monday << month << "Mar";
    QTest::newRow("C quarter") << "C" << at(2026, 7, 1) << CalendarStep { CalendarUnit::Quarter, 1 } << "Q3";
    // A ten-year step still labels its tick with the single year, not a range.
    QTest::newRow("C year") << "C" << at(2026, 1, 1) << CalendarStep { CalendarUnit::Year, 10 } << "2026";
    QTest::newRow("C hour") << "C" << at(2026, 3, 2, 8) << hour << "08:00";
    QTest::newRow("C minutes") << "C" << at(2026, 3, 2, 17, 45) << CalendarStep { CalendarUnit::Minute, 15 } << "17:45";
    QTest::newRow("German day") << "de_DE" << monday << day << "Mo. 2";
    QTest::newRow("German month") << "de_DE" << monday << month << "März";
    QTest::newRow("German hour") << "de_DE" << at(2026, 3, 2, 8) << hour << "08:00";
    // Japanese puts the day of month before the weekday, the reverse of the C and German order.
    QTest::newRow("Japanese day") << "ja_JP" << monday << day << QString::fromUtf8("2日 月");
    QTest::newRow("Japanese month") << "ja_JP" << monday << month << QString::fromUtf8("3月");
    // Japanese hour labels drop the leading zero that the C and German rows keep.
    QTest::newRow("Japanese hour") << "ja_JP" << at(2026, 3, 2, 8) << hour << "8:00";
}

void tst_CalendarScale::tickLabels()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(CalendarStep, step);
    QFETCH(QString, label);
    // The tick label depends only on value, step and locale; no geometry is involved.
    QCOMPARE(calendarTickLabel(value, step, localeNamed(locale)), label);
}

void tst_CalendarScale::spanLabels_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<QString>("firstSpan");

    // Days under their month, hours under their day, months under their year.
    QTest::newRow("C days") << "C" << at(2026, 3, 2) << at(2026, 3, 16) << "Mar 2026";
    QTest::newRow("German days") << "de_DE" << at(2026, 3, 2) << at(2026, 3, 16) << "März 2026";
    QTest::newRow("Japanese days") << "ja_JP" << at(2026, 3, 2) << at(2026, 3, 16)
                                   << QString::fromUtf8("2026年3月");
    // Hours within one day are grouped under a span naming the full date, weekday included.
    QTest::newRow("C hours") << "C" << at(2026, 3, 2, 6) << at(2026, 3, 2, 18) << "Mon 2 Mar 2026";
    QTest::newRow("C months") << "C" << at(2026, 1, 1) << at(2028, 1, 1) << "2026";
}

void tst_CalendarScale::spanLabels()
{
    QFETCH(QString, locale);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(QString, firstSpan);
    // At 600 fixed pixels the axis must produce at least one span, and the first span names the
    // group the earliest ticks belong to.
    const CalendarAxis axis = chooseCalendarAxis(minX, maxX, fixedGeometry(600), localeNamed(locale));
    // Checked first so that first() below never runs on an empty vector.
    QVERIFY(!axis.spans.isEmpty());
    QCOMPARE(axis.spans.first().text, firstSpan);
}

void tst_CalendarScale::finestStepThatFits_data()
{
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<double>("width");
    QTest::addColumn<CalendarStep>("step");
    // The snap step is checked separately from the tick step. Across the rows it is one unit of
    // the same kind or finer: Minute 15 snaps to Minute 1, Week to Day, Quarter to Month, Year 10
    // to Year 1, Hour 12 to Hour 1.
    QTest::addColumn<CalendarStep>("snap");

    const double start = at(2026, 3, 2);
    const CalendarStep minute { CalendarUnit::Minute, 1 };
    const CalendarStep day { CalendarUnit::Day, 1 };
    const CalendarStep month { CalendarUnit::Month, 1 };
    const CalendarStep year { CalendarUnit::Year, 1 };
    // "08:00" is 35 pixels wide: with 4 pixels between labels a step needs 39.
    QTest::newRow("an hour, wide") << start << start + 1.0 / 24 << 8000.0 << minute << minute;
    // At 200 px, one-minute ticks would need 2340 px. Fifteen-minute ticks, four per hour, need 4
    // × 39 = 156 px and fit.
    QTest::newRow("an hour, narrow") << start << start + 1.0 / 24 << 200.0
                                     << CalendarStep { CalendarUnit::Minute, 15 } << minute;
    QTest::newRow("a day") << start << start + 1 << 1200.0
                           << CalendarStep { CalendarUnit::Hour, 1 } << CalendarStep { CalendarUnit::Hour, 1 };
    // Finest means finest: twelve-hour ticks fit two weeks at this width.
    QTest::newRow("two weeks, wide") << start << start + 14 << 1200.0
                                     << CalendarStep { CalendarUnit::Hour, 12 } << CalendarStep { CalendarUnit::Hour, 1 };
    QTest::newRow("two weeks") << start << start + 14 << 800.0 << day << day;
    QTest::newRow("two weeks, narrow") << start << start + 14 << 300.0
                                       << CalendarStep { CalendarUnit::Week, 1 } << day;
    QTest::newRow("a year, wide") << at(2026, 1, 1) << at(2027, 1, 1) << 1200.0
                                  << CalendarStep { CalendarUnit::Week, 1 } << day;
    QTest::newRow("a year") << at(2026, 1, 1) << at(2027, 1, 1) << 400.0 << month << month;
    QTest::newRow("a year, narrow") << at(2026, 1, 1) << at(2027, 1, 1) << 200.0
                                    << CalendarStep { CalendarUnit::Quarter, 1 } << month;
    QTest::newRow("ten years") << at(2020, 1, 1) << at(2030, 1, 1) << 600.0 << year << year;
    QTest::newRow("three hundred years") << at(1800, 1, 1) << at(2100, 1, 1) << 1200.0
                                         << CalendarStep { CalendarUnit::Year, 10 } << year;
}

void tst_CalendarScale::finestStepThatFits()
{
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(double, width);
    QFETCH(CalendarStep, step);
    QFETCH(CalendarStep, snap);
    const CalendarAxis axis = chooseCalendarAxis(minX, maxX, fixedGeometry(width), QLocale::c());
    // Unit and count are compared field by field, with the unit cast to int.
    QCOMPARE(int(axis.step.unit), int(step.unit));
    QCOMPARE(axis.step.count, step.count);
    QCOMPARE(int(axis.snap.unit), int(snap.unit));
    QCOMPARE(axis.snap.count, snap.count);
}

void tst_CalendarScale::labelsNeverTouchOrLeaveTheSurface_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<double>("width");

    // A start at 07:13 lies on no hour, day or month boundary, so the first tick can never
    // coincide with minX.
    const double start = at(2026, 3, 2, 7, 13);
    const struct
    {
        const char *name;
        double days;
    } ranges[] = { { "1 hour", 1.0 / 24 }, { "5 hours", 5.0 / 24 }, { "1 day", 1 },
        { "10 days", 10 }, { "2 months", 61 }, { "1 year", 365 }, { "7 years", 7 * 365.25 },
        { "40 years", 40 * 365.25 }, { "300 years", 300 * 365.25 } };
    // Three locales, nine ranges and five widths give 135 rows. Together they cover every unit
    // from minutes to decades at cramped and generous widths.
    for (const char *locale : { "C", "de_DE", "ja_JP" }) {
        for (const auto &range : ranges) {
            for (double width : { 200.0, 333.0, 800.0, 1600.0, 8000.0 }) {
                QTest::addRow("%s, %s, %g px", locale, range.name, width)
                    << QString::fromLatin1(locale) << start << start + range.days << width;
            }
        }
    }
}

void tst_CalendarScale::labelsNeverTouchOrLeaveTheSurface()
{
    QFETCH(QString, locale);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(double, width);
    // Measured in a real font, the axis set in a plot with a legend to its left.
    const QFontMetricsF metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
    const double surface = width;
    // The axis runs from 60 to surface − 72, yet the check below allows labels anywhere inside 0
    // .. surface. The bound is the surface edge, not the plot edge.
    const CalendarGeometry geometry { 60, surface - 72, surface, 4,
        [&metrics](const QString &text) { return metrics.horizontalAdvance(text); } };
    const CalendarAxis axis = chooseCalendarAxis(minX, maxX, geometry, localeNamed(locale));

    QVERIFY2(!axis.labels.isEmpty(), "a date axis names at least one tick");
    // Both the tick labels and the span row are checked with the same rules.
    for (const QVector<CalendarLabel> *row : { &axis.labels, &axis.spans }) {
        // Starts far to the left so the first label of a row has no predecessor to collide with.
        double lastRight = -1e9;
        for (const CalendarLabel &label : *row) {
            QVERIFY2(label.left >= 0 && label.right <= surface,
                qPrintable(label.text + QStringLiteral(" is cut by the edge")));
            // Labels must come in left-to-right order and be separated by at least the geometry's
            // gap.
            QVERIFY2(label.left >= lastRight + geometry.gap,
                qPrintable(label.text + QStringLiteral(" touches the label before it")));
            QVERIFY(!label.text.isEmpty());
            lastRight = label.right;
        }
    }
    // Every tick lies within [minX, maxX], and ticks strictly increase.
    for (qsizetype i = 0; i < axis.ticks.size(); ++i) {
        QVERIFY(axis.ticks[i] >= minX && axis.ticks[i] <= maxX);
        QVERIFY(i == 0 || axis.ticks[i] > axis.ticks[i - 1]);
    }
}

void tst_CalendarScale::ticksFallOnCalendarBoundaries()
{
    const QLocale c = QLocale::c();
    // From 17 Nov 2025 to 3 Feb 2028 at 300 px, the axis chooses quarters. The quarter start of 1
    // Oct 2025 lies before minX, so the first tick is 1 Jan 2026.
    const CalendarAxis quarters = chooseCalendarAxis(
        at(2025, 11, 17), at(2028, 2, 3), fixedGeometry(300), c);
    QCOMPARE(int(quarters.step.unit), int(CalendarUnit::Quarter));
    for (double tick : quarters.ticks) {
        const QDateTime when = ChartDate::ToDateTime(tick);
        QCOMPARE(when.time(), QTime(0, 0));
        QCOMPARE(when.date().day(), 1);
        // (month − 1) % 3 == 0 holds for January, April, July and October only.
        QCOMPARE((when.date().month() - 1) % 3, 0);
    }
    QCOMPARE(ChartDate::ToDate(quarters.ticks.first()), QDate(2026, 1, 1));

    // Half-hour ticks stay on the half hour over a day boundary, without drifting.
    const CalendarAxis minutes = chooseCalendarAxis(
        at(2026, 3, 2, 23, 2), at(2026, 3, 3, 2, 50), fixedGeometry(500), c);
    QCOMPARE(int(minutes.step.unit), int(CalendarUnit::Minute));
    for (double tick : minutes.ticks) {
        const QTime time = ChartDate::ToDateTime(tick).time();
        QCOMPARE(time.second(), 0);
        // Every tick's minute must be a multiple of the step count. Drift across midnight would
        // break this.
        QCOMPARE(time.minute() % minutes.step.count, 0);
    }
    QCOMPARE(minutes.step.count, 30);
    QCOMPARE(ChartDate::ToDateTime(minutes.ticks.first()).time(), QTime(23, 30));
}

void tst_CalendarScale::weeksStartOnTheLocalesFirstDay()
{
    // de_DE weeks start on Monday and en_US weeks on Sunday. The first week tick on or after
    // Wednesday 4 March is therefore 9 March or 8 March.
    const double from = at(2026, 3, 4); // a Wednesday
    const double to = from + 60;
    const CalendarAxis monday = chooseCalendarAxis(from, to, fixedGeometry(300), QLocale(QStringLiteral("de_DE")));
    const CalendarAxis sunday = chooseCalendarAxis(from, to, fixedGeometry(300), QLocale(QStringLiteral("en_US")));
    QCOMPARE(int(monday.step.unit), int(CalendarUnit::Week));
    QCOMPARE(int(sunday.step.unit), int(CalendarUnit::Week));
    QCOMPARE(ChartDate::ToDate(monday.ticks.first()), QDate(2026, 3, 9));
    QCOMPARE(ChartDate::ToDate(sunday.ticks.first()), QDate(2026, 3, 8));
}

void tst_CalendarScale::noAxisOutsideTheYears()
{
    const QLocale c = QLocale::c();
    // A range below the calendar, one above it, a zero-length range and a NaN bound each yield no
    // ticks.
    QVERIFY(chooseCalendarAxis(-1e9, 0, fixedGeometry(800), c).ticks.isEmpty());
    QVERIFY(chooseCalendarAxis(0, 1e9, fixedGeometry(800), c).ticks.isEmpty());
    QVERIFY(chooseCalendarAxis(5, 5, fixedGeometry(800), c).ticks.isEmpty());
    QVERIFY(chooseCalendarAxis(std::nan(""), 5, fixedGeometry(800), c).ticks.isEmpty());
    // The whole calendar in a narrow axis still chooses a step without walking every day.
    const CalendarAxis all = chooseCalendarAxis(
        ChartDate::MinimumValue(), ChartDate::MaximumValue(), fixedGeometry(200), c);
    QCOMPARE(int(all.step.unit), int(CalendarUnit::Year));
    QVERIFY(!all.labels.isEmpty());
}

void tst_CalendarScale::spanTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("text");

    // An end at midnight closes the day before it.
    QTest::newRow("twelve days") << "C" << at(2026, 3, 2) << at(2026, 3, 14)
                                 << "2 Mar - 13 Mar 2026";
    QTest::newRow("one day") << "C" << at(2026, 3, 2) << at(2026, 3, 3) << "2 Mar 2026";
    // A zero-length span reads as the single day of its start.
    QTest::newRow("no length") << "C" << at(2026, 3, 2) << at(2026, 3, 2) << "2 Mar 2026";
    QTest::newRow("over the new year")
        << "C" << at(2025, 12, 29) << at(2026, 1, 3) << "29 Dec 2025 - 2 Jan 2026";
    QTest::newRow("hours of a day")
        << "C" << at(2026, 3, 2, 8) << at(2026, 3, 2, 17, 30) << "2 Mar 2026 08:00 - 17:30";
    QTest::newRow("hours over days")
        << "C" << at(2026, 3, 2, 8) << at(2026, 3, 4) << "2 Mar 2026 08:00 - 4 Mar 2026 00:00";
    QTest::newRow("German") << "de_DE" << at(2026, 3, 2) << at(2026, 3, 14)
                            << QString::fromUtf8("2 März - 13 März 2026");
    QTest::newRow("Japanese") << "ja_JP" << at(2026, 3, 2) << at(2026, 3, 14)
                              << QString::fromUtf8("3月2日 - 2026年3月13日");
    // A start outside the calendar, or a NaN start, gives an empty text.
    QTest::newRow("before year 1") << "C" << -1e7 << at(2026, 3, 2) << "";
    QTest::newRow("not a number") << "C" << std::nan("") << at(2026, 3, 2) << "";
}

void tst_CalendarScale::spanTexts()
{
    QFETCH(QString, locale);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, text);
    QCOMPARE(calendarSpanText(start, end, localeNamed(locale)), text);
}

void tst_CalendarScale::snapping_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<CalendarStep>("unit");
    QTest::addColumn<double>("snapped");

    const CalendarStep day { CalendarUnit::Day, 1 };
    const CalendarStep hour { CalendarUnit::Hour, 1 };
    const CalendarStep month { CalendarUnit::Month, 1 };
    // Snapping rounds to the nearest boundary, with ties rounding up: 11:59 goes back to midnight,
    // while 12:00 goes on to the next day.
    QTest::newRow("morning to midnight") << at(2026, 3, 2, 11, 59) << day << at(2026, 3, 2);
    QTest::newRow("noon to the next day") << at(2026, 3, 2, 12) << day << at(2026, 3, 3);
    QTest::newRow("afternoon to the next day") << at(2026, 3, 2, 12, 1) << day << at(2026, 3, 3);
    // 08:31 is past the half hour, so it snaps to 09:00. 08:07 with a fifteen-minute unit snaps
    // back to 08:00.
    QTest::newRow("hour") << at(2026, 3, 2, 8, 31) << hour << at(2026, 3, 2, 9);
    QTest::newRow("quarter hour") << at(2026, 3, 2, 8, 7)
                                  << CalendarStep { CalendarUnit::Minute, 15 } << at(2026, 3, 2, 8);
    // February 2026 has 28 days, so the halfway point is 15 Feb at midnight. The 14th rounds down
    // and the 15th rounds up to 1 March.
    QTest::newRow("early in the month") << at(2026, 2, 14) << month << at(2026, 2, 1);
    QTest::newRow("late in the month") << at(2026, 2, 15) << month << at(2026, 3, 1);
    // 20 May is 49 days after 1 April and 42 days before 1 July, so it snaps forward to the
    // quarter start of July.
    QTest::newRow("quarter") << at(2026, 5, 20) << CalendarStep { CalendarUnit::Quarter, 1 }
                             << at(2026, 7, 1);
    QTest::newRow("year") << at(2026, 5, 20) << CalendarStep { CalendarUnit::Year, 1 }
                          << at(2026, 1, 1);
    // Rounding 1 Dec 9999 up would pass the last year, so the result is clamped to
    // ChartDate::MaximumValue().
    QTest::newRow("last year") << at(9999, 12, 1) << CalendarStep { CalendarUnit::Year, 1 }
                               << ChartDate::MaximumValue();
    // A value outside the calendar comes back unchanged.
    QTest::newRow("outside the years") << -1e7 << day << -1e7;
}

void tst_CalendarScale::snapping()
{
    QFETCH(double, value);
    QFETCH(CalendarStep, unit);
    QFETCH(double, snapped);
    QCOMPARE(snapToCalendar(value, unit), snapped);
}

void tst_CalendarScale::addingUnits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<CalendarStep>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("moved");

    // Counts may be negative. 2026 is not a leap year, so one day before 1 March is 28 February.
    QTest::newRow("a day back") << at(2026, 3, 1) << CalendarStep { CalendarUnit::Day, 1 } << -1
                                << at(2026, 2, 28);
    QTest::newRow("two hours") << at(2026, 3, 1, 23) << CalendarStep { CalendarUnit::Hour, 1 } << 2
                               << at(2026, 3, 2, 1);
    // Adding a month keeps the day of month where possible and clamps it to the target month's
    // last day: 31 January plus one month gives 28 February.
    QTest::newRow("a month from the 31st")
        << at(2026, 1, 31) << CalendarStep { CalendarUnit::Month, 1 } << 1 << at(2026, 2, 28);
    // A quarter moves three months and may cross into the next year.
    QTest::newRow("a quarter") << at(2026, 11, 1) << CalendarStep { CalendarUnit::Quarter, 1 } << 1
                               << at(2027, 2, 1);
    // A leap day plus one year clamps to 28 February.
    QTest::newRow("a year from a leap day")
        << at(2024, 2, 29) << CalendarStep { CalendarUnit::Year, 1 } << 1 << at(2025, 2, 28);
    // A move that would leave year 9999 returns the value unchanged.
    QTest::newRow("past year 9999")
        << at(9999, 6, 1) << CalendarStep { CalendarUnit::Year, 1 } << 1 << at(9999, 6, 1);
}

void tst_CalendarScale::addingUnits()
{
    QFETCH(double, value);
    QFETCH(CalendarStep, unit);
    QFETCH(int, count);
    QFETCH(double, moved);
    QCOMPARE(addCalendarUnits(value, unit, count), moved);
}

// QTEST_MAIN supplies main() and the application object; with QtGui in the build, that object is a
// QGuiApplication.
QTEST_MAIN(tst_CalendarScale)
#include "tst_calendarscale.moc"
