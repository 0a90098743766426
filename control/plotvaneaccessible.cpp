// Plotvane control: what assistive tools and UI test tools see of the chart.
#include "plotvaneaccessible_p.h"

#include "chartengine_p.h"
#include "chartlayout_p.h"
#include "plotvane.h"
#include "plotvane_p.h"

#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QLocale>
#include <QPointer>
#include <cmath>
#include <mutex>
#include <optional>

namespace Vanechart {

namespace {

QString number(double value)
{
    // Uses the current default locale and the shortest digits that read back to the same double.
    // For example, 2.5 gives "2.5", or "2,5" in a locale with a decimal comma.
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString counted(int count, const char *one, const char *many)
{
    // Chooses the singular only for exactly one. For example, (1, "task", "tasks") gives "1 task",
    // and (0, ...) gives "0 tasks".
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// A resource band (task 0) or one bar of it. It holds positions, not objects: every question is
// answered from the chart as it is now, and an item whose position is gone is no longer valid.
class ChartItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // m_control is a QPointer, so it turns null once the control is destroyed, and isValid then
    // reports false.
    ChartItemAccessible(const PlotvaneAccessible *chart, int resource, int task)
        : m_chart(chart)
        , m_control(chart->control())
        , m_resource(resource)
        , m_task(task)
    { }

    // A bar is valid while taskAt still finds it. A band needs a resource list and an index no
    // higher than its count; item() checks the lower bound of 1 before creating one.
    bool isValid() const override
    {
        if (!m_control)
            return false;
        if (m_task > 0)
            return d()->taskAt(m_resource, m_task) != nullptr;
        return d()->resources() && m_resource <= d()->resources()->Count();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_chart->window(); }
    QAccessibleInterface *parent() const override
    {
        // Bars hang under their band's item; bands hang directly under the chart.
        return m_task > 0 ? m_chart->item(m_resource, 0)
                          : const_cast<PlotvaneAccessible *>(m_chart);
    }
    int childCount() const override
    {
        if (m_task > 0 || !isValid())
            return 0;
        return d()->resources()->Item(qint16(m_resource))->Tasks()->Count();
    }
    QAccessibleInterface *child(int index) const override
    {
        // Child indexes start at 0 and tasks at 1, so index 0 is task 1.
        return m_task > 0 ? nullptr : m_chart->item(m_resource, index + 1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *item = dynamic_cast<const ChartItemAccessible *>(child);
        // Only bars of this same control and resource count as children; a band item is never one.
        if (m_task > 0 || !item || item->m_control != m_control || item->m_resource != m_resource
            || item->m_task == 0)
            return -1;
        return item->m_task - 1;
    }
    // The first bar whose rectangle holds the point. The pointer's hit test finds it without
    // walking the band; its edges are inclusive where a bar's rectangle ends before its right and
    // bottom edges, so a point on such an edge looks further among the band's bars.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (m_task > 0 || !isValid())
            return nullptr;
        const QPoint point(x, y);
        // The global point is mapped to widget pixels and then to surface pixels. It is floored so
        // it lands in the surface pixel that holds it.
        const QPointF onSurface = d()->toSurface(m_control->mapFromGlobal(QPointF(point)));
        qint32 resource = 0;
        qint32 task = 0;
        try {
            if (!ChartEngine::BarAt(d()->context(), qint32(std::floor(onSurface.x())),
                    qint32(std::floor(onSurface.y())), resource, task))
                return nullptr;
        } catch (const Error &) {
            return nullptr;
        }
        if (resource == m_resource && globalBar(task).contains(point))
            return child(task - 1);
        // A hit in another band, or a miss of the found bar's rectangle, restarts the search. It
        // starts at task 1 for a hit in another band, and after the found task for a hit in this
        // band.
        const int from = resource == m_resource ? task + 1 : 1;
        const int count = childCount();
        for (int t = from; t <= count; ++t) {
            if (globalBar(t).contains(point))
                return child(t - 1);
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const std::shared_ptr<pvnRsrcEl> resource = d()->resources()->Item(qint16(m_resource));
        if (m_task == 0)
            return t == QAccessible::Name ? resource->Name() : QString();
        const std::shared_ptr<pvnTaskEl> task = d()->taskAt(m_resource, m_task);
        switch (t) {
        case QAccessible::Name:
            // For example, a bar tip "Design" with ends 3 and 7.5 reads "Design, 3 to 7.5" in a
            // locale with a decimal point.
            return QStringLiteral("%1, %2 to %3")
                .arg(d()->barTip(m_resource, m_task), number(task->XStart()), number(task->XEnd()));
        case QAccessible::Description:
            return resource->Name();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        return m_task > 0 ? globalBar(m_task) : toGlobal(band());
    }
    QAccessible::Role role() const override
    {
        return m_task > 0 ? QAccessible::Graphic : QAccessible::Grouping;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // An empty rectangle, such as that of a band or bar not on screen, marks the item
        // invisible rather than invalid.
        if (rect().isEmpty())
            state.invisible = true;
        if (m_task > 0) {
            state.focusable = true;
            // A bar is focused only while the control itself has focus and its focus position is
            // this resource and task.
            state.focused = m_control->hasFocus() && d()->FocusResource == m_resource
                && d()->FocusTask == m_task;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only bars offer actions; bands and other interface types get null.
        if (type == QAccessible::ActionInterface && m_task > 0)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // A press is what a click on the bar or Enter on it does: the host's BarClick.
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &actionName) override
    {
        // A stale item's press does nothing rather than emit BarClick for a position that is gone.
        if (actionName == pressAction() && isValid())
            Q_EMIT m_control->BarClick(qint16(m_resource), qint16(m_task));
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        return actionName == pressAction() ? QStringList { QStringLiteral("Return") }
                                           : QStringList();
    }

    const PlotvaneAccessible *chart() const { return m_chart; }
    // rect() of a band with the chart's layout measured once for all the bands asked.
    QRect bandRect(const PlotLayout &layout) const
    {
        return m_task == 0 && isValid() ? toGlobal(band(layout)) : QRect();
    }
    int resource() const { return m_resource; }
    int task() const { return m_task; }

private:
    PlotvanePrivate *d() const { return PlotvanePrivate::get(m_control); }

    QRect toGlobal(const QRect &surfaceRect) const
    {
        // The surface rectangle is turned into widget coordinates. Only its top-left is mapped to
        // the screen, and it keeps its widget-pixel size.
        const QRectF local = d()->toWidget(surfaceRect);
        return QRect(m_control->mapToGlobal(local.topLeft()).toPoint(), local.size().toSize());
    }
    // Bar `task` of the band on the screen, as rect() gives it.
    QRect globalBar(int task) const { return toGlobal(d()->barRect(m_resource, task)); }

    // The resource's legend entry and its bars, across the legend column and the plot.
    QRect band() const
    {
        try {
            return band(PlotLayout::measure(d()->context()));
        } catch (const Error &) {
            // A chart too odd to measure has no band to show.
            return QRect();
        }
    }
    QRect band(const PlotLayout &layout) const
    {
        // The band spans from x 2 to the plot's right edge, one lineHeight tall from its legend
        // text. It is widened to take in each non-empty bar when the screen placed the band.
        const int top = layout.legendTextTop(m_resource);
        QRect rect(QPoint(2, top),
            QPoint(layout.plotLeft + layout.plotWidth - 1, top + layout.lineHeight - 1));
        // A band the screen did not draw (out of sight) has no bars to add.
        if (!d()->screenBars.placementOf(*d()->resources(), m_resource))
            return rect;
        const int count = d()->resources()->Item(qint16(m_resource))->Tasks()->Count();
        for (int t = 1; t <= count; ++t) {
            const QRect bar = d()->barRect(m_resource, t);
            if (!bar.isEmpty())
                rect = rect.united(bar);
        }
        return rect;
    }

    const PlotvaneAccessible *const m_chart;
    const QPointer<Plotvane> m_control;
    const int m_resource;
    const int m_task;
};

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    // The class name must be exactly Plotvane's, and the object must cast to Plotvane; anything
    // else gets no interface from this factory.
    if (className == QLatin1String(Plotvane::staticMetaObject.className()))
        if (auto *control = qobject_cast<Plotvane *>(object))
            return new PlotvaneAccessible(control);
    return nullptr;
}

quint64 key(int resource, int task)
{
    // Puts the resource in the high 32 bits and the task in the low 32. For example, (2, 3) gives
    // 0x0000000200000003, and (2, 0) is the band's key.
    return (quint64(quint32(resource)) << 32) | quint32(task);
}

} // namespace

PlotvaneAccessible::PlotvaneAccessible(Plotvane *control)
    : QAccessibleWidget(control, QAccessible::Graphic)
{ }

PlotvaneAccessible::~PlotvaneAccessible()
{
    // Each cached item was registered with QAccessible, so it is released by its id.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

void PlotvaneAccessible::installFactory()
{
    static std::once_flag once;
    // std::call_once installs the factory only once, however many times or threads call this.
    std::call_once(once, [] { QAccessible::installFactory(createInterface); });
}

Plotvane *PlotvaneAccessible::control() const
{
    return static_cast<Plotvane *>(widget());
}

QAccessible::Role PlotvaneAccessible::role() const
{
    return QAccessible::Graphic;
}

QString PlotvaneAccessible::text(QAccessible::Text t) const
{
    // What the host set for the widget itself goes first.
    const QString own = QAccessibleWidget::text(t);
    // A name or description the host gave the widget wins. Other text kinds are answered only from
    // the widget.
    if (!own.isEmpty() || (t != QAccessible::Name && t != QAccessible::Description))
        return own;
    const Plotvane *chart = control();
    if (t == QAccessible::Name)
        return chart->GraphTitle();
    const std::shared_ptr<pvnRsrcCol> resources = chart->Resources();
    const int resourceCount = resources ? resources->Count() : 0;
    int taskCount = 0;
    for (int r = 1; r <= resourceCount; ++r)
        taskCount += resources->Item(qint16(r))->Tasks()->Count();
    // For example, 2 resources holding 5 tasks, an axis named Days and limits 0 and 30 give "Gantt
    // chart, 2 resources and 5 tasks; Days from 0 to 30".
    QString description = QStringLiteral("Gantt chart, %1 and %2; %3 from %4 to %5")
                              .arg(counted(resourceCount, "resource", "resources"),
                                  counted(taskCount, "task", "tasks"), chart->XAxisName(),
                                  number(chart->MinX()), number(chart->MaxX()));
    // A zoomed chart says which part it shows.
    if (chart->ViewMinX() != chart->MinX() || chart->ViewMaxX() != chart->MaxX())
        description += QStringLiteral("; showing %1 to %2")
                           .arg(number(chart->ViewMinX()), number(chart->ViewMaxX()));
    return description;
}

int PlotvaneAccessible::childCount() const
{
    const std::shared_ptr<pvnRsrcCol> resources = control()->Resources();
    return resources ? resources->Count() : 0;
}

QAccessibleInterface *PlotvaneAccessible::child(int index) const
{
    return item(index + 1, 0);
}

int PlotvaneAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *item = dynamic_cast<const ChartItemAccessible *>(child);
    if (!item || item->chart() != this || item->task() != 0)
        return -1;
    return item->resource() - 1;
}

QAccessibleInterface *PlotvaneAccessible::childAt(int x, int y) const
{
    std::optional<PlotLayout> layout;
    try {
        // The layout is measured once and shared by every band's bandRect, not measured again for
        // each band.
        layout = PlotLayout::measure(PlotvanePrivate::get(control())->context());
    } catch (const Error &) {
        // A chart too odd to measure has no band to show.
        return nullptr;
    }
    for (int i = 0; i < childCount(); ++i) {
        auto *band = static_cast<ChartItemAccessible *>(child(i));
        if (band && band->bandRect(*layout).contains(x, y))
            return band;
    }
    return nullptr;
}

QAccessibleInterface *PlotvaneAccessible::focusChild() const
{
    const PlotvanePrivate *d = PlotvanePrivate::get(control());
    // Without keyboard focus, or with FocusResource 0, nothing is focused. A FocusTask of 0 gives
    // the band item itself.
    if (!control()->hasFocus() || d->FocusResource == 0)
        return nullptr;
    return item(d->FocusResource, d->FocusTask);
}

QAccessibleInterface *PlotvaneAccessible::item(int resource, int task) const
{
    const PlotvanePrivate *d = PlotvanePrivate::get(control());
    // Existence is checked before the cache is used, so a cached item for a position that is gone
    // is not handed out.
    const bool exists = task > 0 ? d->taskAt(resource, task) != nullptr
                                 : resource >= 1 && resource <= childCount();
    if (!exists)
        return nullptr;
    const quint64 k = key(resource, task);
    // Each position keeps one interface. Later asks return the registered interface by its stored
    // id.
    if (const auto it = m_items.constFind(k); it != m_items.cend())
        return QAccessible::accessibleInterface(it.value());
    // New items are registered with QAccessible, and their ids are kept for the destructor to
    // delete.
    auto *created = new ChartItemAccessible(this, resource, task);
    m_items.insert(k, QAccessible::registerAccessibleInterface(created));
    return created;
}

} // namespace Vanechart
