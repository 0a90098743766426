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

void PlotvanePrivate::bandsMoved(bool moved)
{
    if (!moved)
        return;
    // The bar shows the new place at once, also while the picture waits for its redraw.
    if (scrollBar->isVisible()) {
        const QSignalBlocker quiet(scrollBar);
        scrollBar->setValue(bands.first());
    }
    RedrawLater::refresh(*q);
}

void PlotvanePrivate::scrollIntoView(int resource)
{
    bandsMoved(bands.intoView(resource));
}

bool PlotvanePrivate::scrollKey(const QKeyEvent &key)
{
    const int direction = BandScroll::pageKey(key.key(), key.modifiers());
    if (!bands.scrolls() || direction == 0)
        return false;
    bandsMoved(bands.page(direction));
    return true;
}

void PlotvanePrivate::placeScrollBar(const PlotLayout &layout)
{
    bands.placed(layout, surface->devicePixelRatio());
    if (!bands.scrolls()) {
        scrollBar->hide();
        return;
    }
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setRange(1, bands.last());
    scrollBar->setPageStep(bands.shown());
    scrollBar->setValue(bands.first());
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
    return qint16(d->bands.first());
}

void Plotvane::ScrollToResource(qint16 Index)
{
    d->bandsMoved(d->bands.scrollTo(std::max<int>(1, Index)));
}

} // namespace Vanechart
