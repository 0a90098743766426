// Plotvane drawing engine: the drawing surface kept as an image in memory.
#include "imagesurface.h"

#include "chartproperties.h"
#include "imagesurfacepixels_p.h"
#include "imagesurfacetext_p.h"
#include "picturerecording_p.h"
#include "pixelraster_p.h"
#include "surfacetext_p.h"
#include "systemcolors.h"

#include <Vanechart/ChartFont>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>
#include <typeinfo>
#include <vector>

#include <sys/mman.h>

namespace Vanechart {

namespace {

constexpr int DotsPerMeter96 = 3780; // 96 dots per inch

// The first touch of every 4 KiB page of a fresh picture costs more than drawing the whole chart
// on it; on 2 MiB pages, which the kernel gives to aligned memory advised for them, it costs a
// small part of that. Pictures under two huge pages stay on ordinary memory, where rounding up
// to whole huge pages would waste more than half.
constexpr qsizetype HugePageBytes = qsizetype(2) << 20;
constexpr qsizetype LargePictureBytes = 2 * HugePageBytes;

void releasePicture(void *memory)
{
    std::free(memory);
}

QImage makeLargeImage(int width, int height)
{
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const qsizetype bytes = bytesPerLine * height;
    if (bytes < LargePictureBytes)
        return QImage();
    const qsizetype reserved = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    void *memory = std::aligned_alloc(std::size_t(HugePageBytes), std::size_t(reserved));
    if (!memory)
        return QImage();
    // Only advice: without huge pages the memory works as any other.
    madvise(memory, std::size_t(reserved), MADV_HUGEPAGE);
    return QImage(static_cast<uchar *>(memory), width, height, bytesPerLine, QImage::Format_RGB32,
        releasePicture, memory);
}

// Fonts are resolved at the resolution of the image they are drawn on.
QImage makeImage(int width, int height, int dotsPerMeter = DotsPerMeter96)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage image = makeLargeImage(width, height);
    if (image.isNull())
        image = QImage(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Whether a text laid out from the top of box, left aligned or centred, comes within margin of
// all its sides, so that its exact extent need not be laid out. Only for a plain single line,
// whose laid-out width is its advance; the slack covers rounding.
bool reachesWholeBox(const QString &text, const QRect &box, int margin, float advance, qreal height)
{
    if (text.isEmpty() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        if (c == QLatin1Char('&') || c < QLatin1Char(' '))
            return false;
    }
    return box.width() <= advance + margin - 2 && box.height() <= height + margin - 1;
}

// A text as drawn into the scratch image: the text, its alignment, the size of its box, where
// the part put on the picture lies in the box and how large it is, and the pen.
struct RenderedTextKey
{
    QString text;
    int alignment;
    QSize box;
    QPoint offset;
    QSize region;
    QRgb pen;

    bool operator==(const RenderedTextKey &) const = default;
};

size_t qHash(const RenderedTextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.alignment, key.box.width(), key.box.height(),
        key.offset.x(), key.offset.y(), key.region.width(), key.region.height(), key.pen);
}

// The texts of a few large charts; past it the texts drawn are kept afresh.
constexpr qsizetype MaxRenderedTextBytes = qsizetype(32) << 20;

// Enough for the names and labels of the largest charts; past it the cache starts afresh.
constexpr qsizetype MaxCachedWidths = 8192;

// Font generations come from one counter, so that no two surfaces share one (see TextRevision).
quint64 nextFontGeneration()
{
    static std::atomic<quint64> next { 1 };
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

class ImageSurface::Private
{
public:
    QImage image;
    // While set, what is drawn is kept here instead of on image, which stays null.
    std::unique_ptr<PictureRecording> recording;
    // The image that font metrics are taken for: the picture's resolution, never null.
    QImage metricsDevice = makeImage(1, 1);
    // Device pixels per 96-dpi pixel, and the resolution of the picture that follows from it.
    qreal devicePixelRatio = 1.0;
    int dotsPerMeter = DotsPerMeter96;
    ColorValue backColor = ChartProperties {}.BackColor; // a new control's
    ColorValue penColor = 0;
    ColorValue fillColor = 0;
    QRgb penRgb = 0;
    QRgb fillRgb = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    std::shared_ptr<ChartFont> font;
    // The font description the cached QFont was built from.
    ChartFont fontState;
    QFont qfont;
    std::optional<QFontMetricsF> metrics; // of qfont
    QImage scratch; // where texts are drawn before they are put on the picture
    bool qfontValid = false;
    // Text painter, kept open from the first text of a drawing until it is presented: opening
    // one per text would cost more than the whole rest of a chart.
    QPainter painter;
    quint64 fontGeneration = 0;
    quint64 painterFontGeneration = 0;
    // Text widths measured with the font of widthGeneration. A drawing measures the same
    // resource names again for every layout it derives; shaping them each time would cost more
    // than drawing all the bars.
    QHash<QString, float> widths;
    quint64 widthGeneration = 0;
    // Texts as drawn with the font of renderedGeneration, and the bytes of their pixels.
    QHash<RenderedTextKey, QImage> rendered;
    qsizetype renderedBytes = 0;
    quint64 renderedGeneration = 0;
    QString toolTip;
    int currentX = 0;
    int currentY = 0;
    // System colours as resolved at the start of the current drawing.
    std::array<QRgb, 31> systemColors {};
    std::function<void()> presentHandler;
    std::function<void(const QString &)> toolTipHandler;

    void refreshSystemColors()
    {
        for (std::size_t i = 0; i < systemColors.size(); ++i)
            systemColors[i] = SystemColors::systemRgb(int(i));
    }

    QRgb resolve(ColorValue value) const
    {
        const ColorValue index = value & 0xFFFFFFu;
        if (!isSystemColor(value))
            return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
        if (index < systemColors.size())
            return systemColors[index];
        return SystemColors::rgb(value) | 0xFF000000u;
    }

    // The scan lines as last fetched; fetched again after anything that may have moved them
    // (a resize, or handing out the image, which a holder may share).
    PixelRaster<QRgb> pixels;
    bool pixelsStale = true;
    // A fresh picture takes the background only when it is first drawn on or handed out: a
    // drawing starts with a clear of its own, and clearing before it would write every pixel
    // twice.
    bool clearPending = false;

    const PixelRaster<QRgb> &raster()
    {
        if (pixelsStale) {
            pixels = image.isNull() ? PixelRaster<QRgb> {}
                                    : PixelRaster<QRgb> { reinterpret_cast<QRgb *>(image.bits()),
                                          image.bytesPerLine() / 4, image.width(), image.height() };
            pixelsStale = false;
        }
        if (clearPending)
            clear();
        return pixels;
    }

    QRect bounds() const
    {
        return recording ? QRect(0, 0, recording->width(), recording->height()) : image.rect();
    }

    // The recording, its background taken if this is the drawing's first operation.
    PictureRecording &record()
    {
        if (clearPending)
            clear();
        return *recording;
    }

    void clear()
    {
        clearPending = false;
        // A new drawing picks up palette changes made since the last one.
        refreshSystemColors();
        penRgb = resolve(penColor);
        fillRgb = resolve(fillColor);
        if (recording) {
            recording->fill(resolve(backColor));
            return;
        }
        const PixelRaster<QRgb> &target = raster();
        target.fill(0, 0, target.width, target.height, resolve(backColor));
    }

    const QFont &currentFont()
    {
        if (qfontValid && (font ? *font == fontState : ChartFont() == fontState))
            return qfont;
        const ChartFont wanted = font ? *font : ChartFont();
        qfont = drawingFont(wanted, metricsDevice);
        metrics.emplace(qfont);
        fontState.assign(wanted);
        qfontValid = true;
        fontGeneration = nextFontGeneration();
        return qfont;
    }

    QPainter &textPainter()
    {
        if (!painter.isActive()) {
            raster();
            painter.begin(&image);
            pixelsStale = true; // beginning may have detached a shared image
            painterFontGeneration = 0;
        }
        const QFont &font = currentFont();
        if (painterFontGeneration != fontGeneration) {
            painter.setFont(font);
            painterFontGeneration = fontGeneration;
        }
        return painter;
    }

    void endText()
    {
        if (painter.isActive())
            painter.end();
    }
};

ImageSurface::ImageSurface(int width, int height)
    : d(std::make_unique<Private>())
{
    d->image = makeImage(width, height);
    d->refreshSystemColors();
    d->penRgb = d->resolve(d->penColor);
    d->fillRgb = d->resolve(d->fillColor);
    d->clearPending = true;
}

ImageSurface::~ImageSurface()
{
    d->endText();
}

void ImageSurface::Clear()
{
    d->clear();
}

void ImageSurface::Present()
{
    d->endText();
    if (d->presentHandler)
        d->presentHandler();
}

int ImageSurface::Width() const
{
    return d->bounds().width();
}

int ImageSurface::Height() const
{
    return d->bounds().height();
}

ColorValue ImageSurface::BackColor() const
{
    return d->backColor;
}

void ImageSurface::setBackColor(ColorValue color)
{
    d->backColor = color;
}

ColorValue ImageSurface::PenColor() const
{
    return d->penColor;
}

void ImageSurface::setPenColor(ColorValue color)
{
    // Bars switch the pen back and forth many times; the resolved colour cannot have changed.
    if (color == d->penColor)
        return;
    d->penColor = color;
    d->penRgb = d->resolve(color);
}

ColorValue ImageSurface::FillColor() const
{
    return d->fillColor;
}

void ImageSurface::setFillColor(ColorValue color)
{
    if (color == d->fillColor)
        return;
    d->fillColor = color;
    d->fillRgb = d->resolve(color);
}

DrawingSurface::FillStyle ImageSurface::fillStyle() const
{
    return d->fillStyle;
}

void ImageSurface::setFillStyle(FillStyle style)
{
    d->fillStyle = style;
}

std::shared_ptr<ChartFont> ImageSurface::Font() const
{
    return d->font;
}

void ImageSurface::setFont(const std::shared_ptr<ChartFont> &font)
{
    d->font = font;
}

quint64 ImageSurface::TextRevision() const
{
    d->currentFont();
    return d->fontGeneration;
}

float ImageSurface::TextWidth(const QString &text) const
{
    d->currentFont();
    if (d->widthGeneration != d->fontGeneration || d->widths.size() >= MaxCachedWidths) {
        d->widths.clear();
        d->widthGeneration = d->fontGeneration;
    }
    const auto cached = d->widths.constFind(text);
    if (cached != d->widths.cend())
        return *cached;
    const float width = measuredWidth(*d->metrics, text);
    d->widths.insert(text, width);
    return width;
}

float ImageSurface::TextHeight(const QString &text) const
{
    d->currentFont();
    return measuredHeight(*d->metrics, text);
}

void ImageSurface::Rectangle(int left, int top, int right, int bottom)
{
    const QRgb fill = d->fillRgb;
    if (d->recording) {
        d->record().rectangle(left, top, right, bottom, d->penRgb,
            d->fillStyle == FillStyle::Solid ? &d->fillRgb : nullptr);
        return;
    }
    d->raster().rectangle(
        left, top, right, bottom, d->penRgb, d->fillStyle == FillStyle::Solid ? &fill : nullptr);
}

void ImageSurface::MoveToEx(int x, int y)
{
    d->currentX = x;
    d->currentY = y;
}

void ImageSurface::LineTo(int x, int y)
{
    if (d->recording)
        d->record().line(d->currentX, d->currentY, x, y, d->penRgb);
    else
        d->raster().line(d->currentX, d->currentY, x, y, d->penRgb);
    d->currentX = x;
    d->currentY = y;
}

void ImageSurface::DrawTextA(
    const QString &text, int length, int left, int top, int right, int bottom, int flags)
{
    const QString shown = normalisedLines(length < 0 ? text : text.left(length));
    const QRect bounds = d->bounds();
    if (shown.isEmpty() || right <= left || bottom <= top || bounds.isEmpty())
        return;
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (!box.intersects(bounds))
        return;
    const int alignment = ((flags & 1) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop
        | Qt::TextShowMnemonic | Qt::TextDontClip;
    // The text is drawn into a scratch image covering the part of the box it can reach, which
    // clips it to the box exactly. A clip on the picture's own painter would cost work in
    // proportion to the picture's height for every text.
    const QFont &font = d->currentFont();
    const int margin = qCeil(d->metrics->height());
    QRect region = box & bounds;
    if (!reachesWholeBox(shown, box, margin, TextWidth(shown), d->metrics->height())) {
        const QRectF reach = d->metrics->boundingRect(QRectF(box), alignment, shown);
        region &= reach.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    }
    if (region.isEmpty())
        return;
    if (d->recording) {
        PictureRecording &recording = d->record();
        recording.text({ shown, alignment, box, region, d->penRgb, font, d->dotsPerMeter });
        return;
    }
    // What is drawn into the scratch image depends on nothing but these, so a text met again
    // (the same chart drawn anew) is put on the picture as it was drawn the first time.
    const RenderedTextKey key { shown, alignment, box.size(), region.topLeft() - box.topLeft(),
        region.size(), d->penRgb };
    if (d->renderedGeneration != d->fontGeneration) {
        d->rendered.clear();
        d->renderedBytes = 0;
        d->renderedGeneration = d->fontGeneration;
    }
    const QRect source(QPoint(0, 0), region.size());
    const auto putOnPicture = [&](const QImage &pixels) {
        d->textPainter().drawImage(region.topLeft(), pixels, source);
    };
    const auto cached = d->rendered.constFind(key);
    if (cached != d->rendered.cend()) {
        putOnPicture(*cached);
        return;
    }
    QImage &scratch = d->scratch;
    if (scratch.width() < region.width() || scratch.height() < region.height()) {
        scratch = makeImage(std::max(region.width(), scratch.width()),
            std::max(region.height(), scratch.height()), d->dotsPerMeter);
        scratch.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    drawTextStamp(scratch, { shown, alignment, box, region, d->penRgb, font, d->dotsPerMeter });
    const qsizetype bytes = qsizetype(region.width()) * region.height() * 4;
    if (d->renderedBytes + bytes > MaxRenderedTextBytes) {
        d->rendered.clear();
        d->renderedBytes = 0;
    }
    if (bytes <= MaxRenderedTextBytes / 16) {
        d->rendered.insert(key, scratch.copy(source));
        d->renderedBytes += bytes;
    }
    putOnPicture(scratch);
}

QString ImageSurface::ToolTipText() const
{
    return d->toolTip;
}

void ImageSurface::setToolTipText(const QString &text)
{
    if (d->toolTip == text)
        return;
    d->toolTip = text;
    if (d->toolTipHandler)
        d->toolTipHandler(text);
}

void ImageSurface::Move(int, int, int width, int height)
{
    if (width == Width() && height == Height())
        return;
    d->endText();
    if (d->recording) {
        d->recording = std::make_unique<PictureRecording>(width, height);
        d->clearPending = true;
        return;
    }
    d->image = makeImage(width, height, d->dotsPerMeter);
    d->pixelsStale = true;
    d->clearPending = true;
}

qreal ImageSurface::devicePixelRatio() const
{
    return d->devicePixelRatio;
}

void ImageSurface::setDevicePixelRatio(qreal ratio)
{
    // Screens stay far below the limit, which keeps the resolution within an int.
    if (!(ratio > 0 && ratio <= 64) || ratio == d->devicePixelRatio)
        return;
    d->endText();
    d->devicePixelRatio = ratio;
    d->dotsPerMeter = qRound(DotsPerMeter96 * ratio);
    d->image.setDotsPerMeterX(d->dotsPerMeter);
    d->image.setDotsPerMeterY(d->dotsPerMeter);
    d->pixelsStale = true;
    d->metricsDevice = makeImage(1, 1, d->dotsPerMeter);
    d->scratch = QImage();
    // The font is resolved again for the new resolution; cached widths and texts go with it.
    d->qfontValid = false;
}

const QImage &ImageSurface::image() const
{
    // Whoever takes the picture may share its pixels; the text painter must not outlive that.
    d->endText();
    d->raster();
    d->pixelsStale = true;
    return d->image;
}

void ImageSurface::setRecording(bool recording)
{
    if (recording == bool(d->recording))
        return;
    d->endText();
    const QSize size(Width(), Height());
    if (recording) {
        d->recording = std::make_unique<PictureRecording>(size.width(), size.height());
        d->image = QImage();
    } else {
        d->recording.reset();
        d->image = makeImage(size.width(), size.height(), d->dotsPerMeter);
    }
    d->pixelsStale = true;
    d->clearPending = true;
}

PictureRecording *ImageSurface::recording() const
{
    return d->recording.get();
}

void ImageSurface::setPresentHandler(std::function<void()> handler)
{
    d->presentHandler = std::move(handler);
}

void ImageSurface::setToolTipHandler(std::function<void(const QString &)> handler)
{
    d->toolTipHandler = std::move(handler);
}

ImageSurface *ImageSurfacePixels::of(DrawingSurface &surface)
{
    if (typeid(surface) != typeid(ImageSurface))
        return nullptr;
    auto &image = static_cast<ImageSurface &>(surface);
    return image.d->recording ? nullptr : &image;
}

void ImageSurfacePixels::raisedBar(ImageSurface &surface, int left, int top, int right, int bottom,
    int depth, ColorValue edge, ColorValue shadow, ColorValue face)
{
    ImageSurface::Private &d = *surface.d;
    // The pending clear comes first: it takes the system colours the shape is drawn in.
    const PixelRaster<QRgb> &pixels = d.raster();
    leaveAsRaisedBar(surface, right, bottom, depth, edge, face);
    pixels.raisedBar(left, top, right, bottom, depth, d.penRgb, d.resolve(shadow), d.fillRgb);
}

const PixelRaster<QRgb> &ImageSurfacePixels::pixels(ImageSurface &surface)
{
    return surface.d->raster();
}

QRgb ImageSurfacePixels::resolve(ImageSurface &surface, ColorValue colour)
{
    return surface.d->resolve(colour);
}

void ImageSurfacePixels::leaveAsRaisedBar(
    ImageSurface &surface, int right, int bottom, int depth, ColorValue edge, ColorValue face)
{
    ImageSurface::Private &d = *surface.d;
    surface.setPenColor(edge);
    surface.setFillColor(face);
    d.fillStyle = DrawingSurface::FillStyle::Transparent;
    d.currentX = right + depth;
    d.currentY = bottom - depth - 2;
}

const ImageSurface *ImageSurfaceText::of(const DrawingSurface &surface)
{
    return typeid(surface) == typeid(ImageSurface) ? static_cast<const ImageSurface *>(&surface)
                                                   : nullptr;
}

float ImageSurfaceText::widest(const ImageSurface &surface, std::span<const QString> texts)
{
    ImageSurface::Private &d = *surface.d;
    d.currentFont();
    const auto widestOf = [](const QFontMetricsF &metrics, std::span<const QString> part) {
        float widest = 0;
        for (const QString &text : part)
            widest = std::max(widest, measuredWidth(metrics, text));
        return widest;
    };
    // Shaping a text costs tens of microseconds; below a few thousand, a thread would not pay.
    constexpr std::size_t perThread = 4096;
    const std::size_t threads = std::min<std::size_t>(
        { std::max(1U, std::thread::hardware_concurrency()), 8, texts.size() / perThread });
    if (threads < 2)
        return widestOf(*d.metrics, texts);
    // A font is not shared between threads: each builds its own from the chart font, at the
    // surface's resolution, and so measures as the surface does.
    const std::size_t chunk = (texts.size() + threads - 1) / threads;
    const auto part = [&](std::size_t k) {
        const std::size_t from = std::min(texts.size(), k * chunk);
        return texts.subspan(from, std::min(chunk, texts.size() - from));
    };
    std::vector<std::optional<float>> widths(threads);
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    const ChartFont &font = d.fontState;
    const int dotsPerMeter = d.dotsPerMeter;
    for (std::size_t k = 1; k < threads; ++k) {
        workers.emplace_back([&, k] {
            try {
                QImage device = makeImage(1, 1, dotsPerMeter);
                widths[k] = widestOf(QFontMetricsF(drawingFont(font, device)), part(k));
            } catch (...) { }
        });
    }
    float widest = widestOf(*d.metrics, part(0));
    for (std::size_t k = 1; k < threads; ++k) {
        workers[k - 1].join();
        // A part a thread could not measure is measured here.
        widest = std::max(widest, widths[k] ? *widths[k] : widestOf(*d.metrics, part(k)));
    }
    return widest;
}

} // namespace Vanechart
