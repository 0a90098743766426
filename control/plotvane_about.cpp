// Plotvane control: the about box, on request and as the brief flash of each showing.
#include "plotvane.h"

#include "frmabout.h"

#include <QPainter>
#include <QPixmap>
#include <QShowEvent>

namespace Vanechart {

namespace {

    // The control's 32 x 32 icon: three bars of a small Gantt chart on a framed white ground.
    QPixmap controlIcon()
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

} // namespace

void Plotvane::AboutBox()
{
    frmAbout::showAbout(controlIcon(), false, this);
}

void Plotvane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system's own show events (a window brought back from an icon) are not a
    // showing by the container.
    if (event->spontaneous())
        return;
    // The dialog has no parent: the host may delete the control while the flash lasts.
    try {
        frmAbout::showAbout(controlIcon(), true, nullptr);
    } catch (...) {
        // The host never hears of a failure of the flash.
    }
}

} // namespace Vanechart
