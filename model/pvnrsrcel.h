// Plotvane chart model: one resource, a row of the chart.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class pvnRsrcCol;
class pvnTaskCol;

// A named, coloured row with its tasks. Created only by pvnRsrcCol::Add; stays usable, detached,
// after it has left its collection.
class VANECHART_EXPORT pvnRsrcEl : public std::enable_shared_from_this<pvnRsrcEl>
{
public:
    ~pvnRsrcEl();

    std::shared_ptr<pvnTaskCol> Tasks() const;
    // Puts another task collection in place; it keeps the Parent it was created with.
    void setTasks(const std::shared_ptr<pvnTaskCol> &tasks);
    ColorValue Color() const;
    void setColor(ColorValue color);
    // The own flag or the task collection's; writing passes the value on to the task collection.
    bool Dirty() const;
    void setDirty(bool dirty);
    QString Name() const;
    void setName(const QString &name);

    // Library-internal: the collection the resource belongs to (not owned), or nullptr.
    pvnRsrcCol *Parent() const;
    void NotifyTaskAdded();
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
    explicit pvnRsrcEl(PassKey);

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
