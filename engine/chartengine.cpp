// Plotvane drawing engine: its entry points for front ends built outside the library.
#include "chartengine_p.h"

#include "barmap_p.h"
#include "calendarstages_p.h"
#include "charthittest_p.h"
#include "chartpass_p.h"
#include "chartpicture_p.h"
#include "chartstages_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QFont>
#include <QGuiApplication>

namespace Vanechart {

// Forwards to drawChart, which clears the surface, draws the whole chart and presents it,
// returning the pass's errors in the order they arose.
ErrorReports ChartEngine::Draw(const ChartContext &ctx)
{
    return drawChart(ctx);
}

ErrorReports ChartEngine::SetAxisLabels(const ChartProperties &props, pvnTextCol &labels)
{
    return Vanechart::SetAxisLabels(props, labels);
}

qint16 ChartEngine::LegendAt(const ChartContext &ctx, qint32 x, qint32 y)
{
    return LegendHitTest(ctx, x, y);
}

bool ChartEngine::BarAt(
    const ChartContext &ctx, qint32 x, qint32 y, qint32 &resourceIndex, qint32 &taskIndex)
{
    return BarHitTest(ctx, x, y, resourceIndex, taskIndex);
}

std::optional<std::array<qint32, 4>> ChartEngine::DrawnBar(
    const ChartContext &ctx, int resourceIndex, int taskIndex)
{
    // Without a resource collection no bar can have been drawn, so nothing is returned.
    if (!ctx.resources)
        return std::nullopt;
    // The view's own BarMap answers when ctx has one; it holds what that view last drew.
    if (ctx.bars)
        return ctx.bars->rect(*ctx.resources, resourceIndex, taskIndex);
    // Without a BarMap the edges recorded in the task itself are read, so this path returns a
    // rectangle whenever the positions exist.
    const std::shared_ptr<pvnTaskEl> task
        = ctx.resources->Item(resourceIndex)->Tasks()->Item(taskIndex);
    return std::array<qint32, 4> { task->BarLeft(), task->BarTop(), task->BarRight(),
        task->BarBottom() };
}

bool ChartEngine::InPlotArea(const ChartContext &ctx, double x, double y)
{
    return Vanechart::InPlotArea(ctx, x, y);
}

void ChartEngine::StoreSettings(const ChartProperties &props, pvnRsrcCol &copy)
{
    // Events stay held back from the first setter to the last, so the settings copy is filled in
    // one step rather than announcing each setting in turn.
    copy.setSuppressEvents(true);
    copy.setBackColor(props.BackColor);
    copy.setDecimalPlaces(props.DecimalPlaces);
    copy.setGraphTitle(props.GraphTitle);
    copy.setGridColor(props.GridColor);
    copy.setIncrementHorz(props.IncrementHorz);
    copy.setMaxX(props.MaxX);
    copy.setMinX(props.MinX);
    copy.setMode(props.Mode);
    copy.setShadowColor(props.ShadowColor);
    copy.setShowLegend(props.ShowLegend);
    copy.setTextColor(props.TextColor);
    copy.setXAxisName(props.XAxisName);
    copy.setFont(props.Font);
    copy.setSuppressEvents(false);
}

std::shared_ptr<ChartFont> ChartEngine::ApplicationFont()
{
    auto font = ChartFont::create();
    // Only a QGuiApplication has an application font; under a plain core application, or with
    // none, the new font keeps its own defaults.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return font;
    const QFont app = QGuiApplication::font();
    font->setName(app.family());
    const double points = app.pointSizeF();
    // QFont::pointSizeF() gives -1 for a font sized in pixels, so such sizes, and any above 2048,
    // leave the default size in place.
    if (points > 0 && points <= 2048)
        font->setSize(points);
    // QFont weights run 1..1000 like the classic ones since Qt 6.
    font->setWeight(qBound(0, int(app.weight()), 1000));
    font->setItalic(app.italic());
    font->setUnderline(app.underline());
    font->setStrikethrough(app.strikeOut());
    return font;
}

std::optional<CalendarStep> ChartEngine::CalendarSnap(const ChartContext &ctx)
{
    // A numeric axis has no calendar units to snap to.
    if (!ctx.props.DateAxis)
        return std::nullopt;
    try {
        // Measuring the layout can throw Error, which the catch below turns into no snap unit.
        const CalendarAxis axis = calendarAxisOf(ctx, PlotLayout::measure(ctx));
        // With no ticks shown there is no finer unit to report, even though the axis counts dates.
        if (axis.ticks.isEmpty())
            return std::nullopt;
        return axis.snap;
    } catch (const Error &) {
        // A chart that cannot be measured shows no ticks to snap to.
        return std::nullopt;
    }
}

double ChartEngine::SnapToCalendar(double value, CalendarStep unit)
{
    return snapToCalendar(value, unit);
}

double ChartEngine::AddCalendarUnits(double value, CalendarStep unit, int count)
{
    return addCalendarUnits(value, unit, count);
}

QString ChartEngine::BarName(const pvnRsrcEl &resource, const pvnTaskEl &task)
{
    // A task with an empty description takes its resource's name, so a resource named "Crew A"
    // gives that name to each of its undescribed bars.
    const QString description = task.Description();
    return description.isEmpty() ? resource.Name() : description;
}

QString ChartEngine::TaskToolTip(
    const ChartContext &ctx, const pvnRsrcEl &resource, const pvnTaskEl &task)
{
    const QString name = BarName(resource, task);
    if (!ctx.props.DateAxis)
        return name;
    // When calendarSpanText gives nothing for the task's ends, the bare name is used, without a
    // trailing ": ".
    const QString days = calendarSpanText(task.XStart(), task.XEnd(), ctx.locale);
    if (days.isEmpty())
        return name;
    return name + QStringLiteral(": ") + days;
}

QString ChartEngine::SaveVector(const ChartContext &ctx, VectorSurface::Format format,
    const QString &fileName, const QString &title, ErrorReports &errors)
{
    return saveVectorChart(ctx, format, fileName, title, errors);
}

} // namespace Vanechart
