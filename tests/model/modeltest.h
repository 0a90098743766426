// Helpers shared by the chart model's tests.
#pragma once

#include <Vanechart/Error>

#include <QStringList>

namespace Vanechart {

// Runs f and returns the number of the Error it throws, or 0.
template<typename F> qint32 errorOf(F &&f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.number();
    }
    return 0;
}

// One text per element of a collection, in order, joined by commas: "Ann,Bob".
template<typename Col, typename F> QString listOf(const Col &col, F text)
{
    QStringList out;
    for (int i = 1; i <= col.Count(); ++i)
        out.append(text(*col.Item(i)));
    return out.join(QLatin1Char(','));
}

} // namespace Vanechart
