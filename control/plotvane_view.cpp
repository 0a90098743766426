// Plotvane control: the view of the chart on screen: which part of the axis shows, and how the
// user zooms and pans it. The view is no chart setting: files, printing and pictures never see it.
#include "plotvane.h"

#include "chartlayout_p.h"
#include "plotvane_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnTaskEl>

#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace Vanechart {

namespace {

// The narrowest view, as a part of the whole axis: keeps every pixel sum far from overflowing.
constexpr double narrowest = 1e-6;
// One wheel notch or key press zooms by these factors.
constexpr double wheelZoom = 0.8;
constexpr double keyZoom = 0.5;
// One wheel notch pans by this part of the view.
constexpr double wheelPan = 0.1;

} // namespace

void PlotvanePrivate::showView(double a, double b)
{
    const double minX = props.MinX;
    const double maxX = props.MaxX;
    const double full = maxX - minX;
    double width = std::min(b - a, full);
    if (!(width >= full * narrowest)) {
        const double middle = (a + b) / 2;
        width = full * narrowest;
        a = middle - width / 2;
    }
    a = std::clamp(a, minX, maxX - width);
    b = a + width;
    const bool nowZoomed = width < full && std::isfinite(a);
    if (!nowZoomed) {
        a = minX;
        b = maxX;
    }
    if (nowZoomed == zoomed && (!nowZoomed || (a == viewMin && b == viewMax)))
        return;
    zoomed = nowZoomed;
    viewMin = a;
    viewMax = b;
    q->Refresh();
    Q_EMIT q->ViewChanged();
}

void PlotvanePrivate::zoomAround(double anchor, double factor)
{
    const double from = q->ViewMinX();
    const double width = q->ViewMaxX() - from;
    const double full = props.MaxX - props.MinX;
    const double wanted = std::clamp(width * factor, full * narrowest, full);
    const double share = width > 0 ? std::clamp((anchor - from) / width, 0.0, 1.0) : 0.5;
    double a = anchor - share * wanted;
    double b = a + wanted;
    // Where the view is wide enough, its ends keep to the values the axis labels can write.
    const double grid = std::pow(10.0, -std::min<int>(props.DecimalPlaces, 15));
    if (grid <= wanted / 100) {
        a = std::round(a / grid) * grid;
        b = std::round(b / grid) * grid;
    }
    showView(a, b);
}

void PlotvanePrivate::pan(double delta)
{
    showView(q->ViewMinX() + delta, q->ViewMaxX() + delta);
}

double PlotvanePrivate::axisAt(double x)
{
    const PlotLayout layout = PlotLayout::measure(context());
    const double from = q->ViewMinX();
    const double width = q->ViewMaxX() - from;
    if (layout.plotWidth <= 0)
        return from + width / 2;
    return from + (x - layout.plotLeft) / layout.plotWidth * width;
}

void PlotvanePrivate::fitView()
{
    if (!zoomed)
        return;
    const double a = std::max(viewMin, props.MinX);
    const double b = std::min(viewMax, props.MaxX);
    if (a == viewMin && b == viewMax)
        return;
    // Within a redraw already: the view changes without drawing again.
    const bool stillZoomed = a < b && (a > props.MinX || b < props.MaxX);
    zoomed = stillZoomed;
    viewMin = stillZoomed ? a : props.MinX;
    viewMax = stillZoomed ? b : props.MaxX;
    Q_EMIT q->ViewChanged();
}

bool PlotvanePrivate::isZoomKey(const QKeyEvent &key) const
{
    if (!allowZoom || !(key.modifiers() & Qt::ControlModifier)
        || (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
        return true;
    default:
        return false;
    }
}

bool PlotvanePrivate::zoomKey(const QKeyEvent &key)
{
    if (!isZoomKey(key))
        return false;
    if (key.key() == Qt::Key_0) {
        q->ResetView();
        return true;
    }
    double anchor = (q->ViewMinX() + q->ViewMaxX()) / 2;
    if (focusFrameShown) {
        if (const std::shared_ptr<pvnTaskEl> task = taskAt(FocusResource, FocusTask)) {
            const double middle = (task->XStart() + task->XEnd()) / 2;
            if (std::isfinite(middle))
                anchor = std::clamp(middle, q->ViewMinX(), q->ViewMaxX());
        }
    }
    zoomAround(anchor, key.key() == Qt::Key_Minus ? 1 / keyZoom : keyZoom);
    return true;
}

bool PlotvanePrivate::gesture(QEvent *event)
{
    if (!allowZoom || event->type() != QEvent::NativeGesture)
        return false;
    auto *pinch = static_cast<QNativeGestureEvent *>(event);
    if (pinch->gestureType() != Qt::ZoomNativeGesture)
        return false;
    // The value is the growth since the last event: 0.1 shows everything a tenth larger.
    const double growth = 1 + pinch->value();
    if (growth > 0)
        zoomAround(axisAt(toSurface(pinch->position()).x()), 1 / growth);
    event->accept();
    return true;
}

void PlotvanePrivate::redrawQuietly()
{
    const bool printing = Printing;
    Printing = true;
    q->Refresh();
    Printing = printing;
}

WholeChartScope::WholeChartScope(PlotvanePrivate &d)
    : m_d(d)
    , m_active((d.zoomed || d.minBandHeight > 0) && !d.wholeChart)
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
    if (!value)
        ResetView();
}

double Plotvane::ViewMinX() const
{
    return d->zoomed ? d->viewMin : d->props.MinX;
}

double Plotvane::ViewMaxX() const
{
    return d->zoomed ? d->viewMax : d->props.MaxX;
}

void Plotvane::SetViewRange(double dMinX, double dMaxX)
{
    const double a = std::max(dMinX, d->props.MinX);
    const double b = std::min(dMaxX, d->props.MaxX);
    if (!(a < b))
        throw Error::invalidPropertyValue(
            QStringLiteral("The view range has to lie on the axis and end after it starts."));
    d->showView(a, b);
}

void Plotvane::ResetView()
{
    d->showView(d->props.MinX, d->props.MaxX);
}

void Plotvane::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (d->allowZoom && (modifiers & Qt::ControlModifier) && delta.y() != 0) {
        // Wheel up shows less of the axis, larger.
        const double notches = delta.y() / 120.0;
        d->zoomAround(d->axisAt(d->toSurface(event->position()).x()), std::pow(wheelZoom, notches));
    } else if (d->allowZoom
        && (delta.x() != 0 || ((modifiers & Qt::ShiftModifier) && delta.y() != 0))) {
        // Turning towards the user (or to the right) shows later values.
        const double notches = (delta.x() != 0 ? delta.x() : delta.y()) / 120.0;
        d->pan(-notches * wheelPan * (ViewMaxX() - ViewMinX()));
    } else if (!(d->allowZoom && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
        && delta.y() != 0 && d->scrollBy(-delta.y() / 40)) {
        // Three resources a notch; turning towards the user shows later ones.
    } else {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
}

} // namespace Vanechart
