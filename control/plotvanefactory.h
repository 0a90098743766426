// Plotvane control: creating the control by its programmatic identifier.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>

class QWidget;

namespace Vanechart {

class ControlSite;
class Plotvane;

/**
 * Creates the control by its programmatic identifier, for late-bound hosts that name the control
 * instead of linking its type.
 */
class VANECHART_EXPORT PlotvaneFactory
{
public:
    /// The control's programmatic identifier, "ActivePlotvane.Plotvane".
    static QString ProgId();

    /**
     * A new control, as Plotvane(parent, site) makes it, owned by `parent` (by the caller when
     * `parent` is null). The identifier is compared without regard to case.
     * @throws Vanechart::Error 429 "Cannot create a control named '...'" for any identifier
     *         other than ProgId().
     */
    static Plotvane *create(
        const QString &progId, QWidget *parent = nullptr, ControlSite *site = nullptr);
};

} // namespace Vanechart
