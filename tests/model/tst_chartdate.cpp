// Axis values as calendar dates: the spreadsheet serial scale, both ways.
#include <Vanechart/ChartDate>

#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace Vanechart;

// Each private slot is one test; a `_data` slot fills the row table that the slot of the same name
// reads with QFETCH.
class tst_ChartDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownValues_data();
    void knownValues();
    void everyDayRoundTrips();
    void wallClockTimeWhateverTheZone();
    void outsideTheYearsIsInvalid_data();
    void outsideTheYearsIsInvalid();
    void betweenMinutesRoundsToMilliseconds();
    void readsIsoTexts_data();
    void readsIsoTexts();
};

void tst_ChartDate::knownValues_data()
{
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<double>("value");

    // Day 0 is the midnight starting 1899-12-30 and each whole day adds 1, with no extra day in
    // February 1900: 1900-01-01 is 2, so 1900-02-28 is 2 + 58 = 60 and 1900-03-01 is 61.
    QTest::newRow("day 0") << "1899-12-30T00:00" << 0.0;
    QTest::newRow("one day later") << "1899-12-31T00:00" << 1.0;
    QTest::newRow("1900 was no leap year") << "1900-02-28T00:00" << 60.0;
    QTest::newRow("1900-03-01") << "1900-03-01T00:00" << 61.0;
    QTest::newRow("leap day 2000") << "2000-02-29T00:00" << 36585.0;
    QTest::newRow("leap day 2024") << "2024-02-29T00:00" << 45351.0;
    // The fraction is the share of the day gone: 12:00 adds 0.5 and 06:00 adds 0.25.
    QTest::newRow("noon") << "2026-03-01T12:00" << 46082.5;
    QTest::newRow("six in the morning") << "2026-03-02T06:00" << 46083.25;
    // Before day 0 the time of day still counts forward: 1899-12-29 is -1, and 06:00 adds 0.25,
    // giving -0.75.
    QTest::newRow("before day 0 counts back linearly") << "1899-12-29T06:00" << -0.75;
    QTest::newRow("year 1") << "0001-01-01T00:00" << -693593.0;
    QTest::newRow("last day") << "9999-12-31T00:00" << 2958465.0;
    // 23:59 is minute 1439 of the 1440 in a day.
    QTest::newRow("last minute") << "9999-12-31T23:59" << 2958465.0 + 1439.0 / 1440.0;
}

void tst_ChartDate::knownValues()
{
    QFETCH(QString, dateTime);
    QFETCH(double, value);
    // These texts carry no offset, so Qt reads them as local time; only the date and time fields
    // matter here.
    const QDateTime given = QDateTime::fromString(dateTime, Qt::ISODate);
    QVERIFY(given.isValid());

    QCOMPARE(ChartDate::FromDateTime(given), value);
    // FromDate takes a date alone, so it is checked only on the midnight rows, where it must agree
    // with FromDateTime.
    if (given.time() == QTime(0, 0))
        QCOMPARE(ChartDate::FromDate(given.date()), value);

    const QDateTime back = ChartDate::ToDateTime(value);
    QCOMPARE(back.date(), given.date());
    QCOMPARE(back.time(), given.time());
    // The way back yields UTC, so its fields equal the wall-clock fields that went in.
    QCOMPARE(back.timeSpec(), Qt::UTC);
    QCOMPARE(ChartDate::ToDate(value), given.date());
}

void tst_ChartDate::everyDayRoundTrips()
{
    // Every day of the years 1 to 9999 at a minute that moves through the day, so that all 1440
    // minutes are met many times over, and at its last minute.
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    const qint64 last = QDate(9999, 12, 31).toJulianDay();
    // Starts below every value so the first day passes; afterwards it holds the previous day's
    // 23:59 value.
    double previous = -std::numeric_limits<double>::infinity();
    for (qint64 day = first; day <= last; ++day) {
        const QDate date = QDate::fromJulianDay(day);
        // The Julian day is positive, so the remainder lies in 0..1439; 7919 shares no factor with
        // 1440, so any 1440 days in a row meet each minute exactly once.
        const int minutes[] = { int((day * 7919) % 1440), 1439 };
        for (int minute : minutes) {
            const QDateTime dateTime(date, QTime(minute / 60, minute % 60), Qt::UTC);
            const double value = ChartDate::FromDateTime(dateTime);
            const QDateTime back = ChartDate::ToDateTime(value);
            // Both sides are UTC, so inequality means a lost minute or a shifted day.
            if (back != dateTime)
                QFAIL(qPrintable(dateTime.toString(Qt::ISODate) + QStringLiteral(" came back as ")
                    + back.toString(Qt::ISODate)));
            // Values rising strictly across minutes and days show the scale has no fold or
            // overlap.
            if (!(value > previous))
                QFAIL(qPrintable(dateTime.toString(Qt::ISODate) + QStringLiteral(" out of order")));
        }
        // Midnight must lie above the prior day's 23:59, the closest value of the day before.
        const double midnight = ChartDate::FromDate(date);
        if (!(midnight > previous))
            QFAIL(qPrintable(date.toString(Qt::ISODate) + QStringLiteral(" out of order")));
        previous = ChartDate::FromDateTime(QDateTime(date, QTime(23, 59), Qt::UTC));
        // 0.999 of a day ends about 86 seconds short of the next midnight, so ToDate must keep the
        // day rather than round up to the next.
        if (ChartDate::ToDate(midnight + 0.999) != date)
            QFAIL(qPrintable(date.toString(Qt::ISODate) + QStringLiteral(": a fraction changed the day")));
    }
}

void tst_ChartDate::wallClockTimeWhateverTheZone()
{
    // 02:30 on this day does not exist in Central Europe; a date axis shows it as written.
    const QDate day(2026, 3, 29);
    // 2.5 / 24 is the share of the day gone at 02:30, about 0.104.
    const double expected = ChartDate::FromDate(day) + 2.5 / 24;
    QCOMPARE(ChartDate::FromDateTime(QDateTime(day, QTime(2, 30), QTimeZone::utc())), expected);
    // A fixed offset of one hour gives the same value as UTC: the offset is ignored and the fields
    // are taken as written.
    QCOMPARE(ChartDate::FromDateTime(QDateTime(day, QTime(2, 30), QTimeZone(3600))), expected);
    QCOMPARE(ChartDate::ToDateTime(expected).time(), QTime(2, 30));
}

void tst_ChartDate::outsideTheYearsIsInvalid_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("not a number") << std::nan("");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("before year 1") << ChartDate::MinimumValue() - 0.001;
    // MaximumValue itself is rejected, so the range is open at the top, while at the bottom a
    // value just below MinimumValue is rejected.
    QTest::newRow("after year 9999") << ChartDate::MaximumValue();
    QTest::newRow("huge") << 1e300;
}

void tst_ChartDate::outsideTheYearsIsInvalid()
{
    QFETCH(double, value);
    QVERIFY(!ChartDate::ToDateTime(value).isValid());
    QVERIFY(!ChartDate::ToDate(value).isValid());
    // These two do not depend on the row: an invalid date or date-time converts to NaN.
    QVERIFY(std::isnan(ChartDate::FromDate(QDate())));
    QVERIFY(std::isnan(ChartDate::FromDateTime(QDateTime())));
}

void tst_ChartDate::betweenMinutesRoundsToMilliseconds()
{
    const double noon = ChartDate::FromDate(QDate(2026, 3, 2)) + 0.5;
    // 4e-9 of a day is 86400 × 4e-9 = 0.3456 ms, under half a millisecond.
    QCOMPARE(ChartDate::ToDateTime(noon + 4e-9).time(), QTime(12, 0)); // 0.35 ms rounds down
    QCOMPARE(ChartDate::ToDateTime(noon + 1.0 / 86400).time(), QTime(12, 0, 1));
    // Just below the next midnight rounds up to it: the next day, not 24:00.
    const QDateTime late = ChartDate::ToDateTime(noon + 0.5 - 1e-12);
    QCOMPARE(late.date(), QDate(2026, 3, 3));
    QCOMPARE(late.time(), QTime(0, 0));
}

void tst_ChartDate::readsIsoTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // NaN: not a date
    QTest::addColumn<bool>("dateOnly");
    const double nan = std::nan("");
    QTest::newRow("date") << "2026-03-02" << 46083.0 << true;
    QTest::newRow("date-time with T") << "2026-03-02T06:00" << 46083.25 << false;
    QTest::newRow("date-time with a space") << "2026-03-02 18:00" << 46083.75 << false;
    // Half a second is 0.5 of the 86400 seconds in a day, counted from day 0.
    QTest::newRow("seconds and a fraction") << "1899-12-30T00:00:00.5" << 0.5 / 86400 << false;
    QTest::newRow("year 1") << "0001-01-01" << -693593.0 << true;
    QTest::newRow("leap day") << "2024-02-29" << 45351.0 << true;
    // Each of these rows must make FromText return no value: impossible dates, hour 24, year 0, a
    // two-digit year, a zone designator, a bare number and the empty text.
    QTest::newRow("no leap day in 2026") << "2026-02-29" << nan << false;
    QTest::newRow("hour 24") << "2026-03-02T24:00" << nan << false;
    QTest::newRow("year 0") << "0000-12-31" << nan << false;
    QTest::newRow("short year") << "26-03-02" << nan << false;
    QTest::newRow("time zone") << "2026-03-02T08:00Z" << nan << false;
    QTest::newRow("number") << "46083" << nan << false;
    QTest::newRow("empty") << "" << nan << false;
}

void tst_ChartDate::readsIsoTexts()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, dateOnly);
    // FromText sets this to tell whether the text held a date alone.
    bool day = false;
    const std::optional<double> read = ChartDate::FromText(text, &day);
    // A NaN in the value column marks a row that must not read; its dateOnly entry is then not
    // looked at.
    if (std::isnan(value)) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    QCOMPARE(*read, value);
    QCOMPARE(day, dateOnly);
}

QTEST_APPLESS_MAIN(tst_ChartDate)
#include "tst_chartdate.moc"
