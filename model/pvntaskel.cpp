// Plotvane chart model: one task, an interval on the horizontal axis.
#include "pvntaskel.h"

#include "pvntaskcol.h"

namespace Vanechart {

pvnTaskEl::pvnTaskEl() = default;

void pvnTaskEl::setDescription(const QString &description)
{
    m_description = description;
    if (m_owner.col)
        m_owner.col->taskChanged(this);
}

void pvnTaskEl::setCategory(const QString &category)
{
    m_category = category;
    if (m_owner.col)
        m_owner.col->taskChanged(this);
}

void pvnTaskEl::setXStart(double x)
{
    // A NaN never equals the stored value, so it always counts as a change.
    if (x == m_xStart)
        return;
    const double old = m_xStart;
    m_xStart = x;
    m_dirty = true;
    if (m_owner.col) {
        m_owner.col->endsChanged(old, m_xEnd, m_xStart, m_xEnd);
        m_owner.col->taskChanged(this);
    }
}

void pvnTaskEl::setXEnd(double x)
{
    if (x == m_xEnd)
        return;
    const double old = m_xEnd;
    m_xEnd = x;
    m_dirty = true;
    if (m_owner.col) {
        m_owner.col->endsChanged(m_xStart, old, m_xStart, m_xEnd);
        m_owner.col->taskChanged(this);
    }
}

} // namespace Vanechart
