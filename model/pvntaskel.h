// Plotvane chart model: one task, an interval on the horizontal axis.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <array>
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
    qint32 BarLeft() const;
    /** Sets BarLeft(). */
    void setBarLeft(qint32 v);
    /** Top edge. */
    qint32 BarTop() const;
    /** Sets BarTop(). */
    void setBarTop(qint32 v);
    /** Right edge. */
    qint32 BarRight() const;
    /** Sets BarRight(). */
    void setBarRight(qint32 v);
    /** Bottom edge. */
    qint32 BarBottom() const;
    /** Sets BarBottom(). */
    void setBarBottom(qint32 v);
    ///@}

    /** A copy belonging to no collection, with the bar rectangle as the original reads it. */
    pvnTaskEl(const pvnTaskEl &other);
    /** Copies the fields and the bar rectangle as `other` reads it; the collection stays. */
    pvnTaskEl &operator=(const pvnTaskEl &other);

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
    // The bar as last written one by one. A drawing pass may instead record how it placed the
    // collection's bars (pvnTaskCol::SetBarPass); the fields then stand only while m_barPass
    // equals the collection's pass.
    std::array<qint32, 4> m_bar {};
    quint32 m_barPass = 0;
    bool m_dirty = false;

    // The rectangle as it reads now, and the same made the task's own before a field is written.
    std::array<qint32, 4> bar() const;
    void settleBar();
};

} // namespace Vanechart
