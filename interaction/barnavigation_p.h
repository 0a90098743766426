// Plotvane interaction: the keyboard's way through the bars: within a resource from left to
// right, across resources to the bar nearest in x.
#pragma once

#include "vanechartglobal.h"

#include <QRect>

#include <functional>
#include <optional>
#include <vector>

namespace Vanechart {

class pvnRsrcCol;
class pvnTaskCol;

class VANECHART_PRIVATE_EXPORT BarNavigation
{
public:
    // A task by its positions (from 1); 0 and 0 for none.
    struct Bar
    {
        int resource = 0;
        int task = 0;
        bool operator==(const Bar &) const = default;
    };
    // The bar of a task as last drawn, in surface pixels.
    using BarRect = std::function<QRect(int resource, int task)>;

    // The tasks of `resources` (none when null), as they are at each call.
    explicit BarNavigation(const pvnRsrcCol *resources);

    // The tasks of a resource from left to right: by start, equal starts by position, a start
    // that is not a number last.
    static std::vector<int> tasksInOrder(const pvnTaskCol &tasks);

    // The leftmost bar of the first resource that has tasks; none when no resource has one.
    Bar first() const;
    // The rightmost bar of the last resource that has tasks.
    Bar last() const;
    // The next bar of the same resource `step` places to the right (left when negative); none
    // at its end.
    std::optional<Bar> within(Bar from, int step) const;
    // The bar nearest in x of the nearest resource `step` away (up when negative) that has
    // tasks; none past the first or last such resource.
    std::optional<Bar> across(Bar from, int step, const BarRect &rect) const;

private:
    int resourceCount() const;
    std::vector<int> order(int resource) const;

    const pvnRsrcCol *const m_resources;
};

} // namespace Vanechart
