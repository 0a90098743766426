// Plotvane Test: dialog geometry given in twips, 1440 to the inch at the screen's resolution
// (15 twips to the pixel at 96 dpi), rounded to whole pixels with halves to the even one.
#pragma once

#include <Vanechart/Rounding>

#include <QRect>
#include <QWidget>

inline int twipsToPixels(const QWidget *widget, double twips)
{
    return static_cast<int>(Vanechart::roundHalfEven(twips * widget->logicalDpiY() / 1440.0));
}

inline QRect twipsRect(const QWidget *widget, double left, double top, double width, double height)
{
    return QRect(twipsToPixels(widget, left), twipsToPixels(widget, top),
        twipsToPixels(widget, width), twipsToPixels(widget, height));
}

// Whole twips, rounded down, of a length in pixels.
inline int pixelsToTwips(const QWidget *widget, int pixels)
{
    return pixels * 1440 / widget->logicalDpiX();
}
