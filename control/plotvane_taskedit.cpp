// Plotvane control: moving tasks and their ends with the pointer and the keyboard.
#include "plotvane.h"

#include "plotvane_p.h"
#include "plotvaneaccessible_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnTaskEl>

#include <QAccessible>
#include <QApplication>
#include <optional>

namespace Vanechart {

void PlotvanePrivate::editPressed(const QMouseEvent &mouse)
{
    if (!allowTaskEdit || mouse.button() != Qt::LeftButton || drag.state() != BarDrag::State::Idle)
        return;
    try {
        drag.pressAt(context(), props, toSurface(mouse.position()),
            BarDrag::endReach * surface->devicePixelRatio());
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
        const std::optional<BarDrag::Grip> grip
            = BarDrag::gripAt(context(), at, BarDrag::endReach * surface->devicePixelRatio());
        if (!grip) {
            q->unsetCursor();
            return;
        }
        q->setCursor(grip->part == BarDrag::Part::Body ? Qt::OpenHandCursor : Qt::SizeHorCursor);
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
    return BarDrag::keyMove(key.key(), key.modifiers()) && focusFrameShown
        && taskAt(FocusResource, FocusTask) != nullptr;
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
    if (drag.state() != BarDrag::State::Idle)
        return true;
    const BarDrag::KeyMove move = *BarDrag::keyMove(key.key(), key.modifiers());
    if (const std::optional<BarDrag::Ends> to = BarDrag::stepped(
            context(), props, FocusResource, FocusTask, move.part, move.direction))
        changeTask(FocusResource, FocusTask, *to);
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
    BarDrag::apply(document->history(), *changed, ends);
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
