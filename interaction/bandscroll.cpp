// Plotvane interaction: scrolling the resources' bands when they keep a least height.
#include "bandscroll_p.h"

#include "chartlayout_p.h"

#include <algorithm>

namespace Vanechart {

double BandScroll::WheelRest::add(double turn)
{
    const int way = turn > 0 ? 1 : -1;
    if (way != direction)
        *this = { 0, way };
    amount += turn;
    return amount;
}

int BandScroll::pageKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & ~Qt::KeypadModifier)
        return 0;
    if (key == Qt::Key_PageDown)
        return 1;
    return key == Qt::Key_PageUp ? -1 : 0;
}

bool BandScroll::scrollTo(int first)
{
    if (m_shown == 0 || first == m_first)
        return false;
    m_first = first;
    return true;
}

bool BandScroll::scrollBy(int resources)
{
    return m_shown != 0 && scrollTo(std::max(1, m_first + resources));
}

bool BandScroll::intoView(int resource)
{
    if (m_shown == 0 || resource < 1)
        return false;
    if (resource < m_first)
        return scrollTo(resource);
    if (resource >= m_first + m_shown)
        return scrollTo(resource - m_shown + 1);
    return false;
}

bool BandScroll::page(int direction)
{
    return scrollBy(direction * std::max(1, m_shown - 1));
}

bool BandScroll::wheel(int angle, int pixels)
{
    if (m_shown == 0 || (angle == 0 && pixels == 0))
        return false;
    // Three resources a notch; turning towards the user shows later ones.
    const double turn = pixels != 0 && m_pitch > 0 ? -pixels / m_pitch : -angle / 40.0;
    const double wanted = m_wheel.add(turn);
    const int from = m_first;
    const int target = from + int(wanted);
    const int to = std::clamp(target, 1, std::max(1, m_last));
    if (to != from) {
        scrollTo(to);
        m_wheel.amount -= to - from;
        // Stopped at an end: nothing is left to scroll this way.
        if (to != target)
            m_wheel = {};
        return true;
    }
    // A part of a band waits for the rest, unless the bands are at their end that way.
    if (to == target && (wanted > 0 ? from < m_last : from > 1))
        return true;
    m_wheel = {};
    return false;
}

void BandScroll::placed(const PlotLayout &layout, double ratio)
{
    const bool scrolls = layout.lastResource - layout.firstResource + 1 < layout.resourceCount;
    m_shown = scrolls ? layout.lastResource - layout.firstResource + 1 : 0;
    // Each band steps by its bars and their 16 pixels of margin.
    m_pitch = (layout.roundedBandHeight + 16) / ratio;
    // The first band as drawn: a value beyond the last page comes back to it.
    m_first = scrolls ? layout.firstResource : 1;
    if (scrolls)
        m_last = layout.resourceCount - m_shown + 1;
}

} // namespace Vanechart
