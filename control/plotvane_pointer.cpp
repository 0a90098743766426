// Plotvane control: presses, movements and releases on the surface, the clicks they make, and
// the bar tooltip.
#include "plotvane.h"

#include "chartengine_p.h"
#include "plotvane_p.h"
#include "pointerclassifier_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/Rounding>
#include <Vanechart/UiServices>

#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>
#include <utility>

namespace Vanechart {

namespace {

// The classic button and shift values hosts compare against.
qint16 buttonValue(Qt::MouseButtons buttons)
{
    qint16 value = 0;
    if (buttons & Qt::LeftButton)
        value |= 1;
    if (buttons & Qt::RightButton)
        value |= 2;
    if (buttons & Qt::MiddleButton)
        value |= 4;
    return value;
}

qint16 shiftValue(Qt::KeyboardModifiers modifiers)
{
    qint16 value = 0;
    if (modifiers & Qt::ShiftModifier)
        value |= 1;
    if (modifiers & Qt::ControlModifier)
        value |= 2;
    if (modifiers & Qt::AltModifier)
        value |= 4;
    return value;
}

// A rounded pointer coordinate; surface coordinates always fit.
qint32 pixel(float v)
{
    return roundToInt32(double(v));
}

} // namespace

void PlotvanePrivate::setUpPointer()
{
    // Hovering must reach the tooltip handling, not only movements with a button down; the
    // surface tracks too, or moves it is handed would be dropped before they reach the control.
    q->setMouseTracking(true);
    picScreen->setMouseTracking(true);
    QObject::connect(&Timer1, &QTimer::timeout, q, [this] { timer1Tick(); });
    surface->setToolTipHandler([this](const QString &text) { showChangedToolTip(text); });
}

void PlotvanePrivate::mouseEvent(const QMouseEvent &mouse)
{
    // The surface covers the control and lets pointer events through to it, so the control
    // sees them in surface coordinates.
    const QPointF pos = toSurface(mouse.position());
    const qint16 shift = shiftValue(mouse.modifiers());
    const auto x = float(pos.x());
    const auto y = float(pos.y());
    if (mouse.type() == QEvent::MouseMove) {
        pointerMoved(buttonValue(mouse.buttons()), shift, x, y);
        editMoved(mouse);
    } else if (mouse.type() == QEvent::MouseButtonRelease) {
        pointerReleased(buttonValue(mouse.button()), shift, x, y);
    } else {
        pointerPressed(buttonValue(mouse.button()), shift, x, y);
        editPressed(mouse);
    }
}

void PlotvanePrivate::showChangedToolTip(const QString &text)
{
    // Qt shows the tooltip when the pointer comes to rest and refreshes it on the move after,
    // before a tick has named the bar now under the pointer; nothing would show that text.
    const QString previous = std::exchange(lastToolTip, text);
    const bool showing = QToolTip::isVisible() && QToolTip::text() == previous;
    if (!showing && !(q->underMouse() && q->isActiveWindow()))
        return;
    if (text.isEmpty()) {
        if (showing)
            QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), text, q);
}

void PlotvanePrivate::pointerPressed(qint16 button, qint16 shift, float x, float y)
{
    PressX = pixel(x);
    PressY = pixel(y);
    InMouseDown = true;
    Q_EMIT q->MouseDown(button, shift, x, y);
    InMouseDown = false;
}

void PlotvanePrivate::pointerMoved(qint16 button, qint16 shift, float x, float y)
{
    PointerX = pixel(x);
    PointerY = pixel(y);
    Q_EMIT q->MouseMove(button, shift, x, y);
}

void PlotvanePrivate::pointerReleased(qint16 button, qint16 shift, float x, float y)
{
    // A release that ends a drag is no click: the moved task is changed (or, after Escape, it
    // stays as it was).
    if ((button & 1) && drag.state() != BarDrag::State::Idle) {
        const BarDrag::State ended = drag.state();
        const BarDrag gesture = drag;
        drag.release();
        if (ended == BarDrag::State::Dragging || ended == BarDrag::State::Cancelled) {
            q->releaseKeyboard();
            q->unsetCursor();
            if (ended == BarDrag::State::Dragging && gesture.changed())
                changeTask(gesture.resource(), gesture.task(), gesture.to());
            Q_EMIT q->MouseUp(button, shift, x, y);
            return;
        }
    }
    // A release that the host's MouseDown handler let through is no click.
    if (!InMouseDown) {
        // An error (a chart that cannot be measured or read, or one raised by a host's click
        // handler) must not escape into the event loop; the release is still passed on.
        try {
            using Kind = PointerClassifier::Click::Kind;
            const PointerClassifier::Click click = PointerClassifier::classify(
                context(), QPoint(PressX, PressY), QPointF(x, y), HotResource, HotTask);
            switch (click.kind) {
            case Kind::Legend:
                Q_EMIT q->LegendClick(qint16(click.resource));
                break;
            case Kind::Bar:
                Q_EMIT q->BarClick(qint16(click.resource), qint16(click.task));
                break;
            case Kind::Plot:
                Q_EMIT q->Click(button, shift, x, y);
                break;
            case Kind::Margin:
                Q_EMIT q->MarginClick(button, shift, x, y);
                break;
            case Kind::None:
                break;
            }
        } catch (const Error &) { }
    }
    Q_EMIT q->MouseUp(button, shift, x, y);
}

void PlotvanePrivate::timer1Tick()
{
    if (InTooltipTick)
        return;
    // Where the last tick found no bar, a tick with the pointer and the bars as they were then
    // finds none again: a window left alone costs no hit test.
    const TooltipProbe probe { PointerX, PointerY, barsGeneration };
    if (HotResource == 0 && lastTooltipMiss == probe)
        return;
    lastTooltipMiss.reset();
    InTooltipTick = true;
    try {
        // The control may have let its collection go; then there are no bars.
        const ChartContext ctx = context();
        if (HotResource > 0) {
            const qint16 resourceCount = resources() ? resources()->Count() : 0;
            if (HotResource > resourceCount
                || HotTask > resources()->Item(HotResource)->Tasks()->Count()) {
                surface->setToolTipText(QString());
                HotResource = 0;
                HotTask = 0;
                InTooltipTick = false;
                return;
            }
            const auto bar = ChartEngine::DrawnBar(ctx, HotResource, HotTask);
            if (bar && (*bar)[0] <= PointerX && PointerX <= (*bar)[2] && (*bar)[1] <= PointerY
                && PointerY <= (*bar)[3]) {
                InTooltipTick = false;
                return;
            }
        }
        if (ChartEngine::BarAt(ctx, PointerX, PointerY, HotResource, HotTask)) {
            const std::shared_ptr<pvnRsrcEl> resource = resources()->Item(HotResource);
            const std::shared_ptr<pvnTaskEl> task = resource->Tasks()->Item(HotTask);
            surface->setToolTipText(ChartEngine::TaskToolTip(ctx, *resource, *task));
        } else {
            surface->setToolTipText(QString());
            HotResource = 0;
            HotTask = 0;
            lastTooltipMiss = probe;
        }
    } catch (const Error &error) {
        reportError(error, QStringLiteral("Timer1_Timer"));
        surface->setToolTipText(QString());
    }
    InTooltipTick = false;
}

} // namespace Vanechart
