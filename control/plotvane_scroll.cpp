// Plotvane control: scrolling the resources' bands when they keep a least height.
#include "plotvane.h"

#include "chartlayout_p.h"
#include "plotvane_p.h"
#include "redrawlater_p.h"

#include <Vanechart/Error>
#include <Vanechart/ImageSurface>

#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace Vanechart {

void PlotvanePrivate::scrollTo(int first)
{
    if (shownResources == 0 || first == firstResource)
        return;
    firstResource = first;
    // The bar shows the new place at once, also while the picture waits for its redraw.
    if (scrollBar->isVisible()) {
        const QSignalBlocker quiet(scrollBar);
        scrollBar->setValue(first);
    }
    RedrawLater::refresh(*q);
}

bool PlotvanePrivate::scrollBy(int resources)
{
    if (shownResources == 0)
        return false;
    scrollTo(std::max(1, firstResource + resources));
    return true;
}

void PlotvanePrivate::scrollIntoView(int resource)
{
    if (shownResources == 0 || resource < 1)
        return;
    if (resource < firstResource)
        scrollTo(resource);
    else if (resource >= firstResource + shownResources)
        scrollTo(resource - shownResources + 1);
}

bool PlotvanePrivate::scrollKey(const QKeyEvent &key)
{
    if (shownResources == 0 || (key.modifiers() & ~Qt::KeypadModifier))
        return false;
    const int page = std::max(1, shownResources - 1);
    if (key.key() == Qt::Key_PageDown)
        scrollBy(page);
    else if (key.key() == Qt::Key_PageUp)
        scrollBy(-page);
    else
        return false;
    return true;
}

bool PlotvanePrivate::wheelBands(int angle, int pixels)
{
    if (shownResources == 0 || (angle == 0 && pixels == 0))
        return false;
    // Three resources a notch; turning towards the user shows later ones.
    const double turn = pixels != 0 && bandPitch > 0 ? -pixels / bandPitch : -angle / 40.0;
    const double wanted = bandWheel.add(turn);
    const int from = firstResource;
    const int target = from + int(wanted);
    const int to = std::clamp(target, 1, std::max(1, scrollBar->maximum()));
    if (to != from) {
        scrollTo(to);
        bandWheel.amount -= to - from;
        // Stopped at an end: nothing is left to scroll this way.
        if (to != target)
            bandWheel = {};
        return true;
    }
    // A part of a band waits for the rest, unless the bands are at their end that way.
    if (to == target && (wanted > 0 ? from < scrollBar->maximum() : from > 1))
        return true;
    bandWheel = {};
    return false;
}

void PlotvanePrivate::placeScrollBar(const PlotLayout &layout)
{
    const bool scrolls = layout.lastResource - layout.firstResource + 1 < layout.resourceCount;
    shownResources = scrolls ? layout.lastResource - layout.firstResource + 1 : 0;
    // Each band steps by its bars and their 16 pixels of margin.
    bandPitch = (layout.roundedBandHeight + 16) / surface->devicePixelRatio();
    // The first band as drawn: a value beyond the last page comes back to it.
    firstResource = scrolls ? layout.firstResource : 1;
    if (!scrolls) {
        scrollBar->hide();
        return;
    }
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setRange(1, layout.resourceCount - shownResources + 1);
    scrollBar->setPageStep(shownResources);
    scrollBar->setValue(firstResource);
    // In the margin right of the plot, as high as the plot.
    const qreal ratio = surface->devicePixelRatio();
    const int width = scrollBar->sizeHint().width();
    const int top = qRound((layout.plotTop - layout.depth) / ratio);
    const int height = qRound((layout.plotHeight + layout.depth) / ratio);
    scrollBar->setGeometry(q->width() - width - 1, top, width, height);
    scrollBar->show();
}

qint32 Plotvane::MinBandHeight() const
{
    return d->minBandHeight;
}

void Plotvane::setMinBandHeight(qint32 value)
{
    if (value < 0)
        throw Error::invalidPropertyValue(
            QStringLiteral("MinBandHeight has to be zero or greater."));
    if (value == d->minBandHeight)
        return;
    d->minBandHeight = value;
    Refresh();
}

qint16 Plotvane::FirstVisibleResource() const
{
    return qint16(d->firstResource);
}

void Plotvane::ScrollToResource(qint16 Index)
{
    d->scrollTo(std::max<int>(1, Index));
}

} // namespace Vanechart
