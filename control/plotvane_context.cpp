// Plotvane control: what a drawing pass and the hit tests see of the control: the view of the
// chart on screen, or the whole chart for printing and pictures.
#include "plotvane_p.h"

#include <Vanechart/ImageSurface>
#include <Vanechart/Plotvane>

namespace Vanechart {

ChartContext PlotvanePrivate::context()
{
    const bool zoomShown = view.zoomed() && !wholeChart;
    ChartContext ctx { *surface, zoomShown ? view.passProperties() : props, resources().get(),
        categories().get(), q->AxisLabels().get() };
    ctx.cutBarsAtPlot = zoomShown;
    ctx.bars = &screenBars;
    ctx.locale = q->locale();
    if (zoomShown)
        ctx.viewTicks = view.passTicks();
    if (!wholeChart) {
        ctx.minBandHeight = minBandHeight;
        ctx.firstResource = bands.first();
    }
    if (drag.state() == BarDrag::State::Dragging && !wholeChart) {
        dragPreview = drag.preview();
        ctx.preview = &dragPreview;
    }
    return ctx;
}

} // namespace Vanechart
