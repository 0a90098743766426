// Plotvane chart model: the tasks of one resource.
#include "pvntaskcol.h"

#include "collectionindex_p.h"
#include "vanecharterror.h"
#include "pvnrsrccol.h"
#include "pvnrsrcel.h"
#include "pvntaskel.h"
#include "sortedmultiset_p.h"

#include <cmath>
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

    // The ends of every task that covers an open stretch of the axis (start below end; NaN ends
    // cover nothing). A point x lies strictly inside such a task exactly when more of these
    // tasks start below x than end at or below x, so the overlap rule needs no scan. A few tasks
    // are scanned instead: the index costs memory that only long rows repay.
    static constexpr std::size_t indexFrom = 32;
    bool indexed = false;
    SortedMultiset starts;
    SortedMultiset ends;

    void index(double xStart, double xEnd, bool add)
    {
        if (!indexed || !(xStart < xEnd))
            return;
        if (add) {
            starts.insert(xStart);
            ends.insert(xEnd);
        } else {
            starts.erase(xStart);
            ends.erase(xEnd);
        }
    }

    void indexWhenLong()
    {
        if (indexed || items.size() < indexFrom)
            return;
        indexed = true;
        for (const auto &t : items)
            index(t->m_xStart, t->m_xEnd, true);
    }

    bool insideAny(double x) const
    {
        if (std::isnan(x))
            return false;
        return starts.countBelow(x) > ends.countAtOrBelow(x);
    }

    // `except` (a member or nullptr) is left out of a scan; the caller takes it out of the index.
    bool overlaps(double xStart, double xEnd, const pvnTaskEl *except = nullptr) const
    {
        if (indexed)
            return insideAny(xStart) || insideAny(xEnd);
        for (const auto &t : items) {
            if (t.get() == except)
                continue;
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

void pvnTaskCol::endsChanged(double oldStart, double oldEnd, double newStart, double newEnd)
{
    d->index(oldStart, oldEnd, false);
    d->index(newStart, newEnd, true);
}

pvnRsrcCol *pvnTaskCol::chart() const
{
    const auto parent = d->parent.lock();
    return parent ? parent->Parent() : nullptr;
}

void pvnTaskCol::taskChanged(pvnTaskEl *task)
{
    if (pvnRsrcCol *resources = chart())
        Q_EMIT resources->TaskChanged(this, task);
}

bool pvnTaskCol::Overlaps(double XStart, double XEnd, const pvnTaskEl *except)
{
    if (!except || except->m_owner.col != this)
        return d->overlaps(XStart, XEnd);
    // The index holds the excepted task's ends too: out for the test, back in after it.
    d->index(except->m_xStart, except->m_xEnd, false);
    const bool overlapping = d->overlaps(XStart, XEnd, except);
    d->index(except->m_xStart, except->m_xEnd, true);
    return overlapping;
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
    append(XStart, XEnd, Description, Category, true);
}

void pvnTaskCol::AddStored(
    double XStart, double XEnd, const QString &Description, const QString &Category)
{
    append(XStart, XEnd, Description, Category, false);
}

void pvnTaskCol::append(double XStart, double XEnd, const QString &Description,
    const QString &Category, bool testOverlap)
{
    // The 32 768th task could not be counted, saved or drawn.
    if (d->items.size() >= 32767)
        throw Error::overflow();
    if (testOverlap && d->overlaps(XStart, XEnd))
        throw Error(Error::TasksOverlap, QStringLiteral("Tasks can not overlap."));
    auto task = std::make_shared<pvnTaskEl>();
    task->setXStart(XStart);
    task->setXEnd(XEnd);
    task->setDescription(Description);
    task->setCategory(Category);
    task->setDirty(true);
    task->m_owner.col = this;
    d->index(XStart, XEnd, true);
    d->items.push_back(std::move(task));
    d->indexWhenLong();
    d->dirty = true;
    if (pvnRsrcCol *resources = chart())
        Q_EMIT resources->TaskInserted(this, int(d->items.size()));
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
    pvnTaskEl &task = *d->items[at];
    task.m_owner.col = nullptr;
    d->index(task.m_xStart, task.m_xEnd, false);
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    if (pvnRsrcCol *resources = chart())
        Q_EMIT resources->TaskRemoved(this, int(at) + 1);
    if (const auto parent = d->parent.lock())
        parent->NotifyTaskRemoved();
    d->dirty = true;
}

std::shared_ptr<pvnTaskEl> pvnTaskCol::Item(int Index) const
{
    return d->items[positionOffset(Index, d->items.size())];
}

} // namespace Vanechart
