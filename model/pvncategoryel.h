// Plotvane chart model: one category.
#pragma once

#include "vanechartglobal.h"

#include <QString>

namespace Vanechart {

class pvnCategoryCol;

/**
 * One category: a named colour. Created by pvnCategoryCol::Add and shared by reference. Its
 * Dirty flag is its own and never counts towards the chart's.
 */
class VANECHART_EXPORT pvnCategoryEl
{
public:
    /** An unnamed category of colour 0xFF0000 (blue), belonging to no collection. */
    pvnCategoryEl() = default;

    /** Fill colour of the bars of tasks in this category, a ColorValue. */
    ColorValue Color() const { return m_color; }
    /** Sets Color() and Dirty(); the control draws it at its next redraw. */
    void setColor(ColorValue color);
    /** The category's modified flag; nothing in the library clears it. */
    bool Dirty() const { return m_dirty; }
    /** The category's name, as given to pvnCategoryCol::Add. */
    QString Name() const { return m_name; }

    /**
     * Library-internal: sets Name() and Dirty(). The collection keeps finding the category under
     * the name it was added with.
     */
    void SetName(const QString &name);
    /** Library-internal: sets Dirty(). */
    void SetDirty(bool dirty) { m_dirty = dirty; }

private:
    friend class pvnCategoryCol;
    // The collection holding the category, or nullptr. A copy of the category belongs to none.
    struct OwnerLink
    {
        pvnCategoryCol *col = nullptr;
        OwnerLink() = default;
        OwnerLink(const OwnerLink &) { }
        OwnerLink &operator=(const OwnerLink &) { return *this; }
    };
    OwnerLink m_owner;
    // The collection's recorder hears of a change before it is made.
    void changing();

    QString m_name;
    ColorValue m_color = 0xFF0000;
    bool m_dirty = false;
};

} // namespace Vanechart
