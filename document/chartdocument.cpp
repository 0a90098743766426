// Plotvane chart document: one chart's settings, collections and files, behind every view of it.
#include "chartdocument_p.h"

#include "chartengine_p.h"
#include "charthistory_p.h"
#include "settingstransfer_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/UiServices>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/pvnTextCol>

#include <QScopeGuard>
#include <utility>

namespace Vanechart {

namespace {

// The setters a settings transfer calls, meeting refusals as asked.
class TransferTarget
{
public:
    // Wraps each document setter so that a settings transfer can call it by the property's name;
    // the verdict each setter returns goes to take(), which alone decides what a refusal does.
    TransferTarget(ChartDocument &document, ChartDocument::Refusals refusals)
        : m_document(document)
        , m_refusals(refusals)
    { }

    double MinX() const { return m_document.properties().MinX; }
    void setBackColor(ColorValue value) { take(m_document.setBackColor(value)); }
    // The 16-bit value widens to the qint64 setter, so the DecimalPlaces check still runs and a
    // negative value is refused there.
    void setDecimalPlaces(qint16 value) { take(m_document.setDecimalPlaces(value)); }
    void setGraphTitle(const QString &value) { take(m_document.setGraphTitle(value)); }
    void setGridColor(ColorValue value) { take(m_document.setGridColor(value)); }
    void setIncrementHorz(double value) { take(m_document.setIncrementHorz(value)); }
    void setMaxX(double value) { take(m_document.setMaxX(value)); }
    void setMinX(double value) { take(m_document.setMinX(value)); }
    void setMode(qint32 value) { take(m_document.setMode(value)); }
    void setShadowColor(ColorValue value) { take(m_document.setShadowColor(value)); }
    void setShowLegend(bool value) { take(m_document.setShowLegend(value)); }
    void setTextColor(ColorValue value) { take(m_document.setTextColor(value)); }
    void setXAxisName(const QString &value) { take(m_document.setXAxisName(value)); }

private:
    // A setter that refuses has already left its property as it was, so with Refusals::Skip
    // ignoring the verdict keeps the current value; with Report, Enforce throws Error 380 for a
    // refusal, which ends the transfer, and shows the warning box for a warning.
    void take(const ChartChecks::Result &result) const
    {
        if (m_refusals == ChartDocument::Refusals::Report)
            ChartChecks::Enforce(result);
    }

    // Held by reference: a target lives only for one ResetSeriesProps call.
    ChartDocument &m_document;
    const ChartDocument::Refusals m_refusals;
};

// Holds the collection's events back for the scope's length.
class QuietScope
{
public:
    // Suppression starts on construction and ends in the destructor, so events resume even when a
    // transfer throws out of the scope.
    explicit QuietScope(pvnRsrcCol &resources)
        : m_resources(resources)
    {
        m_resources.setSuppressEvents(true);
    }
    ~QuietScope() { m_resources.setSuppressEvents(false); }
    // Not copyable, so exactly one destructor ends each suppression.
    QuietScope(const QuietScope &) = delete;
    QuietScope &operator=(const QuietScope &) = delete;

private:
    pvnRsrcCol &m_resources;
};

} // namespace

class ChartDocument::Private
{
public:
    // The live properties every view reads; setters change them only through commit().
    ChartProperties props;
    // The properties before the change being reported; null outside of a report.
    const ChartProperties *before = nullptr;
    // Each document starts with its own new collections; setResources() and setCategories() may
    // replace them, and the resources may become null.
    std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();
    // Mutable so that the const axisLabels() can create the collection on first use.
    mutable std::shared_ptr<pvnTextCol> axisLabels;
    // Receives the reports of each axis-label rebuild; the constructor routes them to
    // reportErrors().
    std::function<void(const ErrorReports &)> errorHandler;
    // True while ResetSeriesProps() or a history step takes settings over; read through
    // transferringSettings().
    bool transferring = false;
    ChartHistory history;

    // Hands the current three collections to the history, which detaches from the old ones and
    // clears its stack, so replacing any collection starts the history over.
    void followCollections() { history.setChart(resources, categories, axisLabels); }

    // Settings a step of the history brings back: views draw once the step is done.
    template<typename F> void takeOver(F change)
    {
        // Keeps the outer value rather than writing false afterwards, so nested use keeps the flag
        // set until the outermost call ends; the guard restores it even when the change throws.
        const bool outer = std::exchange(transferring, true);
        const auto done = qScopeGuard([this, outer] { transferring = outer; });
        change();
    }
};

ChartDocument::ChartDocument(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->props.Font = ChartEngine::ApplicationFont();
    d->errorHandler = [](const ErrorReports &reports) { reportErrors(reports); };
    // Builds the axis labels for the default properties; axisLabels() creates the label collection
    // on this first call, and the reports go through the handler just installed.
    d->errorHandler(ChartEngine::SetAxisLabels(d->props, *axisLabels()));
    // Writes the default properties into the new settings copy, so a new chart's copy matches its
    // properties.
    StoreSeriesProps();
    // Attaches the history once all three collections exist, the label collection included.
    d->followCollections();
    // A step taken back puts the settings copy back; the properties follow it, the font object
    // too (a transfer leaves the font alone, but a step may give the copy another one).
    connect(&d->history, &ChartHistory::settingsRestored, this, [this] {
        d->takeOver([this] {
            // Skip rather than Report: a value in the copy that the checks refuse is left out
            // quietly instead of throwing out of an undo.
            ResetSeriesProps(Refusals::Skip);
            // The copy may hold another font object after the step; the comparison is by pointer,
            // so a font written in place is already the object the properties hold and needs no
            // setFont call.
            const std::shared_ptr<ChartFont> font = d->resources ? d->resources->Font() : nullptr;
            if (font && font != d->props.Font)
                setFont(font);
        });
    });
}

ChartDocument::~ChartDocument() = default;

const ChartProperties &ChartDocument::properties() const
{
    return d->props;
}

const ChartProperties &ChartDocument::previousProperties() const
{
    // During settingChanged() this points at the copy commit() made before the change; otherwise
    // both accessors return the same object.
    return d->before ? *d->before : d->props;
}

std::shared_ptr<pvnRsrcCol> ChartDocument::resources() const
{
    return d->resources;
}

void ChartDocument::setResources(const std::shared_ptr<pvnRsrcCol> &resources)
{
    // May be null; the setters then change only the properties, and Dirty() reports false.
    d->resources = resources;
    d->followCollections();
    // Only the resource collection announces its replacement; setCategories() and setAxisLabels()
    // emit nothing.
    Q_EMIT resourcesReplaced();
}

std::shared_ptr<pvnCategoryCol> ChartDocument::categories() const
{
    return d->categories;
}

void ChartDocument::setCategories(const std::shared_ptr<pvnCategoryCol> &categories)
{
    d->categories = categories;
    d->followCollections();
}

std::shared_ptr<pvnTextCol> ChartDocument::axisLabels() const
{
    // Created lazily, and the history is re-pointed at once, which also starts it over, so the new
    // collection is followed too.
    if (!d->axisLabels) {
        d->axisLabels = pvnTextCol::create();
        d->followCollections();
    }
    return d->axisLabels;
}

void ChartDocument::setAxisLabels(const std::shared_ptr<pvnTextCol> &labels)
{
    d->axisLabels = labels;
    d->followCollections();
}

ChartHistory &ChartDocument::history() const
{
    return d->history;
}

void ChartDocument::setErrorHandler(std::function<void(const ErrorReports &)> handler)
{
    d->errorHandler = std::move(handler);
}

// The one point every setting passes: stores the value, writes the settings copy (when the
// setting has a place there and there is a collection), rebuilds the axis labels when asked, and
// reports the change with the properties before it at hand. What it changes is one step of the
// history: the settings copy records itself, the settings it lacks are recorded here.
template<typename Change, typename Copy>
void ChartDocument::commit(const QString &name, Change change, Copy copy, bool rebuildLabels)
{
    // A full copy, compared field by field by recordUnheld() and exposed through
    // previousProperties() while the signal is delivered.
    const ChartProperties before = d->props;
    {
        // Opens a history change only while the history records, so the entries the copy's setters
        // record and those recordUnheld() adds become one undo step, closed at the end of this
        // block.
        const ChartHistory::Call oneStep(d->history);
        change(d->props);
        // Setters whose settings have no place in the copy pass nullptr, and this branch is
        // compiled out for them.
        if constexpr (!std::is_null_pointer_v<Copy>) {
            if (d->resources)
                copy(*d->resources);
        }
        // Each call records only if its field changed; e.g. setGridMode(2) with GridMode 0 records
        // an entry whose undo calls setGridMode(0), while setBackColor leaves these three equal
        // and records nothing here.
        recordUnheld(QStringLiteral("Change grid mode"), &ChartProperties::GridMode,
            before.GridMode, &ChartDocument::setGridMode);
        recordUnheld(QStringLiteral("Change use of axis text"), &ChartProperties::UseAxisText,
            before.UseAxisText, &ChartDocument::setUseAxisText);
        recordUnheld(QStringLiteral("Change date axis"), &ChartProperties::DateAxis,
            before.DateAxis, &ChartDocument::setDateAxis);
    }
    // Runs after the history step is closed, so the label rebuild is not part of that step.
    if (rebuildLabels)
        d->errorHandler(ChartEngine::SetAxisLabels(d->props, *axisLabels()));
    // A handler may change another setting meanwhile; its report ends with this one's intact.
    const ChartProperties *const outer = std::exchange(d->before, &before);
    const auto reported = qScopeGuard([this, outer] { d->before = outer; });
    Q_EMIT settingChanged(name);
}

template<typename T>
void ChartDocument::recordUnheld(const QString &text, T ChartProperties::*field, const T &before,
    ChartChecks::Result (ChartDocument::*set)(T))
{
    // The pointer to member picks the field, so one template serves GridMode (qint32) and the two
    // bools.
    const T after = d->props.*field;
    if (after == before)
        return;
    // Replays go through the public setter inside takeOver(), so views wait for the step to
    // finish; since the history is applying then, the setter's own commit records nothing new.
    const auto put = [this, set](T value) { d->takeOver([&] { (this->*set)(value); }); };
    d->history.recordSetting(
        text, [put, before] { put(before); }, [put, after] { put(after); });
}

template<typename T, typename Arg>
void ChartDocument::assign(const QString &name, T ChartProperties::*field, const T &value,
    void (pvnRsrcCol::*copyTo)(Arg), bool rebuildLabels)
{
    // The lambdas capture by reference and run inside commit(), before `value` goes out of scope.
    commit(
        name, [&](ChartProperties &p) { p.*field = value; },
        [&](pvnRsrcCol &c) { (c.*copyTo)(value); }, rebuildLabels);
}

ChartChecks::Result ChartDocument::setBackColor(ColorValue value)
{
    assign(QStringLiteral("BackColor"), &ChartProperties::BackColor, value,
        &pvnRsrcCol::setBackColor, false);
    return {};
}

ChartChecks::Result ChartDocument::setDecimalPlaces(qint64 value)
{
    // Checked before anything changes: a refused value leaves properties, copy and history
    // untouched, and the verdict goes back for the caller to enforce.
    const ChartChecks::Result verdict = ChartChecks::DecimalPlaces(value);
    // The range 0 to 32767 was checked, so the narrowing to qint16 cannot wrap; e.g. 40000 is
    // refused and 12 is stored as 12.
    if (verdict.accepted())
        assign(QStringLiteral("DecimalPlaces"), &ChartProperties::DecimalPlaces, qint16(value),
            &pvnRsrcCol::setDecimalPlaces, false);
    return verdict;
}

ChartChecks::Result ChartDocument::setGraphTitle(const QString &value)
{
    assign(QStringLiteral("GraphTitle"), &ChartProperties::GraphTitle, value,
        &pvnRsrcCol::setGraphTitle, false);
    return {};
}

ChartChecks::Result ChartDocument::setGridColor(ColorValue value)
{
    assign(QStringLiteral("GridColor"), &ChartProperties::GridColor, value,
        &pvnRsrcCol::setGridColor, false);
    return {};
}

ChartChecks::Result ChartDocument::setGridMode(qint32 value)
{
    commit(
        QStringLiteral("GridMode"), [&](ChartProperties &p) { p.GridMode = value; }, nullptr,
        false);
    return {};
}

ChartChecks::Result ChartDocument::setIncrementHorz(double value)
{
    // A warning verdict (zero) is not accepted either, so the old increment stays.
    const ChartChecks::Result verdict = ChartChecks::IncrementHorz(value);
    if (verdict.accepted())
        assign(QStringLiteral("IncrementHorz"), &ChartProperties::IncrementHorz, value,
            &pvnRsrcCol::setIncrementHorz, true);
    return verdict;
}

ChartChecks::Result ChartDocument::setMaxX(double value)
{
    // Checked against the current MinX: with MinX 0, setMaxX(-5) is refused with "MaxX must be
    // greater than MinX".
    const ChartChecks::Result verdict = ChartChecks::Range(d->props.MinX, value);
    if (verdict.accepted())
        assign(QStringLiteral("MaxX"), &ChartProperties::MaxX, value, &pvnRsrcCol::setMaxX, true);
    return verdict;
}

ChartChecks::Result ChartDocument::setMinX(double value)
{
    // Checked against the current MaxX, so moving a range 0..10 to 20..30 fails when MinX goes
    // first, since 20 is not below 10; setRange() covers that case.
    const ChartChecks::Result verdict = ChartChecks::Range(value, d->props.MaxX);
    if (verdict.accepted())
        assign(QStringLiteral("MinX"), &ChartProperties::MinX, value, &pvnRsrcCol::setMinX, true);
    return verdict;
}

ChartChecks::Result ChartDocument::setMode(qint32 value)
{
    assign(QStringLiteral("Mode"), &ChartProperties::Mode, value, &pvnRsrcCol::setMode, false);
    return {};
}

ChartChecks::Result ChartDocument::setShadowColor(ColorValue value)
{
    assign(QStringLiteral("ShadowColor"), &ChartProperties::ShadowColor, value,
        &pvnRsrcCol::setShadowColor, false);
    return {};
}

ChartChecks::Result ChartDocument::setShowLegend(bool value)
{
    assign(QStringLiteral("ShowLegend"), &ChartProperties::ShowLegend, value,
        &pvnRsrcCol::setShowLegend, false);
    return {};
}

ChartChecks::Result ChartDocument::setTextColor(ColorValue value)
{
    assign(QStringLiteral("TextColor"), &ChartProperties::TextColor, value,
        &pvnRsrcCol::setTextColor, false);
    return {};
}

ChartChecks::Result ChartDocument::setUseAxisText(bool value)
{
    commit(
        QStringLiteral("UseAxisText"), [&](ChartProperties &p) { p.UseAxisText = value; }, nullptr,
        false);
    return {};
}

ChartChecks::Result ChartDocument::setDateAxis(bool value)
{
    commit(
        QStringLiteral("DateAxis"), [&](ChartProperties &p) { p.DateAxis = value; }, nullptr,
        false);
    return {};
}

ChartChecks::Result ChartDocument::setXAxisName(const QString &value)
{
    assign(QStringLiteral("XAxisName"), &ChartProperties::XAxisName, value,
        &pvnRsrcCol::setXAxisName, false);
    return {};
}

ChartChecks::Result ChartDocument::setFont(const std::shared_ptr<ChartFont> &value)
{
    // The one setter that refuses without a ChartChecks function; the refusal carries its own text
    // for Enforce.
    if (!value)
        return { ChartChecks::Verdict::Refuse,
            QStringLiteral("The property 'Font' needs a font.") };
    assign(QStringLiteral("Font"), &ChartProperties::Font, value, &pvnRsrcCol::setFont, false);
    return {};
}

ChartChecks::Result ChartDocument::setDoUpdate(bool value)
{
    commit(
        QStringLiteral("DoUpdate"), [&](ChartProperties &p) { p.DoUpdate = value; }, nullptr,
        false);
    return {};
}

ChartChecks::Result ChartDocument::setRange(double minX, double maxX)
{
    // Both ends are checked together: for 0..10, setRange(20, 30) is accepted where setMinX(20)
    // alone would be refused.
    const ChartChecks::Result verdict = ChartChecks::Range(minX, maxX);
    if (!verdict.accepted())
        return verdict;
    // An empty name tells listeners that more than one property changed; the axis labels are not
    // rebuilt here.
    commit(
        QString(),
        [&](ChartProperties &p) {
            p.MinX = minX;
            p.MaxX = maxX;
        },
        [&](pvnRsrcCol &c) {
            c.setMaxX(maxX);
            c.setMinX(minX);
        },
        false);
    return verdict;
}

void ChartDocument::restoreProperties(const ChartProperties &properties, Restore restore)
{
    // The whole struct is replaced unchecked; changes of GridMode, UseAxisText and DateAxis are
    // still recorded by commit() as history entries.
    const auto take = [&](ChartProperties &p) { p = properties; };
    if (restore == Restore::PropertiesOnly) {
        // No copy and no label rebuild, so a reading broken off does not overwrite the settings
        // copy.
        commit(QString(), take, nullptr, false);
        return;
    }
    commit(
        QString(), take, [&](pvnRsrcCol &c) { ChartEngine::StoreSettings(properties, c); }, true);
}

void ChartDocument::StoreSeriesProps()
{
    if (d->resources)
        ChartEngine::StoreSettings(d->props, *d->resources);
}

void ChartDocument::ResetSeriesProps(Refusals refusals)
{
    // Without a settings copy there is nothing to transfer.
    if (!d->resources)
        return;
    // Held: a handler of the changes may replace the collection meanwhile.
    const std::shared_ptr<pvnRsrcCol> held = d->resources;
    const QuietScope quiet(*held);
    // Set by hand rather than through takeOver(), with the same restore of the outer value, so
    // views wait until every setter has run.
    const bool outer = d->transferring;
    d->transferring = true;
    const auto done = qScopeGuard([this, outer] { d->transferring = outer; });
    TransferTarget target(*this, refusals);
    try {
        // Calls the TransferTarget setters in the transfer's order; each goes through commit(), so
        // each emits its own settingChanged().
        transferSettings(*held, target);
    } catch (const Error &error) {
        // Only Error is caught: with Refusals::Report the first refused value throws, the settings
        // after it in the transfer keep their values, and the error is reported under this
        // method's name.
        reportError(error, QStringLiteral("ResetSeriesProps"));
    }
}

bool ChartDocument::transferringSettings() const
{
    return d->transferring;
}

bool ChartDocument::OpenFile(const QString &fileName)
{
    if (!d->resources || !d->categories)
        throw Error::objectNotSet();
    const std::shared_ptr<pvnRsrcCol> resources = d->resources;
    // The chart opened starts a history of its own.
    d->history.beginReplace();
    // The guard runs on every exit, a throwing LoadFile included, dropping the set-aside step and
    // clearing the stack.
    const auto opened = qScopeGuard([this] { d->history.endOpen(); });
    const bool result = FileOps::LoadFile(fileName, *resources, *d->categories);
    // Runs with Refusals::Report, so a refused value in the file reaches the host.
    ResetSeriesProps();
    // Cleared after the transfer, whose setters wrote the settings copy again.
    resources->setDirty(false);
    return result;
}

bool ChartDocument::ReadChart(const std::function<bool(pvnRsrcCol &, pvnCategoryCol &)> &read)
{
    if (!d->resources || !d->categories)
        throw Error::objectNotSet();
    // Held: a handler of the changes may replace the collections while the settings are taken.
    const std::shared_ptr<pvnRsrcCol> resources = d->resources;
    const std::shared_ptr<pvnCategoryCol> categories = d->categories;
    // The chart read in is one step, undone as a whole; the old one waits aside meanwhile.
    d->history.beginReplace();
    // The guard pushes the step even when `read` returns false or throws, so the emptied chart can
    // be undone back to the old one.
    const auto oneStep
        = qScopeGuard([this] { d->history.endReplace(QStringLiteral("Read chart")); });
    {
        // The clearing is not announced item by item; with the history on, beginReplace() has
        // already moved the contents aside, so these collections may already be empty.
        const QuietScope quiet(*resources);
        resources->Clear();
        categories->Clear();
    }
    // A false result skips the settings transfer and leaves Dirty as it stands.
    if (!read(*resources, *categories))
        return false;
    ResetSeriesProps();
    resources->setDirty(false);
    return true;
}

void ChartDocument::takeChart(
    pvnRsrcCol &from, const pvnCategoryCol &fromCategories, Refusals refusals)
{
    if (!d->resources || !d->categories)
        throw Error::objectNotSet();
    // Held so that a handler replacing d->resources cannot free `to` while it is written.
    const std::shared_ptr<pvnRsrcCol> held = d->resources;
    pvnRsrcCol &to = *held;
    d->history.beginReplace();
    // The chart taken over starts a history of its own: the guard drops the set-aside step and
    // clears the stack after the settings are taken.
    const auto opened = qScopeGuard([this] { d->history.endOpen(); });
    {
        const QuietScope quiet(to);
        to.setTitle(from.Title());
        to.setSubject(from.Subject());
        to.setCreator(from.Creator());
        to.setDescription(from.Description());
        // Writes the shared font object in place instead of replacing the pointer, so every holder
        // of this font sees the new one.
        to.Font()->assign(*from.Font());
        // Copies the settings copy; the properties follow only in ResetSeriesProps() below, once
        // events resume.
        transferSettings(from, to);
        to.setExtraText(from.ExtraText());
        d->categories->Clear();
        // Collections are indexed from 1 to Count(); categories are added anew by name and color
        // rather than shared.
        for (qint32 i = 1; i <= fromCategories.Count(); ++i) {
            const auto category = fromCategories.Item(i);
            d->categories->Add(category->Name(), category->Color());
        }
        // Emptied first, so that the swap leaves `from` with no resources.
        to.Clear();
        // Moved rather than copied: a million tasks would be made anew one by one.
        to.SwapContents(from);
    }
    // Runs after QuietScope has ended, so views see the reset before the settings arrive one by
    // one.
    ResetSeriesProps(refusals);
    to.setDirty(false);
}

bool ChartDocument::Save(const QString &fileName) const
{
    if (!d->resources || !d->categories)
        throw Error::objectNotSet();
    return FileOps::SaveFile(fileName, *d->resources, *d->categories);
}

bool ChartDocument::Dirty() const
{
    // A chart without resources is never dirty.
    return d->resources && d->resources->Dirty();
}

void ChartDocument::setDirty(bool value)
{
    if (d->resources)
        d->resources->setDirty(value);
}

} // namespace Vanechart
