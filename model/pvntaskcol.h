// Plotvane chart model: the tasks of one resource.
#pragma once

#include "vanechartglobal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <span>

namespace Vanechart {

class pvnRsrcCol;
class pvnRsrcEl;
class pvnTaskEl;
enum class TaskField : int;

/**
 * The ordered tasks of one resource, positions from 1 in the order of adding; tasks have no keys.
 *
 * Each resource creates its own (pvnRsrcEl::Tasks); it is shared by reference, and tasks handed
 * out stay usable after they have left it. Tasks of one resource may not overlap (see Add()).
 * Adding and removing tasks makes the chart's pvnRsrcCol raise ItemAdded and ItemRemoved.
 */
class VANECHART_EXPORT pvnTaskCol
{
public:
    /** Tasks still held by callers survive, belonging to no collection; nobody is notified. */
    ~pvnTaskCol();

    /** The collection's own flag or any task's. */
    bool Dirty() const;
    /** Writing false also clears every task's flag; writing true marks only the collection. */
    void setDirty(bool dirty);
    /**
     * Appends a task from `XStart` to `XEnd` (axis units) with its description and category
     * (a category's name or position as text; empty for none). Sets the task's and the
     * collection's Dirty and raises the chart's ItemAdded. Start after end is accepted.
     *
     * The task is refused when one of its ends lies strictly inside an existing task: it may
     * begin where another ends, and one that encloses another passes. A caller that needs the
     * new task takes Item(Count()).
     * @throws Error -2147221504 "Tasks can not overlap." for an overlap; Error 6 "Overflow" when
     * the collection holds 32 767 tasks. Nothing changes.
     */
    void Add(double XStart, double XEnd, const QString &Description = QString(),
        const QString &Category = QString());
    /**
     * Removes every task, first to last, as Remove(1) does: one ItemRemoved of the chart each.
     * @throws Error 6 "Overflow" beyond 32 767 tasks.
     */
    void Clear();
    /**
     * The number of tasks.
     * @throws Error 6 "Overflow" beyond 32 767.
     */
    qint16 Count() const;
    /**
     * Removes the task at position `Index` (from 1); those behind it move up. Sets Dirty and
     * raises the chart's ItemRemoved. A caller that holds the task keeps it.
     * @throws Error 9 "Subscript out of range" outside 1 to Count(); Error 6 "Overflow" outside
     * 16 bits. Nothing changes.
     */
    void Remove(int Index);
    /**
     * The task at position `Index` (from 1), shared.
     * @throws Error 9 "Subscript out of range" outside 1 to Count(); Error 6 "Overflow" outside
     * 16 bits.
     */
    std::shared_ptr<pvnTaskEl> Item(int Index) const;
    /** Item(Index). */
    std::shared_ptr<pvnTaskEl> operator[](int Index) const { return Item(Index); }

    /** Library-internal: the resource the tasks belong to (not owned), or nullptr. */
    pvnRsrcEl *Parent() const;
    /**
     * Library-internal: appends a task as a chart file stores it, without the overlap test, so
     * that tasks moved onto each other after they were added come back as they were saved.
     * @throws Error 6 "Overflow" when the collection holds 32 767 tasks.
     */
    void AddStored(double XStart, double XEnd, const QString &Description,
        const QString &Category = QString());
    /**
     * Library-internal: the next `Count` tasks that AddStored() appends (at most 32 767) are made
     * in one allocation, which lives until the last of them is gone. For reading a row of a
     * chart file, whose tasks usually come and go together.
     */
    void ReserveStored(int Count);
    /**
     * Library-internal: puts a task that left a collection back at `Position` (from 1, up to
     * Count() + 1), as an undo does, without the overlap test. Sets Dirty and raises the chart's
     * ItemAdded.
     * @throws Error 9 "Subscript out of range" for another position; Error 380 for a task that
     * belongs to a collection; Error 6 "Overflow" when the collection holds 32 767 tasks.
     */
    void Restore(int Position, const std::shared_ptr<pvnTaskEl> &task);
    /**
     * Library-internal: whether a task from `XStart` to `XEnd` would break the rule Add() applies,
     * tested against every task but `except` (which may be nullptr), as for moving that task.
     */
    bool Overlaps(double XStart, double XEnd, const pvnTaskEl *except = nullptr);

    /**
     * Library-internal: how a drawing pass placed the bars of a collection's tasks, so that the
     * bars it did not draw one by one read as if it had.
     */
    class BarPlacement
    {
    public:
        virtual ~BarPlacement();
        /**
         * The front face (left, top, right, bottom) a bar from `xStart` to `xEnd` was given. It
         * is asked only for tasks the pass could have drawn without an error.
         */
        virtual std::array<qint32, 4> place(double xStart, double xEnd) const = 0;
    };
    /**
     * Library-internal: a drawing pass has dealt with every task. Their bar rectangles read as
     * `placement` places them (null: out of sight, the inside-out rectangle 1, 1, 0, 0), except
     * the tasks at the positions `own` (from 1), which keep what was written into them. Later
     * writes and moved ends make a task's rectangle its own again.
     */
    void SetBarPass(std::shared_ptr<const BarPlacement> placement, const QList<int> &own = {});
    /**
     * Library-internal: when every task's bar rectangle is what the last SetBarPass placement
     * gives for the task's current ends, that placement (null when the placement was null: all
     * out of sight); otherwise false, and the tasks are to be asked one by one.
     */
    bool PlacedBars(std::shared_ptr<const BarPlacement> &placement) const;
    /**
     * Library-internal: the placement the last SetBarPass gave (null for none, or for a pass that
     * gave null), whether or not tasks have rectangles of their own since; a view tells by it
     * whether the tasks still hold its own last pass.
     */
    const BarPlacement *BarPassPlacement() const;
    /**
     * Library-internal: the tasks, taking a task's lower end as its start, that do not lie
     * wholly at or below `from` nor wholly at or above `to` (and those with an end that is not a
     * number), appended by position to `meeting` in no particular order; and the first and last
     * positions of the tasks wholly at or below `from` and of those wholly at or above `to`, 0
     * for none. Costs the logarithm of the count plus the tasks met and those enclosed by them.
     */
    void TasksMeeting(double from, double to, QList<int> &meeting, std::array<int, 2> &below,
        std::array<int, 2> &above) const;
    /**
     * Library-internal: whether the tasks follow each other along the axis in the order of their
     * positions: no end is NaN, none ends before it starts, and each starts and ends no earlier
     * than the one before it.
     */
    bool TasksInOrder() const;
    /**
     * Library-internal: how many tasks have a lower end below `x` (those with an end that is not
     * a number left out); with the tasks in order (TasksInOrder()), the position of the last of
     * them. A search forward from `from` answers the larger of that count and `from` (no more
     * than the tasks whose ends are numbers), in the logarithm of the distance gone.
     */
    int TasksStartingBelow(double x, int from = 0) const;
    /**
     * Library-internal: the task at `Position` (from 1) as Item() gives it, without taking a
     * share in it: valid while it stays in the collection.
     * @throws Error 9 "Subscript out of range" outside 1 to Count(); Error 6 "Overflow" outside
     * 16 bits.
     */
    pvnTaskEl &ItemAt(int Position) const;
    /**
     * Library-internal: with the tasks in order (TasksInOrder()), the starts of the tasks by
     * position (the first at index 0), read from the order kept along the axis without touching
     * the tasks. Valid until the collection or one of its tasks' ends changes.
     */
    std::span<const double> StartsInOrder() const;
    /**
     * Library-internal: with the tasks in order (TasksInOrder()), their ends by position, as
     * StartsInOrder() gives the starts.
     */
    std::span<const double> EndsInOrder() const;
    /**
     * Library-internal: the tasks' category texts, each once (`texts`), and for each task by
     * position (the first at index 0) the index of its text among them (`indexes`). Valid until
     * the collection, a task's ends or a task's category changes.
     */
    void CategoryIndexes(std::span<const QString> &texts, std::span<const quint16> &indexes) const;

private:
    struct PassKey
    {
        explicit PassKey() = default;
    };
    friend class pvnRsrcEl;
    friend class pvnTaskEl;
    static std::shared_ptr<pvnTaskCol> create(pvnRsrcEl *parent);
    void setParent(pvnRsrcEl *parent);
    void append(double XStart, double XEnd, const QString &Description, const QString &Category,
        bool testOverlap);
    // A member task's ends moved: the index of ends that Add tests against follows them.
    void endsChanged(double oldStart, double oldEnd, double newStart, double newEnd);
    // The resource collection this collection's resource belongs to, or nullptr.
    pvnRsrcCol *chart() const;
    // A member task's field was written (it held `old`): the chart's views hear of it.
    void taskChanged(pvnTaskEl *task, TaskField field, const QVariant &old);
    // The task at `position` joined the collection: the chart's views hear of it.
    void notifyInserted(pvnRsrcCol &resources, int position);
    // A member's bar rectangle as it reads now.
    std::array<qint32, 4> barOf(const pvnTaskEl &task) const;
    // A member's bar rectangle becomes its own, before a field of it is written.
    void settleBar(pvnTaskEl &task);

public:
    /** Not for callers: task collections come with their resource. */
    explicit pvnTaskCol(PassKey);

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
