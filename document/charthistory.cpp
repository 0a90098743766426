// Plotvane chart core: the undo history of one chart.
#include "charthistory_p.h"

#include "chartfont.h"
#include "chartrecorder_p.h"
#include "pvncategorycol.h"
#include "pvncategoryel.h"
#include "pvnrsrccol.h"
#include "pvnrsrcel.h"
#include "pvntaskcol.h"
#include "pvntaskel.h"
#include "pvntextcol.h"
#include "pvntextel.h"
#include "vanecharterror.h"

#include <QSet>
#include <QUndoStack>
#include <algorithm>
#include <utility>
#include <vector>

namespace Vanechart {

namespace {

    // Replaces %1 in `format` with `name`; e.g. "Add resource '%1'" with "Staff" gives "Add
    // resource 'Staff'".
    QString quoted(const QString &format, const QString &name)
    {
        return format.arg(name);
    }

    QString settingText(ChartSetting which)
    {
        // MaxX and MinX share one text, so a change of either end reads as "Change range" in a
        // menu.
        switch (which) {
        case ChartSetting::Description:
            return QStringLiteral("Change description");
        case ChartSetting::Creator:
            return QStringLiteral("Change creator");
        case ChartSetting::Subject:
            return QStringLiteral("Change subject");
        case ChartSetting::Title:
            return QStringLiteral("Change document title");
        case ChartSetting::BackColor:
            return QStringLiteral("Change background color");
        case ChartSetting::DecimalPlaces:
            return QStringLiteral("Change decimal places");
        case ChartSetting::GraphTitle:
            return QStringLiteral("Change title");
        case ChartSetting::GridColor:
            return QStringLiteral("Change grid color");
        case ChartSetting::IncrementHorz:
            return QStringLiteral("Change increment");
        case ChartSetting::MaxX:
        case ChartSetting::MinX:
            return QStringLiteral("Change range");
        case ChartSetting::Mode:
            return QStringLiteral("Change mode");
        case ChartSetting::ShadowColor:
            return QStringLiteral("Change shadow color");
        case ChartSetting::ShowLegend:
            return QStringLiteral("Change legend");
        case ChartSetting::TextColor:
            return QStringLiteral("Change text color");
        case ChartSetting::XAxisName:
            return QStringLiteral("Change axis name");
        case ChartSetting::ExtraText:
            return QStringLiteral("Change extra text");
        case ChartSetting::Font:
            return QStringLiteral("Change font");
        }
        // Reached only for a value outside the listed enumerators.
        return QStringLiteral("Change settings");
    }

    // What a chart holds, counted in elements: a step is weighed in the same unit.
    std::size_t resourceCost(const pvnRsrcEl &resource)
    {
        // One for the resource plus one per task; e.g. a resource with 5 tasks costs 6.
        return 1 + std::size_t(resource.Tasks()->Count());
    }

    // For resources with 2, 0 and 5 tasks the sum is 3 + 7 = 10.
    std::size_t chartCost(const pvnRsrcCol &chart)
    {
        std::size_t cost = 0;
        const qint16 count = chart.Count();
        // Items are numbered from 1 to Count().
        for (qint16 i = 1; i <= count; ++i)
            cost += resourceCost(*chart.Item(int(i)));
        return cost;
    }

    // One change recorded with what it takes to take it back.
    class Entry
    {
    public:
        virtual ~Entry() = default;
        virtual void undo() = 0;
        virtual void redo() = 0;
        // What a menu calls a step made of this change alone.
        virtual QString text() const = 0;
        // Default weight: one element.
        virtual std::size_t cost() const { return 1; }
        // Overridden only by SettingsEntry; a step holding one makes the document take its
        // properties back from the copy.
        virtual bool touchesSettings() const { return false; }
        // Whether the chart file holds what the change changed (axis labels, for one, it does not).
        virtual bool changesFile() const { return true; }
    };

    // A change undone and redone alike: the recorded state and the live one trade places.
    class SwapEntry : public Entry
    {
    public:
        // Undo and redo are the same swap: each swap exchanges recorded and live state, so two
        // swaps return to the start.
        void undo() override { swap(); }
        void redo() override { swap(); }
        virtual void swap() = 0;
    };

    // The settings copy and the document properties, as a whole.
    struct Settings
    {
        // Field order matters: of() fills the fields by aggregate initialization in exactly this
        // order.
        QString description, creator, subject, title, graphTitle, xAxisName, extraText;
        ColorValue backColor = 0, gridColor = 0, shadowColor = 0, textColor = 0;
        qint16 decimalPlaces = 0;
        double incrementHorz = 0, maxX = 0, minX = 0;
        qint32 mode = 0;
        bool showLegend = false;
        // The font object itself, shared with the chart.
        std::shared_ptr<ChartFont> font;
        // What the font said: a chart read in writes the shared font object in place.
        ChartFont fontValue;

        // Takes a snapshot of the copy; fontValue copies the font's contents, so a later change
        // written into the shared object in place is still known.
        static Settings of(const pvnRsrcCol &c)
        {
            Settings s { c.Description(), c.Creator(), c.Subject(), c.Title(), c.GraphTitle(),
                c.XAxisName(), c.ExtraText(), c.BackColor(), c.GridColor(), c.ShadowColor(),
                c.TextColor(), c.DecimalPlaces(), c.IncrementHorz(), c.MaxX(), c.MinX(),
                c.Mode(), c.ShowLegend(), c.Font(), ChartFont() };
            if (s.font)
                s.fontValue = *s.font;
            return s;
        }

        void applyTo(pvnRsrcCol &c) const
        {
            c.setDescription(description);
            c.setCreator(creator);
            c.setSubject(subject);
            c.setTitle(title);
            c.setGraphTitle(graphTitle);
            c.setXAxisName(xAxisName);
            c.setExtraText(extraText);
            c.setBackColor(backColor);
            c.setGridColor(gridColor);
            c.setShadowColor(shadowColor);
            c.setTextColor(textColor);
            c.setDecimalPlaces(decimalPlaces);
            c.setIncrementHorz(incrementHorz);
            c.setMaxX(maxX);
            c.setMinX(minX);
            c.setMode(mode);
            c.setShowLegend(showLegend);
            // Puts the recorded font object back, then its recorded contents if they differ, since
            // the object may have been written in place since the snapshot.
            c.setFont(font);
            if (font && !(*font == fontValue))
                font->assign(fontValue);
        }
    };

    class SettingsEntry : public SwapEntry
    {
    public:
        // The snapshot is taken at construction, which the recorder does before the setting
        // changes, so it holds the state to go back to; `which` only picks the menu text.
        SettingsEntry(std::shared_ptr<pvnRsrcCol> chart, ChartSetting which)
            : m_chart(std::move(chart))
            , m_which(which)
            , m_saved(Settings::of(*m_chart))
        { }
        void swap() override
        {
            // The live state is read before the saved one is written, so the next swap can go
            // back.
            Settings live = Settings::of(*m_chart);
            m_saved.applyTo(*m_chart);
            m_saved = std::move(live);
        }
        QString text() const override { return settingText(m_which); }
        bool touchesSettings() const override { return true; }

    private:
        std::shared_ptr<pvnRsrcCol> m_chart;
        ChartSetting m_which;
        Settings m_saved;
    };

    class ResourceFieldsEntry : public SwapEntry
    {
    public:
        // The text is fixed here with the current name, so a rename step keeps naming the resource
        // as it was before.
        ResourceFieldsEntry(std::shared_ptr<pvnRsrcEl> resource, bool name)
            : m_resource(std::move(resource))
            , m_name(m_resource->Name())
            , m_color(m_resource->Color())
            , m_text(quoted(name ? QStringLiteral("Rename resource '%1'")
                                 : QStringLiteral("Change color of resource '%1'"),
                  m_name))
        { }
        void swap() override
        {
            const QString name = m_resource->Name();
            const ColorValue color = m_resource->Color();
            // Only fields that differ are written.
            if (name != m_name)
                m_resource->setName(m_name);
            if (color != m_color)
                m_resource->setColor(m_color);
            m_name = name;
            m_color = color;
        }
        QString text() const override { return m_text; }

    private:
        std::shared_ptr<pvnRsrcEl> m_resource;
        QString m_name;
        ColorValue m_color;
        QString m_text;
    };

    // An element added to or removed from a collection: undoing one is redoing the other.
    class PresenceEntry : public Entry
    {
    public:
        explicit PresenceEntry(bool added)
            : m_added(added)
        { }
        void undo() override { m_added ? take() : put(); }
        void redo() override { m_added ? put() : take(); }

    protected:
        virtual void take() = 0;
        virtual void put() = 0;
        bool added() const { return m_added; }

    private:
        bool m_added;
    };

    class ResourcePresenceEntry : public PresenceEntry
    {
    public:
        // A removed resource is held only by this step, so it weighs its full cost; an added one
        // stays in the chart and weighs 1.
        ResourcePresenceEntry(std::shared_ptr<pvnRsrcCol> chart, int position,
            std::shared_ptr<pvnRsrcEl> resource, QString key, bool added)
            : PresenceEntry(added)
            , m_chart(std::move(chart))
            , m_position(position)
            , m_resource(std::move(resource))
            , m_key(std::move(key))
            , m_cost(added ? 1 : resourceCost(*m_resource))
        { }
        QString text() const override
        {
            return quoted(added() ? QStringLiteral("Add resource '%1'")
                                  : QStringLiteral("Remove resource '%1'"),
                m_resource->Name());
        }
        std::size_t cost() const override { return m_cost; }

    protected:
        void take() override { m_chart->Remove(m_position); }
        // Puts the resource back at its old position under its old key.
        void put() override { m_chart->Restore(m_position, m_resource, m_key); }

    private:
        std::shared_ptr<pvnRsrcCol> m_chart;
        int m_position;
        std::shared_ptr<pvnRsrcEl> m_resource;
        QString m_key;
        std::size_t m_cost;
    };

    class TasksReplacedEntry : public SwapEntry
    {
    public:
        TasksReplacedEntry(std::shared_ptr<pvnRsrcEl> resource, std::shared_ptr<pvnTaskCol> old)
            : m_resource(std::move(resource))
            , m_other(std::move(old))
        { }
        // The live collection goes into m_other and the held one back into the resource; after an
        // undo, m_other holds the tasks the replacement brought.
        void swap() override { m_resource->setTasks(std::exchange(m_other, m_resource->Tasks())); }
        QString text() const override
        {
            return quoted(QStringLiteral("Replace tasks of resource '%1'"), m_resource->Name());
        }
        // Weighs the collection the step holds: 1 plus its tasks.
        std::size_t cost() const override { return 1 + std::size_t(m_other->Count()); }

    private:
        std::shared_ptr<pvnRsrcEl> m_resource;
        std::shared_ptr<pvnTaskCol> m_other;
    };

    // Tasks are held through their resource: the collection lives as long as the resource keeps
    // it, and a collection it gave up is held by the step that replaced it.
    std::shared_ptr<pvnRsrcEl> ownerOf(const pvnTaskCol &tasks)
    {
        // A collection without a parent resource yields null, and the step then keeps nothing
        // alive.
        pvnRsrcEl *resource = tasks.Parent();
        return resource ? resource->shared_from_this() : nullptr;
    }

    class TaskPresenceEntry : public PresenceEntry
    {
    public:
        // The raw m_tasks pointer stays valid because m_owner keeps the resource, and through it
        // the collection, alive.
        TaskPresenceEntry(
            pvnTaskCol &tasks, int position, std::shared_ptr<pvnTaskEl> task, bool added)
            : PresenceEntry(added)
            , m_owner(ownerOf(tasks))
            , m_tasks(&tasks)
            , m_position(position)
            , m_task(std::move(task))
        { }
        QString text() const override
        {
            return quoted(added() ? QStringLiteral("Add task '%1'")
                                  : QStringLiteral("Remove task '%1'"),
                m_task->Description());
        }

    protected:
        void take() override { m_tasks->Remove(m_position); }
        void put() override { m_tasks->Restore(m_position, m_task); }

    private:
        std::shared_ptr<pvnRsrcEl> m_owner;
        pvnTaskCol *m_tasks;
        int m_position;
        std::shared_ptr<pvnTaskEl> m_task;
    };

    class TaskFieldsEntry : public SwapEntry
    {
    public:
        // The recorder reports after the change, so m_saved starts as a copy of the changed task
        // with only the changed field set back to `old`.
        TaskFieldsEntry(pvnTaskCol &tasks, pvnTaskEl &task, TaskField field, const QVariant &old)
            : m_owner(ownerOf(tasks))
            , m_task(&task)
            , m_field(field)
            , m_saved(task)
        {
            switch (field) {
            case TaskField::Description:
                m_saved.setDescription(old.toString());
                break;
            case TaskField::Category:
                m_saved.setCategory(old.toString());
                break;
            case TaskField::XStart:
                m_saved.setXStart(old.toDouble());
                break;
            case TaskField::XEnd:
                m_saved.setXEnd(old.toDouble());
                break;
            }
        }
        void swap() override
        {
            const pvnTaskEl live(*m_task);
            if (live.Description() != m_saved.Description())
                m_task->setDescription(m_saved.Description());
            if (live.Category() != m_saved.Category())
                m_task->setCategory(m_saved.Category());
            // Both ends are written each time, whichever field the step recorded; only description
            // and category are compared first.
            m_task->setXStart(m_saved.XStart());
            m_task->setXEnd(m_saved.XEnd());
            // E.g. XStart moved from 4 to 6: m_saved holds 4; the swap writes 4 and keeps 6 for
            // the redo.
            m_saved = live;
        }
        QString text() const override
        {
            switch (m_field) {
            case TaskField::Description:
                return quoted(QStringLiteral("Change description of task '%1'"),
                    m_saved.Description());
            case TaskField::Category:
                return quoted(
                    QStringLiteral("Change category of task '%1'"), m_saved.Description());
            // A change of either end reads as a move.
            case TaskField::XStart:
            case TaskField::XEnd:
                break;
            }
            return quoted(QStringLiteral("Move task '%1'"), m_saved.Description());
        }

    private:
        std::shared_ptr<pvnRsrcEl> m_owner;
        pvnTaskEl *m_task;
        TaskField m_field;
        pvnTaskEl m_saved; // a copy, belonging to no collection
    };

    class CategoryPresenceEntry : public PresenceEntry
    {
    public:
        CategoryPresenceEntry(std::shared_ptr<pvnCategoryCol> categories, int position,
            std::shared_ptr<pvnCategoryEl> category, bool added)
            : PresenceEntry(added)
            , m_categories(std::move(categories))
            , m_position(position)
            , m_category(std::move(category))
        { }
        QString text() const override
        {
            return quoted(added() ? QStringLiteral("Add category '%1'")
                                  : QStringLiteral("Remove category '%1'"),
                m_category->Name());
        }

    protected:
        void take() override { m_categories->Remove(m_position); }
        void put() override { m_categories->Restore(m_position, m_category); }

    private:
        std::shared_ptr<pvnCategoryCol> m_categories;
        int m_position;
        std::shared_ptr<pvnCategoryEl> m_category;
    };

    // Categories and labels are held by their collection, which the history holds, or by the
    // step that removed them.
    class CategoryFieldsEntry : public SwapEntry
    {
    public:
        // Raw pointer: the category is held by its collection, which the history holds, or by a
        // step that removed it.
        explicit CategoryFieldsEntry(pvnCategoryEl &category)
            : m_category(&category)
            , m_name(category.Name())
            , m_color(category.Color())
        { }
        void swap() override
        {
            const QString name = m_category->Name();
            const ColorValue color = m_category->Color();
            // Only fields that differ are written, through the element's own SetName and setColor.
            if (name != m_name)
                m_category->SetName(m_name);
            if (color != m_color)
                m_category->setColor(m_color);
            m_name = name;
            m_color = color;
        }
        QString text() const override
        {
            return quoted(QStringLiteral("Change category '%1'"), m_name);
        }

    private:
        pvnCategoryEl *m_category;
        QString m_name;
        ColorValue m_color;
    };

    // Only removals of axis labels are recorded; there is no entry for an added label.
    class LabelRemovedEntry : public PresenceEntry
    {
    public:
        LabelRemovedEntry(
            std::shared_ptr<pvnTextCol> labels, int position, std::shared_ptr<pvnTextEl> label)
            : PresenceEntry(false)
            , m_labels(std::move(labels))
            , m_position(position)
            , m_label(std::move(label))
        { }
        QString text() const override { return QStringLiteral("Remove axis label"); }
        // Axis labels are not in the chart file, so this step leaves the saved state alone.
        bool changesFile() const override { return false; }

    protected:
        void take() override { m_labels->Remove(m_position); }
        void put() override { m_labels->Restore(m_position, m_label); }

    private:
        std::shared_ptr<pvnTextCol> m_labels;
        int m_position;
        std::shared_ptr<pvnTextEl> m_label;
    };

    class LabelTextEntry : public SwapEntry
    {
    public:
        explicit LabelTextEntry(pvnTextEl &label)
            : m_label(&label)
            , m_text(label.Text())
        { }
        // The same trade as the other swap entries: the live text is kept for the next swap.
        void swap() override
        {
            QString live = m_label->Text();
            m_label->setText(m_text);
            m_text = std::move(live);
        }
        QString text() const override { return QStringLiteral("Change axis label"); }
        bool changesFile() const override { return false; }

    private:
        pvnTextEl *m_label;
        QString m_text;
    };

    // A setting the collections do not hold, taken back and made again by whoever holds it.
    class SettingEntry : public Entry
    {
    public:
        // The holder of the setting supplies both closures; ChartDocument passes replays of its
        // setters.
        SettingEntry(QString text, std::function<void()> undo, std::function<void()> redo)
            : m_text(std::move(text))
            , m_undo(std::move(undo))
            , m_redo(std::move(redo))
        { }
        void undo() override { m_undo(); }
        void redo() override { m_redo(); }
        QString text() const override { return m_text; }
        // The setting is not in the chart file, so the step leaves the saved state alone.
        bool changesFile() const override { return false; }

    private:
        QString m_text;
        std::function<void()> m_undo;
        std::function<void()> m_redo;
    };

    // A chart's resources and categories replaced as a whole: the other set waits in holders.
    class ContentsEntry : public SwapEntry
    {
    public:
        // The holders start empty; the first swap, made by beginReplace(), moves the chart's
        // contents into them and leaves the chart empty for the reader.
        ContentsEntry(std::shared_ptr<pvnRsrcCol> chart, std::shared_ptr<pvnCategoryCol> categories)
            : m_chart(std::move(chart))
            , m_categories(std::move(categories))
            , m_heldResources(pvnRsrcCol::create())
            , m_heldCategories(pvnCategoryCol::create())
        { }
        void swap() override
        {
            m_chart->SwapContents(*m_heldResources);
            // The categories may be absent, and then only the resources trade places.
            if (m_categories)
                m_categories->SwapContents(*m_heldCategories);
        }
        QString text() const override { return QStringLiteral("Read chart"); }
        // Weighs what the holders hold: before an undo, the replaced chart; after it, the one read
        // in.
        std::size_t cost() const override { return chartCost(*m_heldResources); }

    private:
        std::shared_ptr<pvnRsrcCol> m_chart;
        std::shared_ptr<pvnCategoryCol> m_categories;
        std::shared_ptr<pvnRsrcCol> m_heldResources;
        std::shared_ptr<pvnCategoryCol> m_heldCategories;
    };

} // namespace

class ChartHistory::Private : public ChartRecorder
{
public:
    // `q` is the public object whose signals the history emits.
    explicit Private(ChartHistory *q)
        : q(q)
    {
        stack.setUndoLimit(DefaultUndoLimit);
        // indexChanged also fires on push and clear; stepApplied() acts only after apply() has
        // run.
        QObject::connect(&stack, &QUndoStack::indexChanged, q, [this] { stepApplied(); });
    }

    // The changes of one user action.
    class Step : public QUndoCommand
    {
    public:
        Step(Private &history, const QString &text)
            : QUndoCommand(text)
            , history(history)
        { }
        void undo() override
        {
            history.apply(*this, [this] {
                // Entries are undone in reverse order of recording, so a later change is taken
                // back before the one it built on.
                for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                    (*it)->undo();
            });
        }
        // QUndoStack::push calls redo at once; the changes are already made, so that first call
        // only clears `fresh`.
        void redo() override
        {
            // Pushed once it was made.
            if (std::exchange(fresh, false))
                return;
            history.apply(*this, [this] {
                for (const auto &entry : entries)
                    entry->redo();
            });
        }
        // The sum of the entry costs, compared in push() with the size of the chart itself.
        std::size_t cost() const
        {
            std::size_t sum = 0;
            for (const auto &entry : entries)
                sum += entry->cost();
            return sum;
        }
        bool touchesSettings() const
        {
            for (const auto &entry : entries) {
                if (entry->touchesSettings())
                    return true;
            }
            return false;
        }
        // True if any entry changed what the chart file holds; atSavedState() relies on it.
        bool changesFile() const
        {
            for (const auto &entry : entries) {
                if (entry->changesFile())
                    return true;
            }
            return false;
        }

        Private &history;
        std::vector<std::unique_ptr<Entry>> entries;
        // Elements whose fields the step holds already: their first state is all it needs.
        QSet<const void *> swapped;
        bool fresh = true;
    };

    ChartHistory *const q;
    // The collections the recorder is attached to; set by setChart().
    std::shared_ptr<pvnRsrcCol> resources;
    std::shared_ptr<pvnCategoryCol> categories;
    std::shared_ptr<pvnTextCol> labels;
    // Off by default; while off no recorder is attached and dirtySet() ignores changes.
    bool enabled = false;
    // Set while a step is undone or redone: the changes it makes are not recorded.
    bool applying = false;
    // Set by apply() and consumed by stepApplied(), telling an index change made by undo or redo
    // apart from one made by push or clear.
    bool applied = false;
    // Set when an entry threw Error during apply(); stepApplied() then drops the history.
    bool failed = false;
    // The open step, its nesting and whether the chart was saved while it was open.
    std::unique_ptr<Step> open;
    // Nesting count of beginChange(); only the outermost call opens a step and only its matching
    // endChange() pushes it.
    int depth = 0;
    // True from beginReplace() to endReplace() or endOpen(); recording is off meanwhile.
    bool replacing = false;
    // A clean state reported while a step was open, applied once that step is pushed.
    bool cleanWhenPushed = false;
    // Last, so that the steps go while the rest still stands.
    QUndoStack stack;

    // A null recorder detaches all three collections; null collections are skipped.
    void attach(ChartRecorder *recorder)
    {
        if (resources)
            resources->setRecorder(recorder);
        if (categories)
            categories->setRecorder(recorder);
        if (labels)
            labels->setRecorder(recorder);
    }

    // Changes are recorded only while on, not while a step is applied and not while a chart is
    // read in.
    bool recording() const { return enabled && !applying && !replacing; }

    void record(std::unique_ptr<Entry> entry, const void *swapped = nullptr)
    {
        if (open) {
            // An element that swaps its fields is recorded once per step: the first entry holds
            // the state before the step, and its swap covers the later changes.
            if (swapped && open->swapped.contains(swapped))
                return;
            if (swapped)
                open->swapped.insert(swapped);
            open->entries.push_back(std::move(entry));
            return;
        }
        // Outside an open step, each change becomes a step of its own, named after its entry.
        auto step = std::make_unique<Step>(*this, entry->text());
        step->entries.push_back(std::move(entry));
        push(std::move(step));
    }

    void push(std::unique_ptr<Step> step)
    {
        // Taken up front, so the flag is cleared even when the step is empty or too costly.
        const bool clean = std::exchange(cleanWhenPushed, false);
        if (!step->entries.empty()) {
            const std::size_t cost = step->cost();
            // A step weighing more than CostAllowance and more than the chart it belongs to drops
            // the whole history instead of being kept, e.g. one removing most of a large chart's
            // tasks at once.
            if (cost > CostAllowance && resources && cost > chartCost(*resources)) {
                forget();
                return;
            }
            // Ownership passes to the stack, which calls redo(); Step::redo ignores that first
            // call.
            stack.push(step.release());
        }
        // Set after the push, so the clean index lies past the new step.
        if (clean)
            stack.setClean();
    }

    // The history goes; the chart, changed, matches no state the stack could return to.
    void forget()
    {
        // resetClean leaves the stack without a clean index, so atSavedState() answers false until
        // the next save.
        stack.clear();
        stack.resetClean();
    }

    template<typename F> void apply(const Step &step, F change)
    {
        // Recording stays off while the entries run, so replaying a change records nothing.
        applying = true;
        try {
            change();
            // Settings entries restore only the copy; settingsRestored lets the document take its
            // properties from it.
            if (step.touchesSettings())
                Q_EMIT q->settingsRestored();
        } catch (const Error &) {
            // A host changed the chart behind the history's back: it no longer fits.
            failed = true;
        }
        // Reached after a caught error too, so applying never stays set.
        applying = false;
        applied = true;
    }

    // Whether the chart file would be as at the clean index: only steps that leave the file
    // alone lie between.
    bool atSavedState() const
    {
        // cleanIndex is -1 when no clean state exists.
        const int clean = stack.cleanIndex();
        if (clean < 0)
            return false;
        const int index = stack.index();
        // The commands between the two indices are those that separate the states; e.g. clean 2
        // and index 4 check commands 2 and 3, and if both only touched labels or unheld settings
        // the file is as saved.
        for (int i = std::min(clean, index); i < std::max(clean, index); ++i) {
            if (static_cast<const Step *>(stack.command(i))->changesFile())
                return false;
        }
        return true;
    }

    void stepApplied()
    {
        // Index changes made by push or clear pass here with `applied` false and change nothing.
        if (!std::exchange(applied, false))
            return;
        // Dirty is written with applying set, so dirtySet() takes it neither as a save nor as a
        // new change.
        applying = true;
        if (resources)
            resources->setDirty(!atSavedState());
        applying = false;
        // After an error the stack no longer fits the chart, so it is dropped once the dirty flag
        // is set.
        if (std::exchange(failed, false))
            forget();
        Q_EMIT q->restored();
    }

    void settingChanging(pvnRsrcCol &chart, ChartSetting which) override
    {
        // Keyed by the chart, so only the first setting change in a step takes a snapshot of the
        // copy.
        if (recording())
            record(std::make_unique<SettingsEntry>(resources, which), &chart);
    }
    void fontChanging(ChartFont &font) override
    {
        // Only the chart's own font object is recorded; a change to any other font is ignored.
        if (!recording() || !resources || resources->Font().get() != &font)
            return;
        // Keyed by the resource collection, so a second change in the same step adds no entry.
        record(std::make_unique<SettingsEntry>(resources, ChartSetting::Font), resources.get());
        // As writing a setting does: the chart file holds the font.
        applying = true;
        // Marks the chart changed with applying set, so dirtySet() does not act on it.
        resources->setDirty(true);
        applying = false;
    }
    void dirtySet(pvnRsrcCol &, bool dirty) override
    {
        if (!enabled || applying)
            return;
        // A new change leaves the clean state behind, and a pending clean mark goes with it.
        if (dirty) {
            cleanWhenPushed = false;
            if (stack.isClean())
                stack.resetClean();
        } else if (open || replacing) {
            // A save while a step is open counts once that step is pushed, so the clean index
            // lands after it.
            cleanWhenPushed = true;
        } else {
            // Otherwise the current index becomes the saved state.
            stack.setClean();
        }
    }
    void resourceInserted(pvnRsrcCol &chart, int position) override
    {
        // The entry holds the element and its key, read from the chart while they are still there.
        if (recording())
            record(std::make_unique<ResourcePresenceEntry>(resources, position,
                chart.Item(position), chart.KeyAt(position), true));
    }
    void resourceRemoved(pvnRsrcCol &, int position, const std::shared_ptr<pvnRsrcEl> &resource,
        const QString &key) override
    {
        if (recording())
            record(std::make_unique<ResourcePresenceEntry>(
                resources, position, resource, key, false));
    }
    void resourceChanging(pvnRsrcEl &resource, bool name) override
    {
        if (recording())
            record(std::make_unique<ResourceFieldsEntry>(resource.shared_from_this(), name),
                &resource);
    }
    void tasksReplaced(pvnRsrcEl &resource, const std::shared_ptr<pvnTaskCol> &old) override
    {
        if (recording())
            record(std::make_unique<TasksReplacedEntry>(resource.shared_from_this(), old));
    }
    void taskInserted(pvnTaskCol &tasks, int position) override
    {
        if (recording())
            record(std::make_unique<TaskPresenceEntry>(tasks, position, tasks.Item(position), true));
    }
    void taskRemoved(
        pvnTaskCol &tasks, int position, const std::shared_ptr<pvnTaskEl> &task) override
    {
        if (recording())
            record(std::make_unique<TaskPresenceEntry>(tasks, position, task, false));
    }
    void taskChanged(
        pvnTaskCol &tasks, pvnTaskEl &task, TaskField field, const QVariant &old) override
    {
        // Tested before the entry is built, since building it copies the whole task.
        if (!recording() || (open && open->swapped.contains(&task)))
            return;
        record(std::make_unique<TaskFieldsEntry>(tasks, task, field, old), &task);
    }
    void categoryInserted(pvnCategoryCol &, int position) override
    {
        if (recording())
            record(std::make_unique<CategoryPresenceEntry>(
                categories, position, categories->Item(position), true));
    }
    void categoryRemoved(pvnCategoryCol &, int position,
        const std::shared_ptr<pvnCategoryEl> &category) override
    {
        if (recording())
            record(std::make_unique<CategoryPresenceEntry>(categories, position, category, false));
    }
    void categoryChanging(pvnCategoryEl &category) override
    {
        if (recording())
            record(std::make_unique<CategoryFieldsEntry>(category), &category);
    }
    void labelRemoved(
        pvnTextCol &, int position, const std::shared_ptr<pvnTextEl> &label) override
    {
        if (recording())
            record(std::make_unique<LabelRemovedEntry>(labels, position, label));
    }
    void labelChanging(pvnTextEl &label) override
    {
        if (recording())
            record(std::make_unique<LabelTextEntry>(label), &label);
    }
    void beginGroup(const QString &text) override
    {
        // Groups nest like beginChange() and endChange(), and only while recording.
        if (recording())
            q->beginChange(text);
    }
    void endGroup() override
    {
        if (recording())
            q->endChange();
    }
};

ChartHistory::ChartHistory(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{ }

ChartHistory::~ChartHistory()
{
    // Detaches first, so no collection calls back into a history being destroyed.
    d->attach(nullptr);
    // The steps go in silence: whoever follows the stack may be going too.
    d->stack.blockSignals(true);
    d->stack.clear();
}

void ChartHistory::setChart(const std::shared_ptr<pvnRsrcCol> &resources,
    const std::shared_ptr<pvnCategoryCol> &categories, const std::shared_ptr<pvnTextCol> &labels)
{
    // Detaches from the old collections before the stack is cleared, and attaches to the new ones
    // only while on.
    d->attach(nullptr);
    clear();
    d->resources = resources;
    d->categories = categories;
    d->labels = labels;
    if (d->enabled)
        d->attach(d.get());
}

QUndoStack *ChartHistory::stack() const
{
    return &d->stack;
}

bool ChartHistory::isEnabled() const
{
    return d->enabled;
}

void ChartHistory::setEnabled(bool enabled)
{
    if (d->enabled == enabled)
        return;
    d->enabled = enabled;
    // Turning the history on or off always starts it over.
    clear();
    d->attach(enabled ? d.get() : nullptr);
}

int ChartHistory::undoLimit() const
{
    return d->stack.undoLimit();
}

void ChartHistory::setUndoLimit(int limit)
{
    // Negative limits are clamped to 0, which QUndoStack treats as no limit.
    limit = std::max(limit, 0);
    if (limit == d->stack.undoLimit())
        return;
    // The stack takes a new limit only while it is empty.
    const bool clean = d->stack.isClean();
    // Clearing marks the empty stack clean, so an unclean state is put back afterwards.
    d->stack.clear();
    d->stack.setUndoLimit(limit);
    if (!clean)
        d->stack.resetClean();
}

void ChartHistory::beginChange(const QString &text)
{
    // Post-increment: only the call at depth 0 opens a step, and only while on; an inner call
    // names an unnamed open step.
    if (d->depth++ == 0 && d->enabled)
        d->open = std::make_unique<Private::Step>(*d, text);
    else if (d->open && d->open->text().isEmpty())
        d->open->setText(text);
}

void ChartHistory::endChange()
{
    // An unmatched endChange() at depth 0 is ignored.
    if (d->depth == 0 || --d->depth > 0)
        return;
    if (std::unique_ptr<Private::Step> step = std::move(d->open)) {
        // An unnamed step takes the text of its first entry, e.g. "Change background color" for a
        // BackColor change made through a Call.
        if (step->text().isEmpty() && !step->entries.empty())
            step->setText(step->entries.front()->text());
        d->push(std::move(step));
    }
}

ChartHistory::Call::Call(ChartHistory &history)
{
    // Opens nothing while not recording, so the destructor's endChange() is skipped as well.
    if (!history.d->recording())
        return;
    history.beginChange(QString());
    m_history = &history;
}

ChartHistory::Call::~Call()
{
    if (m_history)
        m_history->endChange();
}

void ChartHistory::recordSetting(
    const QString &text, std::function<void()> undo, std::function<void()> redo)
{
    if (d->recording())
        d->record(std::make_unique<SettingEntry>(text, std::move(undo), std::move(redo)));
}

void ChartHistory::beginReplace()
{
    // Does nothing when off, already replacing or without resources; endReplace() and endOpen()
    // then find replacing false.
    if (!d->enabled || d->replacing || !d->resources)
        return;
    // The old settings and contents are put aside; the reader's own changes are not recorded.
    auto step = std::make_unique<Private::Step>(*d, QString());
    // A snapshot of the settings taken before the reader writes; Title only picks a text that
    // endReplace() overwrites.
    step->entries.push_back(std::make_unique<SettingsEntry>(d->resources, ChartSetting::Title));
    auto contents = std::make_unique<ContentsEntry>(d->resources, d->categories);
    // The swap empties the live collections; applying keeps their removal events from being
    // recorded.
    d->applying = true;
    contents->swap();
    d->applying = false;
    step->entries.push_back(std::move(contents));
    // A step the host had open ends here; the replacement is a step of its own.
    if (std::unique_ptr<Private::Step> before = std::move(d->open))
        d->push(std::move(before));
    // The step stays open while the reader runs; recording is off, so nothing is added to it.
    d->open = std::move(step);
    d->replacing = true;
}

void ChartHistory::endReplace(const QString &text)
{
    // Without a matching beginReplace() nothing is pushed.
    if (!std::exchange(d->replacing, false))
        return;
    std::unique_ptr<Private::Step> step = std::move(d->open);
    // Pushed through push(), so a clean mark reported during the read lands after this step.
    step->setText(text);
    d->push(std::move(step));
}

void ChartHistory::endOpen()
{
    const bool replacing = std::exchange(d->replacing, false);
    // The step holding the old chart is dropped, so the opened chart has nothing to go back to.
    d->open.reset();
    // With the history off and no replacement under way, the stack is left alone.
    if (replacing || d->enabled)
        clear();
}

void ChartHistory::clear()
{
    d->open.reset();
    d->depth = 0;
    d->replacing = false;
    d->cleanWhenPushed = false;
    d->stack.clear();
    // A chart never saved as it is has no clean state to come back to.
    if (d->resources && d->resources->Dirty())
        d->stack.resetClean();
    else
        d->stack.setClean();
}

void ChartHistory::undo()
{
    d->stack.undo();
}

void ChartHistory::redo()
{
    d->stack.redo();
}

} // namespace Vanechart
