// Plotvane chart model: the tasks of one resource.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class pvnRsrcCol;
class pvnRsrcEl;
class pvnTaskEl;

// The ordered tasks of a resource. Tasks of one resource may not overlap (see Add).
class VANECHART_EXPORT pvnTaskCol
{
public:
    ~pvnTaskCol();

    bool Dirty() const;
    void setDirty(bool dirty);
    // Appends a task unless one of its ends lies strictly inside an existing task; then throws
    // Error -2147221504 "Tasks can not overlap." and changes nothing. Holding 32 767 tasks, it
    // throws Error 6 (overflow) instead.
    void Add(double XStart, double XEnd, const QString &Description = QString(),
        const QString &Category = QString());
    void Clear();
    // Number of tasks; throws Error 6 (overflow) beyond 32 767.
    qint16 Count() const;
    // Positions count from 1; throws Error 9 outside 1..Count, Error 6 outside 16 bits.
    void Remove(int Index);
    std::shared_ptr<pvnTaskEl> Item(int Index) const;
    std::shared_ptr<pvnTaskEl> operator[](int Index) const { return Item(Index); }

    // Library-internal: the resource the tasks belong to (not owned), or nullptr.
    pvnRsrcEl *Parent() const;
    // Library-internal: appends a task as a chart file stores it, without the overlap test, so
    // that tasks moved onto each other after they were added come back as they were saved.
    void AddStored(double XStart, double XEnd, const QString &Description,
        const QString &Category = QString());
    // Library-internal: whether a task from XStart to XEnd would break the rule Add applies,
    // tested against every task but `except` (which may be nullptr), as for moving that task.
    bool Overlaps(double XStart, double XEnd, const pvnTaskEl *except = nullptr);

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
    // A member task's field was written: the chart's views hear of it.
    void taskChanged(pvnTaskEl *task);

public:
    explicit pvnTaskCol(PassKey);

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
