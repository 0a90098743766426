// Plotvane control: one redraw for a burst of input.
#include "redrawlater_p.h"

#include "plotvane.h"

namespace Vanechart {

namespace {
// The control whose input is being handled; input is handled on the GUI thread only.
Plotvane *held = nullptr;
} // namespace

RedrawLater::Hold::Hold(Plotvane &control)
    : m_previous(held)
{
    held = &control;
}

RedrawLater::Hold::~Hold()
{
    held = m_previous;
}

RedrawLater::RedrawLater(Plotvane &control)
    : QObject(&control)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, &control, &Plotvane::Refresh);
    // A redraw made meanwhile shows the latest view already.
    connect(&control, &Plotvane::DrawStart, &m_timer, &QTimer::stop);
}

RedrawLater &RedrawLater::of(Plotvane &control)
{
    if (auto *later = control.findChild<RedrawLater *>(QString(), Qt::FindDirectChildrenOnly))
        return *later;
    return *new RedrawLater(control);
}

void RedrawLater::refresh(Plotvane &control)
{
    if (held != &control) {
        control.Refresh();
        return;
    }
    QTimer &timer = of(control).m_timer;
    if (!timer.isActive())
        timer.start();
}

} // namespace Vanechart
