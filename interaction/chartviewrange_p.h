// Plotvane interaction: the part of the axis a view shows, and the zoom and pan arithmetic on it.
// The view is no chart setting: files, printing and pictures never see it.
#pragma once

#include "chartcontext_p.h"

#include <Vanechart/ChartProperties>

#include <optional>

namespace Vanechart {

struct PlotLayout;

class VANECHART_PRIVATE_EXPORT ChartViewRange
{
public:
    // One wheel notch or key press zooms by these factors; one wheel notch pans by notchPan of
    // the view.
    static constexpr double notchZoom = 0.8;
    static constexpr double keyZoom = 0.5;
    static constexpr double notchPan = 0.1;

    // Ctrl+Plus (or Ctrl+Equal), Ctrl+Minus and Ctrl+0.
    enum class ZoomKey { None, In, Out, Reset };
    static ZoomKey zoomKey(int key, Qt::KeyboardModifiers modifiers);

    // A view of the axis of `props`, which it reads anew each time (MinX and MaxX change).
    explicit ChartViewRange(const ChartProperties &props);

    // Whether part of the axis shows; not zoomed, the whole axis shows.
    bool zoomed() const { return m_zoomed; }
    double min() const { return m_zoomed ? m_min : m_props.MinX; }
    double max() const { return m_zoomed ? m_max : m_props.MaxX; }

    // Shows a..b of the axis, shifted into MinX..MaxX keeping its width; the whole axis ends the
    // zoom. These return true when the view changed.
    bool show(double a, double b);
    // A host's range: it has to overlap the axis; Error 380 otherwise.
    bool setRange(double a, double b);
    bool reset();
    // Zooms by `factor` (below 1: in) keeping axis value `anchor` where it is.
    bool zoomAround(double anchor, double factor);
    bool pan(double delta);
    // One of many small steps of a wheel or a pinch around axis value `anchor`; false when the
    // view is as narrow or as wide as it gets (nothing changed).
    bool zoomGradually(double factor, double anchor);
    // Pans by a wheel's turn `angle` (1/8 degrees) or, when the platform gives it, by `pixels`
    // of a view `pixelsPerUnit` surface pixels an axis unit at `ratio` surface pixels a logical
    // one; true when the view moved.
    bool wheelPan(int angle, int pixels, double pixelsPerUnit, double ratio);
    // The view kept within the axis after MinX or MaxX changed; true when it changed.
    bool fit();

    // The axis value at surface column x.
    double axisAt(double x, const PlotLayout &layout) const;
    // A zoom key's step: In and Out centre on the middle of the focused task's from..to when
    // there is one with a finite middle (kept in view), else on the view's middle.
    bool zoomByKey(ZoomKey key, std::optional<std::pair<double, double>> focusedTask);

    // The properties a pass of the zoomed view draws with (the chart's while not zoomed), and the
    // ticks it labels; the reference stays valid until the next call.
    const ChartProperties &passProperties();
    const ViewTicks *passTicks() const { return m_zoomed ? &m_ticks : nullptr; }

private:
    // The exact view the last gradual zoom made, and the view it showed on the grid.
    struct GradualView
    {
        double from = 0;
        double to = 0;
        double shownMin = 0;
        double shownMax = 0;
    };

    const ChartProperties &m_props;
    bool m_zoomed = false;
    double m_min = 0;
    double m_max = 0;
    std::optional<GradualView> m_gradual;
    ChartProperties m_viewProps;
    ViewTicks m_ticks;
};

} // namespace Vanechart
