// Plotvane control: the date-time clock the deferred redraw reads.
#pragma once

#include <Vanechart/VanechartGlobal>

namespace Vanechart {

/**
 * The current local date-time as days since 30 December 1899 (a classic date value), read with
 * whole-second resolution. The control's deferred redraw after a resize and the about box's
 * self-closing second read it through this seam, so that tests can set the time
 * (Plotvane::setClock(), frmAbout::Platform).
 */
class VANECHART_EXPORT Clock
{
public:
    virtual ~Clock();
    /// The current local date-time, in days since 30 December 1899.
    virtual double now() const = 0;

    /// The wall clock (a SystemClock); shared, never null.
    static Clock *system();
};

/// Reads the system's local time, truncated to whole seconds.
class VANECHART_EXPORT SystemClock : public Clock
{
public:
    double now() const override;
};

} // namespace Vanechart
