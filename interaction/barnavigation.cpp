// Plotvane interaction: the keyboard's way through the bars.
#include "barnavigation_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vanechart {

namespace {

// A start that sorts: one that is not a number goes last.
double orderable(double start)
{
    // A start that is not a number compares false with everything, which would break the ordering
    // the sort relies on. Mapped to +infinity, it ties with an infinite start, and the stable sort
    // then keeps those tasks in position order.
    return std::isnan(start) ? std::numeric_limits<double>::infinity() : start;
}

} // namespace

// Only the pointer is kept, so each query reads the collection as it stands at that moment.
BarNavigation::BarNavigation(const pvnRsrcCol *resources)
    : m_resources(resources)
{ }

std::vector<int> BarNavigation::tasksInOrder(const pvnTaskCol &tasks)
{
    // Each task is paired as (sortable start, position), with positions counted from 1 as the
    // collection counts them.
    std::vector<std::pair<double, int>> starts;
    for (int t = 1; t <= tasks.Count(); ++t)
        starts.emplace_back(orderable(tasks.Item(t)->XStart()), t);
    // A stable sort on the start alone keeps equal starts in position order. For example, starts
    // 5, NaN and 2 at positions 1, 2 and 3 give the order 3, 1, 2.
    std::stable_sort(starts.begin(), starts.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(starts.size());
    for (const auto &entry : starts)
        order.push_back(entry.second);
    return order;
}

int BarNavigation::resourceCount() const
{
    // A null collection counts as having no resources, so first() and last() return {0, 0} and
    // within() returns none.
    return m_resources ? m_resources->Count() : 0;
}

std::vector<int> BarNavigation::order(int resource) const
{
    return tasksInOrder(*m_resources->Item(qint16(resource))->Tasks());
}

BarNavigation::Bar BarNavigation::first() const
{
    // Resources without tasks are skipped. When every resource is empty, the default Bar {0, 0} is
    // returned.
    for (int r = 1; r <= resourceCount(); ++r) {
        const std::vector<int> tasks = order(r);
        if (!tasks.empty())
            return { r, tasks.front() };
    }
    return {};
}

BarNavigation::Bar BarNavigation::last() const
{
    for (int r = resourceCount(); r >= 1; --r) {
        const std::vector<int> tasks = order(r);
        if (!tasks.empty())
            return { r, tasks.back() };
    }
    return {};
}

std::optional<BarNavigation::Bar> BarNavigation::within(Bar from, int step) const
{
    if (from.resource < 1 || from.resource > resourceCount())
        return std::nullopt;
    const std::vector<int> tasks = order(from.resource);
    const auto at = std::find(tasks.begin(), tasks.end(), from.task);
    if (at == tasks.end())
        return std::nullopt;
    // The index in the left-to-right order, moved by `step`. For example, with order [3, 1, 2],
    // task 1 sits at index 1, and a step of +1 gives index 2, which is task 2.
    const auto next = at - tasks.begin() + step;
    if (next < 0 || next >= qsizetype(tasks.size()))
        return std::nullopt;
    return Bar { from.resource, tasks[std::size_t(next)] };
}

std::optional<BarNavigation::Bar> BarNavigation::across(
    Bar from, int step, const BarRect &rect) const
{
    // QRect::right() is left + width - 1, so the mean of left and right is the bar's centre
    // column.
    const QRect start = rect(from.resource, from.task);
    const double centre = (start.left() + double(start.right())) / 2;
    // The loop walks resource by resource in the direction of `step` and passes over resources
    // without tasks, so the move lands on the nearest resource that has bars.
    for (int r = from.resource + step; r >= 1 && r <= resourceCount(); r += step) {
        const std::vector<int> tasks = order(r);
        if (tasks.empty())
            continue;
        const auto distance = [&](int t) {
            const QRect bar = rect(r, t);
            return std::abs((bar.left() + double(bar.right())) / 2 - centre);
        };
        // min_element keeps the first of equal distances, and the tasks are in left-to-right
        // order, so a tie goes to the leftmost bar.
        return Bar { r, *std::min_element(tasks.begin(), tasks.end(), [&](int a, int b) {
            return distance(a) < distance(b);
        }) };
    }
    return std::nullopt;
}

} // namespace Vanechart
