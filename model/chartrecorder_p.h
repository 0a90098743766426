// Plotvane chart model: the seam through which a chart's changes reach an undo history.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace Vanechart {

class ChartFont;
class pvnCategoryCol;
class pvnCategoryEl;
class pvnRsrcCol;
class pvnRsrcEl;
class pvnTaskCol;
class pvnTaskEl;
class pvnTextCol;
class pvnTextEl;

/** The fields of a task whose changes are told apart. */
enum class TaskField : int { Description, Category, XStart, XEnd };

/** The members of a resource collection's settings copy and document properties. */
enum class ChartSetting : int {
    Description,
    Creator,
    Subject,
    Title,
    BackColor,
    DecimalPlaces,
    GraphTitle,
    GridColor,
    IncrementHorz,
    MaxX,
    MinX,
    Mode,
    ShadowColor,
    ShowLegend,
    TextColor,
    XAxisName,
    ExtraText,
    Font,
};

/**
 * Hears every change made to a chart's collections and elements, with what it takes to take the
 * change back. A chart hangs one on its resource, category and axis-label collections
 * (setRecorder); without one, a change costs a pointer test more.
 *
 * Calls marked "before" come while the old state can still be read; the others after the change.
 * The recorder ignores the changes it makes itself while undoing.
 */
class ChartRecorder
{
public:
    virtual ~ChartRecorder();

    /** Before a member of the settings copy or a document property takes a different value. */
    virtual void settingChanging(pvnRsrcCol &chart, ChartSetting which) = 0;
    /**
     * Before an attribute of `font` takes a different value; `font` is, or was, the Font() of a
     * collection that has this recorder.
     */
    virtual void fontChanging(ChartFont &font) = 0;
    /**
     * The chart's Dirty flag was written: false says the chart is as last opened or saved, true
     * that it is not.
     */
    virtual void dirtySet(pvnRsrcCol &chart, bool dirty) = 0;
    /** The resource at `position` (from 1) was added. */
    virtual void resourceInserted(pvnRsrcCol &chart, int position) = 0;
    /** `resource`, held under `key`, left position `position`. */
    virtual void resourceRemoved(pvnRsrcCol &chart, int position,
        const std::shared_ptr<pvnRsrcEl> &resource, const QString &key) = 0;
    /** Before the resource's name (`name` true) or colour is written. */
    virtual void resourceChanging(pvnRsrcEl &resource, bool name) = 0;
    /** The resource was given another task collection; `old` is the one it had. */
    virtual void tasksReplaced(pvnRsrcEl &resource, const std::shared_ptr<pvnTaskCol> &old) = 0;
    /** The task at `position` (from 1) was added to `tasks`. */
    virtual void taskInserted(pvnTaskCol &tasks, int position) = 0;
    /** `task` left position `position` of `tasks`. */
    virtual void taskRemoved(
        pvnTaskCol &tasks, int position, const std::shared_ptr<pvnTaskEl> &task) = 0;
    /** A field of `task`, a member of `tasks`, changed; `old` is its value before. */
    virtual void taskChanged(
        pvnTaskCol &tasks, pvnTaskEl &task, TaskField field, const QVariant &old) = 0;
    /** The category at `position` (from 1) was added. */
    virtual void categoryInserted(pvnCategoryCol &categories, int position) = 0;
    /** `category` left position `position`. */
    virtual void categoryRemoved(pvnCategoryCol &categories, int position,
        const std::shared_ptr<pvnCategoryEl> &category) = 0;
    /** Before the category's name or colour is written. */
    virtual void categoryChanging(pvnCategoryEl &category) = 0;
    /** `label` left position `position`. */
    virtual void labelRemoved(
        pvnTextCol &labels, int position, const std::shared_ptr<pvnTextEl> &label) = 0;
    /** Before the label's text is written. */
    virtual void labelChanging(pvnTextEl &label) = 0;

    /** Opens a group of changes that one call makes; groups nest. */
    virtual void beginGroup(const QString &text) = 0;
    /** Closes the group beginGroup() opened. */
    virtual void endGroup() = 0;

    /** Groups the changes made while it lives (nothing when `recorder` is null). */
    class Group
    {
    public:
        Group(ChartRecorder *recorder, const QString &text)
            : m_recorder(recorder)
        {
            if (m_recorder)
                m_recorder->beginGroup(text);
        }
        ~Group()
        {
            if (m_recorder)
                m_recorder->endGroup();
        }
        Group(const Group &) = delete;
        Group &operator=(const Group &) = delete;

    private:
        ChartRecorder *m_recorder;
    };
};

} // namespace Vanechart
