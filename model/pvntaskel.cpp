// Plotvane chart model: one task, an interval on the horizontal axis.
#include "pvntaskel.h"

#include "pvntaskcol.h"

namespace Vanechart {

pvnTaskEl::pvnTaskEl() = default;

void pvnTaskEl::setXStart(double x)
{
    // A NaN never equals the stored value, so it always counts as a change.
    if (x == m_xStart)
        return;
    const double old = m_xStart;
    m_xStart = x;
    m_dirty = true;
    if (m_owner.col)
        m_owner.col->endsChanged(old, m_xEnd, m_xStart, m_xEnd);
}

void pvnTaskEl::setXEnd(double x)
{
    if (x == m_xEnd)
        return;
    const double old = m_xEnd;
    m_xEnd = x;
    m_dirty = true;
    if (m_owner.col)
        m_owner.col->endsChanged(m_xStart, old, m_xStart, m_xEnd);
}

} // namespace Vanechart
