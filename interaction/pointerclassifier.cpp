// Plotvane interaction: what a press and the release after it on the chart were.
#include "pointerclassifier_p.h"

#include "chartengine_p.h"

#include <Vanechart/Rounding>

namespace Vanechart {

PointerClassifier::Click PointerClassifier::classify(const ChartContext &ctx, QPoint press,
    QPointF release, qint32 &hotResource, qint32 &hotTask)
{
    using Kind = Click::Kind;
    const qint32 releaseX = roundToInt32(release.x());
    const qint32 releaseY = roundToInt32(release.y());
    Click click;
    if (const qint16 entry = ChartEngine::LegendAt(ctx, press.x(), press.y()); entry > 0) {
        if (ChartEngine::LegendAt(ctx, releaseX, releaseY) == entry)
            click = { Kind::Legend, entry, 0, 0, 0 };
        return click;
    }
    if (ChartEngine::BarAt(ctx, press.x(), press.y(), hotResource, hotTask)) {
        const int pressedResource = hotResource;
        const int pressedTask = hotTask;
        if (ChartEngine::BarAt(ctx, releaseX, releaseY, hotResource, hotTask))
            click = { Kind::Bar, hotResource, hotTask, pressedResource, pressedTask };
        return click;
    }
    // The release is tested where it is, the press where it was rounded to.
    const bool pressInside = ChartEngine::InPlotArea(ctx, press.x(), press.y());
    const bool releaseInside = ChartEngine::InPlotArea(ctx, release.x(), release.y());
    if (pressInside && releaseInside)
        click.kind = Kind::Plot;
    else if (!pressInside && !releaseInside)
        click.kind = Kind::Margin;
    return click;
}

} // namespace Vanechart
