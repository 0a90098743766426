// Plotvane chart model: the chart's categories, named colours for tasks.
#pragma once

#include "vanechartglobal.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace Vanechart {

class ChartRecorder;
class pvnCategoryEl;

/**
 * The chart's categories: ordered, name-keyed colours that tasks name in their
 * pvnTaskEl::Category and that override their resource's colour.
 *
 * Create one with create() or take the control's from Plotvane::Categories(); categories are
 * shared by reference and stay usable after removal. An index that reads as a number (also a
 * text such as " 2.4 ") selects by position from 1, rounded half to even; any other text
 * selects by name, case-insensitively, so a category named "3" is reached only by position.
 * The categories' flags do not count towards the chart's Dirty.
 */
class VANECHART_EXPORT pvnCategoryCol : public QObject
{
    Q_OBJECT
public:
    /** A new, empty collection. */
    static std::shared_ptr<pvnCategoryCol> create();
    /** Removes the categories one by one, raising Removed() for each. */
    ~pvnCategoryCol() override;

    /**
     * Appends a category of the name and colour given (default 0xFF0000, blue) and raises
     * Added().
     * @throws Error 457 "This key is already associated with an element of this collection" when
     * the name exists in any letter case; nothing changes and no message box is shown.
     * @return the new category, shared with the collection.
     */
    std::shared_ptr<pvnCategoryEl> Add(const QString &Name, ColorValue Color = 0xFF0000);
    /** Removes every category, first to last, raising Removed() for each. */
    void Clear();
    /** The number of categories. */
    qint32 Count() const;
    /**
     * Whether `Index` selects a category: a number (not rounded) or numeric text tests
     * 1 <= Index <= Count(); another text compares with the names; a missing (invalid) index is
     * false.
     */
    bool Exists(const QVariant &Index = QVariant()) const;
    /**
     * The category `Index` selects (see the class description).
     * @throws Error 9 "Subscript out of range" when nothing is selected; Error 6 "Overflow" for
     * a number beyond 32 bits.
     */
    std::shared_ptr<pvnCategoryEl> Item(const QVariant &Index) const;
    /** Item(Index). */
    std::shared_ptr<pvnCategoryEl> operator[](const QVariant &Index) const { return Item(Index); }
    /**
     * Removes the category `Index` selects (those behind it move up) and raises Removed(). Tasks
     * that name it by position then name the one that moved into its place.
     * @throws Error 9 "Subscript out of range" when nothing is selected; Error 6 "Overflow" for
     * a number beyond 32 bits. Nothing changes.
     */
    void Remove(const QVariant &Index);

    /**
     * Library-internal: a task's category text as a position. A numeric text comes back as its
     * rounded value whatever it is (0, negative or above Count() included); a name as its
     * position; anything else as 0.
     * @throws Error 6 "Overflow" for a number outside 16 bits or a position beyond 32 767.
     */
    qint16 CategoryIndex(const QString &Category) const;

    /**
     * Library-internal: puts a category that left a collection back at `Position` (from 1, up
     * to Count() + 1), as an undo does, and raises Added().
     * @throws Error 9 "Subscript out of range" for another position; Error 457 when its name is
     * in use; Error 380 for a category that belongs to a collection. Nothing changes.
     */
    void Restore(int Position, const std::shared_ptr<pvnCategoryEl> &category);
    /**
     * Library-internal: exchanges the categories with `other`'s, raising Removed() for each
     * category that leaves and Added() for each that comes.
     */
    void SwapContents(pvnCategoryCol &other);
    /**
     * Library-internal: the recorder that hears every change to the collection and its members
     * (an undo history), or nullptr.
     */
    ChartRecorder *Recorder() const;
    /** Library-internal: sets Recorder(); nullptr records nothing. */
    void setRecorder(ChartRecorder *recorder);

Q_SIGNALS:
    /** A category was added; raised after the change. */
    void Added();
    /** A category was removed; raised after the change. */
    void Removed();

private:
    pvnCategoryCol();
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
