// Plotvane control: creating the control by its programmatic identifier.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>

class QWidget;

namespace Vanechart {

class ControlSite;
class Plotvane;

// Late-bound hosts create the control by name instead of by type.
class VANECHART_EXPORT PlotvaneFactory
{
public:
    // "ActivePlotvane.Plotvane"
    static QString ProgId();

    // A new control with its properties initialised, owned by parent (by the caller when parent
    // is null). The identifier is compared without regard to case; any other identifier throws
    // Error 429.
    static Plotvane *create(
        const QString &progId, QWidget *parent = nullptr, ControlSite *site = nullptr);
};

} // namespace Vanechart
