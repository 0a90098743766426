// Plotvane interaction: what a wheel or touchpad turn over the chart asks for.
#include "wheelturn_p.h"

#include "bandscroll_p.h"
#include "chartlayout_p.h"
#include "chartviewrange_p.h"

#include <cmath>
#include <cstdlib>

namespace Vanechart {

WheelTurn WheelTurn::route(
    QPoint angleDelta, QPoint pixelDelta, Qt::KeyboardModifiers modifiers, bool allowZoom)
{
    // The angle is preferred when the platform gives one. The pixel delta decides only when there
    // is no angle.
    const QPoint turn = angleDelta.isNull() ? pixelDelta : angleDelta;
    // A touchpad moves both ways at once; the larger way is the one meant.
    const bool sideways = std::abs(turn.x()) > std::abs(turn.y());
    // One notch up (y = 120) gives a factor of 0.8, so the view shows 80% of its width. One notch
    // down (y = -120) gives 1.25.
    if (allowZoom && (modifiers & Qt::ControlModifier) && !sideways && turn.y() != 0) {
        // Wheel up shows less of the axis, larger.
        return { Action::Zoom, std::pow(ChartViewRange::notchZoom, turn.y() / 120.0), 0, 0 };
    }
    // The pan carries only the component along the way that counts. With Shift and a vertical
    // turn, that component is y.
    if (allowZoom && (sideways || (modifiers & Qt::ShiftModifier))) {
        return sideways ? WheelTurn { Action::Pan, 1, angleDelta.x(), pixelDelta.x() }
                        : WheelTurn { Action::Pan, 1, angleDelta.y(), pixelDelta.y() };
    }
    // Turns that match no action give None. Without allowZoom a sideways turn does nothing and a
    // vertical one scrolls the bands.
    if (sideways || (allowZoom && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))))
        return {};
    return { Action::Bands, 1, angleDelta.y(), pixelDelta.y() };
}

WheelTurn WheelTurn::pinch(double growth)
{
    // A growth of -1 or below, or NaN, would make the factor infinite, negative or NaN, so it is
    // refused. For example, a growth of 0.25 gives a factor of 0.8.
    if (!(growth > -1))
        return {};
    return { Action::Zoom, 1 / (1 + growth), 0, 0 };
}

WheelTurn::Result WheelTurn::apply(ChartViewRange &view, BandScroll &bands, double x,
    double ratio, const std::function<PlotLayout()> &measure) const
{
    // The view ends and the first band are taken before the step, so the result reports what
    // actually moved, not just what was used.
    const double from = view.min();
    const double to = view.max();
    const int first = bands.first();
    Result result;
    switch (action) {
    case Action::Zoom:
        result.used = view.zoomGradually(factor, view.axisAt(x, measure()));
        break;
    case Action::Pan:
        // The layout is measured only for a pixel pan. With no pixels, wheelPan ignores
        // pixelsPerUnit and pans by the angle.
        result.used
            = view.wheelPan(angle, pixels, pixels != 0 ? measure().pixelsPerUnit : 0, ratio);
        break;
    case Action::Bands:
        result.used = bands.wheel(angle, pixels);
        break;
    case Action::None:
        break;
    }
    result.viewChanged = view.min() != from || view.max() != to;
    result.bandsMoved = bands.first() != first;
    return result;
}

} // namespace Vanechart
