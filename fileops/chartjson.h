// Plotvane chart files: a chart as JSON text, for scripts and for reading charts without a window.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QByteArray>
#include <QString>

namespace Vanechart {

class pvnRsrcCol;
class pvnCategoryCol;

namespace ChartJson {

// The chart as a UTF-8 JSON document: document properties, font, settings, categories and
// resources with their tasks, keys in file order. format names the layout the chart was read
// in. Axis values JSON numbers cannot carry exactly are written as the strings "NaN",
// "Infinity", "-Infinity" and "-0" (negative zero), which fromJson accepts back.
VANECHART_EXPORT QByteArray toJson(
    const pvnRsrcCol &resources, const pvnCategoryCol &categories, qint32 format);

// The largest JSON document fromJson reads: parsing holds several times its size in memory.
constexpr qint64 MaxJsonSize = 64 * 1024 * 1024;
// The refusal of a larger document.
VANECHART_EXPORT QString tooLargeMessage(qint64 size);

// Adds the chart of a JSON document to the given collections through the model's own
// operations, so the overlap rule and unique names hold. A missing key leaves its value as it
// is; an unknown key, a value of the wrong kind, a duplicate name or an overlapping task is
// refused with a message naming the place, keeping what was added before it; so is a document
// beyond MaxJsonSize, before it is parsed. A resource collection without a font gets a new one.
VANECHART_EXPORT bool fromJson(const QByteArray &json, pvnRsrcCol &resources,
    pvnCategoryCol &categories, QString *errorMessage);

} // namespace ChartJson
} // namespace Vanechart
