// Plotvane interaction: what a wheel or touchpad turn over the chart asks for.
#pragma once

#include "vanechartglobal.h"

#include <QPoint>

namespace Vanechart {

struct VANECHART_PRIVATE_EXPORT WheelTurn
{
    enum class Action { None, Zoom, Pan, Bands };

    Action action = Action::None;
    // Zoom: the factor the view's width changes by (below 1: in).
    double factor = 1;
    // Pan and Bands: the turn along the way that counts, in 1/8 degrees and, when the platform
    // gives them, in pixels.
    int angle = 0;
    int pixels = 0;

    // Ctrl zooms and Shift or a sideways turn pans where zooming is allowed; a plain turn
    // scrolls the bands.
    static WheelTurn route(
        QPoint angleDelta, QPoint pixelDelta, Qt::KeyboardModifiers modifiers, bool allowZoom);
};

} // namespace Vanechart
