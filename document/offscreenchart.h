// Plotvane chart document: a chart read and drawn into picture files without a widget.
#pragma once

#include <Vanechart/ChartProperties>
#include <Vanechart/VanechartGlobal>

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Vanechart {

class pvnCategoryCol;
class pvnRsrcCol;
class pvnTextCol;

/**
 * Where the parts of a drawn chart lie, in surface pixels.
 */
struct ChartLayoutReport
{
    /** One drawn bar: its resource and task (positions from 1) and its front face. */
    struct Bar
    {
        int resource = 0; ///< the resource's position, from 1
        int task = 0; ///< the task's position within its resource, from 1
        int left = 0; ///< the front face's left column
        int top = 0; ///< the front face's top row
        int right = 0; ///< the front face's right column
        int bottom = 0; ///< the front face's bottom row
    };

    QSize surface; ///< the picture's size
    int lineHeight = 0; ///< the height of one line of text in the chart's font
    int titleHeight = 0; ///< the rows the title takes at the top
    int plotTop = 0; ///< the plot area's top row
    int legendWidth = 0; ///< the columns the resource names take at the left
    int plotLeft = 0; ///< the plot area's left column, where the axis starts
    int plotWidth = 0; ///< the plot area's width, from the axis' start to its end
    int plotHeight = 0; ///< the plot area's height
    double bandHeight = 0; ///< the height of one resource's band before rounding
    /** Pixels between axis markers; empty when the increment gives no step (zero, too fine). */
    std::optional<int> pixelStep;
    /** The bars drawn, resources and then their tasks in order. */
    QList<Bar> bars;
};

/**
 * What drawing a chart into a picture file did (OffscreenChart::SavePicture(), renderChartFile()).
 */
struct ChartRenderResult
{
    /** How drawing the picture ended. */
    enum Status {
        Written, ///< the picture was written (and the layout measured, when asked)
        Unreadable, ///< the chart file could not be read
        ReadWithErrors, ///< reading the chart reported an error; nothing was written
        DrawnWithErrors, ///< drawing the chart reported an error; nothing was written
        Unwritable, ///< the picture could not be written; `reason` says why
        LayoutUnmeasured, ///< the picture was written, the layout could not be measured
    };
    /** How drawing the picture ended. */
    Status status = Unreadable;
    /** Why the picture was not written (Unwritable) or the layout not measured. */
    QString reason;
    /** The layout of the picture written, when it was asked for. */
    ChartLayoutReport layout;
};

/**
 * A chart held and drawn without a widget, exactly as a new `Plotvane` control created without
 * a site holds and draws it: its properties (the defaults of a new control, the font like the
 * application's), its resource, category and axis-label collections, and the transfer of a read
 * chart's settings copy into the properties with the control's checks. Pictures are the pixels
 * and vector files the control's own picture export gives for the same chart and size.
 *
 * Needs only a QGuiApplication (for fonts); no Qt Widgets and no printing are loaded. Error
 * reports go to the user services in use (UiServices), as the control's do; drawing is off
 * (DoUpdate False) until SavePicture() draws.
 *
 * @code
 * Vanechart::OffscreenChart chart;
 * if (chart.OpenFile(QStringLiteral("plan.pvd")))
 *     chart.SavePicture(QStringLiteral("plan.png"), QSize(1200, 700));
 * @endcode
 */
class VANECHART_EXPORT OffscreenChart
{
public:
    /** A chart without resources, with the properties of a new control. */
    OffscreenChart();
    ~OffscreenChart();
    OffscreenChart(const OffscreenChart &) = delete;
    OffscreenChart &operator=(const OffscreenChart &) = delete;

    /** The chart's properties as the control would hold them (colours 0x00BBGGRR or system
     *  references, axis values in axis units). */
    const ChartProperties &Properties() const;
    /** The resource collection; it also carries the settings copy that files fill. */
    std::shared_ptr<pvnRsrcCol> Resources() const;
    /** The category collection. */
    std::shared_ptr<pvnCategoryCol> Categories() const;
    /** The axis-label collection, grown to one label per axis marker as the control grows it. */
    std::shared_ptr<pvnTextCol> AxisLabels() const;

    /**
     * Reads a chart file (.pvd, either layout) as the control's `OpenFile` does: the file fills
     * the collections and the settings copy, ResetSeriesProps() takes the settings over and
     * `Dirty` is cleared. Returns whether the file was read; errors are reported to the user
     * services under the procedure "OpenFile" (for example 53 "File not found").
     */
    bool OpenFile(const QString &sFileName);

    /**
     * Reads a chart through `read` (ChartJson::fromJson, ChartCsv::fromCsv, ...): empties the
     * resource and category collections, lets `read` fill them and their settings copy, then
     * takes the settings over (ResetSeriesProps()) and clears `Dirty`. Returns `read`'s result;
     * when it returns false nothing is taken over. Errors `read` throws reach the caller.
     */
    bool ReadChart(const std::function<bool(pvnRsrcCol &, pvnCategoryCol &)> &read);

    /**
     * Takes the settings copy of the resource collection into the properties, each through the
     * control's check and in the control's order: a refused value (error 380, such as "MaxX must
     * be greater than MinX" or "DecimalPlaces has to be zero or greater.") is reported under the
     * procedure "ResetSeriesProps" and leaves it and the settings after it unchanged; an
     * increment of 0 is refused with the warning "The property 'IncrementHorz' can not be zero!";
     * an increment or axis end that is not a finite number is refused as "Invalid property
     * value".
     */
    void ResetSeriesProps();

    /**
     * Shows the axis values as dates (see the control's DateAxis), or as numbers (false, the
     * default). Not part of the settings copy, so not saved in chart files.
     */
    void setDateAxis(bool value);

    /**
     * Draws the chart at `size` pixels into `output`, chosen by its ending: PNG and bitmap pixel
     * for pixel as the control draws it, SVG and PDF as vector pictures of the same layout whose
     * texts stay texts. Writes next to `output` and renames over it only when the whole picture
     * is written; an error report while drawing (status DrawnWithErrors) or a failed write
     * (Unwritable, with the reason) leaves `output` as it was. With `measureLayout`, also
     * reports where the parts of the chart lie. Never returns Unreadable or ReadWithErrors.
     */
    ChartRenderResult SavePicture(const QString &output, QSize size, bool measureLayout = false);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Vanechart
