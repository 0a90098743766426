// Plotvane chart model: the resource collection, root of a chart.
#pragma once

#include "vanechartglobal.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace Vanechart {

class ChartFont;
class pvnRsrcEl;
class pvnTaskCol;
class pvnTaskEl;

// The chart's resources with the document properties, the modified flag and a copy of the
// control's chart settings. Create it with create(): elements and hosts share it by reference.
//
// Members documented as library-internal (the settings copy, SuppressEvents, the
// notifications) are used by the control, the property window and the chart files only.
class VANECHART_EXPORT pvnRsrcCol : public QObject
{
    Q_OBJECT
public:
    static std::shared_ptr<pvnRsrcCol> create();
    ~pvnRsrcCol() override;

    // Whether anything in the chart changed: the own flag or any resource's. Writing false
    // clears every flag below; writing true marks only the collection itself.
    bool Dirty() const;
    void setDirty(bool dirty);

    // Document properties; each write sets Dirty.
    QString Description() const;
    void setDescription(const QString &value);
    QString Creator() const;
    void setCreator(const QString &value);
    QString Subject() const;
    void setSubject(const QString &value);
    QString Title() const;
    void setTitle(const QString &value);

    // Appends a resource keyed by Name. If a resource of that name exists (any letter case),
    // shows the warning "The element already exists in this collection." and returns nullptr.
    // Throws Error 457 when the key is taken by a renamed resource, Error 6 (overflow) when the
    // collection holds 32 767 resources.
    std::shared_ptr<pvnRsrcEl> Add(const QString &Name, ColorValue Color = 0);
    void Clear();
    // Number of resources; throws Error 6 (overflow) beyond 32 767.
    qint16 Count() const;
    // Whether a resource currently bears this name, case-insensitively.
    bool Exists(const QString &Name) const;
    // A number selects by position from 1; a text (digits too) selects by key. Throws Error 9
    // when nothing is selected.
    void Remove(const QVariant &Index);
    std::shared_ptr<pvnRsrcEl> Item(const QVariant &Index) const;
    std::shared_ptr<pvnRsrcEl> operator[](const QVariant &Index) const { return Item(Index); }

    // Library-internal: the settings copy. Each write sets Dirty, even with the same value.
    ColorValue BackColor() const;
    void setBackColor(ColorValue value);
    qint16 DecimalPlaces() const;
    void setDecimalPlaces(qint16 value);
    QString GraphTitle() const;
    void setGraphTitle(const QString &value);
    ColorValue GridColor() const;
    void setGridColor(ColorValue value);
    double IncrementHorz() const;
    void setIncrementHorz(double value);
    double MaxX() const;
    void setMaxX(double value);
    double MinX() const;
    void setMinX(double value);
    qint32 Mode() const;
    void setMode(qint32 value);
    ColorValue ShadowColor() const;
    void setShadowColor(ColorValue value);
    bool ShowLegend() const;
    void setShowLegend(bool value);
    ColorValue TextColor() const;
    void setTextColor(ColorValue value);
    QString XAxisName() const;
    void setXAxisName(const QString &value);
    QString ExtraText() const;
    void setExtraText(const QString &value);
    std::shared_ptr<ChartFont> Font() const;
    void setFont(const std::shared_ptr<ChartFont> &font);

    // Library-internal: while true, ItemAdded and ItemRemoved are not raised.
    bool SuppressEvents() const;
    void setSuppressEvents(bool suppress);
    void NotifyItemAdded();
    void NotifyItemRemoved();
    // Library-internal: appends a resource as a chart file stores it, without the warning: a
    // name some member bears already (a renamed resource's) gets a key of its own, so a saved
    // chart comes back whole. Throws Error 6 like Add.
    std::shared_ptr<pvnRsrcEl> AddStored(const QString &Name, ColorValue Color);

    // Library-internal: asks every control showing the collection to draw it anew, after an edit
    // made through a view of the collection (the item model) rather than through the control.
    void NotifyChartEdited();

Q_SIGNALS:
    void ItemAdded();
    void ItemRemoved();

    // Library-internal change notices for views that follow the chart element by element (the
    // item model). Raised after the change, also while SuppressEvents holds the events above
    // back; positions count from 1. Added resources and tasks are always appended.
    void ResourceInserted(int Position);
    void ResourceRemoved(int Position);
    // A member's Name or Color was written.
    void ResourceChanged(Vanechart::pvnRsrcEl *Resource);
    // Tasks is the collection changed, which the resources showing it hold.
    void TaskInserted(Vanechart::pvnTaskCol *Tasks, int Position);
    void TaskRemoved(Vanechart::pvnTaskCol *Tasks, int Position);
    // One of Description, Category, XStart or XEnd was written.
    void TaskChanged(Vanechart::pvnTaskCol *Tasks, Vanechart::pvnTaskEl *Task);
    // A member resource was given another task collection.
    void TasksReplaced(Vanechart::pvnRsrcEl *Resource);
    // SuppressEvents was set; a bulk change held back by it is complete when it turns false.
    void SuppressEventsChanged(bool Suppress);
    // See NotifyChartEdited.
    void ChartEdited();

private:
    pvnRsrcCol();
    friend class pvnRsrcEl;
    // A member resource's Name changes: Exists follows current names.
    void nameChanged(const QString &oldName, const QString &newName);
    std::shared_ptr<pvnRsrcEl> append(const QString &Name, ColorValue Color, const QString &key);
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
