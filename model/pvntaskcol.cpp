// Plotvane chart model: the tasks of one resource.
#include "pvntaskcol.h"

#include "collectionindex_p.h"
#include "error.h"
#include "pvnrsrcel.h"
#include "pvntaskel.h"

#include <deque>
#include <limits>

namespace Vanechart {

class pvnTaskCol::Private
{
public:
    // A weak link: a collection handed to another resource, or held by a caller, must not
    // notify a resource that is gone.
    std::weak_ptr<pvnRsrcEl> parent;
    std::deque<std::shared_ptr<pvnTaskEl>> items;
    bool dirty = false;

    // No task starts below low or ends above high (NaN ends contain nothing and are left out),
    // so a point outside (low, high) lies in no task. Tasks added in order of time pass the
    // overlap test without a scan. Removals leave the bounds wider than needed, never narrower.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void resetBounds()
    {
        low = std::numeric_limits<double>::infinity();
        high = -low;
    }

    void widen(double xStart, double xEnd)
    {
        if (xStart < low)
            low = xStart;
        if (xEnd > high)
            high = xEnd;
    }

    bool outsideAll(double x) const { return x <= low || x >= high; }

    bool overlaps(double xStart, double xEnd) const
    {
        if (outsideAll(xStart) && outsideAll(xEnd))
            return false;
        for (const auto &t : items) {
            const double s = t->m_xStart;
            const double e = t->m_xEnd;
            if ((xStart > s && xStart < e) || (xEnd > s && xEnd < e))
                return true;
        }
        return false;
    }
};

pvnTaskCol::pvnTaskCol(PassKey)
    : d(std::make_unique<Private>())
{ }

// Tasks go with their list (callers may keep some); nobody is notified.
pvnTaskCol::~pvnTaskCol()
{
    for (const auto &t : d->items)
        t->m_owner.col = nullptr;
}

std::shared_ptr<pvnTaskCol> pvnTaskCol::create(pvnRsrcEl *parent)
{
    auto tasks = std::make_shared<pvnTaskCol>(PassKey {});
    tasks->setParent(parent);
    return tasks;
}

void pvnTaskCol::setParent(pvnRsrcEl *parent)
{
    d->parent = parent ? parent->weak_from_this() : std::weak_ptr<pvnRsrcEl>();
}

pvnRsrcEl *pvnTaskCol::Parent() const
{
    return d->parent.lock().get();
}

void pvnTaskCol::widenBounds(double xStart, double xEnd)
{
    d->widen(xStart, xEnd);
}

bool pvnTaskCol::Dirty() const
{
    if (d->dirty)
        return true;
    for (const auto &t : d->items) {
        if (t->Dirty())
            return true;
    }
    return false;
}

void pvnTaskCol::setDirty(bool dirty)
{
    d->dirty = dirty;
    if (dirty)
        return;
    for (const auto &t : d->items)
        t->setDirty(false);
}

void pvnTaskCol::Add(
    double XStart, double XEnd, const QString &Description, const QString &Category)
{
    if (d->overlaps(XStart, XEnd))
        throw Error(Error::TasksOverlap, QStringLiteral("Tasks can not overlap."));
    auto task = std::make_shared<pvnTaskEl>();
    task->setXStart(XStart);
    task->setXEnd(XEnd);
    task->setDescription(Description);
    task->setCategory(Category);
    task->setDirty(true);
    task->m_owner.col = this;
    d->widen(XStart, XEnd);
    d->items.push_back(std::move(task));
    d->dirty = true;
    if (const auto parent = d->parent.lock())
        parent->NotifyTaskAdded();
}

void pvnTaskCol::Clear()
{
    const qint16 count = Count();
    for (qint16 i = 0; i < count; ++i)
        Remove(1);
}

qint16 pvnTaskCol::Count() const
{
    if (d->items.size() > 32767)
        throw Error::overflow();
    return qint16(d->items.size());
}

void pvnTaskCol::Remove(int Index)
{
    const std::size_t at = positionOffset(Index, d->items.size());
    // The caller may hold the task; it only leaves the list.
    d->items[at]->m_owner.col = nullptr;
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    if (d->items.empty())
        d->resetBounds();
    if (const auto parent = d->parent.lock())
        parent->NotifyTaskRemoved();
    d->dirty = true;
}

std::shared_ptr<pvnTaskEl> pvnTaskCol::Item(int Index) const
{
    return d->items[positionOffset(Index, d->items.size())];
}

} // namespace Vanechart
