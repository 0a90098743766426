// Plotvane chart files: a chart as JSON text, for scripts and for reading charts without a window.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QByteArray>
#include <QString>

namespace Vanechart {

class pvnRsrcCol;
class pvnCategoryCol;

/**
 * A chart as JSON text, for scripts and for reading charts without a window.
 *
 * @code
 * QByteArray json = Vanechart::ChartJson::toJson(*resources, *categories,
 *     Vanechart::FileOps::CurrentFormat);
 * auto copy = Vanechart::pvnRsrcCol::create();
 * auto copyCategories = Vanechart::pvnCategoryCol::create();
 * QString why;
 * if (!Vanechart::ChartJson::fromJson(json, *copy, *copyCategories, &why))
 *     qWarning() << why;
 * @endcode
 */
namespace ChartJson {

/**
 * The chart as a UTF-8 JSON document: document properties, font, settings, categories and
 * resources with their tasks, keys in file order; colours as ColorValue numbers. `format` is
 * written as the "format" key and names the layout the chart was read in (FileOps::StoredFormat).
 * Axis values JSON numbers cannot carry exactly are written as the strings "NaN", "Infinity",
 * "-Infinity" and "-0" (negative zero), which fromJson() accepts back. `dateAxis` true writes
 * `"dateAxis": true` after the document properties: the chart is shown on a date axis (a
 * setting of the view, which the collections do not carry).
 */
VANECHART_EXPORT QByteArray toJson(const pvnRsrcCol &resources, const pvnCategoryCol &categories,
    qint32 format, bool dateAxis = false);

/** The largest JSON document fromJson() reads (64 MiB): parsing holds several times its size. */
constexpr qint64 MaxJsonSize = 64 * 1024 * 1024;
/** The refusal of a document of `size` bytes, larger than MaxJsonSize. */
VANECHART_EXPORT QString tooLargeMessage(qint64 size);

/**
 * Adds the chart of a JSON document to the given collections through the model's own
 * operations, so the overlap rule and unique names hold, and Dirty and ItemAdded follow as for
 * any addition. A missing key leaves its value as it is. A resource collection without a font
 * gets a new one. Where an axis value is read (a task's start and end, minX, maxX), an ISO 8601
 * date or date-time string (`"2026-03-02"`, `"2026-03-02T08:30"`) counts as its ChartDate value;
 * a date alone as an end (a task's end, maxX) means the end of that day.
 *
 * Returns false, with `errorMessage` (which may be nullptr) naming the place, for invalid JSON,
 * an unknown key, a value of the wrong kind, a duplicate name, an overlapping task or a value
 * the model refuses; what was added before stays. A duplicate resource name also shows the
 * collection's warning message box. A document beyond MaxJsonSize is refused before it is
 * parsed. Raises nothing.
 *
 * `dateAxis`, when given, is set to the document's `"dateAxis"` (false when it has none), for
 * the caller to show the chart on a date axis; a value other than true or false is refused
 * before anything is added.
 */
VANECHART_EXPORT bool fromJson(const QByteArray &json, pvnRsrcCol &resources,
    pvnCategoryCol &categories, QString *errorMessage, bool *dateAxis = nullptr);

} // namespace ChartJson
} // namespace Vanechart
