// Plotvane control: where the bars are, shared by pointer, keyboard and accessibility handling:
// the way between the control's (logical) coordinates and surface pixels, and the bars as drawn.
#include "plotvane.h"

#include "chartengine_p.h"
#include "plotvane_p.h"

#include <Vanechart/ImageSurface>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <algorithm>

namespace Vanechart {

namespace {

constexpr qint64 farEdge = 1 << 24;

} // namespace

QPointF PlotvanePrivate::toSurface(const QPointF &widgetPoint) const
{
    return picScreen->mapFrom(q, widgetPoint) * surface->devicePixelRatio();
}

QRectF PlotvanePrivate::toWidget(const QRect &surfaceRect) const
{
    // The way back from toSurface: the surface holds device pixels of the picture widget.
    const qreal ratio = surface->devicePixelRatio();
    const QRectF onPicture(
        QPointF(surfaceRect.topLeft()) / ratio, QSizeF(surfaceRect.size()) / ratio);
    return onPicture.translated(picScreen->mapTo(q, QPointF()));
}

std::shared_ptr<pvnTaskEl> PlotvanePrivate::taskAt(int resource, int task) const
{
    if (!resources() || resource < 1 || resource > resources()->Count() || task < 1)
        return nullptr;
    const std::shared_ptr<pvnTaskCol> tasks = resources()->Item(qint16(resource))->Tasks();
    return task <= tasks->Count() ? tasks->Item(qint16(task)) : nullptr;
}

QRect PlotvanePrivate::barRect(int resource, int task) const
{
    if (!taskAt(resource, task))
        return QRect();
    const std::optional<BarFace> bar = screenBars.rect(*resources(), resource, task);
    if (!bar)
        return QRect();
    // A task far off the axis records edges far off the picture; kept within a range where
    // rectangle arithmetic cannot overflow, it still reaches past every screen.
    const auto edge = [](qint64 v) { return int(std::clamp<qint64>(v, -farEdge, farEdge)); };
    // The recorded right and bottom edges are exclusive.
    return QRect(QPoint(edge((*bar)[0]), edge((*bar)[1])),
        QPoint(edge(qint64((*bar)[2]) - 1), edge(qint64((*bar)[3]) - 1)));
}

QString PlotvanePrivate::barTip(int resource, int task) const
{
    const std::shared_ptr<pvnTaskEl> bar = taskAt(resource, task);
    if (!bar)
        return QString();
    return ChartEngine::BarName(*resources()->Item(qint16(resource)), *bar);
}

} // namespace Vanechart
