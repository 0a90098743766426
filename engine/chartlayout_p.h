// Plotvane control: where each element of the chart goes on the surface.
#pragma once

#include "chartcontext_p.h"

#include <QtGlobal>
#include <limits>

namespace Vanechart {

// Each function derives its value anew from the surface, the properties and the resources, so
// drawing and hit testing always agree with the current state. Errors (an overflow when rounding,
// a collection that cannot be read) are thrown as Vanechart::Error to the caller, which reports
// them under its own name.

qint16 ResourceCount(const ChartContext &ctx);
qint32 RightMargin(const ChartContext &ctx);
qint32 Depth(const ChartContext &ctx);
qint32 LineHeight(const ChartContext &ctx);
qint32 TitleHeight(const ChartContext &ctx);
qint32 PlotTop(const ChartContext &ctx);
qint32 LegendWidth(const ChartContext &ctx);
qint32 PlotLeft(const ChartContext &ctx);
qint32 PlotWidth(const ChartContext &ctx);
qint32 MarkerBandHeight(const ChartContext &ctx);
qint32 PlotHeight(const ChartContext &ctx);
double AxisRange(const ChartContext &ctx);
double PixelsPerUnit(const ChartContext &ctx);
double BandHeight(const ChartContext &ctx);
// BandHeight in whole pixels, the height every band steps by besides its 16-pixel margins: rounded
// half to even, or rounded down where the rounded bands would not fit the plot.
qint32 RoundedBandHeight(const ChartContext &ctx);
// i is the resource's position from 1.
qint32 LegendTextTop(const ChartContext &ctx, int i);
qint32 PixelStep(const ChartContext &ctx);
// An axis value as a surface column: PlotLeft + (x - MinX) / (MaxX - MinX) x PlotWidth, rounded.
qint32 AxisToPixel(const ChartContext &ctx, double x);

// Division as the classic runtime does it: a zero divisor raises Error 11 (division by zero),
// or Error 6 (overflow) when the dividend is zero as well.
double checkedDivide(double dividend, double divisor);
// Raises Error 6 (overflow).
[[noreturn]] void throwOverflow();

// A pixel sum narrowed to 32 bits; Error 6 (overflow) when it does not fit. Inline: the bar loop
// narrows dozens of sums per bar.
inline qint32 checkedInt32(qint64 value)
{
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throwOverflow();
    return qint32(value);
}

// Every layout value at one moment, for code that needs many of them at once (a drawing pass,
// the bar loop, hit tests). Holds the same numbers the functions above return.
struct PlotLayout
{
    qint16 resourceCount = 0;
    qint32 depth = 0;
    qint32 lineHeight = 0;
    qint32 titleHeight = 0;
    qint32 plotTop = 0;
    qint32 legendWidth = 0;
    qint32 plotLeft = 0;
    qint32 plotWidth = 0;
    qint32 markerBandHeight = 0;
    qint32 plotHeight = 0;
    double axisRange = 0;
    double pixelsPerUnit = 0;
    double bandHeight = 0;
    qint32 roundedBandHeight = 0;
    double minX = 0;
    double maxX = 0;
    // The resources whose bands are drawn; all of them unless the bands keep a least height.
    int firstResource = 1;
    int lastResource = 0;

    static PlotLayout measure(const ChartContext &ctx);

    qint32 legendTextTop(int i) const;
    qint32 axisToPixel(double x) const;
    // Measured apart from the rest: an increment too large to round is an error of the stage
    // that draws markers or grid lines only.
    qint32 pixelStep(double incrementHorz) const;
};

} // namespace Vanechart
