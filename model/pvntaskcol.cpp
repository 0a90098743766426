// Plotvane chart model: the tasks of one resource.
#include "pvntaskcol.h"

#include "chartrecorder_p.h"
#include "collectionindex_p.h"
#include "vanecharterror.h"
#include "pvnrsrccol.h"
#include "pvnrsrcel.h"
#include "pvntaskel.h"
#include "sortedmultiset_p.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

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
    // are scanned instead, and the index is built only when a long row is first tested: it
    // costs memory that only rows being edited repay, and a chart read from a file is not.
    static constexpr std::size_t indexFrom = 32;
    struct EndsIndex
    {
        SortedMultiset starts;
        SortedMultiset ends;
    };
    std::unique_ptr<EndsIndex> indexed;

    void index(double xStart, double xEnd, bool add)
    {
        if (!indexed || !(xStart < xEnd))
            return;
        if (add) {
            indexed->starts.insert(xStart);
            indexed->ends.insert(xEnd);
        } else {
            indexed->starts.erase(xStart);
            indexed->ends.erase(xEnd);
        }
    }

    // Before an overlap test.
    void indexWhenLong()
    {
        if (indexed || items.size() < indexFrom)
            return;
        indexed = std::make_unique<EndsIndex>();
        for (const auto &t : items)
            index(t->m_xStart, t->m_xEnd, true);
    }

    bool insideAny(double x) const
    {
        if (std::isnan(x))
            return false;
        return indexed->starts.countBelow(x) > indexed->ends.countAtOrBelow(x);
    }

    // Tasks made ahead for AddStored, handed out in order (see ReserveStored).
    std::shared_ptr<pvnTaskEl[]> stock;
    std::size_t stockUsed = 0;
    std::size_t stockSize = 0;

    std::shared_ptr<pvnTaskEl> newTask(bool stored)
    {
        if (!stored || stockUsed == stockSize)
            return std::make_shared<pvnTaskEl>();
        // Shares the block's count: the block goes with the last of its tasks.
        std::shared_ptr<pvnTaskEl> task(stock, &stock[stockUsed++]);
        if (stockUsed == stockSize) {
            stock.reset();
            stockUsed = stockSize = 0;
        }
        return task;
    }

    // How the last drawing pass placed the bars (see SetBarPass). A task whose m_barPass is not
    // barPass reads its rectangle from placement; barsPlaced says no task holds one of its own.
    quint32 barPass = 0;
    std::shared_ptr<const BarPlacement> placement;
    bool barsPlaced = false;

    std::array<qint32, 4> barOf(const pvnTaskEl &task) const
    {
        if (task.m_barPass == barPass)
            return task.m_bar;
        if (!placement)
            return { 1, 1, 0, 0 };
        return placement->place(task.m_xStart, task.m_xEnd);
    }

    void settleBar(pvnTaskEl &task)
    {
        task.m_bar = barOf(task);
        task.m_barPass = barPass;
        barsPlaced = false;
    }

    // The tasks in the order of their lower ends (NaN ends apart), built when first asked for
    // after a change. Beside each, the largest upper end up to it, and the first and last
    // positions before and after it, so that the tasks below or above a stretch of the axis are
    // found by halving instead of a walk.
    struct Ordered
    {
        std::vector<double> lows;
        std::vector<qint16> positions;
        std::vector<double> highestUpTo;
        std::vector<qint16> firstUpTo, lastUpTo, firstFrom, lastFrom;
        std::vector<qint16> unordered; // an end is NaN
        bool inOrder = false; // see TasksInOrder
    };
    // Apart, as only rows that are drawn need it.
    mutable std::unique_ptr<Ordered> ordered;

    // The category texts, each once, and the index of each task's text among them by position:
    // a crowded row colours its bars from these without visiting the tasks. Built when first
    // asked for, dropped with the order and when a category changes.
    struct Categories
    {
        std::vector<QString> texts;
        std::vector<quint16> indexes;
    };
    mutable std::unique_ptr<Categories> categories;

    void forgetOrder()
    {
        ordered.reset();
        categories.reset();
    }

    const Categories &categoryIndexes() const
    {
        if (categories)
            return *categories;
        Categories c;
        c.indexes.reserve(items.size());
        QHash<QString, quint16> known;
        // Texts read from a file share one copy when equal: the last one met is tried first.
        const QChar *lastData = nullptr;
        qsizetype lastSize = -1;
        quint16 lastIndex = 0;
        for (const auto &t : items) {
            const QString &text = t->m_category;
            if (text.size() != lastSize || text.constData() != lastData) {
                const auto found = known.constFind(text);
                if (found != known.cend()) {
                    lastIndex = *found;
                } else {
                    lastIndex = quint16(c.texts.size());
                    known.insert(text, lastIndex);
                    c.texts.push_back(text);
                }
                lastData = text.constData();
                lastSize = text.size();
            }
            c.indexes.push_back(lastIndex);
        }
        categories = std::make_unique<Categories>(std::move(c));
        return *categories;
    }

    static double lowOf(const pvnTaskEl &t) { return std::min(t.m_xStart, t.m_xEnd); }
    static double highOf(const pvnTaskEl &t) { return std::max(t.m_xStart, t.m_xEnd); }

    const Ordered &order() const
    {
        if (ordered)
            return *ordered;
        Ordered o;
        std::vector<qint16> sorted;
        sorted.reserve(items.size());
        // Each task's lower end by position, read once: the sort then compares numbers in one
        // array instead of visiting the tasks.
        std::vector<double> lowAt(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const pvnTaskEl &t = *items[i];
            lowAt[i] = lowOf(t);
            if (std::isnan(t.m_xStart) || std::isnan(t.m_xEnd))
                o.unordered.push_back(qint16(i + 1));
            else
                sorted.push_back(qint16(i + 1));
        }
        const auto lowerStart = [&lowAt](qint16 a, qint16 b) {
            return lowAt[std::size_t(a - 1)] < lowAt[std::size_t(b - 1)];
        };
        // Tasks mostly come in the order of their starts already.
        if (!std::is_sorted(sorted.begin(), sorted.end(), lowerStart))
            std::stable_sort(sorted.begin(), sorted.end(), lowerStart);
        const std::size_t n = sorted.size();
        o.positions = sorted;
        o.lows.resize(n);
        o.highestUpTo.resize(n);
        o.firstUpTo.resize(n);
        o.lastUpTo.resize(n);
        o.firstFrom.resize(n);
        o.lastFrom.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const pvnTaskEl &t = *items[std::size_t(sorted[k] - 1)];
            o.lows[k] = lowAt[std::size_t(sorted[k] - 1)];
            o.highestUpTo[k] = k ? std::max(o.highestUpTo[k - 1], highOf(t)) : highOf(t);
            o.firstUpTo[k] = k ? std::min(o.firstUpTo[k - 1], sorted[k]) : sorted[k];
            o.lastUpTo[k] = k ? std::max(o.lastUpTo[k - 1], sorted[k]) : sorted[k];
        }
        o.inOrder = o.unordered.empty();
        for (std::size_t k = 0; k < n && o.inOrder; ++k) {
            const pvnTaskEl &t = *items[std::size_t(sorted[k] - 1)];
            o.inOrder = sorted[k] == qint16(k + 1) && t.m_xStart <= t.m_xEnd
                && (k == 0 || t.m_xEnd >= o.highestUpTo[k - 1]);
        }
        for (std::size_t k = n; k-- > 0;) {
            const bool last = k + 1 == n;
            o.firstFrom[k] = last ? sorted[k] : std::min(o.firstFrom[k + 1], sorted[k]);
            o.lastFrom[k] = last ? sorted[k] : std::max(o.lastFrom[k + 1], sorted[k]);
        }
        ordered = std::make_unique<Ordered>(std::move(o));
        return *ordered;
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
    for (const auto &t : d->items) {
        d->settleBar(*t);
        t->m_owner.col = nullptr;
    }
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
    d->forgetOrder();
    d->index(oldStart, oldEnd, false);
    d->index(newStart, newEnd, true);
}

pvnRsrcCol *pvnTaskCol::chart() const
{
    const auto parent = d->parent.lock();
    return parent ? parent->Parent() : nullptr;
}

void pvnTaskCol::taskChanged(pvnTaskEl *task, TaskField field, const QVariant &old)
{
    if (field == TaskField::Category)
        d->categories.reset();
    pvnRsrcCol *resources = chart();
    if (!resources)
        return;
    if (ChartRecorder *recorder = resources->Recorder())
        recorder->taskChanged(*this, *task, field, old);
    Q_EMIT resources->TaskChanged(this, task);
}

bool pvnTaskCol::Overlaps(double XStart, double XEnd, const pvnTaskEl *except)
{
    d->indexWhenLong();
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

void pvnTaskCol::ReserveStored(int Count)
{
    const std::size_t count = std::size_t(std::clamp(Count, 0, 32767));
    d->stock = count > 1 ? std::make_shared<pvnTaskEl[]>(count) : nullptr;
    d->stockUsed = 0;
    d->stockSize = d->stock ? count : 0;
}

void pvnTaskCol::append(double XStart, double XEnd, const QString &Description,
    const QString &Category, bool testOverlap)
{
    // The 32 768th task could not be counted, saved or drawn.
    if (d->items.size() >= 32767)
        throw Error::overflow();
    if (testOverlap) {
        d->indexWhenLong();
        if (d->overlaps(XStart, XEnd))
            throw Error(Error::TasksOverlap, QStringLiteral("Tasks can not overlap."));
    }
    std::shared_ptr<pvnTaskEl> task = d->newTask(!testOverlap);
    task->setXStart(XStart);
    task->setXEnd(XEnd);
    task->setDescription(Description);
    task->setCategory(Category);
    task->setDirty(true);
    task->m_owner.col = this;
    // A new task reads the zeros it was made with, not the last pass's placement.
    task->m_barPass = d->barPass;
    d->barsPlaced = false;
    d->forgetOrder();
    d->index(XStart, XEnd, true);
    d->items.push_back(std::move(task));
    d->dirty = true;
    if (pvnRsrcCol *resources = chart())
        notifyInserted(*resources, int(d->items.size()));
    if (const auto parent = d->parent.lock())
        parent->NotifyTaskAdded();
}

void pvnTaskCol::notifyInserted(pvnRsrcCol &resources, int position)
{
    if (ChartRecorder *recorder = resources.Recorder())
        recorder->taskInserted(*this, position);
    Q_EMIT resources.TaskInserted(this, position);
}

void pvnTaskCol::Restore(int Position, const std::shared_ptr<pvnTaskEl> &task)
{
    if (d->items.size() >= 32767)
        throw Error::overflow();
    const std::size_t at = positionOffset(Position, d->items.size() + 1);
    if (!task || task->m_owner.col)
        throw Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
    task->m_owner.col = this;
    task->m_barPass = d->barPass;
    d->barsPlaced = false;
    d->forgetOrder();
    d->index(task->m_xStart, task->m_xEnd, true);
    d->items.insert(d->items.begin() + std::ptrdiff_t(at), task);
    d->indexWhenLong();
    d->dirty = true;
    if (pvnRsrcCol *resources = chart())
        notifyInserted(*resources, Position);
    if (const auto parent = d->parent.lock())
        parent->NotifyTaskAdded();
}

void pvnTaskCol::Clear()
{
    const pvnRsrcCol *resources = chart();
    const ChartRecorder::Group group(
        resources ? resources->Recorder() : nullptr, QStringLiteral("Remove all tasks"));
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
    const std::shared_ptr<pvnTaskEl> held = d->items[at];
    pvnTaskEl &task = *held;
    d->settleBar(task);
    task.m_owner.col = nullptr;
    d->forgetOrder();
    d->index(task.m_xStart, task.m_xEnd, false);
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    if (pvnRsrcCol *resources = chart()) {
        if (ChartRecorder *recorder = resources->Recorder())
            recorder->taskRemoved(*this, int(at) + 1, held);
        Q_EMIT resources->TaskRemoved(this, int(at) + 1);
    }
    if (const auto parent = d->parent.lock())
        parent->NotifyTaskRemoved();
    d->dirty = true;
}

std::shared_ptr<pvnTaskEl> pvnTaskCol::Item(int Index) const
{
    return d->items[positionOffset(Index, d->items.size())];
}

pvnTaskEl &pvnTaskCol::ItemAt(int Position) const
{
    return *d->items[positionOffset(Position, d->items.size())];
}

pvnTaskCol::BarPlacement::~BarPlacement() = default;

std::array<qint32, 4> pvnTaskCol::barOf(const pvnTaskEl &task) const
{
    return d->barOf(task);
}

void pvnTaskCol::settleBar(pvnTaskEl &task)
{
    d->settleBar(task);
}

void pvnTaskCol::SetBarPass(std::shared_ptr<const BarPlacement> placement, const QList<int> &own)
{
    for (const int position : own)
        d->settleBar(*d->items[std::size_t(position - 1)]);
    ++d->barPass;
    d->placement = std::move(placement);
    for (const int position : own)
        d->items[std::size_t(position - 1)]->m_barPass = d->barPass;
    d->barsPlaced = own.isEmpty();
}

bool pvnTaskCol::TasksInOrder() const
{
    return d->order().inOrder;
}

int pvnTaskCol::TasksStartingBelow(double x, int from) const
{
    const std::vector<double> &lows = d->order().lows;
    const std::size_t n = lows.size();
    // Galloping forward from `from`, then halving the last stride.
    std::size_t low = std::min(std::size_t(std::max(from, 0)), n);
    std::size_t step = 1;
    while (low + step <= n && lows[low + step - 1] < x) {
        low += step;
        step *= 2;
    }
    const auto end = lows.begin() + std::ptrdiff_t(std::min(n, low + step));
    return int(std::lower_bound(lows.begin() + std::ptrdiff_t(low), end, x) - lows.begin());
}

std::span<const double> pvnTaskCol::StartsInOrder() const
{
    return d->order().lows;
}

std::span<const double> pvnTaskCol::EndsInOrder() const
{
    // In order, the largest end up to a task is its own.
    return d->order().highestUpTo;
}

void pvnTaskCol::CategoryIndexes(
    std::span<const QString> &texts, std::span<const quint16> &indexes) const
{
    const Private::Categories &c = d->categoryIndexes();
    texts = c.texts;
    indexes = c.indexes;
}

bool pvnTaskCol::PlacedBars(std::shared_ptr<const BarPlacement> &placement) const
{
    if (!d->barsPlaced)
        return false;
    placement = d->placement;
    return true;
}

const pvnTaskCol::BarPlacement *pvnTaskCol::BarPassPlacement() const
{
    return d->placement.get();
}

void pvnTaskCol::TasksMeeting(double from, double to, QList<int> &meeting,
    std::array<int, 2> &below, std::array<int, 2> &above) const
{
    const Private::Ordered &o = d->order();
    below = { 0, 0 };
    above = { 0, 0 };
    const auto widen = [](std::array<int, 2> &span, int first, int last) {
        span[0] = span[0] ? std::min(span[0], first) : first;
        span[1] = std::max(span[1], last);
    };
    // Tasks from `high` on start at or above `to`; those before `met` end at or below `from`,
    // and so do some enclosed by a long task between the two.
    const std::size_t n = o.lows.size();
    const std::size_t high
        = std::size_t(std::lower_bound(o.lows.begin(), o.lows.end(), to) - o.lows.begin());
    const std::size_t met = std::min(high,
        std::size_t(std::upper_bound(o.highestUpTo.begin(), o.highestUpTo.end(), from)
            - o.highestUpTo.begin()));
    if (high < n)
        widen(above, o.firstFrom[high], o.lastFrom[high]);
    if (met > 0)
        widen(below, o.firstUpTo[met - 1], o.lastUpTo[met - 1]);
    for (std::size_t k = met; k < high; ++k) {
        const int position = o.positions[k];
        if (Private::highOf(*d->items[std::size_t(position - 1)]) <= from)
            widen(below, position, position);
        else
            meeting.append(position);
    }
    for (const qint16 position : o.unordered)
        meeting.append(position);
}

} // namespace Vanechart
