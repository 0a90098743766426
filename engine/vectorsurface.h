// Plotvane drawing engine: the drawing surface written out as an SVG or PDF picture.
#pragma once

#include "drawingsurface.h"

#include <QString>

class QIODevice;

namespace Vanechart {

/**
 * A picture at 96 dots per inch whose drawing goes straight into a vector file: rectangles and
 * lines become filled shapes covering exactly the pixels the image surface sets, texts stay
 * texts (SVG `<text>`, PDF text that can be selected and searched), measured as on the image
 * surface so the layout is the same. The file's size is the one given when it is made; Move only
 * changes what Width and Height report.
 */
class VANECHART_EXPORT VectorSurface : public DrawingSurface
{
public:
    /** The kind of file written. */
    enum class Format {
        Svg, ///< Scalable Vector Graphics.
        Pdf ///< A one-page PDF document.
    };

    /**
     * Draws into `device`, which must be open for writing and outlive the surface, a picture of
     * `width` by `height` pixels; `title` becomes the document's title.
     */
    VectorSurface(
        Format format, QIODevice &device, int width, int height, const QString &title = QString());
    ~VectorSurface() override;
    VectorSurface(const VectorSurface &) = delete;
    VectorSurface &operator=(const VectorSurface &) = delete;

    /**
     * Whether the file name ends in ".svg" or ".pdf" (any letter case); if so, sets `format` to
     * the format it names.
     */
    static bool formatFor(const QString &fileName, Format &format);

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

    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveToEx(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawTextA(const QString &text, int length, int left, int top, int right, int bottom,
        int flags) override;

    QString ToolTipText() const override;
    void setToolTipText(const QString &text) override;

    void Move(int left, int top, int width, int height) override;

    /**
     * Completes the file. Returns an empty text on success, else what went wrong (such as the
     * device refusing bytes); nothing may be drawn afterwards. A second call returns the same.
     */
    QString finish();

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
