// Plotvane control: dialog geometry given in twips, grown with the dialog's font.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QRect>

class QFont;
class QPaintDevice;

namespace Vanechart {

// Dialogs are designed in twips, 15 to a pixel with the standard font at 96 dots per inch.
// A larger font or a screen of more dots per inch grows them as dialog units grew: across by
// the font's average character width, down by its line height, each against the standard
// font's, so that their texts keep fitting.
class DialogUnits
{
public:
    // The scale of `font` as it is drawn on `device`.
    DialogUnits(const QFont &font, const QPaintDevice *device);

    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

    // Whole pixels, halves to the even neighbour.
    int x(double twips) const;
    int y(double twips) const;
    QRect rect(double left, double top, double width, double height) const;

private:
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

} // namespace Vanechart
