// Plotvane chart model: one task, an interval on the horizontal axis.
#include "pvntaskel.h"

namespace Vanechart {

pvnTaskEl::pvnTaskEl() = default;

void pvnTaskEl::setXStart(double x)
{
    // A NaN never equals the stored value, so it always counts as a change.
    if (x == m_xStart)
        return;
    m_xStart = x;
    m_dirty = true;
}

void pvnTaskEl::setXEnd(double x)
{
    if (x == m_xEnd)
        return;
    m_xEnd = x;
    m_dirty = true;
}

} // namespace Vanechart
