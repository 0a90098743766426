// Plotvane interaction: the part of the axis a view shows, and the zoom and pan arithmetic on it.
#include "chartviewrange_p.h"

#include "chartlayout_p.h"

#include <Vanechart/Error>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vanechart {

namespace {

// The narrowest view, as a part of the whole axis: keeps every pixel sum far from overflowing.
constexpr double narrowest = 1e-6;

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

// The step the zoomed axis ticks by: IncrementHorz, or the largest of 1, 2 and 5 times a power of
// ten below it that puts at least four ticks, counted from MinX, into the view.
double viewIncrement(double increment, double minX, double viewMin, double viewMax)
{
    const auto ticksWith = [&](double step) {
        return std::floor((viewMax - minX) / step + 1e-9) - std::ceil((viewMin - minX) / step - 1e-9)
            + 1;
    };
    if (!(increment > 0) || ticksWith(increment) >= 4)
        return increment;
    const double top = std::pow(10.0, std::floor(std::log10(increment)));
    for (double scale = top; scale > increment * 1e-15; scale /= 10) {
        for (const double part : { 5.0, 2.0, 1.0 }) {
            const double step = part * scale;
            if (step < increment && ticksWith(step) >= 4)
                return step;
        }
    }
    return increment;
}

// The decimal places that write `step` exactly, up to 15.
qint16 placesOf(double step)
{
    double scaled = std::abs(step);
    for (qint16 places = 0; places < 15; ++places, scaled *= 10) {
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled))
            return places;
    }
    return 15;
}

} // namespace

ChartViewRange::ChartViewRange(const ChartProperties &props)
    : m_props(props)
{ }

bool ChartViewRange::show(double a, double b)
{
    const double minX = m_props.MinX;
    const double maxX = m_props.MaxX;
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
    if (nowZoomed == m_zoomed && (!nowZoomed || (a == m_min && b == m_max)))
        return false;
    m_zoomed = nowZoomed;
    m_min = a;
    m_max = b;
    return true;
}

bool ChartViewRange::setRange(double a, double b)
{
    a = std::max(a, m_props.MinX);
    b = std::min(b, m_props.MaxX);
    if (!(a < b))
        throw Error::invalidPropertyValue(
            QStringLiteral("The view range has to lie on the axis and end after it starts."));
    return show(a, b);
}

bool ChartViewRange::reset()
{
    return show(m_props.MinX, m_props.MaxX);
}

bool ChartViewRange::zoomAround(double anchor, double factor)
{
    const auto [a, b] = zoomedRange(m_props, min(), max(), anchor, factor);
    return show(onGrid(m_props, a, b - a), onGrid(m_props, b, b - a));
}

bool ChartViewRange::pan(double delta)
{
    return show(min() + delta, max() + delta);
}

bool ChartViewRange::zoomGradually(double factor, double anchor)
{
    // The view shown keeps to the grid; each step zooms the exact view the steps before made, so
    // that steps too small to move the shown ends still add up.
    if (!m_gradual || m_gradual->shownMin != min() || m_gradual->shownMax != max())
        m_gradual = GradualView { min(), max(), min(), max() };
    auto [a, b] = zoomedRange(m_props, m_gradual->from, m_gradual->to, anchor, factor);
    // Within the axis, as the view shown will be.
    const double width = b - a;
    if (width >= m_props.MaxX - m_props.MinX) {
        a = m_props.MinX;
        b = m_props.MaxX;
    } else {
        a = std::max(m_props.MinX, std::min(a, m_props.MaxX - width));
        b = a + width;
    }
    if (a == m_gradual->from && b == m_gradual->to) {
        // As wide or as narrow as the view gets: the parent may use the turn.
        m_gradual.reset();
        return false;
    }
    show(onGrid(m_props, a, width), onGrid(m_props, b, width));
    m_gradual = GradualView { a, b, min(), max() };
    return true;
}

bool ChartViewRange::wheelPan(int angle, int pixels, double pixelsPerUnit, double ratio)
{
    const double from = min();
    const double width = max() - from;
    // Turning towards the user (or to the right) shows later values; a touchpad's pixels move
    // the plot with the fingers.
    double delta = -angle / 120.0 * notchPan * width;
    if (pixels != 0 && pixelsPerUnit > 0)
        delta = -pixels * ratio / pixelsPerUnit;
    if (delta == 0)
        return false;
    pan(delta);
    return min() != from;
}

bool ChartViewRange::fit()
{
    if (!m_zoomed)
        return false;
    const double a = std::max(m_min, m_props.MinX);
    const double b = std::min(m_max, m_props.MaxX);
    // New ends can make the view the whole axis without cutting it.
    const bool stillZoomed = a < b && (a > m_props.MinX || b < m_props.MaxX);
    if (stillZoomed && a == m_min && b == m_max)
        return false;
    m_zoomed = stillZoomed;
    m_min = stillZoomed ? a : m_props.MinX;
    m_max = stillZoomed ? b : m_props.MaxX;
    return true;
}

double ChartViewRange::axisAt(double x, const PlotLayout &layout) const
{
    const double from = min();
    const double width = max() - from;
    if (layout.plotWidth <= 0)
        return from + width / 2;
    return from + (x - layout.plotLeft) / layout.plotWidth * width;
}

ChartViewRange::ZoomKey ChartViewRange::zoomKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return ZoomKey::None;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return ZoomKey::In;
    case Qt::Key_Minus:
        return ZoomKey::Out;
    case Qt::Key_0:
        return ZoomKey::Reset;
    default:
        return ZoomKey::None;
    }
}

bool ChartViewRange::zoomByKey(ZoomKey key, std::optional<std::pair<double, double>> focusedTask)
{
    if (key == ZoomKey::None)
        return false;
    if (key == ZoomKey::Reset)
        return reset();
    double anchor = (min() + max()) / 2;
    if (focusedTask) {
        const double middle = (focusedTask->first + focusedTask->second) / 2;
        if (std::isfinite(middle))
            anchor = std::clamp(middle, min(), max());
    }
    return zoomAround(anchor, key == ZoomKey::Out ? 1 / keyZoom : keyZoom);
}

const ChartProperties &ChartViewRange::passProperties()
{
    if (!m_zoomed)
        return m_props;
    m_viewProps = m_props;
    m_viewProps.MinX = m_min;
    m_viewProps.MaxX = m_max;
    m_viewProps.IncrementHorz = viewIncrement(m_props.IncrementHorz, m_props.MinX, m_min, m_max);
    // Each label names its tick exactly: as many decimals as the step and MinX need.
    m_ticks.origin = m_props.MinX;
    m_ticks.step = m_viewProps.IncrementHorz;
    m_ticks.decimals = std::max(
        { m_props.DecimalPlaces, placesOf(m_ticks.step), placesOf(m_ticks.origin) });
    m_viewProps.DecimalPlaces = m_ticks.decimals;
    // The axis texts name the ticks of the whole axis; a view labels its ticks by value.
    m_viewProps.UseAxisText = false;
    return m_viewProps;
}

} // namespace Vanechart
