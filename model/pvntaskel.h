// Plotvane chart model: one task, an interval on the horizontal axis.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class pvnTaskCol;

// A task with its description, optional category text and the rectangle of its bar as last drawn.
class VANECHART_EXPORT pvnTaskEl
{
public:
    pvnTaskEl();

    QString Description() const { return m_description; }
    void setDescription(const QString &description);
    QString Category() const { return m_category; }
    void setCategory(const QString &category);
    bool Dirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    // Writing a different value sets Dirty; the same value changes nothing.
    double XStart() const { return m_xStart; }
    void setXStart(double x);
    double XEnd() const { return m_xEnd; }
    void setXEnd(double x);

    // Library-internal: the bar's front face in surface pixels as last drawn (all 0 until then).
    qint32 BarLeft() const { return m_barLeft; }
    void setBarLeft(qint32 v) { m_barLeft = v; }
    qint32 BarTop() const { return m_barTop; }
    void setBarTop(qint32 v) { m_barTop = v; }
    qint32 BarRight() const { return m_barRight; }
    void setBarRight(qint32 v) { m_barRight = v; }
    qint32 BarBottom() const { return m_barBottom; }
    void setBarBottom(qint32 v) { m_barBottom = v; }

private:
    // The collection's overlap test indexes the ends, which the task updates when an end moves.
    friend class pvnTaskCol;

    // The collection holding the task, or nullptr. A copy of the task belongs to none.
    struct OwnerLink
    {
        pvnTaskCol *col = nullptr;
        OwnerLink() = default;
        OwnerLink(const OwnerLink &) { }
        OwnerLink &operator=(const OwnerLink &) { return *this; }
    };
    OwnerLink m_owner;

    QString m_description;
    QString m_category;
    double m_xStart = 0;
    double m_xEnd = 0;
    qint32 m_barLeft = 0;
    qint32 m_barTop = 0;
    qint32 m_barRight = 0;
    qint32 m_barBottom = 0;
    bool m_dirty = false;
};

} // namespace Vanechart
