// Plotvane Test: the three sample charts of the Test menu, filled into a chart control through
// its public interface while drawing is suspended.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <functional>

namespace Vanechart {
class Plotvane;
} // namespace Vanechart

namespace SampleCharts {

// Uniform numbers r with 0 <= r < 1.
using RandomSource = std::function<double()>;

// A colour whose red, green and blue parts are each 255 r rounded, drawn in that order.
Vanechart::ColorValue RandomColor(const RandomSource &random);

// "Test &1": six resources of random colours with random tasks before day 31, dates as axis
// texts (1/1, 1/4, ...). Shows the busy pointer while it fills.
void fillTest1(Vanechart::Plotvane &chart, const RandomSource &random);
// "&Category Test 1": a fixed weekly plan of three people, two tasks coloured by categories.
void fillCategoryTest1(Vanechart::Plotvane &chart);
// "Category Test 2": four people's random tasks over a working day, each coloured by one of four
// categories, clock times as axis texts (8:00, 8:30, ...). Shows the busy pointer while it fills.
void fillCategoryTest2(Vanechart::Plotvane &chart, const RandomSource &random);

} // namespace SampleCharts
