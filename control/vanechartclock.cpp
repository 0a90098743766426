// Plotvane control: the date-time clock the deferred redraw reads.
#include "vanechartclock.h"

#include <QDateTime>

namespace Vanechart {

Clock::~Clock() = default;

Clock *Clock::system()
{
    static SystemClock clock;
    return &clock;
}

double SystemClock::now() const
{
    // Day 0 of the classic date scale is 1899-12-30; 25569 days lie between it and 1970-01-01.
    constexpr double epochOffsetDays = 25569.0;
    constexpr qint64 secondsPerDay = 86400;
    const QDateTime local = QDateTime::currentDateTime();
    const qint64 wallSeconds = local.toSecsSinceEpoch() + local.offsetFromUtc();
    return epochOffsetDays + double(wallSeconds) / double(secondsPerDay);
}

} // namespace Vanechart
