// Plotvane drawing engine: the drawing surface the chart is drawn on.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>
#include <memory>

namespace Vanechart {

class ChartFont;

/**
 * The operations the chart drawing needs, with the semantics of the classic GDI calls they
 * are named after ("classic": the drawing routines of the platform the control was first written
 * for, whose exact pixels existing pictures and hosts rely on). Coordinates are integer pixels,
 * origin top-left, y downwards. Colours are ColorValue numbers (system references are resolved by
 * the implementation when it draws, through SystemColors).
 *
 * ImageSurface keeps the picture in memory, VectorSurface writes it as SVG or PDF.
 */
class VANECHART_EXPORT DrawingSurface
{
public:
    /** How Rectangle() fills its interior. */
    enum class FillStyle {
        Solid, ///< In the fill colour.
        Transparent ///< Not at all: only the outline is drawn.
    };

    virtual ~DrawingSurface();

    /** The whole picture takes the background colour. */
    virtual void Clear() = 0;
    /** The retained picture is shown on screen (or, for a file, what is drawn is written). */
    virtual void Present() = 0;
    /** Width in pixels. */
    virtual int Width() const = 0;
    /** Height in pixels. */
    virtual int Height() const = 0;

    /** The colour Clear() fills with. */
    virtual ColorValue BackColor() const = 0;
    /** Sets BackColor(); takes effect at the next Clear(). */
    virtual void setBackColor(ColorValue color) = 0;
    /** The colour of outlines, lines and texts. */
    virtual ColorValue PenColor() const = 0;
    /** Sets PenColor(). */
    virtual void setPenColor(ColorValue color) = 0;
    /** The colour of a solid rectangle's interior. */
    virtual ColorValue FillColor() const = 0;
    /** Sets FillColor(). */
    virtual void setFillColor(ColorValue color) = 0;
    /** Whether rectangles are filled. */
    virtual FillStyle fillStyle() const = 0;
    /** Sets fillStyle(). */
    virtual void setFillStyle(FillStyle style) = 0;
    /** The font texts are measured and drawn in, shared; nullptr means Arial 8.25 points. */
    virtual std::shared_ptr<ChartFont> Font() const = 0;
    /** Shares `font` as Font(); later changes to the object are seen at the next text. */
    virtual void setFont(const std::shared_ptr<ChartFont> &font) = 0;

    /**
     * Width in pixels of a text's widest line in the current font, "&" markers left out,
     * unrounded (callers round half to even).
     */
    virtual float TextWidth(const QString &text) const = 0;
    /** Height in pixels of a text's lines in the current font, unrounded. */
    virtual float TextHeight(const QString &text) const = 0;
    /**
     * A number that changes whenever TextWidth() and TextHeight() may answer differently (another
     * font or resolution) and that no other surface holds, so that callers may keep measurements
     * until it changes. 0, the default, means the surface cannot tell: measure anew every time.
     */
    virtual quint64 TextRevision() const;

    /**
     * A 1-pixel outline in the pen colour, the interior in the fill colour when solid; right and
     * bottom edges exclusive.
     */
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    /** Moves the current point to (x, y) without drawing. */
    virtual void MoveToEx(int x, int y) = 0;
    /**
     * A 1-pixel line in the pen colour from the current point to (x, y), the end point not drawn;
     * (x, y) becomes the current point.
     */
    virtual void LineTo(int x, int y) = 0;
    /**
     * Draws `text` in the pen colour on a transparent background, clipped to the rectangle.
     * `flags` 0 starts at the top-left corner, 1 centres each line horizontally. "\n" starts a
     * line; "&" underlines the next character, "&&" draws one "&". `length` -1 means the whole
     * text, else its first `length` characters.
     */
    virtual void DrawTextA(const QString &text, int length, int left, int top, int right,
                           int bottom, int flags) = 0;

    /** The tooltip text the surface shows (the control sets a bar's description). */
    virtual QString ToolTipText() const = 0;
    /** Sets ToolTipText(). */
    virtual void setToolTipText(const QString &text) = 0;

    /** Resizes the surface to `width` by `height` pixels (the origin is always the control's). */
    virtual void Move(int left, int top, int width, int height) = 0;
};

} // namespace Vanechart
