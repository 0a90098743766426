// Plotvane chart model: one task, an interval on the horizontal axis.
#include "pvntaskel.h"

#include "chartrecorder_p.h"
#include "pvntaskcol.h"

#include <utility>

namespace Vanechart {

pvnTaskEl::pvnTaskEl() = default;

// The rectangle is read through other.bar() rather than other.m_bar, so the copy keeps what the
// original reports now, even when that comes from its collection. OwnerLink's copy constructor
// leaves the link empty, so the copy belongs to no collection.
pvnTaskEl::pvnTaskEl(const pvnTaskEl &other)
    : m_description(other.m_description)
    , m_category(other.m_category)
    , m_xStart(other.m_xStart)
    , m_xEnd(other.m_xEnd)
    , m_bar(other.bar())
    , m_dirty(other.m_dirty)
{ }

pvnTaskEl &pvnTaskEl::operator=(const pvnTaskEl &other)
{
    if (this == &other)
        return *this;
    // The source's rectangle is read before this task settles its own. OwnerLink's assignment does
    // nothing, so this task keeps its collection link.
    const std::array<qint32, 4> bar = other.bar();
    // As in each setter, the bar is settled before m_bar is written (see m_bar in the header).
    settleBar();
    // The old ends are kept so the collection can find this task's entries under their previous
    // values in its index of ends.
    const double oldStart = m_xStart, oldEnd = m_xEnd;
    m_description = other.m_description;
    m_category = other.m_category;
    m_xStart = other.m_xStart;
    m_xEnd = other.m_xEnd;
    m_bar = bar;
    m_dirty = other.m_dirty;
    // The collection's order and index of ends follow, as for the setters.
    if (m_owner.col)
        m_owner.col->endsChanged(oldStart, oldEnd, m_xStart, m_xEnd);
    return *this;
}

std::array<qint32, 4> pvnTaskEl::bar() const
{
    // A task in a collection reads its rectangle from the collection. A free task reads its own
    // m_bar.
    return m_owner.col ? m_owner.col->barOf(*this) : m_bar;
}

void pvnTaskEl::settleBar()
{
    if (m_owner.col)
        m_owner.col->settleBar(*this);
}

qint32 pvnTaskEl::BarLeft() const
{
    return bar()[0];
}

qint32 pvnTaskEl::BarTop() const
{
    return bar()[1];
}

qint32 pvnTaskEl::BarRight() const
{
    return bar()[2];
}

qint32 pvnTaskEl::BarBottom() const
{
    return bar()[3];
}

void pvnTaskEl::setBarLeft(qint32 v)
{
    // The bar is settled first, so the other three edges keep the values bar() reads now. Only one
    // edge changes.
    settleBar();
    m_bar[0] = v;
}

void pvnTaskEl::setBarTop(qint32 v)
{
    settleBar();
    m_bar[1] = v;
}

void pvnTaskEl::setBarRight(qint32 v)
{
    settleBar();
    m_bar[2] = v;
}

void pvnTaskEl::setBarBottom(qint32 v)
{
    settleBar();
    m_bar[3] = v;
}

void pvnTaskEl::setDescription(const QString &description)
{
    // std::exchange stores the new text and returns the previous one, which is passed on as the
    // old value. There is no equality check, so setting the same text still reaches taskChanged.
    const QString old = std::exchange(m_description, description);
    if (m_owner.col)
        m_owner.col->taskChanged(this, TaskField::Description, old);
}

void pvnTaskEl::setCategory(const QString &category)
{
    const QString old = std::exchange(m_category, category);
    if (m_owner.col)
        m_owner.col->taskChanged(this, TaskField::Category, old);
}

void pvnTaskEl::setXStart(double x)
{
    // A NaN never equals the stored value, so it always counts as a change.
    if (x == m_xStart)
        return;
    settleBar();
    const double old = m_xStart;
    m_xStart = x;
    m_dirty = true;
    if (m_owner.col) {
        // The index is updated before the change is announced. For a task from 2 to 5,
        // setXStart(3) calls endsChanged(2, 5, 3, 5).
        m_owner.col->endsChanged(old, m_xEnd, m_xStart, m_xEnd);
        m_owner.col->taskChanged(this, TaskField::XStart, old);
    }
}

void pvnTaskEl::setXEnd(double x)
{
    if (x == m_xEnd)
        return;
    settleBar();
    const double old = m_xEnd;
    m_xEnd = x;
    m_dirty = true;
    if (m_owner.col) {
        // This mirrors setXStart. For a task from 2 to 5, setXEnd(8) calls endsChanged(2, 5, 2,
        // 8).
        m_owner.col->endsChanged(m_xStart, old, m_xStart, m_xEnd);
        m_owner.col->taskChanged(this, TaskField::XEnd, old);
    }
}

} // namespace Vanechart
