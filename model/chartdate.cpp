// Plotvane chart model: axis values as calendar dates.
#include "chartdate.h"


#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace Vanechart {

namespace {

    constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;

    // The Julian day number of 30 December 1899, the axis's day 0.
    qint64 epochJulianDay()
    {
        return QDate(1899, 12, 30).toJulianDay();
    }

    double dayOf(QDate date)
    {
        return double(date.toJulianDay() - epochJulianDay());
    }

} // namespace

double ChartDate::MinimumValue()
{
    return dayOf(QDate(1, 1, 1));
}

double ChartDate::MaximumValue()
{
    return dayOf(QDate(9999, 12, 31)) + 1;
}

double ChartDate::FromDate(QDate date)
{
    if (!date.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return dayOf(date);
}

double ChartDate::FromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    // Whole milliseconds over one division keep every whole minute exact: the sum stays far below
    // 2^53, and the quotient is the double nearest to the true value.
    const qint64 days = dateTime.date().toJulianDay() - epochJulianDay();
    const qint64 ms = days * msPerDay + dateTime.time().msecsSinceStartOfDay();
    return double(ms) / double(msPerDay);
}

QDate ChartDate::ToDate(double value)
{
    const QDateTime dateTime = ToDateTime(value);
    return dateTime.isValid() ? dateTime.date() : QDate();
}

QDateTime ChartDate::ToDateTime(double value)
{
    if (!(value >= MinimumValue() && value < MaximumValue()))
        return {};
    const double ms = std::round(value * double(msPerDay));
    const qint64 whole = qint64(ms);
    // Floor division: negative values lie before the epoch's midnight.
    qint64 days = whole / msPerDay;
    qint64 rest = whole % msPerDay;
    if (rest < 0) {
        rest += msPerDay;
        --days;
    }
    const QDate date = QDate::fromJulianDay(epochJulianDay() + days);
    if (date.year() < 1 || date.year() > 9999)
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(rest)), Qt::UTC);
}

std::optional<double> ChartDate::FromText(const QString &text, bool *dateOnly)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto part = [&match](int n) { return match.captured(n).toInt(); };
    const QDate date(part(1), part(2), part(3));
    const bool day = !match.hasCaptured(4);
    QTime time(0, 0);
    if (!day) {
        // Fractions of a second as written: ".5" is 500 ms.
        const QString ms = QString(match.captured(7) + QStringLiteral("00")).left(3);
        time = QTime(part(4), part(5), part(6), ms.toInt());
    }
    if (!date.isValid() || date.year() < 1 || !time.isValid())
        return std::nullopt;
    if (dateOnly)
        *dateOnly = day;
    return FromDateTime(QDateTime(date, time, Qt::UTC));
}

} // namespace Vanechart
