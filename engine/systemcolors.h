// Plotvane drawing engine: turning colour values into the colours drawn.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QColor>

namespace Vanechart {

/**
 * Turns ColorValue numbers (0x00BBGGRR, or 0x800000nn for system colour nn) into the colours
 * drawn. System colours come from the application palette when a QGuiApplication exists,
 * otherwise from fixed classic defaults (5 window background white, 8 window text black, 16
 * button shadow grey).
 */
class VANECHART_EXPORT SystemColors
{
public:
    /** The colour a value stands for now, opaque; an unknown system index gives black. */
    static QRgb rgb(ColorValue value);
    /** rgb() as a QColor. */
    static QColor color(ColorValue value) { return QColor::fromRgb(rgb(value)); }
    /** System colour by index, 0 to 30; black for any other index. */
    static QRgb systemRgb(int index);
};

} // namespace Vanechart
