// Plotvane control: the view of the chart on screen: the widget's zoom and pan input, turned into
// steps of its view range.
#include "plotvane.h"

#include "chartlayout_p.h"
#include "plotvane_p.h"
#include "redrawlater_p.h"
#include "wheelturn_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnTaskEl>

#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <optional>
#include <utility>

namespace Vanechart {

// Only a real change of the view range costs anything: the redraw goes through RedrawLater, and
// the control then emits ViewChanged to its host. Callers pass the result of the view range's own
// setters.
void PlotvanePrivate::viewChanged(bool changed)
{
    if (!changed)
        return;
    RedrawLater::refresh(*q);
    Q_EMIT q->ViewChanged();
}

bool PlotvanePrivate::isZoomKey(const QKeyEvent &key) const
{
    return allowZoom
        && ChartViewRange::zoomKey(key.key(), key.modifiers()) != ChartViewRange::ZoomKey::None;
}

bool PlotvanePrivate::zoomKey(const QKeyEvent &key)
{
    if (!isZoomKey(key))
        return false;
    // When the focus frame is shown and the focus lands on a task, its start and end go to
    // zoomByKey. Otherwise the optional stays empty.
    std::optional<std::pair<double, double>> focused;
    if (focusFrameShown) {
        if (const std::shared_ptr<pvnTaskEl> task = taskAt(FocusResource, FocusTask))
            focused = std::pair { task->XStart(), task->XEnd() };
    }
    viewChanged(view.zoomByKey(ChartViewRange::zoomKey(key.key(), key.modifiers()), focused));
    return true;
}

// Only native zoom gestures count, and only while zoom is allowed. Other gestures return false and
// stay unaccepted.
bool PlotvanePrivate::gesture(QEvent *event)
{
    if (!allowZoom || event->type() != QEvent::NativeGesture)
        return false;
    auto *pinch = static_cast<QNativeGestureEvent *>(event);
    if (pinch->gestureType() != Qt::ZoomNativeGesture)
        return false;
    // The turn runs while a RedrawLater::Hold on the control is alive.
    const RedrawLater::Hold later(*q);
    // The pinch amount becomes a WheelTurn and takes the same path as the wheel, at the gesture's
    // position.
    turn(WheelTurn::pinch(pinch->value()), pinch->position());
    event->accept();
    return true;
}

bool PlotvanePrivate::wheel(const QWheelEvent &event)
{
    // WheelTurn::route chooses the step from the angle and pixel deltas, the modifiers and whether
    // zoom is allowed.
    return turn(WheelTurn::route(event.angleDelta(), event.pixelDelta(), event.modifiers(), allowZoom),
        event.position());
}

bool PlotvanePrivate::turn(const WheelTurn &step, QPointF at)
{
    // The pointer's x is given in surface pixels. The layout is passed as a function rather than a
    // value, so the step measures it only by calling it.
    const WheelTurn::Result result = step.apply(view, bands, toSurface(at).x(),
        surface->devicePixelRatio(), [this] { return PlotLayout::measure(context()); });
    // A single step can change the view, move the bands, or both; each change is reported on its
    // own.
    viewChanged(result.viewChanged);
    bandsMoved(result.bandsMoved);
    return result.used;
}

void PlotvanePrivate::redrawQuietly()
{
    // The old flag is saved and put back rather than cleared, so a redraw during a print still
    // finds Printing set afterwards.
    const bool printing = Printing;
    Printing = true;
    q->Refresh();
    Printing = printing;
}

// Inactive when nothing is zoomed or scrolled, and also when an outer scope already set
// wholeChart. Nested scopes therefore do nothing, and only the outermost redraws on entry and
// exit.
WholeChartScope::WholeChartScope(PlotvanePrivate &d)
    : m_d(d)
    , m_active((d.view.zoomed() || d.minBandHeight > 0) && !d.wholeChart)
{
    if (!m_active)
        return;
    m_d.wholeChart = true;
    m_d.redrawQuietly();
}

WholeChartScope::~WholeChartScope()
{
    if (!m_active)
        return;
    m_d.wholeChart = false;
    m_d.redrawQuietly();
}

bool Plotvane::AllowZoom() const
{
    return d->allowZoom;
}

void Plotvane::setAllowZoom(bool value)
{
    if (d->allowZoom == value)
        return;
    d->allowZoom = value;
    // Turning zoom off also resets the view through ResetView.
    if (!value)
        ResetView();
}

double Plotvane::ViewMinX() const
{
    return d->view.min();
}

double Plotvane::ViewMaxX() const
{
    return d->view.max();
}

void Plotvane::SetViewRange(double dMinX, double dMaxX)
{
    d->viewChanged(d->view.setRange(dMinX, dMaxX));
}

void Plotvane::ResetView()
{
    d->viewChanged(d->view.reset());
}

void Plotvane::wheelEvent(QWheelEvent *event)
{
    bool used = false;
    // An Error thrown while measuring leaves used false, so the event goes on to
    // QWidget::wheelEvent.
    try {
        const RedrawLater::Hold later(*this);
        used = d->wheel(*event);
    } catch (const Error &) {
        // A chart that cannot be measured has no place under the pointer to zoom around.
    }
    if (used)
        event->accept();
    else
        QWidget::wheelEvent(event);
}

} // namespace Vanechart
