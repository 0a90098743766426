// Plotvane drawing engine: the chart settings a drawing pass reads.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>
#include <memory>

namespace Vanechart {

class ChartFont;

/** Values of the control's GridMode. */
enum GridDisplayConstants : qint32 {
    grdNone = 0, ///< No vertical grid lines.
    grdLines = 1 ///< A grid line at every axis marker.
};
/** Values of the control's Mode. */
enum GraphTypeConstants : qint32 {
    graph2d = 0, ///< Flat bars.
    graph3d = 1 ///< Raised bars with shadowed faces.
};

/**
 * The chart settings a drawing pass reads: the control's property fields, with the defaults of a
 * new control. Hosts that draw a chart without a widget fill one from the resource collection's
 * settings copy. The struct checks nothing; the control's setters refuse invalid values first.
 */
struct ChartProperties
{
    /** Whether the axis shows the axis labels' texts instead of numbers. */
    bool UseAxisText = false;
    /**
     * Whether the axis counts in calendar units: its values are days as ChartDate counts them,
     * and IncrementHorz, DecimalPlaces and UseAxisText are not used. Not kept in chart files.
     */
    bool DateAxis = false;
    /** Background colour (default: system colour 5, window background). */
    ColorValue BackColor = 0x80000005;
    /** Decimal places of the axis numbers. */
    qint16 DecimalPlaces = 0;
    /** The control's DoUpdate: while false the control draws nothing (the pass ignores it). */
    bool DoUpdate = true;
    /** The font of every text, shared with the control; nullptr draws in Arial 8.25 points. */
    std::shared_ptr<ChartFont> Font;
    /** The title drawn above the chart. */
    QString GraphTitle = QStringLiteral("Graph Title");
    /** Grid lines, a GridDisplayConstants value. */
    qint32 GridMode = grdLines;
    /** Colour of the grid lines (default: system colour 16, button shadow). */
    ColorValue GridColor = 0x80000010;
    /** Distance between axis markers, in axis units. */
    double IncrementHorz = 10;
    /** Right end of the axis, in axis units. */
    double MaxX = 100;
    /** Left end of the axis, in axis units. */
    double MinX = 0;
    /** Bar style, a GraphTypeConstants value. */
    qint32 Mode = graph3d;
    /** Colour of the raised bars' shadowed faces (default: system colour 8, window text). */
    ColorValue ShadowColor = 0x80000008;
    /** Whether the legend of resource names is drawn. */
    bool ShowLegend = true;
    /** Colour of the texts and axis lines (default: system colour 8, window text). */
    ColorValue TextColor = 0x80000008;
    /** The name drawn under the axis. */
    QString XAxisName = QStringLiteral("X-Axis");
};

} // namespace Vanechart
