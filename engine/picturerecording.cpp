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
// The band height is 256 KiB divided by a row's bytes, kept within these bounds. For example,
// width 1000 gives 4000 bytes a row and 262144 / 4000 = 65 rows; width 100 gives 655, cut to 256;
// width 100000 gives 0, raised to 16.
constexpr int MinBandRows = 16;
constexpr int MaxBandRows = 256;

} // namespace

// Only the region-sized top-left rows are cleared to transparent zero. The translation then puts
// the region's top-left picture pixel at (0, 0) of scratch, so the box is given in picture
// coordinates.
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

// Negative sizes become 0. The max with 1 keeps a zero width from dividing by zero.
PictureRecording::PictureRecording(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_stripRows(int(std::clamp<qint64>(
          BandBytes / std::max<qint64>(qint64(m_width) * 4, 1), MinBandRows, MaxBandRows)))
{ }

PictureRecording::~PictureRecording() = default;

// A fill covers every row. Rectangle corners are put in order first, since they may come either
// way round. A line covers both end rows; for example, y from 5 to 2 gives [2, 6). Every span is
// then clipped to [0, height).
void PictureRecording::rowSpan(const Operation &op, qint64 &top, qint64 &bottom) const
{
    switch (op.kind) {
    case Kind::Fill:
        top = 0;
        bottom = m_height;
        break;
    case Kind::Rectangle:
    case Kind::SolidRectangle: {
        qint64 l = op.a, r = op.c;
        top = op.b;
        bottom = op.d;
        normaliseCorners(l, top, r, bottom);
        break;
    }
    case Kind::Line:
        top = std::min(op.b, op.d);
        bottom = qint64(std::max(op.b, op.d)) + 1;
        break;
    case Kind::Text: {
        const QRect &region = m_texts[std::size_t(op.a)].region;
        top = region.top();
        bottom = qint64(region.bottom()) + 1;
        break;
    }
    }
    top = std::max<qint64>(top, 0);
    bottom = std::min<qint64>(bottom, m_height);
}

// Operations touching no row, or any operation on a zero-width picture, are not kept. Every kept
// operation therefore covers at least one row, which indexBands() relies on when it takes bottom -
// 1.
void PictureRecording::add(Operation operation)
{
    qint64 top = 0;
    qint64 bottom = 0;
    rowSpan(operation, top, bottom);
    if (top >= bottom || m_width == 0)
        return;
    // A new chunk is made only when all chunks are full; for example, the 8193rd operation opens
    // the second chunk.
    if (m_count == m_chunks.size() * OperationsPerChunk)
        m_chunks.push_back(std::make_unique_for_overwrite<Operation[]>(OperationsPerChunk));
    m_chunks[m_count / OperationsPerChunk][m_count % OperationsPerChunk] = operation;
    ++m_count;
    // Any addition makes the band index stale, so the next rasterise() rebuilds it.
    m_indexed = false;
}

// For example, with 64-row bands an operation over rows [60, 130) lands in bands 0 to 129 / 64 =
// 2, and is counted once in each.
void PictureRecording::indexBands()
{
    // A counting sort by band keeps each band's operations in drawing order.
    const std::size_t bands = std::size_t((m_height + m_stripRows - 1) / m_stripRows);
    m_bandStart.assign(bands + 1, 0);
    const auto bandsOf = [this](const Operation &op, std::size_t &first, std::size_t &last) {
        qint64 top = 0;
        qint64 bottom = 0;
        rowSpan(op, top, bottom);
        first = std::size_t(top / m_stripRows);
        last = std::size_t((bottom - 1) / m_stripRows);
    };
    std::size_t first = 0;
    std::size_t last = 0;
    for (std::size_t index = 0; index < m_count; ++index) {
        bandsOf(operation(index), first, last);
        for (std::size_t band = first; band <= last; ++band)
            ++m_bandStart[band + 1];
    }
    // The counts become prefix sums, so m_bandStart[b] is where band b's operations begin.
    for (std::size_t band = 0; band < bands; ++band)
        m_bandStart[band + 1] += m_bandStart[band];
    m_bandOperations.resize(m_bandStart[bands]);
    // Each band's write cursor starts at its begin, so a second pass in index order fills every
    // band in drawing order.
    std::vector<quint32> next(m_bandStart.begin(), m_bandStart.end() - 1);
    for (std::size_t index = 0; index < m_count; ++index) {
        bandsOf(operation(index), first, last);
        for (std::size_t band = first; band <= last; ++band)
            m_bandOperations[next[band]++] = quint32(index);
    }
    m_indexed = true;
}

// The caller's buffer is wrapped without copying, at width * 4 bytes a line to match rasterise()'s
// gapless rows. A wrapper is reused only for the same pointer and row count.
QImage &PictureRecording::bandImage(QRgb *bits, int rows)
{
    for (QImage &image : m_bandImages)
        if (image.constBits() == reinterpret_cast<const uchar *>(bits) && image.height() == rows)
            return image;
    // Writers draw into a few buffers in turn; one that keeps handing out new ones starts afresh.
    constexpr std::size_t KeptImages = 32;
    if (m_bandImages.size() >= KeptImages)
        m_bandImages.clear();
    m_bandImages.emplace_back(
        reinterpret_cast<uchar *>(bits), m_width, rows, m_width * 4, QImage::Format_RGB32);
    return m_bandImages.back();
}

// Everything before is dropped, because the fill covers the whole picture. On a zero-height
// picture, add() keeps nothing.
void PictureRecording::fill(QRgb color)
{
    m_chunks.clear();
    m_count = 0;
    m_texts.clear();
    m_drawnTexts.clear();
    add({ color, color, 0, 0, 0, 0, Kind::Fill });
}

void PictureRecording::rectangle(
    int left, int top, int right, int bottom, QRgb pen, const QRgb *fill)
{
    // Copies are normalised only to test for emptiness. The raw corners are stored, and rowSpan()
    // and the raster put them in order again.
    qint64 l = left, t = top, r = right, b = bottom;
    if (!normaliseCorners(l, t, r, b))
        return;
    add({ pen, fill ? *fill : 0, left, top, right, bottom,
        fill ? Kind::SolidRectangle : Kind::Rectangle });
}

void PictureRecording::line(int x0, int y0, int x1, int y1, QRgb pen)
{
    add({ pen, 0, x0, y0, x1, y1, Kind::Line });
}

// The stamp is stored apart from the operation; op.a holds its index into m_texts.
void PictureRecording::text(TextStamp stamp)
{
    const QRect region = stamp.region;
    if (region.isEmpty())
        return;
    m_texts.push_back(std::move(stamp));
    add({ 0, 0, int(m_texts.size() - 1), 0, 0, 0, Kind::Text });
}

// A text that spans several bands is drawn once into its own image, at the stamp's resolution, and
// reused while it stays cached.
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
    // Each operation's y coordinates are shifted by the band's top, so the raster's clipping to
    // rows keeps exactly the band's part.
    const PixelRaster<QRgb> raster { bits, m_width, m_width, rows };
    const qint64 shift = top;
    // Opened at the band's first text; rectangles and lines keep writing the pixels directly.
    QPainter painter;
    if (!m_indexed)
        indexBands();
    const std::size_t bandIndex = std::size_t(top / m_stripRows);
    for (quint32 k = m_bandStart[bandIndex]; k < m_bandStart[bandIndex + 1]; ++k) {
        const quint32 index = m_bandOperations[k];
        const Operation &op = operation(index);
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
            // Only the rows where the text's region and the band overlap are blended; the source
            // rectangle starts that many rows into the text's image.
            const int y0 = std::max(region.top(), top);
            const int y1 = std::min(region.bottom() + 1, top + rows);
            if (!painter.isActive())
                painter.begin(&bandImage(bits, rows));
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
        // For example, with band rows [64, 128), a region ending at row 63 is dropped, while one
        // ending at row 64 is kept.
        if (region.bottom() < top || region.top() >= top + rows)
            it = m_drawnTexts.erase(it);
        else
            ++it;
    }
}

} // namespace Vanechart
