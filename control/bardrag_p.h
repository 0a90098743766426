// Plotvane control: dragging a bar or one of its ends, a small state machine the pointer
// handlers feed; the drawing pass only reads where it would put the task.
#pragma once

#include "calendarscale_p.h"
#include "chartcontext_p.h"

#include <QPointF>

#include <optional>

namespace Vanechart {

class BarDrag
{
public:
    // Idle: nothing pressed. Pressed: the button went down on a bar, not yet moved far enough.
    // Dragging: the bar follows the pointer. Cancelled: Escape put the task back; the release
    // still belongs to the drag.
    enum class State { Idle, Pressed, Dragging, Cancelled };
    enum class Part { Body, Start, End };

    // Where the task may lie: up to its neighbours and the axis ends.
    struct Room
    {
        double lowest = 0;
        double highest = 0;
    };
    struct Ends
    {
        double start = 0;
        double end = 0;
    };

    // Where moved ends come to rest: on `decimals` places, or on a date axis at the nearest
    // boundary of the calendar unit shown.
    struct Snap
    {
        qint16 decimals = 0;
        std::optional<CalendarStep> calendar;
    };

    // The task's ends after `part` moved by `delta` axis units: snapped, kept within `room` (a
    // task already reaching past it may stay where it is) and the ends never crossing.
    static Ends moved(Part part, Ends from, double delta, Room room, const Snap &snap);

    // The button went down on task `task` of resource `resource` at surface point `at`.
    void press(int resource, int task, Part part, Ends from, Room room, QPointF at,
        double unitsPerPixel, const Snap &snap);
    // The pointer moved; true when the bar is to be drawn anew. The drag starts once the pointer
    // is `startDistance` surface pixels away from the press.
    bool move(QPointF at, double startDistance);
    // Escape: true when a drag was shown and the chart must be drawn as it is again.
    bool cancel();
    // The button came up: the state the gesture ended in (it is idle again after this).
    State release();

    State state() const { return m_state; }
    Part part() const { return m_part; }
    int resource() const { return m_resource; }
    int task() const { return m_task; }
    Ends from() const { return m_from; }
    Ends to() const { return m_to; }
    bool changed() const { return m_to.start != m_from.start || m_to.end != m_from.end; }
    // The bar as the pass draws it while dragging.
    BarPreview preview() const { return { m_resource, m_task, m_to.start, m_to.end }; }

private:
    State m_state = State::Idle;
    Part m_part = Part::Body;
    int m_resource = 0;
    int m_task = 0;
    Ends m_from;
    Ends m_to;
    Room m_room;
    QPointF m_pressedAt;
    double m_unitsPerPixel = 0;
    Snap m_snap;
};

} // namespace Vanechart
