// Plotvane control: a chart drawn into a vector picture file.
#include "chartpicture_p.h"

#include "chartpass_p.h"
#include "reportcountscope.h"
#include "savefilecommit.h"

#include <QSaveFile>

namespace Vanechart {

QString saveVectorChart(const ChartContext &ctx, VectorSurface::Format format,
    const QString &fileName, const QString &title)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    VectorSurface surface(format, file, ctx.surface.Width(), ctx.surface.Height(), title);
    surface.setBackColor(ctx.surface.BackColor());
    surface.setFont(ctx.surface.Font());
    int reports = 0;
    {
        ReportCountScope drawing;
        drawChart({ surface, ctx.props, ctx.resources, ctx.categories, ctx.axisLabels });
        reports = drawing.reports();
    }
    const QString failure = surface.finish();
    if (reports > 0)
        return QStringLiteral("The chart could not be drawn without errors.");
    if (!failure.isEmpty())
        return failure;
    return commitWholeFile(file);
}

} // namespace Vanechart
