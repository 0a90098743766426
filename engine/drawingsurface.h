// Plotvane drawing engine: the drawing surface the chart is drawn on.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>
#include <memory>

namespace Vanechart {

class ChartFont;

// The operations the chart drawing needs, with the semantics of the classic GDI calls they
// are named after ("classic": the drawing routines of the platform the control was first written
// for, whose exact pixels existing pictures and hosts rely on). Coordinates are integer pixels,
// origin top-left, y downwards. Colours are colour values (system references are resolved by the
// implementation when it draws).
class VANECHART_EXPORT DrawingSurface
{
public:
    enum class FillStyle { Solid, Transparent };

    virtual ~DrawingSurface();

    // The whole picture takes the background colour.
    virtual void Clear() = 0;
    // The retained picture is shown on screen.
    virtual void Present() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual ColorValue BackColor() const = 0;
    virtual void setBackColor(ColorValue color) = 0;
    virtual ColorValue PenColor() const = 0;
    virtual void setPenColor(ColorValue color) = 0;
    virtual ColorValue FillColor() const = 0;
    virtual void setFillColor(ColorValue color) = 0;
    virtual FillStyle fillStyle() const = 0;
    virtual void setFillStyle(FillStyle style) = 0;
    virtual std::shared_ptr<ChartFont> Font() const = 0;
    virtual void setFont(const std::shared_ptr<ChartFont> &font) = 0;

    // Extents of a text in the current font, unrounded (callers round half to even).
    virtual float TextWidth(const QString &text) const = 0;
    virtual float TextHeight(const QString &text) const = 0;

    // 1-pixel outline in the pen colour, interior in the fill colour when solid; right and
    // bottom edges exclusive.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void MoveToEx(int x, int y) = 0;
    // 1-pixel line from the current point to (x, y), the end point not drawn.
    virtual void LineTo(int x, int y) = 0;
    // flags 0: from the top-left corner; 1: centred horizontally. Pen colour, transparent
    // background, clipped to the rectangle; "\n" starts a line; "&" underlines the next
    // character, "&&" draws one "&". length -1 means the whole text.
    virtual void DrawTextA(const QString &text, int length, int left, int top, int right,
                           int bottom, int flags) = 0;

    virtual QString ToolTipText() const = 0;
    virtual void setToolTipText(const QString &text) = 0;

    // Resizes the surface (the origin is always the control's).
    virtual void Move(int left, int top, int width, int height) = 0;
};

} // namespace Vanechart
