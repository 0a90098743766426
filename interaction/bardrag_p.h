// Plotvane interaction: dragging a bar or one of its ends, a small state machine the pointer
// handlers of every front end feed; the drawing pass only reads where it would put the task.
// The keyboard's moves of a task use the same rules.
#pragma once

#include "calendarscale_p.h"
#include "chartcontext_p.h"

#include <Vanechart/ChartProperties>

#include <QPointF>

#include <optional>

namespace Vanechart {

class ChartHistory;
class pvnRsrcCol;
class pvnTaskEl;

class VANECHART_PRIVATE_EXPORT BarDrag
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

    // How near an end, in logical pixels, the pointer takes hold of that end.
    static constexpr double endReach = 4;

    // A key that moves the focused task: Shift+Left and Shift+Right move it by one step,
    // Ctrl+Shift+Left and Ctrl+Shift+Right move its end.
    struct KeyMove
    {
        Part part = Part::Body;
        int direction = 0;
    };
    static std::optional<KeyMove> keyMove(int key, Qt::KeyboardModifiers modifiers);

    // The bar and the part of it a press takes hold of.
    struct Grip
    {
        qint32 resource = 0;
        qint32 task = 0;
        Part part = Part::Body;
    };

    // The task's ends after `part` moved by `delta` axis units: snapped, kept within `room` (a
    // task already reaching past it may stay where it is) and the ends never crossing.
    static Ends moved(Part part, Ends from, double delta, Room room, const Snap &snap);
    // Where task `task` of resource `resource` may lie on the axis of `chart`: up to its
    // neighbours and the axis ends.
    static Room roomOf(const pvnRsrcCol &resources, const ChartProperties &chart, int resource,
        int task);
    // Whether the task has ends a drag or a key can move: finite and in order.
    static bool editable(const pvnTaskEl &task);
    // The bar and its part at surface point `at` of the pass `ctx`: an end within `reach`
    // pixels of it, inside the bar or just outside, else the body. Layout errors are thrown.
    static std::optional<Grip> gripAt(const ChartContext &ctx, QPointF at, double reach);
    // The ends a key moves the task to: the body or its end one step (IncrementHorz of `chart`,
    // or one calendar unit on a date axis) towards `direction`; nothing when the task cannot
    // move that way, is not editable or the step is no usable number.
    static std::optional<Ends> stepped(const ChartContext &ctx, const ChartProperties &chart,
        int resource, int task, Part part, int direction);
    // Gives the task its new ends as one step of `history` named by what changed.
    static void apply(ChartHistory &history, pvnTaskEl &task, Ends ends);

    // A press at surface point `at` of the pass `ctx` on the axis of `chart`: takes hold of the
    // bar there (or its end within `reach` pixels); false when there is none to take.
    bool pressAt(const ChartContext &ctx, const ChartProperties &chart, QPointF at, double reach);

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
