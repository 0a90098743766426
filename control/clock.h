// Plotvane control: the date-time clock the deferred redraw reads.
#pragma once

#include <Vanechart/VanechartGlobal>

namespace Vanechart {

// The current local date-time as days since 30 December 1899 (a classic date value), read with
// whole-second resolution. The control reads it through this seam so tests can set the time.
class VANECHART_EXPORT Clock
{
public:
    virtual ~Clock();
    virtual double now() const = 0;

    // The wall clock; shared, never null.
    static Clock *system();
};

// Reads the system's local time, truncated to whole seconds.
class VANECHART_EXPORT SystemClock : public Clock
{
public:
    double now() const override;
};

} // namespace Vanechart
