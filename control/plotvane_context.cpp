// Plotvane control: what a drawing pass and the hit tests see of the control: the view of the
// chart on screen, or the whole chart for printing and pictures.
#include "plotvane_p.h"

#include <Vanechart/ImageSurface>
#include <Vanechart/Plotvane>

#include <algorithm>
#include <cmath>

namespace Vanechart {

namespace {

// The step the zoomed axis ticks by: IncrementHorz, or the largest of 1, 2 and 5 times a power of
// ten below it that puts at least four ticks, counted from MinX, into the view.
double viewIncrement(double increment, double minX, double viewMin, double viewMax)
{
    const auto ticksWith = [&](double step) {
        return std::floor((viewMax - minX) / step + 1e-9) - std::ceil((viewMin - minX) / step - 1e-9)
            + 1;
    };
    if (!(increment > 0) || ticksWith(increment) >= 4)
        return increment;
    const double top = std::pow(10.0, std::floor(std::log10(increment)));
    for (double scale = top; scale > increment * 1e-15; scale /= 10) {
        for (const double part : { 5.0, 2.0, 1.0 }) {
            const double step = part * scale;
            if (step < increment && ticksWith(step) >= 4)
                return step;
        }
    }
    return increment;
}

// The decimal places that write `step` exactly, up to 15.
qint16 placesOf(double step)
{
    double scaled = std::abs(step);
    for (qint16 places = 0; places < 15; ++places, scaled *= 10) {
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled))
            return places;
    }
    return 15;
}

} // namespace

ChartContext PlotvanePrivate::context()
{
    const bool zoomShown = zoomed && !wholeChart;
    if (zoomShown) {
        viewProps = props;
        viewProps.MinX = viewMin;
        viewProps.MaxX = viewMax;
        viewProps.IncrementHorz = viewIncrement(props.IncrementHorz, props.MinX, viewMin, viewMax);
        // Each label names its tick exactly: as many decimals as the step and MinX need.
        viewTicks.origin = props.MinX;
        viewTicks.step = viewProps.IncrementHorz;
        viewTicks.decimals = std::max(
            { props.DecimalPlaces, placesOf(viewTicks.step), placesOf(viewTicks.origin) });
        viewProps.DecimalPlaces = viewTicks.decimals;
        // The axis texts name the ticks of the whole axis; a view labels its ticks by value.
        viewProps.UseAxisText = false;
    }
    ChartContext ctx { *surface, zoomShown ? viewProps : props, resources().get(),
        categories().get(), q->AxisLabels().get() };
    ctx.cutBarsAtPlot = zoomShown;
    ctx.bars = &screenBars;
    ctx.locale = q->locale();
    if (zoomShown)
        ctx.viewTicks = &viewTicks;
    if (!wholeChart) {
        ctx.minBandHeight = minBandHeight;
        ctx.firstResource = firstResource;
    }
    if (drag.state() == BarDrag::State::Dragging && !wholeChart) {
        dragPreview = drag.preview();
        ctx.preview = &dragPreview;
    }
    return ctx;
}

} // namespace Vanechart
