// Plotvane drawing engine: the drawing stages that do not depend on the tasks.
#include "chartstages_p.h"

#include "calendarstages_p.h"
#include "chartlayout_p.h"
#include "drawingsurface.h"

#include <Vanechart/Error>
#include <Vanechart/pvnTextCol>
#include <Vanechart/pvnTextEl>
#include <Vanechart/Rounding>

#include <algorithm>
#include <cmath>

namespace Vanechart {

namespace {

    constexpr ColorValue TooltipTextColor = 0x80000017;
    constexpr ColorValue TooltipBackColor = 0x80000018;

    void line(DrawingSurface &s, qint32 x1, qint32 y1, qint32 x2, qint32 y2)
    {
        s.MoveToEx(x1, y1);
        s.LineTo(x2, y2);
    }

    // Text drawn into a box as wide as given and as high as the text.
    void drawTextBox(
        DrawingSurface &s, const QString &text, qint32 left, qint32 top, qint32 right, int flags)
    {
        const qint32 bottom = checkedInt32(qint64(top) + roundToInt32(s.TextHeight(text)));
        s.DrawTextA(text, -1, left, top, right, bottom, flags);
    }

    QString axisLabelText(const ChartContext &ctx, qint64 k)
    {
        if (ctx.props.UseAxisText) {
            if (!ctx.axisLabels || k + 1 > ctx.axisLabels->Count())
                throw Error::subscriptOutOfRange();
            return ctx.axisLabels->Item(int(k + 1))->Text();
        }
        return formatAxisNumber(
            ctx.props.MinX + double(k) * ctx.props.IncrementHorz, ctx.props.DecimalPlaces);
    }

    // A tick of the axis: its pixel counted from the plot's left edge, and its label.
    struct Tick
    {
        qint64 q;
        qint64 k; // the marker's index: the axis label or number it shows
    };

    // The ticks of a zoomed view that fall within its range, at most one a pixel: multiples of
    // the step counted from the chart's MinX, thinned to multiples of ten steps where they would
    // crowd closer than that.
    QList<Tick> viewTicksOf(const ViewTicks &ticks, double viewMin, double viewMax, qint32 width)
    {
        QList<Tick> out;
        const double range = viewMax - viewMin;
        double step = ticks.step;
        // A negative increment draws no markers and no grid, as on the whole axis.
        if (!(range > 0) || !(step > 0) || width <= 0 || !std::isfinite(range / step))
            return out;
        while (range / step > double(width) + 1)
            step *= 10;
        const double first = std::ceil((viewMin - ticks.origin) / step - 1e-9);
        const double last = std::floor((viewMax - ticks.origin) / step + 1e-9);
        for (double n = first; n <= last; ++n) {
            const double value = ticks.origin + n * step;
            const qint64 q = roundToInt32((value - viewMin) / range * double(width));
            out.append({ q, qint64(n * std::round(step / ticks.step)) });
        }
        return out;
    }

} // namespace

QString formatAxisNumber(double value, qint16 decimals)
{
    QString text = QString::number(value, 'f', std::max<int>(decimals, 0));
    // A value that rounds to zero reads "0.00", not "-0.00".
    const bool zero = std::none_of(text.cbegin(), text.cend(),
        [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    if (zero && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    return text;
}

void DrawAxis(const ChartContext &ctx)
{
    runStage(ctx.errors, "DrawAxis", [&] {
        DrawingSurface &s = ctx.surface;
        const PlotLayout l = PlotLayout::measure(ctx);
        const qint32 L = l.plotLeft, T = l.plotTop, W = l.plotWidth, H = l.plotHeight;
        const qint32 D = l.depth;
        s.setPenColor(ctx.props.TextColor);
        line(s, L, T + H, L + W, T + H);
        line(s, L + D, T + H - D, L + W + D, T + H - D);
        line(s, L, T, L, T + H);
        line(s, L + D, T - D, L + D, T + H - D);
        line(s, L + D, T - D, L + W + D, T - D);
        line(s, L + W + D, T - D, L + W + D, T + H - D);
        line(s, L, T, L + D, T - D);
        line(s, L, T + H, L + D, T + H - D);
        line(s, L + W, T + H, L + W + D, T + H - D);

        s.setPenColor(ctx.props.TextColor);
        drawTextBox(s, ctx.props.XAxisName, L, T + H + l.markerBandHeight + 2, L + W, 1);

        DrawXAxisMarkers(ctx);

        s.setPenColor(ctx.props.TextColor);
        drawTextBox(s, ctx.props.GraphTitle, L, 4, L + W, 1);
    });
}

namespace {

    // The two rows of marker labels under the plot, the first label drawn in the lower row:
    // a marker whose label would come within the last label's width plus 2 pixels of the one
    // before it in its row is left out, and a label wider than the plot is not counted.
    class MarkerRows
    {
    public:
        MarkerRows(const ChartContext &ctx, const PlotLayout &l)
            : m_ctx(ctx)
            , m_l(l)
        { }

        // The marker at q pixels right of the plot's left edge; `text` is asked for only when
        // the marker has room.
        template<typename Text> void place(qint64 q, Text text)
        {
            const int row = m_drawn % 2 == 0 ? 0 : 1;
            if (m_lastInRow[row] + m_width + 2 >= q)
                return;
            DrawingSurface &s = m_ctx.surface;
            const QString label = text();
            m_width = roundToInt32(s.TextWidth(label));
            const qint32 left
                = checkedInt32(std::max<qint64>(m_l.plotLeft + q - halved(qint32(m_width)), 0));
            const qint32 top
                = m_l.plotTop + m_l.plotHeight + 2 + (row == 0 ? m_l.lineHeight : 0);
            m_lastInRow[row] = q;
            if (m_width <= qint64(m_l.plotWidth) + 4) {
                s.setPenColor(m_ctx.props.TextColor);
                drawTextBox(s, label, left, top, checkedInt32(left + m_width), 1);
                ++m_drawn;
            }
        }

    private:
        const ChartContext &m_ctx;
        const PlotLayout &m_l;
        qint64 m_drawn = 0;
        qint64 m_lastInRow[2] = { -1000, -1000 }; // lower row, upper row
        qint64 m_width = 0; // of the last label measured
    };

} // namespace

void DrawXAxisMarkers(const ChartContext &ctx)
{
    runStage(ctx.errors, "DrawXAxisMarkers", [&] {
        DrawingSurface &s = ctx.surface;
        const PlotLayout l = PlotLayout::measure(ctx);
        if (ctx.props.DateAxis) {
            drawCalendarMarkers(ctx, l);
            return;
        }
        MarkerRows rows(ctx, l);
        if (ctx.viewTicks) {
            // Each label names exactly the value at its tick.
            const ViewTicks &view = *ctx.viewTicks;
            for (const Tick &tick :
                viewTicksOf(view, ctx.props.MinX, ctx.props.MaxX, l.plotWidth)) {
                rows.place(tick.q, [&] {
                    return formatAxisNumber(view.origin + double(tick.k) * view.step, view.decimals);
                });
            }
            return;
        }
        const qint32 S = l.pixelStep(ctx.props.IncrementHorz);
        const qint32 E
            = roundToInt32(checkedDivide(l.axisRange, ctx.props.IncrementHorz) * double(S));
        if (E == 0)
            return;
        // A drawn label is at most W + 4 wide, so past this position none can reach the
        // surface any more.
        const qint64 lastVisible = qint64(s.Width()) - l.plotLeft + halved(l.plotWidth + 4);
        for (qint64 q = 0; S > 0 ? q <= E : q >= E; q += S) {
            if (q > lastVisible)
                break;
            rows.place(q, [&] { return axisLabelText(ctx, q / S); });
        }
    });
}

void DrawBorder(const ChartContext &ctx)
{
    runStage(ctx.errors, "DrawBorder", [&] {
        DrawingSurface &s = ctx.surface;
        s.setPenColor(ctx.props.TextColor);
        s.Rectangle(0, 0, s.Width(), s.Height());
    });
}

void DrawGrid(const ChartContext &ctx)
{
    runStage(ctx.errors, "DrawGrid", [&] {
        DrawingSurface &s = ctx.surface;
        const PlotLayout l = PlotLayout::measure(ctx);
        if (ctx.props.DateAxis) {
            s.setPenColor(ctx.props.GridColor);
            if (ctx.props.GridMode == grdLines)
                drawCalendarGrid(ctx, l);
            return;
        }
        const qint32 S = l.pixelStep(ctx.props.IncrementHorz);
        s.setPenColor(ctx.props.GridColor);
        if (ctx.props.GridMode != grdLines || S <= 0)
            return;
        const qint32 L = l.plotLeft, T = l.plotTop, H = l.plotHeight, D = l.depth;
        if (ctx.viewTicks) {
            for (const Tick &tick :
                viewTicksOf(*ctx.viewTicks, ctx.props.MinX, ctx.props.MaxX, l.plotWidth)) {
                const qint32 front = checkedInt32(L + tick.q);
                line(s, front + D, T - D, front + D, T + H - D);
                line(s, front, T + H, front + D, T + H - D);
            }
            return;
        }
        for (qint64 x = 0; x <= l.plotWidth; x += S) {
            const qint32 front = checkedInt32(L + x);
            line(s, front + D, T - D, front + D, T + H - D);
            line(s, front, T + H, front + D, T + H - D);
        }
    });
}

void DrawTooSmallNotice(const ChartContext &ctx)
{
    static const QString message
        = QStringLiteral("The graph area is too small to display the entire graph!");
    DrawingSurface &s = ctx.surface;
    s.setToolTipText(message);
    const float textWidth = s.TextWidth(message);
    const float textHeight = s.TextHeight(message);
    const qint32 w = roundToInt32(double(textWidth) + 4);
    const qint32 h = roundToInt32(double(textHeight) + 4);
    const qint32 left = halved(roundToInt32(double(s.Width()) - w));
    const qint32 top = halved(roundToInt32(double(s.Height()) - h));
    s.setFillColor(TooltipBackColor);
    s.setFillStyle(DrawingSurface::FillStyle::Solid);
    s.Rectangle(left, top, checkedInt32(qint64(left) + w), checkedInt32(qint64(top) + h));
    s.setFillStyle(DrawingSurface::FillStyle::Transparent);
    const ColorValue pen = s.PenColor();
    s.setPenColor(TooltipTextColor);
    s.DrawTextA(message, -1, left + 2, top + 2, roundToInt32(double(left) + 2 + double(textWidth)),
        roundToInt32(double(top) + 2 + double(textHeight)), 0);
    s.setPenColor(pen);
}

ErrorReports SetAxisLabels(const ChartProperties &props, pvnTextCol &labels)
{
    ErrorReports errors;
    runStage(&errors, "SetAxisLabels", [&] {
        const qint32 n = roundToInt32(checkedDivide(props.MaxX - props.MinX, props.IncrementHorz));
        // The collection counts in 16 bits: a larger axis cannot be labelled, and nothing is
        // added rather than filling the collection up to the point of failure.
        const qint64 wanted = qint64(n) + 1;
        if (wanted > std::numeric_limits<qint16>::max())
            throw Error::overflow();
        while (labels.Count() < wanted)
            labels.Add(QString());
    });
    return errors;
}

} // namespace Vanechart
