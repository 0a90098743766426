// Plotvane interaction: dragging a bar or one of its ends, and moving it by keys.
#include "bardrag_p.h"

#include "chartchecks_p.h"
#include "chartengine_p.h"
#include "chartlayout_p.h"
#include "charthistory_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/Rounding>

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace Vanechart {

namespace {

// Rounds to the calendar when one is given, else to `decimals` places, capped at 15. With 2
// places, 3.14159 becomes round(314.159) / 100 = 3.14. If value times the scale overflows, the
// result is not finite and the value comes back unrounded.
double snapped(double value, const BarDrag::Snap &snap)
{
    if (snap.calendar)
        return ChartEngine::SnapToCalendar(value, *snap.calendar);
    const double scale = std::pow(10.0, std::min<int>(snap.decimals, 15));
    const double result = std::round(value * scale) / scale;
    return std::isfinite(result) ? result : value;
}

} // namespace

// Body keeps the width and clamps the start to [lowest, highest - width]. For example, from {2, 5}
// with room {0, 6} and delta 3, the snapped start 5 is clamped to 3, giving {3, 6}. Start and End
// each move only their own end, between the room's edge and the other end, so a bar can shrink to
// zero width but never turn over.
BarDrag::Ends BarDrag::moved(Part part, Ends from, double delta, Room room, const Snap &snap)
{
    // A task that already reaches past its room (an axis end, a stored overlap) is not pulled
    // back by the first step.
    const double lowest = std::min(room.lowest, from.start);
    const double highest = std::max(room.highest, from.end);
    switch (part) {
    case Part::Body: {
        const double width = from.end - from.start;
        if (highest - width < lowest)
            return from;
        const double start = std::clamp(snapped(from.start + delta, snap), lowest, highest - width);
        double end = start + width;
        // Ends on the grid stay on it despite the sum's rounding.
        if (snapped(from.end, snap) == from.end)
            end = std::min(snapped(end, snap), highest);
        return { start, end };
    }
    case Part::Start:
        return { std::clamp(snapped(from.start + delta, snap), lowest, from.end), from.end };
    case Part::End:
        return { from.start, std::clamp(snapped(from.end + delta, snap), from.start, highest) };
    }
    return from;
}

std::optional<BarDrag::KeyMove> BarDrag::keyMove(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is dropped, so the keypad's arrows act as the main ones.
    modifiers &= ~Qt::KeypadModifier;
    if ((key != Qt::Key_Left && key != Qt::Key_Right)
        || (modifiers != Qt::ShiftModifier
            && modifiers != (Qt::ShiftModifier | Qt::ControlModifier)))
        return std::nullopt;
    // Shift moves the whole bar, while Shift+Ctrl moves only its end. Left gives -1 and Right
    // gives +1.
    return KeyMove { modifiers & Qt::ControlModifier ? Part::End : Part::Body,
        key == Qt::Key_Left ? -1 : 1 };
}

// The room starts as the axis, MinX to MaxX, and shrinks to the nearest neighbours' facing ends.
// For example, with the axis 0..10 and tasks 1..3, 4..6 and 7..9, the room of 4..6 is 3..7.
// Positions count from 1.
BarDrag::Room BarDrag::roomOf(
    const pvnRsrcCol &resources, const ChartProperties &chart, int resource, int task)
{
    Room room { chart.MinX, chart.MaxX };
    const std::shared_ptr<pvnTaskCol> tasks = resources.Item(qint16(resource))->Tasks();
    const std::shared_ptr<pvnTaskEl> moving = tasks->Item(qint16(task));
    const double start = moving->XStart();
    const double end = moving->XEnd();
    for (int t = 1; t <= tasks->Count(); ++t) {
        if (t == task)
            continue;
        const std::shared_ptr<pvnTaskEl> other = tasks->Item(t);
        // Neighbours only: a task the chart already holds on top of this one bounds nothing.
        if (other->XEnd() <= start)
            room.lowest = std::max(room.lowest, other->XEnd());
        else if (other->XStart() >= end)
            room.highest = std::min(room.highest, other->XStart());
    }
    return room;
}

// Tasks with non-finite or reversed ends can't be dragged or stepped; pressAt() and stepped()
// refuse them.
bool BarDrag::editable(const pvnTaskEl &task)
{
    return std::isfinite(task.XStart()) && std::isfinite(task.XEnd())
        && task.XStart() <= task.XEnd();
}

// The point is rounded to whole pixels. A hit within `reach` of the drawn bar's left or right edge
// grips that end, with ties going to Start; any other hit grips the body.
std::optional<BarDrag::Grip> BarDrag::gripAt(const ChartContext &ctx, QPointF at, double reach)
{
    const qint32 x = roundToInt32(at.x());
    const qint32 y = roundToInt32(at.y());
    Grip grip;
    const auto nearEnd = [&] {
        const std::optional<std::array<qint32, 4>> bar
            = ChartEngine::DrawnBar(ctx, grip.resource, grip.task);
        if (!bar)
            return false;
        const double toStart = std::abs(at.x() - (*bar)[0]);
        const double toEnd = std::abs(at.x() - (*bar)[2]);
        if (std::min(toStart, toEnd) > reach)
            return false;
        grip.part = toStart <= toEnd ? Part::Start : Part::End;
        return true;
    };
    if (ChartEngine::BarAt(ctx, x, y, grip.resource, grip.task)) {
        if (!nearEnd())
            grip.part = Part::Body;
        return grip;
    }
    // A press just outside the bar is tried `reach` pixels to either side. Such a press can only
    // grip an end, never the body.
    const qint32 step = roundToInt32(reach);
    for (const qint32 dx : { -step, step }) {
        if (ChartEngine::BarAt(ctx, x + dx, y, grip.resource, grip.task) && nearEnd())
            return grip;
    }
    return std::nullopt;
}

std::optional<BarDrag::Ends> BarDrag::stepped(const ChartContext &ctx,
    const ChartProperties &chart, int resource, int task, Part part, int direction)
{
    const std::shared_ptr<pvnTaskEl> moving
        = ctx.resources->Item(qint16(resource))->Tasks()->Item(qint16(task));
    if (!editable(*moving))
        return std::nullopt;
    const Ends from { moving->XStart(), moving->XEnd() };
    const Snap snap { chart.DecimalPlaces, ChartEngine::CalendarSnap(ctx) };
    double delta = 0;
    if (snap.calendar) {
        // One unit of the calendar from the end that moves: months and years differ in length.
        const double end = part == Part::End ? from.end : from.start;
        delta = ChartEngine::AddCalendarUnits(end, *snap.calendar, direction) - end;
    } else {
        const double step = std::abs(chart.IncrementHorz);
        // A saved form can still carry an increment the setter refuses: such a step moves nothing.
        if (!ChartChecks::IncrementHorz(step).accepted())
            return std::nullopt;
        delta = direction * step;
    }
    // The room is measured afresh on each step, so the bar always stops at its neighbours as they
    // stand now.
    const Ends to = moved(part, from, delta, roomOf(*ctx.resources, chart, resource, task), snap);
    // No movement gives nullopt, so the caller records no history step and draws nothing.
    if (to.start == from.start && to.end == from.end)
        return std::nullopt;
    return to;
}

void BarDrag::apply(ChartHistory &history, pvnTaskEl &task, Ends ends)
{
    // Both ends are one step of the chart's history, named by what the gesture did.
    const bool moved = ends.end - ends.start == task.XEnd() - task.XStart();
    // An unchanged width names the step a move, and anything else a resize. Both setters fall
    // inside one begin/end pair, so a single undo restores both ends.
    history.beginChange(
        (moved ? QStringLiteral("Move task '%1'") : QStringLiteral("Resize task '%1'"))
            .arg(task.Description()));
    task.setXStart(ends.start);
    task.setXEnd(ends.end);
    history.endChange();
}

bool BarDrag::pressAt(
    const ChartContext &ctx, const ChartProperties &chart, QPointF at, double reach)
{
    const std::optional<Grip> grip = gripAt(ctx, at, reach);
    if (!grip)
        return false;
    const std::shared_ptr<pvnTaskEl> task
        = ctx.resources->Item(qint16(grip->resource))->Tasks()->Item(qint16(grip->task));
    if (!editable(*task))
        return false;
    const PlotLayout layout = PlotLayout::measure(ctx);
    // The negated test also rejects NaN. Its inverse turns pointer pixels into axis units during
    // the drag.
    if (!(layout.pixelsPerUnit > 0))
        return false;
    const Snap snap { chart.DecimalPlaces, ChartEngine::CalendarSnap(ctx) };
    press(grip->resource, grip->task, grip->part, { task->XStart(), task->XEnd() },
        roomOf(*ctx.resources, chart, grip->resource, grip->task), at, 1 / layout.pixelsPerUnit,
        snap);
    return true;
}

void BarDrag::press(int resource, int task, Part part, Ends from, Room room, QPointF at,
    double unitsPerPixel, const Snap &snap)
{
    m_state = State::Pressed;
    m_resource = resource;
    m_task = task;
    m_part = part;
    m_from = from;
    // The target starts at the pressed ends, so a press that never moves, or is cancelled, changes
    // nothing.
    m_to = from;
    m_room = room;
    m_pressedAt = at;
    m_unitsPerPixel = unitsPerPixel;
    m_snap = snap;
}

bool BarDrag::move(QPointF at, double startDistance)
{
    if (m_state == State::Pressed) {
        // Until the pointer has travelled `startDistance` from the press, the gesture stays a
        // press, so a small jitter during a click doesn't move the bar.
        if (QLineF(m_pressedAt, at).length() < startDistance)
            return false;
        m_state = State::Dragging;
    }
    if (m_state != State::Dragging)
        return false;
    // The delta is measured from the press point against the original ends each time, not added
    // step by step, so snapping and clamping never pile up drift.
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
    // A redraw is needed only if a drag was under way and changed() holds. A mere press has shown
    // nothing.
    const bool shown = m_state == State::Dragging && changed();
    m_state = State::Cancelled;
    m_to = m_from;
    return shown;
}

BarDrag::State BarDrag::release()
{
    // The caller learns how the gesture ended: Pressed for a click, Dragging for a finished drag,
    // or Cancelled. The state always goes back to Idle.
    const State ended = m_state;
    m_state = State::Idle;
    return ended;
}

} // namespace Vanechart
