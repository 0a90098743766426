// Plotvane drawing engine: a chart drawn into a vector picture file.
#include "chartpicture_p.h"

#include "barmap_p.h"
#include "chartpass_p.h"

#include <Vanechart/SaveFileCommit>

#include <QSaveFile>

namespace Vanechart {

QString saveVectorChart(const ChartContext &ctx, VectorSurface::Format format,
    const QString &fileName, const QString &title, ErrorReports &errors)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    VectorSurface surface(format, file, ctx.surface.Width(), ctx.surface.Height(), title);
    surface.setBackColor(ctx.surface.BackColor());
    surface.setFont(ctx.surface.Font());
    // The file's bars never become a screen's: a map that records in the tasks is left alone.
    BarMap own;
    ChartContext picture { surface, ctx.props, ctx.resources, ctx.categories, ctx.axisLabels };
    picture.bars = ctx.bars && !ctx.bars->recordsInTasks() ? ctx.bars : &own;
    const ErrorReports drawing = drawChart(picture);
    errors += drawing;
    const QString failure = surface.finish();
    if (!drawing.isEmpty())
        return QStringLiteral("The chart could not be drawn without errors.");
    if (!failure.isEmpty())
        return failure;
    return commitWholeFile(file);
}

} // namespace Vanechart
