// Plotvane chart model: searching sorted numbers forward from a known place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace Vanechart {

// How many of `sorted` lie below `x`, or `from` when more: the first few after `from` one by one
// (a column of a crowded band holds a few as a rule), then galloping forward and halving the last
// stride, in the logarithm of the distance gone. Inline: drawing searches once for each column of
// a crowded band.
inline int countBelowFrom(std::span<const double> sorted, double x, int from)
{
    const std::size_t n = sorted.size();
    std::size_t low = std::min(std::size_t(std::max(from, 0)), n);
    const std::size_t near = std::min(n, low + 8);
    while (low < near && sorted[low] < x)
        ++low;
    if (low < near || low == n)
        return int(low);
    std::size_t step = 1;
    while (low + step <= n && sorted[low + step - 1] < x) {
        low += step;
        step *= 2;
    }
    const auto end = sorted.begin() + std::ptrdiff_t(std::min(n, low + step));
    return int(std::lower_bound(sorted.begin() + std::ptrdiff_t(low), end, x) - sorted.begin());
}

} // namespace Vanechart
