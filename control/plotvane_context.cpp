// Plotvane control: what a drawing pass and the hit tests see of the control: the view of the
// chart on screen, or the whole chart for printing and pictures.
#include "plotvane_p.h"

#include <Vanechart/ImageSurface>
#include <Vanechart/Plotvane>

#include <algorithm>
#include <cmath>

namespace Vanechart {

namespace {

// The increment the zoomed axis ticks by: IncrementHorz, or a tenth, fifth or half of it (a
// hundredth, fiftieth, ...) when the view is narrower than one increment and would show a
// single labelled tick.
double viewIncrement(double increment, double width)
{
    const double magnitude = std::abs(increment);
    if (!(width < magnitude))
        return increment;
    double scale = 1;
    for (int decade = 0; decade < 30; ++decade, scale *= 10) {
        for (const double part : { 2.0, 5.0, 10.0 }) {
            if (width >= magnitude / (part * scale))
                return increment / (part * scale);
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
        viewProps.IncrementHorz = viewIncrement(props.IncrementHorz, viewMax - viewMin);
        if (viewProps.IncrementHorz != props.IncrementHorz)
            viewProps.DecimalPlaces
                = std::max(props.DecimalPlaces, placesOf(viewProps.IncrementHorz));
        // The axis texts name the ticks of the whole axis; a view ticks from its own start.
        viewProps.UseAxisText = false;
    }
    ChartContext ctx { *surface, zoomShown ? viewProps : props, resources.get(), categories.get(),
        q->AxisLabels().get() };
    ctx.cutBarsAtPlot = zoomShown;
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
