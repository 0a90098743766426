// Plotvane drawing engine: where each element of the chart goes on the surface.
#include "chartlayout_p.h"

#include "drawingsurface.h"
#include "imagesurfacetext_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/Rounding>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Vanechart {

namespace {

    // The widest resource name, rounded; a name replaces the running maximum only when its
    // unrounded width exceeds it.
    qint32 measureWidestName(const ChartContext &ctx, qint16 count)
    {
        if (const ImageSurface *image = ImageSurfaceText::of(ctx.surface)) {
            // The same answer as below: the rounded widest, or 0 when none is wider than 0.
            std::vector<QString> names;
            names.reserve(std::size_t(std::max<qint16>(count, 0)));
            for (int i = 1; i <= count; ++i)
                names.push_back(ctx.resources->ItemAt(i).Name());
            const float widest = ImageSurfaceText::widest(*image, names);
            return widest > 0 ? roundToInt32(widest) : 0;
        }
        qint32 widest = 0;
        for (int i = 1; i <= count; ++i) {
            const float width = ctx.surface.TextWidth(ctx.resources->Item(i)->Name());
            if (width > widest)
                widest = roundToInt32(width);
        }
        return widest;
    }

    // Every layout needs the widest name, and a chart of many resources would fetch and measure
    // each name several times a frame. The answer stands as long as the names and the surface's
    // text measurements do; both revisions are unique, so an entry never answers for another
    // collection or surface. A few entries serve several views drawn in turn.
    struct WidestNameEntry
    {
        quint64 names = 0;
        quint64 text = 0;
        qint32 widest = 0;
    };
    thread_local std::array<WidestNameEntry, 4> widestNames;
    thread_local std::size_t nextWidestName = 0;

    qint32 widestName(const ChartContext &ctx, qint16 count)
    {
        const quint64 text = ctx.surface.TextRevision();
        if (text == 0)
            return measureWidestName(ctx, count);
        const quint64 names = ctx.resources->NamesRevision();
        for (const WidestNameEntry &entry : widestNames) {
            if (entry.names == names && entry.text == text)
                return entry.widest;
        }
        const qint32 widest = measureWidestName(ctx, count);
        widestNames[nextWidestName] = { names, text, widest };
        nextWidestName = (nextWidestName + 1) % widestNames.size();
        return widest;
    }

    qint32 titleHeightOf(const ChartContext &ctx, qint32 depth, qint32 lineHeight)
    {
        if (ctx.props.GraphTitle.isEmpty())
            return depth + 4;
        return depth + lineHeight + 4;
    }

    qint32 legendWidthOf(const ChartContext &ctx, qint16 count, qint32 lineHeight)
    {
        if (!ctx.props.ShowLegend || count <= 0)
            return 8;
        return roundToInt32(double(widestName(ctx, count)) + lineHeight + 11);
    }

    qint32 plotWidthOf(const ChartContext &ctx, qint32 plotLeft, qint32 depth)
    {
        return roundToInt32(
            double(ctx.surface.Width()) - plotLeft - 4 - depth - PlotLayout::rightMargin);
    }

    qint32 markerBandHeightOf(const ChartContext &ctx, qint32 lineHeight)
    {
        // A date axis adds a line for the row that names the larger unit.
        return (ctx.props.DateAxis ? 3 : 2) * lineHeight + 4;
    }

    qint32 plotHeightOf(const ChartContext &ctx, qint32 markerBand, qint32 titleHeight,
        qint32 lineHeight, qint32 depth)
    {
        return roundToInt32(double(ctx.surface.Height()) - 4 - double(markerBand) - titleHeight
            - (double(lineHeight) + 2) - depth);
    }

    double pixelsPerUnitOf(double axisRange, qint32 plotWidth)
    {
        return axisRange == 0 ? 0.0 : plotWidth / axisRange;
    }

    double bandHeightOf(qint16 count, qint32 plotHeight)
    {
        if (count <= 0)
            return 0;
        const double band = double(plotHeight) / count - 16;
        return band < 2 ? 2.0 : band;
    }

    // Rounding half to even can make each band up to half a pixel taller than its share of the
    // plot; over many resources the excess pushes the last bands under the axis, so such bands
    // are rounded down instead.
    qint32 roundedBandHeightOf(int count, qint32 plotHeight, double bandHeight)
    {
        const qint32 rounded = roundToInt32(bandHeight);
        if (qint64(count) * (qint64(rounded) + 16) <= plotHeight)
            return rounded;
        return roundToInt32(std::floor(bandHeight));
    }

    qint32 legendTextTopOf(qint32 plotTop, qint32 b, qint32 lineHeight, int i)
    {
        return roundToInt32(
            double(plotTop) + double(b) * (i - 1) + 16.0 * i + halved(b) - halved(lineHeight) - 8);
    }

    qint32 pixelStepOf(double increment, double pixelsPerUnit)
    {
        const qint32 step = roundToInt32(increment * pixelsPerUnit);
        return step == 0 ? 1 : step;
    }

} // namespace

double checkedDivide(double dividend, double divisor)
{
    if (divisor == 0)
        throw dividend == 0 ? Error::overflow() : Error::divisionByZero();
    return dividend / divisor;
}

void throwOverflow()
{
    throw Error::overflow();
}

void PlotLayout::refuseZeroSpan(double x) const
{
    checkedDivide(x - minX, maxX - minX);
}

qint32 PlotLayout::depthFor(const ChartProperties &props)
{
    return props.Mode == graph2d ? 0 : 4;
}

PlotLayout PlotLayout::measure(const ChartContext &ctx)
{
    PlotLayout l;
    l.resourceCount = ctx.resources ? ctx.resources->Count() : 0;
    l.depth = depthFor(ctx.props);
    l.lineHeight = roundToInt32(ctx.surface.TextHeight(QStringLiteral("A")));
    l.titleHeight = titleHeightOf(ctx, l.depth, l.lineHeight);
    l.plotTop = l.titleHeight + 2;
    l.legendWidth = legendWidthOf(ctx, l.resourceCount, l.lineHeight);
    l.plotLeft = l.legendWidth + 2;
    l.plotWidth = plotWidthOf(ctx, l.plotLeft, l.depth);
    l.markerBandHeight = markerBandHeightOf(ctx, l.lineHeight);
    l.plotHeight = plotHeightOf(ctx, l.markerBandHeight, l.titleHeight, l.lineHeight, l.depth);
    l.minX = ctx.props.MinX;
    l.maxX = ctx.props.MaxX;
    l.axisRange = l.maxX - l.minX;
    l.pixelsPerUnit = pixelsPerUnitOf(l.axisRange, l.plotWidth);
    l.bandHeight = bandHeightOf(l.resourceCount, l.plotHeight);
    l.roundedBandHeight = roundedBandHeightOf(l.resourceCount, l.plotHeight, l.bandHeight);
    l.lastResource = l.resourceCount;
    if (ctx.minBandHeight > 0 && l.resourceCount > 0 && l.bandHeight < ctx.minBandHeight) {
        l.bandHeight = ctx.minBandHeight;
        l.roundedBandHeight = ctx.minBandHeight;
        const int fitting = std::max(1, l.plotHeight / (ctx.minBandHeight + 16));
        if (fitting < l.resourceCount) {
            l.firstResource = std::clamp(ctx.firstResource, 1, l.resourceCount - fitting + 1);
            l.lastResource = l.firstResource + fitting - 1;
        }
    }
    return l;
}

qint32 PlotLayout::legendTextTop(int i) const
{
    return legendTextTopOf(plotTop, roundedBandHeight, lineHeight, i - firstResource + 1);
}

qint32 PlotLayout::pixelStep(double incrementHorz) const
{
    return pixelStepOf(incrementHorz, pixelsPerUnit);
}

} // namespace Vanechart
