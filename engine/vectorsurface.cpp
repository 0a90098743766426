// Plotvane drawing engine: the drawing surface written out as an SVG or PDF picture.
#include "vectorsurface.h"

#include "chartproperties.h"
#include "pixelraster_p.h"
#include "surfacetext_p.h"
#include "systemcolors.h"

#include <Vanechart/ChartFont>

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>

#include <optional>

namespace Vanechart {

namespace {

// The picture's pixel unit: the PDF page converts pixels to points by 72/96, so an 800 by 600
// pixel surface gives a 600 by 450 point page, and SVG font sizes use the same ratio.
constexpr int DotsPerInch = 96;
// 96 dots per inch expressed per metre (96 / 0.0254 is about 3779.5), so the metrics image reports
// 96 dpi to the font code.
constexpr int DotsPerMeter96 = 3780;
// The SVG text is written out in pieces of about this size.
constexpr qsizetype SvgPieceBytes = qsizetype(256) << 10;

// The "#rrggbb" form of an opaque colour, as SVG fill values take it.
QByteArray hexColor(QRgb rgb)
{
    return QColor::fromRgb(rgb).name().toLatin1();
}

// Text as XML character data: markup escaped, and the control characters XML cannot hold left
// out (a chart's names may hold anything).
QByteArray xmlText(const QString &text)
{
    // Characters below U+0020 other than tab, including newline and carriage return, are dropped,
    // and only then is markup escaped: "a\x01<b" gives "a&lt;b".
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
            kept += c;
    }
    return kept.toHtmlEscaped().toUtf8();
}

} // namespace

// All the surface's state; drawing calls only append to the pending rectangle run or the SVG
// buffer, and finish() writes out what is left.
class VectorSurface::Private
{
public:
    Format format;
    QIODevice &device;
    int width;
    int height;
    // Only set in PDF format; the painter is declared after it, so it is destroyed before the
    // writer it paints on.
    std::optional<QPdfWriter> pdf;
    QPainter painter;
    // SVG text not yet written to the device.
    QByteArray svg;
    // The first error only; empty means nothing has failed so far.
    QString failure;
    // Set by finish(); from then on fill() and DrawTextA() draw nothing.
    bool finished = false;

    // The back colour a default ChartProperties has.
    ColorValue backColor = ChartProperties {}.BackColor; // a new control's
    ColorValue penColor = 0;
    ColorValue fillColor = 0;
    // The pen and fill colours resolved through SystemColors, so system colours are looked up once
    // per change or Clear() rather than per shape.
    QRgb penRgb = 0;
    QRgb fillRgb = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    std::shared_ptr<ChartFont> font;
    QString toolTip;
    int currentX = 0;
    int currentY = 0;

    // Texts are measured for a 96 dpi picture, exactly as on the image surface.
    QImage metricsDevice = QImage(1, 1, QImage::Format_RGB32);
    ChartFont fontState;
    QFont qfont;
    // Empty until the first currentFont() call; every user calls currentFont() before
    // dereferencing it.
    std::optional<QFontMetricsF> metrics;
    bool qfontValid = false;
    QByteArray svgFontAttributes;
    // Numbers the clip paths, so their ids "clip1", "clip2", ... are unique within the picture.
    int clipCount = 0;

    // Consecutive shapes of one colour are written as one.
    QList<QRect> run;
    // The colour every rectangle in run shares.
    QRgb runRgb = 0;

    // Negative sizes are taken as zero.
    Private(Format format, QIODevice &device, int width, int height)
        : format(format)
        , device(device)
        , width(std::max(width, 0))
        , height(std::max(height, 0))
    {
        metricsDevice.setDotsPerMeterX(DotsPerMeter96);
        metricsDevice.setDotsPerMeterY(DotsPerMeter96);
    }

    // Rebuilds the Qt font, its metrics and the SVG font attributes only when the wanted font
    // differs from the cached one. The shared ChartFont's value is compared on each call, so a
    // font changed in place is picked up too. With no font set, a default ChartFont is used. A 9
    // point size becomes font-size="12px".
    const QFont &currentFont()
    {
        const ChartFont wanted = font ? *font : ChartFont();
        if (qfontValid && wanted == fontState)
            return qfont;
        qfont = drawingFont(wanted, metricsDevice);
        metrics.emplace(qfont);
        fontState.assign(wanted);
        qfontValid = true;
        svgFontAttributes = " font-family=\"" + xmlText(wanted.Name()) + "\" font-size=\""
            + QByteArray::number(wanted.Size() * DotsPerInch / 72.0, 'g', 6) + "px\"";
        svgFontAttributes
            += " font-weight=\"" + QByteArray::number(std::clamp(wanted.Weight(), 1, 1000)) + '"';
        if (wanted.Italic())
            svgFontAttributes += " font-style=\"italic\"";
        // With both flags set this writes text-decoration="underline line-through".
        if (wanted.Underline() || wanted.Strikethrough()) {
            svgFontAttributes += " text-decoration=\"";
            svgFontAttributes += wanted.Underline() ? "underline" : "";
            svgFontAttributes += wanted.Underline() && wanted.Strikethrough() ? " " : "";
            svgFontAttributes += wanted.Strikethrough() ? "line-through" : "";
            svgFontAttributes += '"';
        }
        return qfont;
    }

    // The buffer is written once it reaches SvgPieceBytes, or on the last call. After a failure,
    // pieces are still cleared but no longer written, so the buffer stays bounded.
    void writeSvg(bool last = false)
    {
        if (svg.size() < SvgPieceBytes && !last)
            return;
        if (failure.isEmpty() && device.write(svg) != svg.size())
            failure
                = QStringLiteral("Not every byte could be written (%1).").arg(device.errorString());
        svg.clear();
    }

    // Draws the pending run as one shape. For PDF, unoutlined rectangles are used, and they are
    // dropped if the painter never started. For SVG, one path is written with a subpath per
    // rectangle: QRect(2, 3, 4, 5) becomes "M2 3h4v5h-4z".
    void flushRun()
    {
        if (run.isEmpty())
            return;
        if (format == Format::Pdf) {
            if (!painter.isActive()) {
                run.clear();
                return;
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgb(runRgb));
            painter.drawRects(run.constData(), int(run.size()));
        } else {
            svg += "<path fill=\"" + hexColor(runRgb) + "\" d=\"";
            for (const QRect &r : std::as_const(run)) {
                svg += 'M' + QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + 'h'
                    + QByteArray::number(r.width()) + 'v' + QByteArray::number(r.height()) + 'h'
                    + QByteArray::number(-r.width()) + 'z';
            }
            svg += "\"/>\n";
            writeSvg();
        }
        run.clear();
    }

    // Pixels [left, right) x [top, bottom), clipped to the picture.
    void fill(qint64 left, qint64 top, qint64 right, qint64 bottom, QRgb rgb)
    {
        // Clamped in 64 bits, so far-off coordinates cannot overflow; afterwards they lie within
        // the picture and fit in int. Left -5, right 10 on a width of 8 gives [0, 8).
        left = std::max<qint64>(left, 0);
        top = std::max<qint64>(top, 0);
        right = std::min<qint64>(right, width);
        bottom = std::min<qint64>(bottom, height);
        if (left >= right || top >= bottom || finished)
            return;
        // A new colour flushes the old run first, so shapes still appear in drawing order and
        // later ones cover earlier ones.
        if (!run.isEmpty() && rgb != runRgb)
            flushRun();
        runRgb = rgb;
        run.append(QRect(int(left), int(top), int(right - left), int(bottom - top)));
    }

    // The pixels of a line that is neither horizontal nor vertical, as the image surface steps
    // them, a run of pixels on one row or column at a time.
    void steppedLine(qint64 x0, qint64 y0, qint64 x1, qint64 y1, QRgb rgb)
    {
        // Groups consecutive steps with the same minor offset into one run along the major axis,
        // filled as a single rectangle one pixel thick.
        LineSteps steps(x0, y0, x1, y1, width, height);
        while (steps.first < steps.last) {
            const qint64 k = steps.first;
            const qint64 offset = steps.offset;
            while (steps.first < steps.last && steps.offset == offset) {
                ++steps.first;
                steps.advance();
            }
            // Going backwards, the run's last step has the smallest coordinate. With majorStart
            // 10, k 2 and first ending at 5, m0 is 6 and m1 is 9, covering 6, 7 and 8.
            const qint64 m0
                = steps.majorSign > 0 ? steps.majorStart + k : steps.majorStart - (steps.first - 1);
            const qint64 m1 = m0 + (steps.first - k);
            const qint64 n = steps.minorStart + steps.minorSign * offset;
            if (steps.xMajor)
                fill(m0, n, m1, n + 1, rgb);
            else
                fill(n, m0, n + 1, m1, rgb);
        }
    }

    // Writes one <text> element for one line, at x and the given baseline, in the pen colour.
    void svgText(const QString &line, qreal x, qreal baseline, bool centred, const QByteArray &clip)
    {
        svg += "<text x=\"" + QByteArray::number(x, 'g', 8) + "\" y=\""
            + QByteArray::number(baseline, 'g', 8) + "\" fill=\"" + hexColor(penRgb) + '"'
            + svgFontAttributes + (centred ? " text-anchor=\"middle\"" : "") + clip
            + " xml:space=\"preserve\">";
        // "&x" shows x underlined, "&&" one "&".
        for (qsizetype i = 0; i < line.size(); ++i) {
            // A trailing lone "&" is written as it is, and "&&" writes one "&". "&File" writes an
            // underlined F, then "ile".
            if (line[i] == QLatin1Char('&') && i + 1 < line.size()) {
                ++i;
                if (line[i] != QLatin1Char('&')) {
                    svg += "<tspan text-decoration=\"underline\">" + xmlText(line.mid(i, 1))
                        + "</tspan>";
                    continue;
                }
            }
            svg += xmlText(line.mid(i, 1));
        }
        svg += "</text>\n";
        writeSvg();
    }
};

// The pen and fill colours are resolved before anything is drawn, since the setters skip a colour
// equal to the current one.
VectorSurface::VectorSurface(
    Format format, QIODevice &device, int width, int height, const QString &title)
    : d(std::make_unique<Private>(format, device, width, height))
{
    d->penRgb = SystemColors::rgb(d->penColor);
    d->fillRgb = SystemColors::rgb(d->fillColor);
    if (format == Format::Pdf) {
        QPdfWriter &pdf = d->pdf.emplace(&device);
        pdf.setCreator(QStringLiteral("Plotvane"));
        pdf.setTitle(title);
        pdf.setResolution(DotsPerInch);
        // A zero size still makes a 1 pixel page.
        pdf.setPageSize(QPageSize(QSizeF(std::max(d->width, 1) * 72.0 / DotsPerInch,
                                      std::max(d->height, 1) * 72.0 / DotsPerInch),
            QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // If this fails, the failure is recorded, and later PDF drawing checks painter.isActive()
        // and draws nothing.
        if (!d->painter.begin(&pdf))
            d->failure = QStringLiteral("The PDF file could not be started.");
        return;
    }
    // The header is only buffered; it reaches the device with the first full piece or in finish().
    d->svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        + QByteArray::number(d->width) + "\" height=\"" + QByteArray::number(d->height)
        + "\" viewBox=\"0 0 " + QByteArray::number(d->width) + ' ' + QByteArray::number(d->height)
        + "\" shape-rendering=\"crispEdges\">\n";
    if (!title.isEmpty())
        d->svg += "<title>" + xmlText(title) + "</title>\n";
}

// Only ends an active painter; the closing SVG tag and buffered text are written by finish()
// alone.
VectorSurface::~VectorSurface()
{
    if (d->painter.isActive())
        d->painter.end();
}

// Matches the extension regardless of case; on false, format is left unchanged.
bool VectorSurface::formatFor(const QString &fileName, Format &format)
{
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        format = Format::Svg;
    else if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        format = Format::Pdf;
    else
        return false;
    return true;
}

// Resolves the pen and fill again so system colours follow the current palette, then covers the
// whole picture with the back colour as one rectangle.
void VectorSurface::Clear()
{
    d->penRgb = SystemColors::rgb(d->penColor);
    d->fillRgb = SystemColors::rgb(d->fillColor);
    d->fill(0, 0, d->width, d->height, SystemColors::rgb(d->backColor));
}

// Flushes the pending rectangles; buffered SVG text still waits for a full piece or finish().
void VectorSurface::Present()
{
    d->flushRun();
}

int VectorSurface::Width() const
{
    return d->width;
}

int VectorSurface::Height() const
{
    return d->height;
}

ColorValue VectorSurface::BackColor() const
{
    return d->backColor;
}

void VectorSurface::setBackColor(ColorValue color)
{
    d->backColor = color;
}

ColorValue VectorSurface::PenColor() const
{
    return d->penColor;
}

// An unchanged colour skips the lookup in SystemColors.
void VectorSurface::setPenColor(ColorValue color)
{
    if (color == d->penColor)
        return;
    d->penColor = color;
    d->penRgb = SystemColors::rgb(color);
}

ColorValue VectorSurface::FillColor() const
{
    return d->fillColor;
}

void VectorSurface::setFillColor(ColorValue color)
{
    if (color == d->fillColor)
        return;
    d->fillColor = color;
    d->fillRgb = SystemColors::rgb(color);
}

DrawingSurface::FillStyle VectorSurface::fillStyle() const
{
    return d->fillStyle;
}

void VectorSurface::setFillStyle(FillStyle style)
{
    d->fillStyle = style;
}

std::shared_ptr<ChartFont> VectorSurface::Font() const
{
    return d->font;
}

// Only the pointer is stored; currentFont() notices the change when text is next measured or
// drawn.
void VectorSurface::setFont(const std::shared_ptr<ChartFont> &font)
{
    d->font = font;
}

float VectorSurface::TextWidth(const QString &text) const
{
    d->currentFont();
    return measuredWidth(*d->metrics, text);
}

float VectorSurface::TextHeight(const QString &text) const
{
    d->currentFont();
    return measuredHeight(*d->metrics, text);
}

// An outline is drawn as the top row, the bottom row when there is more than one row, then the
// left and right columns without the corners. With corners 0, 0, 3, 1, only the top row is drawn.
void VectorSurface::Rectangle(int left, int top, int right, int bottom)
{
    qint64 l = left, t = top, r = right, b = bottom;
    if (!normaliseCorners(l, t, r, b))
        return;
    // A solid rectangle is its whole area in the pen colour under its interior; shapes are
    // painted in order, so this covers the same pixels as the outline in four pieces would.
    if (d->fillStyle == FillStyle::Solid) {
        // If pen and fill are one colour, both rectangles join the same run.
        d->fill(l, t, r, b, d->penRgb);
        d->fill(l + 1, t + 1, r - 1, b - 1, d->fillRgb);
        return;
    }
    d->fill(l, t, r, t + 1, d->penRgb);
    if (b - 1 > t)
        d->fill(l, b - 1, r, b, d->penRgb);
    d->fill(l, t + 1, l + 1, b - 1, d->penRgb);
    if (r - 1 > l)
        d->fill(r - 1, t + 1, r, b - 1, d->penRgb);
}

void VectorSurface::MoveToEx(int x, int y)
{
    d->currentX = x;
    d->currentY = y;
}

// The start pixel is drawn and the end pixel is not: from x 2 to 5 draws 2, 3 and 4, and from 5 to
// 2 draws 5, 4 and 3.
void VectorSurface::LineTo(int x, int y)
{
    const qint64 x0 = d->currentX, y0 = d->currentY, x1 = x, y1 = y;
    d->currentX = x;
    d->currentY = y;
    if (x0 == x1 && y0 == y1)
        return;
    if (y0 == y1)
        d->fill(std::min(x0, x1 + 1), y0, std::max(x0 + 1, x1), y0 + 1, d->penRgb);
    else if (x0 == x1)
        d->fill(x0, std::min(y0, y1 + 1), x0 + 1, std::max(y0 + 1, y1), d->penRgb);
    else
        d->steppedLine(x0, y0, x1, y1, d->penRgb);
}

// A negative length takes the whole text; the box is [left, right) by [top, bottom), and flag bit
// 1 centres each line.
void VectorSurface::DrawTextA(
    const QString &text, int length, int left, int top, int right, int bottom, int flags)
{
    const QString shown = normalisedLines(length < 0 ? text : text.left(length));
    if (shown.isEmpty() || right <= left || bottom <= top || d->finished)
        return;
    // QRect corners are inclusive, so right - 1 and bottom - 1 give a width of right - left.
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (!box.intersects(QRect(0, 0, d->width, d->height)))
        return;
    // Pending rectangles are drawn first, so the text lands above them.
    d->flushRun();
    const QFont &font = d->currentFont();
    const bool centred = flags & 1;
    if (d->format == Format::Pdf) {
        if (!d->painter.isActive())
            return;
        d->painter.save();
        d->painter.setClipRect(box);
        d->painter.setFont(font);
        d->painter.setPen(QColor::fromRgb(d->penRgb));
        // Qt's own clipping is turned off, but the clip rectangle set above still keeps the text
        // inside the box.
        d->painter.drawText(box,
            (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextShowMnemonic
                | Qt::TextDontClip,
            shown);
        d->painter.restore();
        return;
    }
    const QStringList lines = shown.split(QLatin1Char('\n'));
    const QFontMetricsF &metrics = *d->metrics;
    // Only a text that may reach past its box needs a clip.
    QByteArray clip;
    // The width is measured with mnemonic markers left out, as they are drawn.
    if (measuredWidth(metrics, shown) > box.width()
        || metrics.height() * lines.size() > box.height()) {
        const QByteArray id = "clip" + QByteArray::number(++d->clipCount);
        d->svg += "<clipPath id=\"" + id + "\"><rect x=\"" + QByteArray::number(left) + "\" y=\""
            + QByteArray::number(top) + "\" width=\"" + QByteArray::number(box.width())
            + "\" height=\"" + QByteArray::number(box.height()) + "\"/></clipPath>\n";
        clip = " clip-path=\"url(#" + id + ")\"";
    }
    // A centred line is anchored at the middle of the box. Each line, empty or not, moves the
    // baseline down by the font's line spacing.
    const qreal x = centred ? left + box.width() / 2.0 : left;
    qreal baseline = top + metrics.ascent();
    for (const QString &line : lines) {
        if (!line.isEmpty())
            d->svgText(line, x, baseline, centred, clip);
        baseline += metrics.lineSpacing();
    }
}

QString VectorSurface::ToolTipText() const
{
    return d->toolTip;
}

void VectorSurface::setToolTipText(const QString &text)
{
    d->toolTip = text;
}

// The position is ignored; the new size bounds later fills and text, while the page size or SVG
// header already set stay as they were.
void VectorSurface::Move(int, int, int width, int height)
{
    d->width = std::max(width, 0);
    d->height = std::max(height, 0);
}

// Can be called again and returns the same message, which is empty on success. It flushes the
// rectangles, stops further drawing, then completes the PDF or closes the SVG and writes out the
// rest.
QString VectorSurface::finish()
{
    if (d->finished)
        return d->failure;
    d->flushRun();
    d->finished = true;
    if (d->format == Format::Pdf) {
        // A failed end is recorded only if nothing failed before.
        if (d->painter.isActive() && !d->painter.end() && d->failure.isEmpty())
            d->failure = QStringLiteral("The PDF file could not be completed.");
    } else {
        d->svg += "</svg>\n";
        d->writeSvg(true);
    }
    return d->failure;
}

} // namespace Vanechart
