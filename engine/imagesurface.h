// Plotvane drawing engine: the drawing surface kept as an image in memory.
#pragma once

#include "drawingsurface.h"

#include <QImage>
#include <functional>

namespace Vanechart {

class PictureRecording;

/**
 * A retained picture in memory at 96 dots per inch. Rectangles and lines are written straight
 * into the scan lines with the exact pixels of the classic GDI calls; text goes through QPainter
 * (which needs a QGuiApplication, possibly on the offscreen platform).
 */
class VANECHART_EXPORT ImageSurface : public DrawingSurface
{
public:
    /** A surface of `width` by `height` pixels, cleared at the first drawing. */
    explicit ImageSurface(int width = 0, int height = 0);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface &) = delete;
    ImageSurface &operator=(const ImageSurface &) = delete;

    void Clear() override;
    void Present() override;
    int Width() const override;
    int Height() const override;

    ColorValue BackColor() const override;
    void setBackColor(ColorValue color) override;
    ColorValue PenColor() const override;
    void setPenColor(ColorValue color) override;
    ColorValue FillColor() const override;
    void setFillColor(ColorValue color) override;
    FillStyle fillStyle() const override;
    void setFillStyle(FillStyle style) override;
    std::shared_ptr<ChartFont> Font() const override;
    void setFont(const std::shared_ptr<ChartFont> &font) override;

    float TextWidth(const QString &text) const override;
    float TextHeight(const QString &text) const override;
    quint64 TextRevision() const override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveToEx(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawTextA(const QString &text, int length, int left, int top, int right, int bottom,
        int flags) override;

    QString ToolTipText() const override;
    void setToolTipText(const QString &text) override;

    void Move(int left, int top, int width, int height) override;

    /**
     * Device pixels per pixel of the 96-dpi layout, 1 by default. The surface's size stays in
     * device pixels (whoever shows it sizes it); fonts are taken at the matching pixel size,
     * so a chart laid out by its font metrics looks the same with more pixels.
     */
    qreal devicePixelRatio() const;
    /** Sets devicePixelRatio(); ratios outside (0, 64] are ignored. */
    void setDevicePixelRatio(qreal ratio);

    /**
     * The picture as drawn so far (Format_RGB32, 96 dpi times the device pixel ratio); null
     * while recording. Copy it (QImage shares its pixels cheaply) to keep the picture as it is
     * now: later drawing and resizing change the surface's own image.
     */
    const QImage &image() const;
    /**
     * Library-internal: while recording, the surface keeps no pixels (image() is null): what is
     * drawn is kept as operations for a picture of the surface's size, which recording() turns
     * into the same pixels a band of rows at a time. Switching either way starts an empty picture.
     */
    void setRecording(bool recording);
    /**
     * Library-internal: the operations drawn since the last clear while recording (owned by the
     * surface), else nullptr.
     */
    PictureRecording *recording() const;
    /** Sets the function Present() calls, so whoever shows the picture can repaint. */
    void setPresentHandler(std::function<void()> handler);
    /** Sets the function called with the new text when the tooltip text changes. */
    void setToolTipHandler(std::function<void(const QString &)> handler);

private:
    friend class ImageSurfacePixels;
    friend class ImageSurfaceText;
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
