// Plotvane control: moving tasks and their ends with the pointer and the keyboard.
#include "plotvane.h"

#include "chartchecks_p.h"
#include "chartengine_p.h"
#include "chartlayout_p.h"
#include "plotvane_p.h"
#include "plotvaneaccessible_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/Rounding>

#include <QAccessible>
#include <QApplication>
#include <cmath>

namespace Vanechart {

namespace {

// How near an end, in the control's pixels, the pointer takes hold of that end.
constexpr double endReach = 4;

struct Grip
{
    qint32 resource = 0;
    qint32 task = 0;
    BarDrag::Part part = BarDrag::Part::Body;
};

// The bar and the part of it at surface point `at`: an end within `reach` pixels of it, inside
// the bar or just outside, else the body.
bool gripAt(const ChartContext &ctx, QPointF at, double reach, Grip &grip)
{
    const qint32 x = roundToInt32(at.x());
    const qint32 y = roundToInt32(at.y());
    const auto nearEnd = [&]() {
        const auto bar = ChartEngine::DrawnBar(ctx, grip.resource, grip.task);
        if (!bar)
            return false;
        const double toStart = std::abs(at.x() - (*bar)[0]);
        const double toEnd = std::abs(at.x() - (*bar)[2]);
        if (std::min(toStart, toEnd) > reach)
            return false;
        grip.part = toStart <= toEnd ? BarDrag::Part::Start : BarDrag::Part::End;
        return true;
    };
    if (ChartEngine::BarAt(ctx, x, y, grip.resource, grip.task)) {
        if (!nearEnd())
            grip.part = BarDrag::Part::Body;
        return true;
    }
    const qint32 step = roundToInt32(reach);
    for (const qint32 dx : { -step, step }) {
        if (ChartEngine::BarAt(ctx, x + dx, y, grip.resource, grip.task) && nearEnd())
            return true;
    }
    return false;
}

bool editable(const pvnTaskEl &task)
{
    return std::isfinite(task.XStart()) && std::isfinite(task.XEnd())
        && task.XStart() <= task.XEnd();
}

} // namespace

BarDrag::Room PlotvanePrivate::roomOf(int resource, int task) const
{
    BarDrag::Room room { props.MinX, props.MaxX };
    const std::shared_ptr<pvnTaskEl> moving = taskAt(resource, task);
    const std::shared_ptr<pvnTaskCol> tasks = resources()->Item(qint16(resource))->Tasks();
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

void PlotvanePrivate::editPressed(const QMouseEvent &mouse)
{
    if (!allowTaskEdit || mouse.button() != Qt::LeftButton || drag.state() != BarDrag::State::Idle)
        return;
    try {
        const ChartContext ctx = context();
        const QPointF at = toSurface(mouse.position());
        Grip grip;
        if (!gripAt(ctx, at, endReach * surface->devicePixelRatio(), grip))
            return;
        const std::shared_ptr<pvnTaskEl> task = taskAt(grip.resource, grip.task);
        if (!editable(*task))
            return;
        const PlotLayout layout = PlotLayout::measure(ctx);
        if (!(layout.pixelsPerUnit > 0))
            return;
        const BarDrag::Snap snap { props.DecimalPlaces, ChartEngine::CalendarSnap(ctx) };
        drag.press(grip.resource, grip.task, grip.part, { task->XStart(), task->XEnd() },
            roomOf(grip.resource, grip.task), at, 1 / layout.pixelsPerUnit, snap);
    } catch (const Error &) {
        // A chart that cannot be measured has no bar to take hold of.
    }
}

void PlotvanePrivate::editMoved(const QMouseEvent &mouse)
{
    if (!allowTaskEdit)
        return;
    const QPointF at = toSurface(mouse.position());
    // The release can go where the control never sees it (a modal loop run by the host's
    // MouseDown handler takes it): a move without the button ends the gesture as Escape would.
    if (drag.state() != BarDrag::State::Idle && !(mouse.buttons() & Qt::LeftButton))
        endDrag();
    if (drag.state() != BarDrag::State::Idle) {
        const bool starting = drag.state() == BarDrag::State::Pressed;
        const double distance = QApplication::startDragDistance() * surface->devicePixelRatio();
        if (drag.move(at, distance))
            q->Refresh();
        if (starting && drag.state() == BarDrag::State::Dragging) {
            // Escape must reach the chart whoever has the focus.
            q->grabKeyboard();
            if (drag.part() == BarDrag::Part::Body)
                q->setCursor(Qt::ClosedHandCursor);
        }
        return;
    }
    if (mouse.buttons() != Qt::NoButton)
        return;
    // The pointer's shape tells what a press would take hold of.
    try {
        Grip grip;
        if (!gripAt(context(), at, endReach * surface->devicePixelRatio(), grip)) {
            q->unsetCursor();
            return;
        }
        q->setCursor(grip.part == BarDrag::Part::Body ? Qt::OpenHandCursor : Qt::SizeHorCursor);
    } catch (const Error &) {
        q->unsetCursor();
    }
}

bool PlotvanePrivate::isEditKey(const QKeyEvent &key) const
{
    if (!allowTaskEdit)
        return false;
    if (key.key() == Qt::Key_Escape)
        return drag.state() == BarDrag::State::Pressed || drag.state() == BarDrag::State::Dragging;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right)
        && (modifiers == Qt::ShiftModifier
            || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        && focusFrameShown && taskAt(FocusResource, FocusTask) != nullptr;
}

bool PlotvanePrivate::editKey(const QKeyEvent &key)
{
    if (!isEditKey(key))
        return false;
    if (key.key() == Qt::Key_Escape) {
        q->releaseKeyboard();
        if (drag.cancel())
            q->Refresh();
        return true;
    }
    const std::shared_ptr<pvnTaskEl> task = taskAt(FocusResource, FocusTask);
    if (!editable(*task) || drag.state() != BarDrag::State::Idle)
        return true;
    const BarDrag::Part part
        = key.modifiers() & Qt::ControlModifier ? BarDrag::Part::End : BarDrag::Part::Body;
    const int direction = key.key() == Qt::Key_Left ? -1 : 1;
    const BarDrag::Ends from { task->XStart(), task->XEnd() };
    const BarDrag::Snap snap { props.DecimalPlaces, ChartEngine::CalendarSnap(context()) };
    double delta = 0;
    if (snap.calendar) {
        // One unit of the calendar from the end that moves: months and years differ in length.
        const double end = part == BarDrag::Part::End ? from.end : from.start;
        delta = ChartEngine::AddCalendarUnits(end, *snap.calendar, direction) - end;
    } else {
        const double step = std::abs(props.IncrementHorz);
        // A saved form can still carry an increment the setter refuses: such a step moves nothing.
        if (!ChartChecks::IncrementHorz(step).accepted())
            return true;
        delta = direction * step;
    }
    const BarDrag::Ends to
        = BarDrag::moved(part, from, delta, roomOf(FocusResource, FocusTask), snap);
    if (to.start != from.start || to.end != from.end)
        changeTask(FocusResource, FocusTask, to);
    return true;
}

void PlotvanePrivate::endDrag()
{
    if (drag.cancel())
        q->Refresh();
    drag.release();
    q->releaseKeyboard();
    q->unsetCursor();
}

void PlotvanePrivate::changeTask(int resource, int task, BarDrag::Ends ends)
{
    const std::shared_ptr<pvnTaskEl> changed = taskAt(resource, task);
    if (!changed)
        return;
    // Both ends are one step of the chart's history, named by what the gesture did.
    const bool moved = ends.end - ends.start == changed->XEnd() - changed->XStart();
    q->beginChange((moved ? QStringLiteral("Move task '%1'") : QStringLiteral("Resize task '%1'"))
                       .arg(changed->Description()));
    changed->setXStart(ends.start);
    changed->setXEnd(ends.end);
    q->endChange();
    q->Refresh();
    if (QAccessible::isActive()) {
        const auto *chart
            = dynamic_cast<PlotvaneAccessible *>(QAccessible::queryAccessibleInterface(q));
        if (QAccessibleInterface *item = chart ? chart->item(resource, task) : nullptr) {
            QAccessibleEvent name(item, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
            QAccessibleEvent location(item, QAccessible::LocationChanged);
            QAccessible::updateAccessibility(&location);
        }
    }
    Q_EMIT q->TaskChanged(qint16(resource), qint16(task));
}

bool Plotvane::AllowTaskEdit() const
{
    return d->allowTaskEdit;
}

void Plotvane::setAllowTaskEdit(bool value)
{
    if (d->allowTaskEdit == value)
        return;
    d->allowTaskEdit = value;
    if (!value)
        d->endDrag();
}

} // namespace Vanechart
