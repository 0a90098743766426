// Plotvane interaction: what a press and the release after it on the chart were: a click on a
// legend entry, on a bar, in the plot area or in the margin around it.
#pragma once

#include "chartcontext_p.h"

#include <QPoint>
#include <QPointF>

namespace Vanechart {

class VANECHART_PRIVATE_EXPORT PointerClassifier
{
public:
    struct Click
    {
        enum class Kind { None, Legend, Bar, Plot, Margin };
        Kind kind = Kind::None;
        // Legend: the entry's resource. Bar: the bar under the release, which need not be the
        // one pressed.
        int resource = 0;
        int task = 0;
        // Bar: the bar under the press.
        int pressedResource = 0;
        int pressedTask = 0;
    };

    // The click made by a press at `press` (rounded surface pixels) and a release at `release`
    // (surface pixels). The bar hit tests write the bar they find into `hotResource` and
    // `hotTask` and leave them as they were on a miss. Layout errors are thrown as
    // Vanechart::Error.
    static Click classify(const ChartContext &ctx, QPoint press, QPointF release,
        qint32 &hotResource, qint32 &hotTask);
};

} // namespace Vanechart
