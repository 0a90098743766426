// Plotvane control: the control's icon, for its about box and for form designers.
#include "plotvaneicon.h"

#include <QPainter>

namespace Vanechart {

QPixmap plotvaneIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 31, 31);
    painter.fillRect(4, 6, 14, 5, QColor(0x00, 0x00, 0xC0));
    painter.fillRect(10, 14, 16, 5, QColor(0xC0, 0x00, 0x00));
    painter.fillRect(16, 22, 12, 5, QColor(0x00, 0x80, 0x00));
    return icon;
}

} // namespace Vanechart
