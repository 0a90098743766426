// Plotvane chart model: axis values as calendar dates.
#pragma once

#include "vanechartglobal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace Vanechart {

/**
 * Converts between calendar dates and axis values on a date axis.
 *
 * An axis value counts days on the serial-date scale that spreadsheets use: 0 is 30 December
 * 1899 at midnight, 1 is one day later, and the fraction is the time of day (46082.5 is
 * 1 March 2026, 12:00). The scale is linear on both sides of 0: -0.75 is 29 December 1899,
 * 06:00. Dates carry no time zone: a date-time is converted as its date and wall-clock time read,
 * whatever zone it names, and comes back in UTC, so that no daylight-saving gap or repeated
 * hour can shift it.
 *
 * Every whole minute from 1 January of year 1 to 31 December 9999 converts to an axis value and
 * back exactly; values between minutes come back rounded to the millisecond.
 */
class VANECHART_EXPORT ChartDate
{
public:
    /** The axis value of midnight at the start of 1 January of year 1, the earliest converted. */
    static double MinimumValue();
    /** The axis value of midnight after 31 December 9999: values converted lie below it. */
    static double MaximumValue();

    /** The axis value of midnight at the start of `date`; NaN for an invalid date. */
    static double FromDate(QDate date);
    /** The axis value of `dateTime`'s date and wall-clock time; NaN when it is invalid. */
    static double FromDateTime(const QDateTime &dateTime);

    /**
     * The day that axis value `value` falls in (its fraction dropped, towards the earlier day);
     * an invalid date for a value that is not a number or lies outside the years 1 to 9999.
     */
    static QDate ToDate(double value);
    /**
     * The date and time of axis value `value`, rounded to the millisecond, in UTC; an invalid
     * date-time for a value that is not a number or lies outside the years 1 to 9999.
     */
    static QDateTime ToDateTime(double value);

    /**
     * The axis value of an ISO 8601 date (`2026-03-02`, its midnight) or date-time
     * (`2026-03-02T08:30` or `2026-03-02 08:30`, seconds and up to three decimals of them
     * optional) of the years 1 to 9999; nothing for any other text. `dateOnly`, when given, is
     * set to whether the text named a day without a time.
     */
    static std::optional<double> FromText(const QString &text, bool *dateOnly = nullptr);
};

} // namespace Vanechart
