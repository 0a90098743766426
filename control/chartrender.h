// Plotvane control: a chart file drawn into a picture file without a window.
#pragma once

#include <Vanechart/OffscreenChart>
#include <Vanechart/VanechartGlobal>

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace Vanechart {

class Plotvane;

/**
 * Reads the chart file `input` and writes its picture of `size` pixels to `output`: PNG and
 * bitmap pixel for pixel as the control draws it, SVG and PDF as vector
 * pictures of the same layout, chosen by the ending of `output`. Error reports go to the user
 * services in use (UiServices); any report between reading the file and writing the picture
 * leaves `output` as it was. With `measureLayout`, also reports where the parts of the chart lie.
 *
 * Needs a QApplication (the control is a widget, which draws offscreen here); the header itself
 * needs only QtCore.
 */
VANECHART_EXPORT ChartRenderResult renderChartFile(
    const QString &input, const QString &output, QSize size, bool measureLayout);

/**
 * Reads a chart into a control through `load` and writes its picture as renderChartFile() does.
 * `load` gets a control whose DoUpdate is off and fills it (OpenFile, or the
 * collections followed by a settings transfer); it returns false when the chart could not be
 * read, which gives the status Unreadable. Error reports made while it runs give
 * ReadWithErrors. The control lives only during the call.
 */
VANECHART_EXPORT ChartRenderResult renderChart(const std::function<bool(Plotvane &)> &load,
    const QString &output, QSize size, bool measureLayout);

} // namespace Vanechart
