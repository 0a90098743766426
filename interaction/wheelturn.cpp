// Plotvane interaction: what a wheel or touchpad turn over the chart asks for.
#include "wheelturn_p.h"

#include "chartviewrange_p.h"

#include <cmath>
#include <cstdlib>

namespace Vanechart {

WheelTurn WheelTurn::route(
    QPoint angleDelta, QPoint pixelDelta, Qt::KeyboardModifiers modifiers, bool allowZoom)
{
    const QPoint turn = angleDelta.isNull() ? pixelDelta : angleDelta;
    // A touchpad moves both ways at once; the larger way is the one meant.
    const bool sideways = std::abs(turn.x()) > std::abs(turn.y());
    if (allowZoom && (modifiers & Qt::ControlModifier) && !sideways && turn.y() != 0) {
        // Wheel up shows less of the axis, larger.
        return { Action::Zoom, std::pow(ChartViewRange::notchZoom, turn.y() / 120.0), 0, 0 };
    }
    if (allowZoom && (sideways || (modifiers & Qt::ShiftModifier))) {
        return sideways ? WheelTurn { Action::Pan, 1, angleDelta.x(), pixelDelta.x() }
                        : WheelTurn { Action::Pan, 1, angleDelta.y(), pixelDelta.y() };
    }
    if (sideways || (allowZoom && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))))
        return {};
    return { Action::Bands, 1, angleDelta.y(), pixelDelta.y() };
}

} // namespace Vanechart
