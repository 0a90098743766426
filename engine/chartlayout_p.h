// Plotvane drawing engine: where each element of the chart goes on the surface.
#pragma once

#include "chartcontext_p.h"

#include <Vanechart/Rounding>

#include <QtGlobal>
#include <limits>

namespace Vanechart {

// Division as the classic runtime (the language runtime of the control's first hosts, whose
// error numbers hosts still test) does it: a zero divisor raises Error 11 (division by zero),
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

// Where each element of the chart goes, measured at one moment from the surface (size, font), the
// properties and the resource names. Everything that draws or hit-tests measures anew, so drawing
// and hit testing always agree with the current state. Errors (an overflow when rounding, a
// collection that cannot be read) are thrown as Vanechart::Error to the caller, which reports
// them under its own name.
struct VANECHART_PRIVATE_EXPORT PlotLayout
{
    // Between the plot's back wall and the surface's right border, besides its 4-pixel margin.
    static constexpr qint32 rightMargin = 8;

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
    // bandHeight in whole pixels, the height every band steps by besides its 16-pixel margins:
    // rounded half to even, or rounded down where the rounded bands would not fit the plot.
    qint32 roundedBandHeight = 0;
    double minX = 0;
    double maxX = 0;
    // The resources whose bands are drawn; all of them unless the bands keep a least height.
    int firstResource = 1;
    int lastResource = 0;

    static PlotLayout measure(const ChartContext &ctx);
    // 0 in the flat style, 4 (the raised faces' offset) in the raised one.
    static qint32 depthFor(const ChartProperties &props);

    // The top of resource i's legend text (i from 1), centred on its bars.
    qint32 legendTextTop(int i) const;
    // An axis value as a surface column: plotLeft + (x - minX) / (maxX - minX) x plotWidth,
    // rounded. Inline: placing a bar takes several.
    qint32 axisToPixel(double x) const
    {
        const double span = maxX - minX;
        if (span == 0)
            refuseZeroSpan(x);
        return roundToInt32(plotLeft + (x - minX) / span * plotWidth);
    }
    // Measured apart from the rest: an increment too large to round is an error of the stage
    // that draws markers or grid lines only.
    qint32 pixelStep(double incrementHorz) const;

private:
    // Raises the error dividing by the zero span gives for x.
    void refuseZeroSpan(double x) const;
};

} // namespace Vanechart
