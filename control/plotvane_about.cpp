// Plotvane control: the about box, on request and as the brief flash of each showing.
#include "plotvane.h"

#include "frmabout.h"
#include "plotvaneicon.h"

#include <QShowEvent>
#include <atomic>

namespace Vanechart {

namespace {

std::atomic<bool> aboutFlash { true };

} // namespace

bool Plotvane::AboutFlashEnabled()
{
    return aboutFlash.load();
}

void Plotvane::setAboutFlashEnabled(bool enabled)
{
    aboutFlash.store(enabled);
}

void Plotvane::AboutBox()
{
    frmAbout::showAbout(plotvaneIcon(), false, this);
}

void Plotvane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system's own show events (a window brought back from an icon) are not a
    // showing by the container.
    if (event->spontaneous() || !aboutFlash.load())
        return;
    // The dialog has no parent: the host may delete the control while the flash lasts.
    try {
        frmAbout::showAbout(plotvaneIcon(), true, nullptr);
    } catch (...) {
        // The host never hears of a failure of the flash.
    }
}

} // namespace Vanechart
