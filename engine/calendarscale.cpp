// Plotvane drawing engine: calendar ticks and labels for an axis of dates.
#include "calendarscale_p.h"

#include <Vanechart/ChartDate>

#include <QDateTime>

#include <array>
#include <cmath>
#include <optional>

namespace Vanechart {

namespace {

    // Axis values count days, so a number of minutes divided by this is a length in axis units (15
    // minutes = 15 / 1440 days).
    constexpr double minutesPerDay = 24 * 60;

    // Steps from the finest to the coarsest, each with its rough length in days (a month taken
    // as a twelfth of a year) for the cheap first look.
    struct Candidate
    {
        CalendarStep step;
        double days;
    };

    // Built in order from finest to coarsest, and chooseCalendarAxis takes the first entry whose
    // labels fit, so the order of the appends decides which step wins. The list is rebuilt on
    // every call.
    QVector<Candidate> candidates()
    {
        QVector<Candidate> list;
        for (int minutes : { 1, 5, 15, 30 })
            list.append({ { CalendarUnit::Minute, minutes }, minutes / minutesPerDay });
        for (int hours : { 1, 3, 6, 12 })
            list.append({ { CalendarUnit::Hour, hours }, hours / 24.0 });
        list.append({ { CalendarUnit::Day, 1 }, 1 });
        list.append({ { CalendarUnit::Week, 1 }, 7 });
        // 30.436875 days. It is used only to skip steps whose ticks are too close, never to place
        // a tick.
        list.append({ { CalendarUnit::Month, 1 }, 365.2425 / 12 });
        list.append({ { CalendarUnit::Quarter, 1 }, 365.2425 / 4 });
        // Scales 1, 10, 100 and 1000 give year steps 1, 2, 5, 10, 20, 50 and so on up to 5000.
        for (int scale = 1; scale <= 1000; scale *= 10) {
            for (int years : { 1, 2, 5 })
                list.append({ { CalendarUnit::Year, years * scale }, years * scale * 365.2425 });
        }
        return list;
    }

    // The date formats below are built from the locale's long date format, so that fields come
    // in the locale's order and keep the letters some languages write after a number (2026年3月).
    struct FormatField
    {
        QChar letter; // 'd', 'M' or 'y'; a run of 4 'd' is the weekday
        int length = 0;
        QString suffix; // letters that follow the field directly
    };

    // Splits a Qt date format into its d, M and y runs, in order. Separators and any other letters
    // are dropped. For example, "dddd, d MMMM yyyy" gives {d,4}, {d,1}, {M,4}, {y,4}.
    QVector<FormatField> fieldsOf(const QString &format)
    {
        QVector<FormatField> fields;
        for (qsizetype i = 0; i < format.size();) {
            const QChar c = format.at(i);
            // Quoted literal text is skipped whole. An unclosed quote skips the rest of the
            // format.
            if (c == QLatin1Char('\'')) {
                const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
                i = end < 0 ? format.size() : end + 1;
                continue;
            }
            if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
                qsizetype j = i;
                while (j < format.size() && format.at(j) == c)
                    ++j;
                // The run's length tells "d" from "dddd". A 'y' run of any length later prints the
                // full year.
                FormatField field { c, int(j - i), {} };
                // A non-Latin letter written right after a number belongs to it (年, 月, 日).
                while (j < format.size() && format.at(j).isLetter() && format.at(j).unicode() > 0x7f)
                    field.suffix.append(format.at(j++));
                fields.append(field);
                i = j;
                continue;
            }
            ++i;
        }
        return fields;
    }

    // Bit flags, combined with | to ask formatDate for several parts.
    enum DatePart { Weekday = 1, Day = 2, Month = 4, Year = 8 };

    // The date in `locale`'s order, with only the parts asked for: short weekday and month names.
    QString formatDate(QDate date, int parts, const QLocale &locale)
    {
        QString text;
        bool glued = false;
        // Each field gives one piece or none. A field whose part was not asked for is skipped
        // together with its suffix, so no stray 年 or 月 is left behind.
        for (const FormatField &field : fieldsOf(locale.dateFormat(QLocale::LongFormat))) {
            QString piece;
            if (field.letter == QLatin1Char('d') && field.length >= 3) {
                if (parts & Weekday)
                    piece = locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            } else if (field.letter == QLatin1Char('d')) {
                if (parts & Day)
                    piece = QString::number(date.day());
            } else if (field.letter == QLatin1Char('M')) {
                if (parts & Month) {
                    // A month followed by its own suffix is written as a number (3月). A bare month
                    // field becomes the short month name.
                    piece = field.suffix.isEmpty()
                        ? locale.monthName(date.month(), QLocale::ShortFormat)
                        : QString::number(date.month());
                }
            } else if (parts & Year) {
                piece = QString::number(date.year());
            }
            if (piece.isEmpty())
                continue;
            // A number's own suffix joins it to the next number (2026年3月); words stay apart.
            const bool weekday = field.letter == QLatin1Char('d') && field.length >= 3;
            // A space goes between pieces unless the previous piece ended in a suffix and this one
            // is not a weekday. With year 年 and month 月 fields, 2026-03 gives "2026年" and then
            // "3月" with no space, making "2026年3月".
            if (!text.isEmpty() && !(glued && !weekday))
                text.append(QLatin1Char(' '));
            text.append(piece);
            text.append(field.suffix);
            // Remembered for the next piece's separator.
            glued = !field.suffix.isEmpty();
        }
        return text;
    }

    QString formatTime(QTime time, const QLocale &locale)
    {
        // The seconds patterns are removed longest first. If ":s" were removed before ":ss", it
        // would leave a bare "s" behind.
        QString format = locale.timeFormat(QLocale::ShortFormat);
        // Ticks fall on whole minutes: seconds would only repeat ":00".
        for (const char *seconds : { ":ss", ".ss", ":s", ".s" })
            format.remove(QLatin1String(seconds));
        return locale.toString(time, format);
    }

    QDate dateOf(double value)
    {
        return ChartDate::ToDate(value);
    }

    // Only called for Minute and Hour steps. Hours are turned into minutes, and minutes are
    // returned as they are.
    double stepMinutes(CalendarStep step)
    {
        return step.unit == CalendarUnit::Hour ? step.count * 60.0 : double(step.count);
    }

    // The first tick of `step` at or after `value`.
    double firstTick(double value, CalendarStep step, const QLocale &locale)
    {
        switch (step.unit) {
        case CalendarUnit::Minute:
        case CalendarUnit::Hour: {
            const double minutes = stepMinutes(step);
            // Steps divide a day, so multiples counted from day 0 fall on every midnight too.
            const double n = std::ceil(value * minutesPerDay / minutes - 1e-9);
            return n * minutes / minutesPerDay;
        }
        case CalendarUnit::Day:
            // The next midnight, with the same tolerance as above.
            return std::ceil(value - 1e-9);
        case CalendarUnit::Week: {
            const double day = std::ceil(value - 1e-9);
            const QDate date = dateOf(day);
            if (!date.isValid())
                return day;
            // Days ahead to the locale's first weekday, from 0 to 6. Example: the week starts on
            // Monday (1) and the date is a Wednesday (3), so (1 − 3 + 7) % 7 = 5 days later.
            const int ahead = (int(locale.firstDayOfWeek()) - date.dayOfWeek() + 7) % 7;
            return day + ahead;
        }
        case CalendarUnit::Month:
        case CalendarUnit::Quarter: {
            // All month candidates have a count of 1.
            const int months = step.unit == CalendarUnit::Quarter ? 3 : step.count;
            QDate date = dateOf(std::ceil(value - 1e-9));
            if (!date.isValid())
                return value;
            // The first of the month at or after the date. The loop below then moves to a month
            // whose index is a multiple of `months`. Example for quarters: 15 May goes to 1 Jun,
            // and since (6 − 1) % 3 ≠ 0 it moves on to 1 Jul.
            QDate first(date.year(), date.month(), 1);
            if (first < date)
                first = first.addMonths(1);
            while ((first.month() - 1) % months != 0)
                first = first.addMonths(1);
            return ChartDate::FromDate(first);
        }
        case CalendarUnit::Year: {
            const QDate date = dateOf(std::ceil(value - 1e-9));
            if (!date.isValid())
                return value;
            int year = date.year();
            if (QDate(year, 1, 1) < date)
                ++year;
            // Rounds the year up to a multiple of the count. Example: a 5-year step from 3 Mar
            // 2023 starts at 2024, and (2024 + 4) / 5 × 5 = 2025, so the tick is 1 Jan 2025.
            year = (year + step.count - 1) / step.count * step.count;
            return year > 9999 ? ChartDate::MaximumValue() : ChartDate::FromDate(QDate(year, 1, 1));
        }
        }
        return value;
    }

    // The tick after `tick`, which is one.
    double tickAfter(double tick, CalendarStep step)
    {
        switch (step.unit) {
        case CalendarUnit::Minute:
        case CalendarUnit::Hour: {
            // Counted from day 0 in whole steps, so that no rounding error builds up.
            const double minutes = stepMinutes(step);
            // `tick` is already on a step, so rounding recovers its index exactly before one step
            // is added.
            const double n = std::round(tick * minutesPerDay / minutes);
            return (n + 1) * minutes / minutesPerDay;
        }
        case CalendarUnit::Day:
            return tick + step.count;
        case CalendarUnit::Week:
            return tick + 7 * step.count;
        case CalendarUnit::Month:
        case CalendarUnit::Quarter: {
            const int months = step.unit == CalendarUnit::Quarter ? 3 : step.count;
            // Ticks lie on the first of a month, so addMonths never has to shorten a day.
            return ChartDate::FromDate(dateOf(tick).addMonths(months));
        }
        case CalendarUnit::Year: {
            // Years past 9999 end at MaximumValue. tryStep stops there because the next tick would
            // not be greater.
            const int year = dateOf(tick).year() + step.count;
            return year > 9999 ? ChartDate::MaximumValue() : ChartDate::FromDate(QDate(year, 1, 1));
        }
        }
        return tick + 1;
    }

    // Days, months, quarters and single years are labelled across their middle, as periods;
    // times, weeks (named by their first day) and steps of several years at their tick.
    bool labelledAcross(CalendarStep step)
    {
        // Only single periods are centred. Steps of several years are labelled at their tick.
        return step.count == 1 && step.unit != CalendarUnit::Minute && step.unit != CalendarUnit::Hour
            && step.unit != CalendarUnit::Week;
    }

    // The unit named once per span in the upper row. Years have none, so their span row stays
    // empty.
    std::optional<CalendarStep> largerUnit(CalendarUnit unit)
    {
        switch (unit) {
        case CalendarUnit::Minute:
        case CalendarUnit::Hour:
            return CalendarStep { CalendarUnit::Day, 1 };
        case CalendarUnit::Day:
        case CalendarUnit::Week:
            return CalendarStep { CalendarUnit::Month, 1 };
        case CalendarUnit::Month:
        case CalendarUnit::Quarter:
            return CalendarStep { CalendarUnit::Year, 1 };
        case CalendarUnit::Year:
            break;
        }
        return std::nullopt;
    }

    // Called only with Day, Month or Year, the results of largerUnit.
    QString spanLabel(double value, CalendarUnit unit, const QLocale &locale)
    {
        const QDate date = dateOf(value);
        switch (unit) {
        case CalendarUnit::Day:
            return formatDate(date, Weekday | Day | Month | Year, locale);
        case CalendarUnit::Month:
            return formatDate(date, Month | Year, locale);
        default:
            return QString::number(date.year());
        }
    }

    // Maps axis values linearly onto pixels. Example: plotWidth 700 over a view of 7 days gives a
    // scale of 100 pixels per day. The geometry is kept by reference, so it must outlive the
    // Placement.
    class Placement
    {
    public:
        Placement(double minX, double maxX, const CalendarGeometry &geometry)
            : m_minX(minX)
            , m_scale(geometry.plotWidth / (maxX - minX))
            , m_geometry(geometry)
        { }

        double pixel(double value) const { return m_geometry.plotLeft + (value - m_minX) * m_scale; }
        double pixelsPerDay() const { return m_scale; }
        const CalendarGeometry &geometry() const { return m_geometry; }

        // A label centred at pixel x, or nothing when the surface's edges would cut it.
        std::optional<CalendarLabel> centred(double value, const QString &text, double x) const
        {
            // The bounds test uses surface pixels, 0 to surfaceWidth, not the plot's edges. A
            // label cut off this way is only dropped; it does not make the step fail.
            const double width = m_geometry.textWidth(text);
            const double left = x - width / 2;
            if (left < 0 || left + width > m_geometry.surfaceWidth)
                return std::nullopt;
            return CalendarLabel { value, text, left, left + width };
        }

    private:
        double m_minX;
        double m_scale;
        const CalendarGeometry &m_geometry;
    };

    // The ticks and lower labels of one step; nothing when two labels would touch.
    std::optional<CalendarAxis> tryStep(double minX, double maxX, CalendarStep step,
        const Placement &place, const QLocale &locale)
    {
        CalendarAxis axis;
        axis.step = step;
        // Across-labelled periods get their label at the middle of the period, so the period that
        // begins before minX may still have its label in view.
        const bool across = labelledAcross(step);
        // A period labelled across its middle may start left of the view and still show its label.
        double tick = firstTick(across ? minX - 1.0 / minutesPerDay : minX, step, locale);
        // Back steps of 1, 2, 4 … days are tried until firstTick lands on an earlier tick.
        // Example: for months with the tick at 1 Apr, a back step of 32 days reaches 28 Feb, whose
        // firstTick is 1 Mar. If no earlier tick is found within the limit, `before` stays equal
        // to `tick`.
        if (across && tick > minX) {
            double before = tick;
            // Step back one period: months and years differ in length, so look for it.
            for (double back = 1; back <= 400 * 366 && before >= tick; back *= 2)
                before = firstTick(tick - back, step, locale);
            tick = before;
        }
        // Minus infinity, so the first label always passes the gap test.
        double lastRight = -std::numeric_limits<double>::infinity();
        while (tick <= maxX) {
            const double next = tickAfter(tick, step);
            // Stops where a tick cannot advance, for example at MaximumValue or on an invalid
            // date.
            if (!(next > tick))
                break;
            // A period started before the view gives no tick or grid line, but its label may still
            // show.
            if (tick >= minX)
                axis.ticks.append(tick);
            // next is capped at MaximumValue so the last period's midpoint stays in range.
            // Example: the day tick 4 is labelled at 4.5.
            const double anchor = across ? (tick + std::min(next, ChartDate::MaximumValue())) / 2 : tick;
            if (anchor >= minX && anchor <= maxX) {
                const std::optional<CalendarLabel> label = place.centred(
                    tick, calendarTickLabel(tick, step, locale), place.pixel(anchor));
                if (label) {
                    // Labels come left to right, so checking against the previous right edge is
                    // enough. A single overlap rejects the whole step, and the caller tries the
                    // next coarser one.
                    if (label->left < lastRight + place.geometry().gap)
                        return std::nullopt;
                    lastRight = label->right;
                    axis.labels.append(*label);
                }
            }
            tick = next;
        }
        return axis;
    }

    void addSpans(CalendarAxis &axis, double minX, double maxX, const Placement &place,
        const QLocale &locale)
    {
        const std::optional<CalendarStep> larger = largerUnit(axis.step.unit);
        if (!larger)
            return;
        // The larger unit lasts a year at most, so a 400-day back search finds the span that
        // starts before the view.
        double start = firstTick(minX, *larger, locale);
        if (start > minX) {
            double before = start;
            for (double back = 1; back <= 400 && before >= start; back *= 2)
                before = firstTick(start - back, *larger, locale);
            start = before;
        }
        while (start <= maxX) {
            const double end = tickAfter(start, *larger);
            if (!(end > start))
                break;
            // Named in the middle of the part in view, when it fits there.
            const double a = place.pixel(std::max(start, minX));
            const double b = place.pixel(std::min(end, maxX));
            const QString text = spanLabel(start, larger->unit, locale);
            const double width = place.geometry().textWidth(text);
            // A span is named only if its visible part holds the text plus the gap. Example: a
            // visible span from 100 to 300 pixels with text 60 wide gets a label from 170 to 230.
            if (width + place.geometry().gap <= b - a) {
                const double left = (a + b - width) / 2;
                axis.spans.append({ start, text, left, left + width });
            }
            start = end;
        }
    }

    CalendarStep snapFor(CalendarStep step)
    {
        switch (step.unit) {
        case CalendarUnit::Minute:
        case CalendarUnit::Hour:
        case CalendarUnit::Day:
            return { step.unit, 1 };
        case CalendarUnit::Week:
            return { CalendarUnit::Day, 1 };
        case CalendarUnit::Month:
        case CalendarUnit::Quarter:
            return { CalendarUnit::Month, 1 };
        case CalendarUnit::Year:
            break;
        }
        // Year steps of any count snap to single years.
        return { CalendarUnit::Year, 1 };
    }

} // namespace

QString calendarTickLabel(double value, CalendarStep step, const QLocale &locale)
{
    const QDateTime dateTime = ChartDate::ToDateTime(value);
    const QDate date = dateTime.date();
    switch (step.unit) {
    case CalendarUnit::Minute:
    case CalendarUnit::Hour:
        return formatTime(dateTime.time(), locale);
    case CalendarUnit::Day:
        return formatDate(date, Weekday | Day, locale);
    case CalendarUnit::Week:
        return formatDate(date, Day, locale);
    case CalendarUnit::Month:
        return formatDate(date, Month, locale);
    case CalendarUnit::Quarter:
        // The quarter number counts from January and is not localised. Month 4 gives (4 + 2) / 3 =
        // 2, which is "Q2".
        return QStringLiteral("Q%1").arg((date.month() + 2) / 3);
    case CalendarUnit::Year:
        break;
    }
    return QString::number(date.year());
}

double snapToCalendar(double value, CalendarStep unit)
{
    // Written negated so that NaN is also returned unchanged. The upper bound itself is excluded.
    if (!(value >= ChartDate::MinimumValue() && value < ChartDate::MaximumValue()))
        return value;
    double below = value;
    double above = value;
    switch (unit.unit) {
    case CalendarUnit::Minute:
    case CalendarUnit::Hour: {
        const double minutes = stepMinutes(unit);
        // Rounds to the nearest whole step counted from day 0. Example: 0.51 with a 15-minute step
        // gives 0.51 × 1440 / 15 = 48.96, which rounds to 49, so the result is 49 × 15 / 1440 ≈
        // 0.5104.
        return std::round(value * minutesPerDay / minutes) * minutes / minutesPerDay;
    }
    case CalendarUnit::Day:
    case CalendarUnit::Week:
        return std::round(value);
    case CalendarUnit::Month:
    case CalendarUnit::Quarter: {
        const QDate date = dateOf(value);
        const int months = unit.unit == CalendarUnit::Quarter ? 3 : 1;
        // The first month of the period containing the date. For quarters, May gives (5 − 1) / 3 ×
        // 3 + 1 = 4, so below is 1 Apr and above is 1 Jul.
        const QDate first(date.year(), (date.month() - 1) / months * months + 1, 1);
        below = ChartDate::FromDate(first);
        above = ChartDate::FromDate(first.addMonths(months));
        break;
    }
    case CalendarUnit::Year: {
        const int year = dateOf(value).year();
        below = ChartDate::FromDate(QDate(year, 1, 1));
        above
            = year >= 9999 ? ChartDate::MaximumValue() : ChartDate::FromDate(QDate(year + 1, 1, 1));
        break;
    }
    }
    // Half way goes to the later boundary, as std::round does for the fixed units.
    return value - below < above - value ? below : above;
}

double addCalendarUnits(double value, CalendarStep unit, int count)
{
    const QDateTime dateTime = ChartDate::ToDateTime(value);
    // An invalid date leaves the value where it was.
    if (!dateTime.isValid())
        return value;
    double moved = value;
    switch (unit.unit) {
    case CalendarUnit::Minute:
    case CalendarUnit::Hour:
        // Example: a count of 2 with a 15-minute unit moves the value by 30 / 1440 days.
        moved = value + count * stepMinutes(unit) / minutesPerDay;
        break;
    case CalendarUnit::Day:
        moved = value + double(count) * unit.count;
        break;
    case CalendarUnit::Week:
        moved = value + 7.0 * count * unit.count;
        break;
    case CalendarUnit::Month:
    case CalendarUnit::Quarter: {
        const int months = unit.unit == CalendarUnit::Quarter ? 3 * unit.count : unit.count;
        // QDateTime::addMonths keeps the time of day and clamps the day to the end of the target
        // month.
        moved = ChartDate::FromDateTime(dateTime.addMonths(months * count));
        break;
    }
    case CalendarUnit::Year:
        moved = ChartDate::FromDateTime(dateTime.addYears(unit.count * count));
        break;
    }
    // A result outside the range is not clamped. The original value is returned instead.
    return moved >= ChartDate::MinimumValue() && moved <= ChartDate::MaximumValue() ? moved : value;
}

QString calendarSpanText(double start, double end, const QLocale &locale)
{
    const QDateTime from = ChartDate::ToDateTime(start);
    const QDateTime to = ChartDate::ToDateTime(end);
    if (!from.isValid() || !to.isValid())
        return {};
    const QString separator = QStringLiteral(" - ");
    if (from.time() == QTime(0, 0) && to.time() == QTime(0, 0)) {
        // Whole days: the end is the midnight after the last day.
        const QDate first = from.date();
        // When the end does not lie after the start, the end's own date is used, so equal
        // midnights name a single day. Example: 2 Mar 00:00 to 14 Mar 00:00 gives 2 Mar to 13 Mar.
        const QDate last = to > from ? to.date().addDays(-1) : to.date();
        if (first == last)
            return formatDate(first, Day | Month | Year, locale);
        // Within one year the first date omits its year, since the last date shows it.
        if (first.year() == last.year())
            return formatDate(first, Day | Month, locale) + separator
                + formatDate(last, Day | Month | Year, locale);
        return formatDate(first, Day | Month | Year, locale) + separator
            + formatDate(last, Day | Month | Year, locale);
    }
    // A time at either end shows both dates with their times. On a single date, the date is
    // written once.
    const QString startText = formatDate(from.date(), Day | Month | Year, locale) + QLatin1Char(' ')
        + formatTime(from.time(), locale);
    if (from.date() == to.date())
        return startText + separator + formatTime(to.time(), locale);
    return startText + separator + formatDate(to.date(), Day | Month | Year, locale)
        + QLatin1Char(' ') + formatTime(to.time(), locale);
}

CalendarAxis chooseCalendarAxis(
    double minX, double maxX, const CalendarGeometry &geometry, const QLocale &locale)
{
    CalendarAxis none;
    // The negated comparison also turns away NaN. An empty textWidth function cannot measure
    // labels, so it gives an empty axis as well.
    if (!(minX < maxX) || minX < ChartDate::MinimumValue() || maxX > ChartDate::MaximumValue()
        || !(geometry.plotWidth > 0) || !geometry.textWidth)
        return none;
    const Placement place(minX, maxX, geometry);
    const QVector<Candidate> steps = candidates();
    for (const Candidate &candidate : steps) {
        // No label is narrower than a few pixels: a step with ticks closer than that cannot fit,
        // and is passed over without counting its ticks.
        if (candidate.days * place.pixelsPerDay() < 8)
            continue;
        std::optional<CalendarAxis> axis = tryStep(minX, maxX, candidate.step, place, locale);
        if (!axis)
            continue;
        // The snap step and the spans are computed only for the step that wins. If no step fits,
        // the axis has no ticks.
        axis->snap = snapFor(axis->step);
        addSpans(*axis, minX, maxX, place, locale);
        return *axis;
    }
    return none;
}

} // namespace Vanechart
