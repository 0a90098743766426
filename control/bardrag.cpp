// Plotvane control: dragging a bar or one of its ends.
#include "bardrag_p.h"

#include "chartengine_p.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace Vanechart {

namespace {

double snapped(double value, const BarDrag::Snap &snap)
{
    // On a date axis the calendar boundary replaces decimal rounding.
    if (snap.calendar)
        return ChartEngine::SnapToCalendar(value, *snap.calendar);
    // Decimals are capped at 15. With 2 decimals, 3.14159 becomes round(314.159) / 100 = 3.14.
    const double scale = std::pow(10.0, std::min<int>(snap.decimals, 15));
    const double result = std::round(value * scale) / scale;
    // If scaling overflows, the unsnapped value is kept.
    return std::isfinite(result) ? result : value;
}

} // namespace

BarDrag::Ends BarDrag::moved(Part part, Ends from, double delta, Room room, const Snap &snap)
{
    // A task that already reaches past its room (an axis end, a stored overlap) is not pulled
    // back by the first step.
    const double lowest = std::min(room.lowest, from.start);
    const double highest = std::max(room.highest, from.end);
    switch (part) {
    case Part::Body: {
        const double width = from.end - from.start;
        // A bar wider than its room does not move.
        if (highest - width < lowest)
            return from;
        // With ends 10 to 14 (width 4), room 0 to 20, delta 8.3 and no decimals: start snaps to
        // 18, clamps to 16, and the end becomes 20.
        const double start = std::clamp(snapped(from.start + delta, snap), lowest, highest - width);
        double end = start + width;
        // Ends on the grid stay on it despite the sum's rounding.
        if (snapped(from.end, snap) == from.end)
            end = std::min(snapped(end, snap), highest);
        return { start, end };
    }
    case Part::Start:
        // The start may meet the end but never pass it; the End case mirrors this.
        return { std::clamp(snapped(from.start + delta, snap), lowest, from.end), from.end };
    case Part::End:
        return { from.start, std::clamp(snapped(from.end + delta, snap), from.start, highest) };
    }
    return from;
}

void BarDrag::press(int resource, int task, Part part, Ends from, Room room, QPointF at,
    double unitsPerPixel, const Snap &snap)
{
    m_state = State::Pressed;
    m_resource = resource;
    m_task = task;
    m_part = part;
    m_from = from;
    m_to = from;
    m_room = room;
    m_pressedAt = at;
    m_unitsPerPixel = unitsPerPixel;
    m_snap = snap;
}

bool BarDrag::move(QPointF at, double startDistance)
{
    if (m_state == State::Pressed) {
        // The distance is measured in a straight line; below it, the state stays Pressed and
        // nothing is drawn.
        if (QLineF(m_pressedAt, at).length() < startDistance)
            return false;
        m_state = State::Dragging;
    }
    if (m_state != State::Dragging)
        return false;
    const Ends to
        = moved(m_part, m_from, (at.x() - m_pressedAt.x()) * m_unitsPerPixel, m_room, m_snap);
    const bool shown = to.start != m_to.start || to.end != m_to.end;
    m_to = to;
    return shown;
}

bool BarDrag::cancel()
{
    if (m_state != State::Dragging && m_state != State::Pressed)
        return false;
    // A press that never became a drag was never shown, so nothing needs redrawing.
    const bool shown = m_state == State::Dragging && changed();
    m_state = State::Cancelled;
    m_to = m_from;
    return shown;
}

BarDrag::State BarDrag::release()
{
    // Cancelled is returned after Escape, so the caller can leave the task as it was.
    const State ended = m_state;
    m_state = State::Idle;
    return ended;
}

} // namespace Vanechart
