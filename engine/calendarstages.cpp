// Plotvane drawing engine: the markers and grid lines of a date axis.
#include "calendarstages_p.h"

#include "drawingsurface.h"

#include <Vanechart/Rounding>

#include <cmath>

namespace Vanechart {

namespace {

// Labels keep this far from the surface's edges, clear of its border.
constexpr qint32 edgeMargin = 2;

// Every input that chooseFor's result depends on. `text` is the surface's text revision, and the
// defaulted == compares all fields, locale included.
struct AxisKey
{
    double minX = 0;
    double maxX = 0;
    qint32 plotLeft = 0;
    qint32 plotWidth = 0;
    qint32 surfaceWidth = 0;
    quint64 text = 0;
    QLocale locale;

    bool operator==(const AxisKey &) const = default;
};

struct AxisEntry
{
    AxisKey key;
    CalendarAxis axis;
};
// A cache with a single entry per thread, holding the last axis chosen.
thread_local std::optional<AxisEntry> lastAxis;

CalendarAxis chooseFor(const ChartContext &ctx, const PlotLayout &l)
{
    const DrawingSurface &s = ctx.surface;
    // The gap between labels grows with the font, so that large texts still read apart.
    const double gap = std::max(4.0, l.lineHeight / 3.0);
    // The plot edge and surface width are narrowed by edgeMargin on both sides, so labels come out
    // within edgeMargin … Width − edgeMargin once shifted back below. The textWidth lambda holds
    // the surface by reference and is used only within this call.
    const CalendarGeometry geometry { double(l.plotLeft - edgeMargin), double(l.plotWidth),
        double(s.Width() - 2 * edgeMargin), gap,
        [&s](const QString &text) { return double(s.TextWidth(text)); } };
    CalendarAxis axis = chooseCalendarAxis(l.minX, l.maxX, geometry, ctx.locale);
    for (QVector<CalendarLabel> *row : { &axis.labels, &axis.spans }) {
        for (CalendarLabel &label : *row) {
            label.left += edgeMargin;
            label.right += edgeMargin;
        }
    }
    return axis;
}

void drawLabel(DrawingSurface &s, const CalendarLabel &label, qint32 top, qint32 lineHeight)
{
    const qint32 left = roundToInt32(label.left);
    // The right edge is taken as left plus the rounded-up width, so rounding both ends separately
    // cannot make the text narrower.
    const qint32 right = checkedInt32(qint64(left) + qint64(std::ceil(label.right - label.left)));
    s.DrawTextA(label.text, -1, left, top, right, checkedInt32(qint64(top) + lineHeight), 0);
}

} // namespace

CalendarAxis calendarAxisOf(const ChartContext &ctx, const PlotLayout &layout)
{
    const quint64 text = ctx.surface.TextRevision();
    const AxisKey key { layout.minX, layout.maxX, layout.plotLeft, layout.plotWidth,
        ctx.surface.Width(), text, ctx.locale };
    // A revision of 0 is never cached or reused, so the axis is chosen afresh on every call.
    if (text != 0 && lastAxis && lastAxis->key == key)
        return lastAxis->axis;
    CalendarAxis axis = chooseFor(ctx, layout);
    if (text != 0)
        lastAxis = AxisEntry { key, axis };
    return axis;
}

void drawCalendarMarkers(const ChartContext &ctx, const PlotLayout &l)
{
    DrawingSurface &s = ctx.surface;
    const CalendarAxis axis = calendarAxisOf(ctx, l);
    const qint32 tickTop = checkedInt32(qint64(l.plotTop) + l.plotHeight + 2);
    // The span row lies one and a half lines below the tick row, which starts 2 pixels under the
    // plot.
    const qint32 spanTop = checkedInt32(qint64(tickTop) + l.lineHeight + halved(l.lineHeight));
    s.setPenColor(ctx.props.TextColor);
    for (const CalendarLabel &label : axis.labels)
        drawLabel(s, label, tickTop, l.lineHeight);
    for (const CalendarLabel &label : axis.spans)
        drawLabel(s, label, spanTop, l.lineHeight);
}

void drawCalendarGrid(const ChartContext &ctx, const PlotLayout &l)
{
    DrawingSurface &s = ctx.surface;
    const qint32 T = l.plotTop, H = l.plotHeight, D = l.depth;
    for (const double tick : calendarAxisOf(ctx, l).ticks) {
        // `front` is the tick on the floor's front edge. D moves it up and to the right, onto the
        // back wall.
        const qint32 front = l.axisToPixel(tick);
        s.MoveToEx(front + D, T - D);
        s.LineTo(front + D, T + H - D);
        s.MoveToEx(front, T + H);
        s.LineTo(front + D, T + H - D);
    }
}

} // namespace Vanechart
