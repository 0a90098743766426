// Plotvane drawing engine: a drawing kept as operations and turned into pixels a band of rows at a
// time.
#include "picturerecording_p.h"

#include "pixelraster_p.h"

#include <QPainter>
#include <algorithm>

namespace Vanechart {

namespace {

// Pixels of one band: small enough for the processor's second-level cache.
constexpr qint64 BandBytes = qint64(256) << 10;
constexpr int MinBandRows = 16;
constexpr int MaxBandRows = 256;

} // namespace

void drawTextStamp(QImage &scratch, const TextStamp &stamp)
{
    const QRect &region = stamp.region;
    for (int y = 0; y < region.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(scratch.scanLine(y)), region.width(), QRgb(0));
    QPainter text(&scratch);
    text.setFont(stamp.font);
    text.setPen(QColor::fromRgb(stamp.pen));
    text.translate(-region.topLeft());
    text.drawText(stamp.box, stamp.alignment, stamp.shown);
}

PictureRecording::PictureRecording(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_stripRows(int(std::clamp<qint64>(
          BandBytes / std::max<qint64>(qint64(m_width) * 4, 1), MinBandRows, MaxBandRows)))
    , m_bands(std::size_t((m_height + m_stripRows - 1) / m_stripRows))
{ }

PictureRecording::~PictureRecording() = default;

void PictureRecording::add(const Operation &operation, qint64 top, qint64 bottom)
{
    top = std::max<qint64>(top, 0);
    bottom = std::min<qint64>(bottom, m_height);
    if (top >= bottom || m_width == 0)
        return;
    const auto index = quint32(m_operations.size());
    m_operations.push_back(operation);
    const qint64 last = (bottom - 1) / m_stripRows;
    for (qint64 band = top / m_stripRows; band <= last; ++band)
        m_bands[std::size_t(band)].push_back(index);
}

void PictureRecording::fill(QRgb color)
{
    m_operations.clear();
    m_texts.clear();
    m_drawnTexts.clear();
    for (auto &band : m_bands)
        band.clear();
    add({ Kind::Fill, color, color, 0, 0, 0, 0 }, 0, m_height);
}

void PictureRecording::rectangle(
    int left, int top, int right, int bottom, QRgb pen, const QRgb *fill)
{
    qint64 l = left, t = top, r = right, b = bottom;
    if (!normaliseCorners(l, t, r, b))
        return;
    add({ fill ? Kind::SolidRectangle : Kind::Rectangle, pen, fill ? *fill : 0, left, top, right,
            bottom },
        t, b);
}

void PictureRecording::line(int x0, int y0, int x1, int y1, QRgb pen)
{
    add({ Kind::Line, pen, 0, x0, y0, x1, y1 }, std::min(y0, y1), qint64(std::max(y0, y1)) + 1);
}

void PictureRecording::text(TextStamp stamp)
{
    const QRect region = stamp.region;
    if (region.isEmpty())
        return;
    add({ Kind::Text, 0, 0, int(m_texts.size()), 0, 0, 0 }, region.top(),
        qint64(region.bottom()) + 1);
    m_texts.push_back(std::move(stamp));
}

const QImage &PictureRecording::textPixels(quint32 index)
{
    const auto found = m_drawnTexts.find(index);
    if (found != m_drawnTexts.end())
        return found->second;
    const TextStamp &stamp = m_texts[index];
    QImage pixels(stamp.region.size(), QImage::Format_ARGB32_Premultiplied);
    pixels.setDotsPerMeterX(stamp.dotsPerMeter);
    pixels.setDotsPerMeterY(stamp.dotsPerMeter);
    drawTextStamp(pixels, stamp);
    return m_drawnTexts.emplace(index, std::move(pixels)).first->second;
}

void PictureRecording::rasterise(int top, int rows, QRgb *bits)
{
    Q_ASSERT(top % m_stripRows == 0 && rows <= m_stripRows && top + rows <= m_height);
    const PixelRaster<QRgb> raster { bits, m_width, m_width, rows };
    const qint64 shift = top;
    // Opened at the band's first text; rectangles and lines keep writing the pixels directly.
    QImage band;
    QPainter painter;
    const std::size_t bandIndex = std::size_t(top / m_stripRows);
    for (const quint32 index : m_bands[bandIndex]) {
        const Operation &op = m_operations[index];
        switch (op.kind) {
        case Kind::Fill:
            raster.fill(0, 0, m_width, rows, op.fill);
            break;
        case Kind::Rectangle:
        case Kind::SolidRectangle:
            raster.rectangle(op.a, op.b - shift, op.c, op.d - shift, op.pen,
                op.kind == Kind::SolidRectangle ? &op.fill : nullptr);
            break;
        case Kind::Line:
            raster.line(op.a, op.b - shift, op.c, op.d - shift, op.pen);
            break;
        case Kind::Text: {
            const QRect &region = m_texts[std::size_t(op.a)].region;
            const int y0 = std::max(region.top(), top);
            const int y1 = std::min(region.bottom() + 1, top + rows);
            if (!painter.isActive()) {
                band = QImage(reinterpret_cast<uchar *>(bits), m_width, rows, m_width * 4,
                    QImage::Format_RGB32);
                painter.begin(&band);
            }
            painter.drawImage(QPoint(region.left(), y0 - top), textPixels(quint32(op.a)),
                QRect(0, y0 - region.top(), region.width(), y1 - y0));
            break;
        }
        }
    }
    if (painter.isActive())
        painter.end();
    // Texts that do not reach this band cannot reach the next one either way.
    for (auto it = m_drawnTexts.begin(); it != m_drawnTexts.end();) {
        const QRect &region = m_texts[it->first].region;
        if (region.bottom() < top || region.top() >= top + rows)
            it = m_drawnTexts.erase(it);
        else
            ++it;
    }
}

} // namespace Vanechart
