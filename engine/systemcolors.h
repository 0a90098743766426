// Plotvane drawing engine: turning colour values into the colours drawn.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QColor>

namespace Vanechart {

// Colour values are 0x00BBGGRR, or 0x800000nn for system colour nn. System colours come from the
// application palette when a GUI application exists, otherwise from fixed classic defaults.
class VANECHART_EXPORT SystemColors
{
public:
    // The colour a value stands for now; an unknown system index gives black.
    static QRgb rgb(ColorValue value);
    static QColor color(ColorValue value) { return QColor::fromRgb(rgb(value)); }
    // System colour by index (0 to 30).
    static QRgb systemRgb(int index);
};

} // namespace Vanechart
