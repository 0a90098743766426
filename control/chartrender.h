// Plotvane control: a chart file drawn into a picture file without a window.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace Vanechart {

class Plotvane;

/**
 * Where the parts of a drawn chart lie, in surface pixels.
 */
struct ChartLayoutReport
{
    /** One drawn bar: its resource and task (positions from 1) and its front face. */
    struct Bar
    {
        int resource = 0;
        int task = 0;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    QSize surface;
    int lineHeight = 0;
    int titleHeight = 0;
    int plotTop = 0;
    int legendWidth = 0;
    int plotLeft = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    double bandHeight = 0;
    /** Pixels between axis markers; empty when the increment gives no step (zero, too fine). */
    std::optional<int> pixelStep;
    /** The bars drawn, resources and then their tasks in order. */
    QList<Bar> bars;
};

/**
 * What renderChartFile() did.
 */
struct ChartRenderResult
{
    enum Status {
        Written, ///< the picture was written (and the layout measured, when asked)
        Unreadable, ///< the chart file could not be read
        ReadWithErrors, ///< reading the chart reported an error; nothing was written
        DrawnWithErrors, ///< drawing the chart reported an error; nothing was written
        Unwritable, ///< the picture could not be written; `reason` says why
        LayoutUnmeasured, ///< the picture was written, the layout could not be measured
    };
    Status status = Unreadable;
    /** Why the picture was not written (Unwritable) or the layout not measured. */
    QString reason;
    /** The layout of the picture written, when it was asked for. */
    ChartLayoutReport layout;
};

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
