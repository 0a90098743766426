// Plotvane interaction: what a wheel or touchpad turn over the chart asks for.
#pragma once

#include "vanechartglobal.h"

#include <QPoint>

#include <functional>

namespace Vanechart {

class BandScroll;
class ChartViewRange;
struct PlotLayout;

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
    // A pinch's step: `growth` is how much larger everything shows since the last one (0.1: a
    // tenth larger).
    static WheelTurn pinch(double growth);

    struct Result
    {
        // False: the turn could do nothing (an end reached), so the parent may use it.
        bool used = false;
        bool viewChanged = false;
        bool bandsMoved = false;
    };
    // Takes the step on the view and the bands: zooms around surface column `x`, pans or
    // scrolls. `measure` gives the view's layout when a step needs it, at `ratio` surface pixels
    // a logical pixel; its errors are thrown.
    Result apply(ChartViewRange &view, BandScroll &bands, double x, double ratio,
        const std::function<PlotLayout()> &measure) const;
};

} // namespace Vanechart
