// Plotvane control: dialog geometry given in twips, grown with the dialog's font.
#include "dialogunits_p.h"

#include <Vanechart/Rounding>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

namespace Vanechart {

namespace {

    constexpr double TwipsPerPixel = 15.0;
    // The twips were laid out for the desktop's general font at this size and 96 dpi.
    constexpr double StandardPointSize = 9.0;
    // 3780 dots per metre is 96 dots per inch (3780 × 0.0254 ≈ 96.01).
    constexpr int DotsPerMeter96 = 3780;

    // Dialog units averaged the letters' widths.
    const QString Alphabet
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

    QSizeF averageCharacter(const QFontMetricsF &metrics)
    {
        return QSizeF(metrics.horizontalAdvance(Alphabet) / Alphabet.size(), metrics.height());
    }

    QSizeF standardCharacter()
    {
        // A 1×1 image set to 96 dpi makes the standard font measure the same whatever the screen,
        // so only the dialog's own font and device change the scale.
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(DotsPerMeter96);
        device.setDotsPerMeterY(DotsPerMeter96);
        QFont standard = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        standard.setPointSizeF(StandardPointSize);
        return averageCharacter(QFontMetricsF(standard, &device));
    }

    int pixels(double twips, double scale)
    {
        // For example, an average width of 8.4 px against a standard 7 px gives scaleX 1.2, so 300
        // twips become 300 × 1.2 / 15 = 24 px, and a result of 22.5 rounds to 22.
        return static_cast<int>(roundHalfEven(twips * scale / TwipsPerPixel));
    }

} // namespace

DialogUnits::DialogUnits(const QFont &font, const QPaintDevice *device)
{
    const QSizeF standard = standardCharacter();
    const QSizeF actual = averageCharacter(QFontMetricsF(font, device));
    // A zero width or height on either side leaves that scale at 1.0, so no division by zero
    // happens.
    if (standard.width() > 0 && actual.width() > 0)
        m_scaleX = actual.width() / standard.width();
    if (standard.height() > 0 && actual.height() > 0)
        m_scaleY = actual.height() / standard.height();
}

int DialogUnits::x(double twips) const
{
    return pixels(twips, m_scaleX);
}

int DialogUnits::y(double twips) const
{
    return pixels(twips, m_scaleY);
}

QRect DialogUnits::rect(double left, double top, double width, double height) const
{
    return QRect(x(left), y(top), x(width), y(height));
}

} // namespace Vanechart
