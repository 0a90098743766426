// Plotvane chart model: the tasks of one resource.
#include "pvntaskcol.h"

#include "collectionindex_p.h"
#include "error.h"
#include "pvnrsrcel.h"
#include "pvntaskel.h"

#include <deque>

namespace Vanechart {

class pvnTaskCol::Private
{
public:
    // A weak link: a collection handed to another resource, or held by a caller, must not
    // notify a resource that is gone.
    std::weak_ptr<pvnRsrcEl> parent;
    std::deque<std::shared_ptr<pvnTaskEl>> items;
    bool dirty = false;

    bool overlaps(double xStart, double xEnd) const
    {
        for (const auto &t : items) {
            const double s = t->XStart();
            const double e = t->XEnd();
            if ((xStart > s && xStart < e) || (xEnd > s && xEnd < e))
                return true;
        }
        return false;
    }
};

pvnTaskCol::pvnTaskCol(PassKey)
    : d(std::make_unique<Private>())
{ }

// Tasks go with their list; nobody is notified.
pvnTaskCol::~pvnTaskCol() = default;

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
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    if (const auto parent = d->parent.lock())
        parent->NotifyTaskRemoved();
    d->dirty = true;
}

std::shared_ptr<pvnTaskEl> pvnTaskCol::Item(int Index) const
{
    return d->items[positionOffset(Index, d->items.size())];
}

} // namespace Vanechart
