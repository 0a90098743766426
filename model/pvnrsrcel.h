// Plotvane chart model: one resource, a row of the chart.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class pvnRsrcCol;
class pvnTaskCol;

/**
 * One resource: a named, coloured row of the chart with its tasks.
 *
 * Created only by pvnRsrcCol::Add, together with its own task collection. It is shared by
 * reference and stays usable, detached, after it has left its collection; task changes on a
 * detached resource notify nobody.
 */
class VANECHART_EXPORT pvnRsrcEl : public std::enable_shared_from_this<pvnRsrcEl>
{
public:
    ~pvnRsrcEl();

    /** The resource's tasks, shared; created with the resource. */
    std::shared_ptr<pvnTaskCol> Tasks() const;
    /**
     * Library-internal: Tasks() without taking a share in them: valid while they stay the
     * resource's tasks.
     */
    pvnTaskCol &TaskList() const;
    /**
     * Puts another task collection in place; it keeps the Parent it was created with, so its
     * additions and removals reach the chart only if that is this resource.
     * @throws Error 380 "Invalid property value" for nullptr.
     */
    void setTasks(const std::shared_ptr<pvnTaskCol> &tasks);
    /** Fill colour of the resource's bars (unless a task's category overrides it), a ColorValue. */
    ColorValue Color() const;
    /** Sets Color() and Dirty(); the control draws it at its next redraw. */
    void setColor(ColorValue color);
    /** The resource's own flag or its task collection's (which includes every task's). */
    bool Dirty() const;
    /**
     * Sets the own flag and passes the value on to the task collection: false also clears every
     * task's flag, true marks only the task collection itself.
     */
    void setDirty(bool dirty);
    /** The name shown in the legend. */
    QString Name() const;
    /**
     * Sets Name() and Dirty(). The collection's key stays the name the resource was added under:
     * pvnRsrcCol::Exists finds the new name, pvnRsrcCol::Item still the old one.
     */
    void setName(const QString &name);

    /** Library-internal: the collection the resource belongs to (not owned), or nullptr. */
    pvnRsrcCol *Parent() const;
    /** Library-internal: has the Parent raise pvnRsrcCol::ItemAdded (a task was added). */
    void NotifyTaskAdded();
    /** Library-internal: has the Parent raise pvnRsrcCol::ItemRemoved (a task was removed). */
    void NotifyTaskRemoved();

private:
    struct PassKey
    {
        explicit PassKey() = default;
    };
    friend class pvnRsrcCol;
    static std::shared_ptr<pvnRsrcEl> create();
    void setParent(pvnRsrcCol *parent);

public:
    /** Not for callers: resources come from pvnRsrcCol::Add. */
    explicit pvnRsrcEl(PassKey);

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
