// Plotvane chart model: the resource collection, root of a chart.
#pragma once

#include "vanechartglobal.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace Vanechart {

class ChartFont;
class ChartRecorder;
class pvnRsrcEl;
class pvnTaskCol;
class pvnTaskEl;

/**
 * The root of a chart: its resources (rows) in order, the document properties, the modified
 * flag and a copy of the control's chart settings.
 *
 * Create one with create() or take the control's from Plotvane::Resources(); elements and hosts
 * share it by reference, and the resources it hands out stay usable, detached, after they leave
 * it. Positions count from 1; names match in any letter case. Adding and removing resources or
 * tasks raises ItemAdded() and ItemRemoved(), on which the control redraws.
 *
 * @code
 * std::shared_ptr<Vanechart::pvnRsrcCol> resources = chart->Resources();
 * if (auto ann = resources->Add(QStringLiteral("Ann"), 0x0000FF)) { // 0x00BBGGRR: red
 *     ann->Tasks()->Add(1, 3, QStringLiteral("Design"));
 *     ann->Tasks()->Add(3, 5, QStringLiteral("Build")); // may start where the last one ends
 * }
 * qint16 tasks = resources->Item(QStringLiteral("ann"))->Tasks()->Count(); // 2
 * resources->Remove(1);                                                     // raises ItemRemoved
 * @endcode
 *
 * Members marked library-internal (the settings copy, SuppressEvents, the notifications) are
 * used by the control, the property window, the item model and the chart files; a host that
 * writes them bypasses the control's checks.
 */
class VANECHART_EXPORT pvnRsrcCol : public QObject
{
    Q_OBJECT
public:
    /** A new, empty collection: no resources, Dirty false, an empty settings copy, no Font(). */
    static std::shared_ptr<pvnRsrcCol> create();
    /**
     * Detaches the resources quietly (no ItemRemoved); resources a caller still holds keep
     * working without a Parent.
     */
    ~pvnRsrcCol() override;

    /**
     * Whether anything in the chart changed: the collection's own flag or any resource's (which
     * includes its tasks). Categories do not count.
     * @throws Error 6 "Overflow" beyond 32 767 resources.
     */
    bool Dirty() const;
    /**
     * Writing false clears the flags of every resource, task collection and task below; writing
     * true marks only the collection itself.
     * @throws Error 6 "Overflow" beyond 32 767 resources.
     */
    void setDirty(bool dirty);

    /** Document property: the chart's description. */
    QString Description() const;
    /** Sets Description() and Dirty(). */
    void setDescription(const QString &value);
    /** Document property: who made the chart. */
    QString Creator() const;
    /** Sets Creator() and Dirty(). */
    void setCreator(const QString &value);
    /** Document property: the chart's subject. */
    QString Subject() const;
    /** Sets Subject() and Dirty(). */
    void setSubject(const QString &value);
    /** Document property: the document's title (not the chart's GraphTitle()). */
    QString Title() const;
    /** Sets Title() and Dirty(). */
    void setTitle(const QString &value);

    /**
     * Appends a resource with the name and colour (a ColorValue) given, keyed by `Name`; sets
     * Dirty and raises ItemAdded() (unless SuppressEvents() is set).
     *
     * If a resource of that name exists (in any letter case), shows the warning message box
     * "The element already exists in this collection." and returns nullptr, changing nothing:
     * check the result.
     * @throws Error 457 when the key is still held by a resource that was renamed since it was
     * added; Error 6 "Overflow" when the collection holds 32 767 resources. Nothing changes.
     * @return the new resource, shared with the collection, or nullptr.
     */
    std::shared_ptr<pvnRsrcEl> Add(const QString &Name, ColorValue Color = 0);
    /**
     * Removes every resource, first to last, as Remove(1) does: one ItemRemoved() each (none
     * while SuppressEvents() is set); an empty collection keeps its Dirty flag.
     * @throws Error 6 "Overflow" beyond 32 767 resources.
     */
    void Clear();
    /**
     * The number of resources.
     * @throws Error 6 "Overflow" beyond 32 767.
     */
    qint16 Count() const;
    /**
     * Whether a resource currently bears this name, case-insensitively (a renamed resource is
     * found by its new name).
     * @throws Error 6 "Overflow" beyond 32 767 resources.
     */
    bool Exists(const QString &Name) const;
    /**
     * Removes the resource `Index` selects (see Item()) and clears its Parent; those behind it
     * move up one position. Sets Dirty and raises ItemRemoved() (unless SuppressEvents() is set).
     * A caller that holds the resource keeps it, detached.
     * @throws Error 9 "Subscript out of range" when nothing is selected; nothing changes.
     */
    void Remove(const QVariant &Index);
    /**
     * The resource `Index` selects: a number selects by position from 1 (rounded half to even),
     * a text (also one of digits) by the name the resource was added under, in any letter case.
     * @throws Error 9 "Subscript out of range" when nothing is selected; Error 6 "Overflow" for
     * a number beyond 32 bits.
     */
    std::shared_ptr<pvnRsrcEl> Item(const QVariant &Index) const;
    /** Item(Index). */
    std::shared_ptr<pvnRsrcEl> operator[](const QVariant &Index) const { return Item(Index); }
    /**
     * Library-internal: the resource at `Position` (from 1) as Item() gives it, without taking a
     * share in it: valid while it stays in the collection.
     * @throws Error 9 "Subscript out of range" outside 1 to Count(); Error 6 "Overflow" outside
     * 16 bits.
     */
    pvnRsrcEl &ItemAt(int Position) const;

    /**
     * @name Settings copy (library-internal)
     * The control's chart settings as the chart file stores them. The control writes them as its
     * properties change and validates every value first; the collection accepts any value. Each
     * write sets Dirty, even with the same value; reading changes nothing.
     */
    ///@{
    /** Background colour. */
    ColorValue BackColor() const;
    /** Sets BackColor(). */
    void setBackColor(ColorValue value);
    /** Decimal places of the axis numbers. */
    qint16 DecimalPlaces() const;
    /** Sets DecimalPlaces(). */
    void setDecimalPlaces(qint16 value);
    /** The title drawn above the chart. */
    QString GraphTitle() const;
    /** Sets GraphTitle(). */
    void setGraphTitle(const QString &value);
    /** Colour of the grid lines. */
    ColorValue GridColor() const;
    /** Sets GridColor(). */
    void setGridColor(ColorValue value);
    /** Distance between axis markers, in axis units. */
    double IncrementHorz() const;
    /** Sets IncrementHorz(). */
    void setIncrementHorz(double value);
    /** Right end of the axis, in axis units. */
    double MaxX() const;
    /** Sets MaxX(). */
    void setMaxX(double value);
    /** Left end of the axis, in axis units. */
    double MinX() const;
    /** Sets MinX(). */
    void setMinX(double value);
    /** Bar style: 0 flat, 1 raised. */
    qint32 Mode() const;
    /** Sets Mode(). */
    void setMode(qint32 value);
    /** Colour of the raised bars' shadowed faces. */
    ColorValue ShadowColor() const;
    /** Sets ShadowColor(). */
    void setShadowColor(ColorValue value);
    /** Whether the legend of resource names is drawn. */
    bool ShowLegend() const;
    /** Sets ShowLegend(). */
    void setShowLegend(bool value);
    /** Colour of the texts. */
    ColorValue TextColor() const;
    /** Sets TextColor(). */
    void setTextColor(ColorValue value);
    /** The name drawn under the axis. */
    QString XAxisName() const;
    /** Sets XAxisName(). */
    void setXAxisName(const QString &value);
    /** A text a chart file may carry; kept from load to save, otherwise empty. */
    QString ExtraText() const;
    /** Sets ExtraText(). */
    void setExtraText(const QString &value);
    /**
     * The chart's font: the control's own object, shared, not a copy; nullptr until the control
     * (or the caller of create()) sets one. Loading a chart file needs it.
     */
    std::shared_ptr<ChartFont> Font() const;
    /** Shares `font` as Font(). */
    void setFont(const std::shared_ptr<ChartFont> &font);
    ///@}

    /**
     * Library-internal: while true, ItemAdded() and ItemRemoved() are not raised (changes and
     * Dirty still happen). Nothing counts nested uses.
     */
    bool SuppressEvents() const;
    /** Sets SuppressEvents() and raises SuppressEventsChanged(). */
    void setSuppressEvents(bool suppress);
    /** Library-internal: raises ItemAdded() unless SuppressEvents() is set. */
    void NotifyItemAdded();
    /** Library-internal: raises ItemRemoved() unless SuppressEvents() is set. */
    void NotifyItemRemoved();
    /**
     * Library-internal: appends a resource as a chart file stores it, without the warning: a
     * name some member bears already (a renamed resource's) gets a key of its own, so a saved
     * chart comes back whole. Sets Dirty and raises ItemAdded() like Add().
     * @throws Error 6 "Overflow" when the collection holds 32 767 resources.
     */
    std::shared_ptr<pvnRsrcEl> AddStored(const QString &Name, ColorValue Color);

    /**
     * Library-internal: puts a resource that left a collection back at `Position` (from 1, up to
     * Count() + 1) under the key it had, as an undo does. Sets Dirty and raises ItemAdded().
     * @throws Error 9 "Subscript out of range" for another position; Error 380 for a resource
     * that belongs to a collection or a key in use; Error 6 "Overflow" when the collection holds
     * 32 767 resources. Nothing changes.
     */
    void Restore(int Position, const std::shared_ptr<pvnRsrcEl> &resource, const QString &key);
    /**
     * Library-internal: the key the resource at `Position` (from 1) is held under.
     * @throws Error 9 "Subscript out of range" outside 1 to Count().
     */
    QString KeyAt(int Position) const;
    /**
     * Library-internal: exchanges the resources with `other`'s (the document properties and the
     * settings copy stay), which costs the number of resources, not of tasks. Both collections are
     * marked Dirty; views hear one bulk change (see SuppressEventsChanged()).
     */
    void SwapContents(pvnRsrcCol &other);
    /**
     * Library-internal: the recorder that hears every change to the collection and its members
     * (an undo history), or nullptr.
     */
    ChartRecorder *Recorder() const;
    /** Library-internal: sets Recorder(); nullptr records nothing. */
    void setRecorder(ChartRecorder *recorder);

    /**
     * Library-internal: asks every control showing the collection to draw it anew, after an edit
     * made through a view of the collection (the item model) rather than through the control.
     * Raises ChartEdited().
     */
    void NotifyChartEdited();

Q_SIGNALS:
    /**
     * A resource, or a task of a member resource, was added; raised after the change, unless
     * SuppressEvents() is set.
     */
    void ItemAdded();
    /**
     * A resource, or a task of a member resource, was removed; raised after the change, unless
     * SuppressEvents() is set.
     */
    void ItemRemoved();

    /**
     * Library-internal: the resource at `Position` (from 1) was added; the last one, unless a
     * removal is taken back (Restore()).
     * This and the following notices serve views that follow the chart element by element (the
     * item model); they are raised after the change, also while SuppressEvents() holds
     * ItemAdded() and ItemRemoved() back.
     */
    void ResourceInserted(int Position);
    /** Library-internal: the resource that was at `Position` (from 1) was removed. */
    void ResourceRemoved(int Position);
    /** Library-internal: a member's Name or Color was written. */
    void ResourceChanged(Vanechart::pvnRsrcEl *Resource);
    /**
     * Library-internal: a task was appended at `Position` (from 1) to `Tasks`, the collection of
     * the member resources that hold it.
     */
    void TaskInserted(Vanechart::pvnTaskCol *Tasks, int Position);
    /** Library-internal: the task at `Position` (from 1) left `Tasks`. */
    void TaskRemoved(Vanechart::pvnTaskCol *Tasks, int Position);
    /** Library-internal: one of the task's Description, Category, XStart or XEnd was written. */
    void TaskChanged(Vanechart::pvnTaskCol *Tasks, Vanechart::pvnTaskEl *Task);
    /** Library-internal: a member resource was given another task collection. */
    void TasksReplaced(Vanechart::pvnRsrcEl *Resource);
    /**
     * Library-internal: SuppressEvents() was set; a bulk change held back by it (a chart file
     * being read) is complete when it turns false.
     */
    void SuppressEventsChanged(bool Suppress);
    /** Library-internal: see NotifyChartEdited(). */
    void ChartEdited();

public:
    /**
     * Library-internal: a number that changes whenever a member is added or removed or a member's
     * Name is written, and that no other collection ever holds, so that measurements of the
     * names can be kept until it changes.
     */
    quint64 NamesRevision() const;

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
