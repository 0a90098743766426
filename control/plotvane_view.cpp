// Plotvane control: the view of the chart on screen: which part of the axis shows, and how the
// user zooms and pans it. The view is no chart setting: files, printing and pictures never see it.
#include "plotvane.h"

#include "chartlayout_p.h"
#include "plotvane_p.h"
#include "redrawlater_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnTaskEl>

#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace Vanechart {

namespace {

// The narrowest view, as a part of the whole axis: keeps every pixel sum far from overflowing.
constexpr double narrowest = 1e-6;
// One wheel notch or key press zooms by these factors.
constexpr double notchZoom = 0.8;
constexpr double keyZoom = 0.5;
// One wheel notch pans by this part of the view.
constexpr double notchPan = 0.1;

// The range `factor` times as wide as from..to (below 1: narrower) that keeps `anchor` where it
// is, neither wider than the axis nor narrower than the narrowest view.
std::pair<double, double> zoomedRange(
    const ChartProperties &props, double from, double to, double anchor, double factor)
{
    const double width = to - from;
    const double full = props.MaxX - props.MinX;
    const double wanted = std::clamp(width * factor, full * narrowest, full);
    const double share = width > 0 ? std::clamp((anchor - from) / width, 0.0, 1.0) : 0.5;
    const double a = anchor - share * wanted;
    return { a, a + wanted };
}

// An end of a view `width` wide: where the view is wide enough, its ends keep to the values the
// axis labels can write.
double onGrid(const ChartProperties &props, double end, double width)
{
    const double grid = std::pow(10.0, -std::min<int>(props.DecimalPlaces, 15));
    return grid <= width / 100 ? std::round(end / grid) * grid : end;
}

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
    RedrawLater::refresh(*q);
    Q_EMIT q->ViewChanged();
}

void PlotvanePrivate::zoomAround(double anchor, double factor)
{
    const auto [a, b] = zoomedRange(props, q->ViewMinX(), q->ViewMaxX(), anchor, factor);
    showView(onGrid(props, a, b - a), onGrid(props, b, b - a));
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
    if (growth > 0) {
        const RedrawLater::Hold later(*q);
        zoomGradually(1 / growth, toSurface(pinch->position()).x());
    }
    event->accept();
    return true;
}

bool PlotvanePrivate::wheel(const QWheelEvent &event)
{
    const QPoint angle = event.angleDelta();
    const QPoint pixels = event.pixelDelta();
    const QPoint turn = angle.isNull() ? pixels : angle;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // A touchpad moves both ways at once; the larger way is the one meant.
    const bool sideways = std::abs(turn.x()) > std::abs(turn.y());
    if (allowZoom && (modifiers & Qt::ControlModifier) && !sideways && turn.y() != 0) {
        // Wheel up shows less of the axis, larger.
        const double factor = std::pow(notchZoom, turn.y() / 120.0);
        return zoomGradually(factor, toSurface(event.position()).x());
    }
    if (allowZoom && (sideways || (modifiers & Qt::ShiftModifier)))
        return sideways ? wheelPan(angle.x(), pixels.x()) : wheelPan(angle.y(), pixels.y());
    if (sideways || (allowZoom && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))))
        return false;
    return wheelBands(angle.y(), pixels.y());
}

bool PlotvanePrivate::zoomGradually(double factor, double x)
{
    // The view shown keeps to the grid; each step zooms the exact view the steps before made, so
    // that steps too small to move the shown ends still add up.
    if (!wheelView || wheelView->shownMin != q->ViewMinX() || wheelView->shownMax != q->ViewMaxX())
        wheelView = WheelView { q->ViewMinX(), q->ViewMaxX(), q->ViewMinX(), q->ViewMaxX() };
    auto [a, b] = zoomedRange(props, wheelView->from, wheelView->to, axisAt(x), factor);
    // Within the axis, as the view shown will be.
    const double width = b - a;
    if (width >= props.MaxX - props.MinX) {
        a = props.MinX;
        b = props.MaxX;
    } else {
        a = std::max(props.MinX, std::min(a, props.MaxX - width));
        b = a + width;
    }
    if (a == wheelView->from && b == wheelView->to) {
        // As wide or as narrow as the view gets: the parent may use the turn.
        wheelView.reset();
        return false;
    }
    showView(onGrid(props, a, width), onGrid(props, b, width));
    wheelView = WheelView { a, b, q->ViewMinX(), q->ViewMaxX() };
    return true;
}

bool PlotvanePrivate::wheelPan(int angle, int pixels)
{
    const double from = q->ViewMinX();
    const double width = q->ViewMaxX() - from;
    // Turning towards the user (or to the right) shows later values; a touchpad's pixels move
    // the plot with the fingers.
    double delta = -angle / 120.0 * notchPan * width;
    if (pixels != 0) {
        const double pixelsPerUnit = PlotLayout::measure(context()).pixelsPerUnit;
        if (pixelsPerUnit > 0)
            delta = -pixels * surface->devicePixelRatio() / pixelsPerUnit;
    }
    if (delta == 0)
        return false;
    pan(delta);
    return q->ViewMinX() != from;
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
    bool used = false;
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
