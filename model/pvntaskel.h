// Plotvane chart model: one task, an interval on the horizontal axis.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class pvnTaskCol;

/**
 * One task: an interval on the horizontal axis with a description, an optional category and
 * the rectangle of its bar as last drawn.
 *
 * Tasks come from pvnTaskCol::Add and are shared by reference. The Plotvane widget shows a
 * changed task at its next redraw (call Plotvane::Refresh); the item model and the Qt Quick item
 * follow at once.
 */
class VANECHART_EXPORT pvnTaskEl
{
public:
    /** An empty task from 0 to 0, belonging to no collection. */
    pvnTaskEl();

    /** Free text of the task; the control shows it as the bar's tooltip. */
    QString Description() const { return m_description; }
    /** Sets Description(); does not touch Dirty(). */
    void setDescription(const QString &description);
    /**
     * The task's category: a category's name, or its position written as a number; empty for
     * none. A task with a category is drawn in the category's colour.
     */
    QString Category() const { return m_category; }
    /** Sets Category(); does not touch Dirty(). */
    void setCategory(const QString &category);
    /** The task's modified flag. */
    bool Dirty() const { return m_dirty; }
    /** Sets Dirty(). */
    void setDirty(bool dirty) { m_dirty = dirty; }
    /** Start of the task, in axis units. */
    double XStart() const { return m_xStart; }
    /**
     * Sets XStart(). A different value sets Dirty(); the same value changes nothing. Neither the
     * overlap rule nor the order of start and end is checked.
     */
    void setXStart(double x);
    /** End of the task, in axis units. */
    double XEnd() const { return m_xEnd; }
    /** Sets XEnd(), as setXStart() does. */
    void setXEnd(double x);

    /**
     * @name Bar rectangle (library-internal)
     * The bar's front face in pixels of the drawing surface as last drawn, edges included (all 0
     * until the chart is first drawn). Writing does not touch Dirty().
     */
    ///@{
    /** Left edge. */
    qint32 BarLeft() const { return m_barLeft; }
    /** Sets BarLeft(). */
    void setBarLeft(qint32 v) { m_barLeft = v; }
    /** Top edge. */
    qint32 BarTop() const { return m_barTop; }
    /** Sets BarTop(). */
    void setBarTop(qint32 v) { m_barTop = v; }
    /** Right edge. */
    qint32 BarRight() const { return m_barRight; }
    /** Sets BarRight(). */
    void setBarRight(qint32 v) { m_barRight = v; }
    /** Bottom edge. */
    qint32 BarBottom() const { return m_barBottom; }
    /** Sets BarBottom(). */
    void setBarBottom(qint32 v) { m_barBottom = v; }
    ///@}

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
