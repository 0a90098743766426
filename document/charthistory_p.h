// Plotvane chart core: the undo history of one chart.
#pragma once

#include "vanechartglobal.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QUndoStack;

namespace Vanechart {

class pvnCategoryCol;
class pvnRsrcCol;
class pvnTextCol;

/**
 * The undo history of one chart: every change to its resources, tasks, categories, axis labels,
 * settings copy and document properties, whoever makes it, as steps on a QUndoStack.
 *
 * The history hangs itself on the chart's collections (pvnRsrcCol::setRecorder and its siblings)
 * while enabled, and records each change with what it takes to take it back. A call outside
 * beginChange()/endChange() is a step of its own, named after the change ("Move task 'Design'");
 * calls inside a pair (which may nest) are one step named by the outermost text. Undoing and
 * redoing go through the collections' own members, so views hear the usual notices; nothing is
 * recorded meanwhile.
 *
 * Settings the collections do not hold (those chart files leave out) reach the history through
 * recordSetting(); a change of the attributes of the resource collection's font object is
 * recorded as a change of the font and marks the chart Dirty.
 *
 * The chart's Dirty flag follows the stack's clean index: a chart whose Dirty flag is cleared
 * (opened, saved) marks the stack clean, one marked Dirty leaves no clean index, and after an undo
 * or redo Dirty is false exactly when the chart file would be as at the clean index: there, or
 * apart from it by steps of settings chart files leave out only. A step that would hold more than
 * the chart itself (past a small allowance) is not kept and clears the history.
 */
class VANECHART_PRIVATE_EXPORT ChartHistory : public QObject
{
    Q_OBJECT
public:
    /** The step limit of a new history. */
    static constexpr int DefaultUndoLimit = 100;
    /**
     * Steps holding up to this many elements (resources and tasks) are always kept, whatever the
     * size of the chart.
     */
    static constexpr std::size_t CostAllowance = 1000;

    /** A disabled history of no chart. */
    explicit ChartHistory(QObject *parent = nullptr);
    ~ChartHistory() override;

    /**
     * Follows these collections from now on; the history starts over. Any may be nullptr (its
     * changes are then not recorded).
     */
    void setChart(const std::shared_ptr<pvnRsrcCol> &resources,
        const std::shared_ptr<pvnCategoryCol> &categories, const std::shared_ptr<pvnTextCol> &labels);

    /** The stack the steps are kept on, for a host's Undo and Redo actions. */
    QUndoStack *stack() const;
    /** Whether changes are recorded; false for a new history. */
    bool isEnabled() const;
    /** Starts or stops recording; stopping forgets the history. */
    void setEnabled(bool enabled);
    /** The most steps kept; the oldest go first. 0 keeps every step. */
    int undoLimit() const;
    /** Sets undoLimit(); a history that holds steps is forgotten first. Negative counts as 0. */
    void setUndoLimit(int limit);

    /**
     * Opens a step named `text`; pairs nest and the outermost text that is not empty names the
     * step. A step left without a name is named after its first change.
     */
    void beginChange(const QString &text);
    /** Closes the pair beginChange() opened; the outermost pushes the step, if it changed anything. */
    void endChange();

    /**
     * Makes the changes one call makes, while it lives, one step named after the first of them,
     * when they are recorded at all (not while a step is undone or redone, nor while the chart's
     * contents are replaced); inside a beginChange()/endChange() pair they join its step.
     */
    class Call
    {
    public:
        explicit Call(ChartHistory &history);
        ~Call();
        Call(const Call &) = delete;
        Call &operator=(const Call &) = delete;

    private:
        ChartHistory *m_history = nullptr;
    };

    /**
     * Records a change of a setting the collections do not hold: `undo` takes it back and `redo`
     * makes it again, each called while nothing is recorded. Like a change of the collections, it
     * is a step of its own named `text` unless a step is open. Such a change leaves the chart file
     * as it was: it does not make the chart Dirty, undone or redone.
     */
    void recordSetting(const QString &text, std::function<void()> undo, std::function<void()> redo);

    /**
     * The chart's contents are about to be replaced (a table read into it, a file opened): moves
     * the resources and categories aside, so that the reader starts from an empty chart and
     * nothing it does is recorded one by one. Costs the number of resources, not of tasks.
     */
    void beginReplace();
    /** The replacement is complete: it becomes one step named `text`, undone as a whole. */
    void endReplace(const QString &text);
    /** The replacement was a chart opened: the history starts over from it. */
    void endOpen();
    /**
     * Forgets every step. The chart as it is counts as saved unless it is Dirty: then no step
     * leads back to a clean chart.
     */
    void clear();

    /** Undoes the last step, if any (as the stack's undo()). */
    void undo();
    /** Redoes the step last undone, if any. */
    void redo();

Q_SIGNALS:
    /**
     * A step was undone or redone and the settings copy or the document properties changed with
     * it: a front end takes the copy over. Raised while the step is applied, so nothing the
     * handler changes is recorded.
     */
    void settingsRestored();
    /** A step was undone or redone, Dirty is set: views draw the chart anew. */
    void restored();

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
