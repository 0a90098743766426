// Plotvane control: what assistive tools and UI test tools see of the chart.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QAccessibleWidget>
#include <QHash>

namespace Vanechart {

class Plotvane;

// The chart as a graphic named by its title, with one child per resource band and, below each
// band, one child per bar. Children are looked up by position each time they are asked, so they
// always describe the chart as last drawn.
class PlotvaneAccessible : public QAccessibleWidget
{
public:
    explicit PlotvaneAccessible(Plotvane *control);
    ~PlotvaneAccessible() override;

    // Makes QAccessible create this interface for every Plotvane (once per process).
    static void installFactory();

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // Task 0 is the band of resource `resource` itself. Null when there is no such item now.
    QAccessibleInterface *item(int resource, int task) const;
    Plotvane *control() const;

private:
    mutable QHash<quint64, QAccessible::Id> m_items;
};

} // namespace Vanechart
