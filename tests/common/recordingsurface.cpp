// Test support: a drawing surface that records every operation, with fixed text metrics.
#include "recordingsurface.h"

#include "pixelraster_p.h"

namespace Vanechart {

namespace {

    QStringList textLines(const QString &text)
    {
        // "\r\n" is turned into "\n" before splitting, so a Windows line break counts once and
        // leaves no stray '\r'. For example, "a\r\nbc" gives "a" and "bc". An empty text gives one
        // empty line.
        QString lines = text;
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return lines.split(QLatin1Char('\n'));
    }

    // Characters shown: "&x" shows x, "&&" one "&".
    qsizetype shownLength(const QString &line)
    {
        qsizetype length = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // A '&' followed by another character is skipped and counts as that one character. A
            // trailing '&' counts as itself. For example, "&&x" has length 2.
            if (line[i] == QLatin1Char('&') && i + 1 < line.size())
                ++i;
            ++length;
        }
        return length;
    }

} // namespace

RecordingSurface::RecordingSurface(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(std::size_t(width) * std::size_t(height), m_backColor)
{ }

void RecordingSurface::forgetOps()
{
    // Only the records are cleared; pixels, pen, fill and the current position stay as they are.
    ops.clear();
    texts.clear();
    rects.clear();
    lines.clear();
    penChanges.clear();
}

QString RecordingSurface::row(int y, int x0, int x1, ColorValue background, ColorValue ink) const
{
    QString out;
    // x1 is exclusive, so row(y, 0, 4, …) yields four characters. When background equals ink, '.'
    // wins.
    for (int x = x0; x < x1; ++x) {
        const ColorValue c = pixel(x, y);
        out += c == background ? QLatin1Char('.') : c == ink ? QLatin1Char('#') : QLatin1Char('?');
    }
    return out;
}

QStringList RecordingSurface::textsOnly() const
{
    QStringList out;
    for (const TextCall &call : texts)
        out << call.text;
    return out;
}

void RecordingSurface::Clear()
{
    ops << QStringLiteral("Clear");
    // Uses the back colour current now; setBackColor on its own repaints nothing.
    std::fill(m_pixels.begin(), m_pixels.end(), m_backColor);
}

void RecordingSurface::Present()
{
    ops << QStringLiteral("Present");
}

void RecordingSurface::setPenColor(ColorValue color)
{
    m_pen = color;
    // Logged in lowercase hex with no prefix, so 0x222222 is logged as "222222".
    penChanges << QString::number(color, 16);
}

float RecordingSurface::TextWidth(const QString &text) const
{
    // An override wins and is returned exactly as given. Otherwise the width is the widest line ×
    // 7: "ab\n&&cde" has lines of 2 and 4 shown characters, giving 28.
    if (m_widths.contains(text))
        return m_widths.value(text);
    qsizetype widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, shownLength(line));
    return float(widest * CharWidth);
}

float RecordingSurface::TextHeight(const QString &text) const
{
    // Every line counts, including empty ones, so "a\n" gives 2 lines × 13 = 26.
    return float(textLines(text).size() * LineHeight);
}

void RecordingSurface::Rectangle(int left, int top, int right, int bottom)
{
    // The fill is recorded and painted only for the Solid style; any other style records no fill
    // and passes no fill colour to the raster.
    const bool solid = m_fillStyle == FillStyle::Solid;
    ops << QStringLiteral("Rectangle %1 %2 %3 %4").arg(left).arg(top).arg(right).arg(bottom);
    rects << RectCall { left, top, right, bottom, m_pen,
        solid ? std::optional<ColorValue>(m_fill) : std::nullopt };
    // The raster is built on each call from the current buffer, because Move replaces that buffer.
    const PixelRaster<ColorValue> raster { m_pixels.data(), m_width, m_width, m_height };
    raster.rectangle(left, top, right, bottom, m_pen, solid ? &m_fill : nullptr);
}

void RecordingSurface::MoveToEx(int x, int y)
{
    // Only moves the current position; nothing is recorded or drawn.
    m_x = x;
    m_y = y;
}

void RecordingSurface::LineTo(int x, int y)
{
    ops << QStringLiteral("Line %1 %2 %3 %4").arg(m_x).arg(m_y).arg(x).arg(y);
    lines << LineCall { m_x, m_y, x, y, m_pen };
    const PixelRaster<ColorValue> raster { m_pixels.data(), m_width, m_width, m_height };
    raster.line(m_x, m_y, x, y, m_pen);
    // The end point becomes the new start, so successive LineTo calls draw a connected path.
    m_x = x;
    m_y = y;
}

void RecordingSurface::DrawTextA(
    const QString &text, int length, int left, int top, int right, int bottom, int flags)
{
    // A negative length shows the whole text; otherwise only the first `length` characters are
    // shown, so ("Hello", 3) records "Hel".
    const QString shown = length < 0 ? text : text.left(length);
    ops << QStringLiteral("Text '%1' %2 %3 %4 %5 %6")
               .arg(shown)
               .arg(left)
               .arg(top)
               .arg(right)
               .arg(bottom)
               .arg(flags);
    // Text goes into the records with the current pen but is never painted into the pixels.
    texts << TextCall { shown, left, top, right, bottom, flags, m_pen };
}

void RecordingSurface::Move(int, int, int width, int height)
{
    // The position is ignored. The buffer is resized and refilled with the back colour, so earlier
    // pixels are lost while the records stay.
    m_width = width;
    m_height = height;
    m_pixels.assign(std::size_t(width) * std::size_t(height), m_backColor);
}

} // namespace Vanechart
