// Plotvane chart model: the resource collection, root of a chart.
#include "pvnrsrccol.h"

#include "chartfont.h"
#include "chartrecorder_p.h"
#include "collectionindex_p.h"
#include "vanecharterror.h"
#include "pvnrsrcel.h"
#include "vanechartrounding.h"
#include "uiservices.h"

#include <QHash>
#include <atomic>
#include <cmath>
#include <deque>

namespace Vanechart {

namespace {
    struct Entry
    {
        // Shared with callers, so a removed resource stays alive while anyone still holds it.
        std::shared_ptr<pvnRsrcEl> element;
        // Stays fixed when the resource is renamed, so byKey and Restore keep finding it under
        // this text.
        QString key; // folded name given to Add
    };

    // Revisions of the names come from one counter, so a collection created where another was
    // destroyed never repeats its revision.
    quint64 nextNamesRevision()
    {
        // One counter shared by every collection, so no two collections ever hold the same
        // revision; relaxed order is enough because only distinct values matter, not their order
        // among threads.
        static std::atomic<quint64> next { 1 };
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    // Rewriting a setting with the value it holds is no change worth taking back.
    template<typename T> bool sameValue(const T &a, const T &b)
    {
        return a == b;
    }
    bool sameValue(double a, double b)
    {
        // NaN never equals itself, so without this test rewriting a NaN with NaN would record a
        // change each time.
        return a == b || (std::isnan(a) && std::isnan(b));
    }
} // namespace

class pvnRsrcCol::Private
{
public:
    // A deque keeps Clear, which removes from the front, linear.
    std::deque<Entry> items;
    // Maps each key to its element without owning it; items holds the shares.
    QHash<QString, pvnRsrcEl *> byKey;
    // How many members currently bear each folded name, so that Exists needs no scan.
    QHash<QString, int> nameCounts;

    // The collection's own flag; Dirty() also asks each member.
    bool dirty = false;
    bool suppressEvents = false;
    ChartRecorder *recorder = nullptr;
    // Taken at construction, so even a new, empty collection has a revision of its own.
    quint64 namesRevision = nextNamesRevision();
    QString title;
    QString subject;
    QString creator;
    QString description;

    ColorValue backColor = 0;
    qint16 decimalPlaces = 0;
    QString graphTitle;
    ColorValue gridColor = 0;
    double incrementHorz = 0;
    double maxX = 0;
    double minX = 0;
    qint32 mode = 0;
    ColorValue shadowColor = 0;
    bool showLegend = false;
    ColorValue textColor = 0;
    QString xAxisName;
    QString extraText;
    std::shared_ptr<ChartFont> font;

    // For example 32 767 members return 32 767; a 32 768th throws Overflow. Count, Dirty, setDirty
    // and Exists all go through this check.
    qint16 checkedCount() const
    {
        if (items.size() > 32767)
            throw Error::overflow();
        return qint16(items.size());
    }

    // The 32 768th resource could not be counted, saved or drawn.
    void checkRoom() const
    {
        // Throws already at 32 767 members, so Add, AddStored and Restore never bring the count
        // past what checkedCount accepts.
        if (items.size() >= 32767)
            throw Error::overflow();
    }

    // Counts are kept by folded name, and a name whose count drops to 0 is erased, so
    // nameCounts.contains means at least one member bears it. For example, after a rename makes
    // two members "Ann", the count for their folded name is 2 and drops to 1 when one is removed.
    void countName(const QString &name, int delta)
    {
        const QString folded = foldedKey(name);
        const int n = nameCounts.value(folded) + delta;
        if (n > 0)
            nameCounts.insert(folded, n);
        else
            nameCounts.remove(folded);
    }

    // A number selects by position (rounded half to even), a text by key.
    std::size_t offsetOf(const QVariant &index) const
    {
        // A number never falls through to the key lookup, even when it could also match a name.
        if (const auto number = numericVariant(index))
            return positionOffset32(roundToInt32(*number), items.size());
        if (isTextVariant(index)) {
            // The key lookup yields an element, not a position, so a linear scan finds its offset;
            // a key no member holds falls through to the throw below.
            if (const pvnRsrcEl *element = byKey.value(foldedKey(index.toString()))) {
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (items[i].element.get() == element)
                        return i;
                }
            }
        }
        throw Error::subscriptOutOfRange();
    }

    // Hands the font the collection's recorder in place of the one it has from here, if any; a
    // font another chart's history follows is left to it.
    void hookFont(ChartRecorder *to) const
    {
        // Leaves alone a font whose recorder belongs to another chart's history.
        if (font && (font->m_recorder == recorder || !font->m_recorder))
            font->m_recorder = to;
    }

    template<typename T>
    void store(pvnRsrcCol &chart, ChartSetting which, T &field, const T &value)
    {
        // The recorder hears only of a real change, but the field is written and dirty set either
        // way; for example setMaxX(5) when MaxX is already 5 records nothing yet still marks the
        // chart modified.
        if (recorder && !sameValue(field, value))
            recorder->settingChanging(chart, which);
        field = value;
        dirty = true;
    }
};

pvnRsrcCol::pvnRsrcCol()
    : d(std::make_unique<Private>())
{ }

std::shared_ptr<pvnRsrcCol> pvnRsrcCol::create()
{
    return std::shared_ptr<pvnRsrcCol>(new pvnRsrcCol);
}

// Detaches the members quietly; callers that still hold one keep a working, parentless resource.
// Unlike Clear this cannot fail, even with more members than Count can report.
pvnRsrcCol::~pvnRsrcCol()
{
    // The font stops reporting to this collection's recorder before the collection goes away.
    d->hookFont(nullptr);
    // Held true while members are detached; Clear's path through Remove is not taken, so there is
    // no Count check and so nothing that can throw.
    d->suppressEvents = true;
    for (const Entry &entry : d->items)
        entry.element->setParent(nullptr);
    d->items.clear();
    d->suppressEvents = false;
}

bool pvnRsrcCol::Dirty() const
{
    // Called only for its overflow throw; the count itself is not used.
    d->checkedCount();
    if (d->dirty)
        return true;
    for (const Entry &entry : d->items) {
        if (entry.element->Dirty())
            return true;
    }
    return false;
}

void pvnRsrcCol::setDirty(bool dirty)
{
    d->checkedCount();
    d->dirty = dirty;
    // The recorder hears the write before the members' flags are cleared.
    if (d->recorder)
        d->recorder->dirtySet(*this, dirty);
    // Writing true marks only the collection; writing false also clears each member's flag.
    if (dirty)
        return;
    for (const Entry &entry : d->items)
        entry.element->setDirty(false);
}

QString pvnRsrcCol::Description() const
{
    return d->description;
}

void pvnRsrcCol::setDescription(const QString &value)
{
    d->store(*this, ChartSetting::Description, d->description, value);
}

QString pvnRsrcCol::Creator() const
{
    return d->creator;
}

void pvnRsrcCol::setCreator(const QString &value)
{
    d->store(*this, ChartSetting::Creator, d->creator, value);
}

QString pvnRsrcCol::Subject() const
{
    return d->subject;
}

void pvnRsrcCol::setSubject(const QString &value)
{
    d->store(*this, ChartSetting::Subject, d->subject, value);
}

QString pvnRsrcCol::Title() const
{
    return d->title;
}

void pvnRsrcCol::setTitle(const QString &value)
{
    d->store(*this, ChartSetting::Title, d->title, value);
}

std::shared_ptr<pvnRsrcEl> pvnRsrcCol::Add(const QString &Name, ColorValue Color)
{
    d->checkRoom();
    // Exists compares current names, so a name borne by any member, renamed or not, is refused
    // here with a message box rather than an error.
    if (Exists(Name)) {
        UiServices::current()->messageBox(
            QStringLiteral("The element already exists in this collection."),
            UiServices::Icon::Warning, QString(), UiServices::Buttons::Ok);
        return nullptr;
    }
    // The key is the name given here; a renamed member may still hold it.
    const QString key = foldedKey(Name);
    // A member that was added as "Ann" and renamed to "Bob" still holds the key "ann":
    // Exists("Ann") is false, yet the key is taken, so Error 457 is thrown here.
    if (d->byKey.contains(key))
        throw Error::keyAlreadyInUse();
    return append(Name, Color, key);
}

std::shared_ptr<pvnRsrcEl> pvnRsrcCol::AddStored(const QString &Name, ColorValue Color)
{
    d->checkRoom();
    // Keys end in a character no typed name holds, so the distinct ones never meet a name.
    const QString base = foldedKey(Name);
    QString key = base;
    // For example, two stored resources whose names fold alike get the plain folded key for the
    // first and folded key + NUL + "2" for the second; a third gets "3".
    for (int n = 2; d->byKey.contains(key); ++n)
        key = base + QChar(0) + QString::number(n);
    return append(Name, Color, key);
}

std::shared_ptr<pvnRsrcEl> pvnRsrcCol::append(
    const QString &Name, ColorValue Color, const QString &key)
{
    // Name and colour are set before the resource gets its parent; the name is counted below
    // through countName.
    auto resource = pvnRsrcEl::create();
    resource->setName(Name);
    resource->setColor(Color);
    resource->setParent(this);
    // The element goes into items, byKey and nameCounts together; Remove and Restore keep these
    // three in step.
    d->items.push_back({ resource, key });
    d->byKey.insert(key, resource.get());
    d->countName(Name, +1);
    d->namesRevision = nextNamesRevision();
    d->dirty = true;
    if (d->recorder)
        d->recorder->resourceInserted(*this, int(d->items.size()));
    Q_EMIT ResourceInserted(int(d->items.size()));
    NotifyItemAdded();
    return resource;
}

void pvnRsrcCol::Restore(
    int Position, const std::shared_ptr<pvnRsrcEl> &resource, const QString &key)
{
    d->checkRoom();
    // Checked against size + 1 so that one past the last member is accepted; all checks come
    // before any change, so a failed Restore leaves the collection as it was.
    const std::size_t at = positionOffset(Position, d->items.size() + 1);
    if (!resource || resource->Parent() || d->byKey.contains(key))
        throw Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
    resource->setParent(this);
    d->items.insert(d->items.begin() + std::ptrdiff_t(at), { resource, key });
    d->byKey.insert(key, resource.get());
    d->countName(resource->Name(), +1);
    d->namesRevision = nextNamesRevision();
    d->dirty = true;
    if (d->recorder)
        d->recorder->resourceInserted(*this, Position);
    Q_EMIT ResourceInserted(Position);
    NotifyItemAdded();
}

QString pvnRsrcCol::KeyAt(int Position) const
{
    // positionOffset throws for a position outside 1 to Count().
    return d->items[positionOffset(Position, d->items.size())].key;
}

void pvnRsrcCol::SwapContents(pvnRsrcCol &other)
{
    Private &a = *d;
    Private &b = *other.d;
    // Only the member lists and their indexes move; the document properties, settings and recorder
    // stay with each collection.
    std::swap(a.items, b.items);
    std::swap(a.byKey, b.byKey);
    std::swap(a.nameCounts, b.nameCounts);
    // Both collections take fresh revisions, since each now holds different names.
    a.namesRevision = nextNamesRevision();
    b.namesRevision = nextNamesRevision();
    // Members are given their new parent right after the lists move, so each resource reports to
    // the collection that now holds it.
    a.dirty = b.dirty = true;
    for (const Entry &entry : a.items)
        entry.element->setParent(this);
    for (const Entry &entry : b.items)
        entry.element->setParent(&other);
    // Views that follow element by element hear one bulk change and rebuild once.
    const bool suppressed = a.suppressEvents;
    // Only this collection raises notices; other raises none of its own.
    if (!suppressed)
        setSuppressEvents(true);
    // After the swap b holds this collection's former resources, so this counts their positions
    // from the last down: each ResourceRemoved names a position that still exists in a view that
    // follows along.
    for (std::size_t i = b.items.size(); i > 0; --i)
        Q_EMIT ResourceRemoved(int(i));
    for (std::size_t i = 0; i < a.items.size(); ++i)
        Q_EMIT ResourceInserted(int(i + 1));
    // When suppression was already set by the caller, it stays set and the bulk
    // ItemAdded/ItemRemoved are left to whoever turns it off.
    if (suppressed)
        return;
    setSuppressEvents(false);
    NotifyItemRemoved();
    NotifyItemAdded();
}

void pvnRsrcCol::Clear()
{
    // The group lives until Clear returns, so the recorder can gather every Remove below under one
    // label.
    const ChartRecorder::Group group(d->recorder, QStringLiteral("Remove all resources"));
    // The count is taken once; each Remove(1) takes the current first member, so all are removed
    // in order from first to last.
    const qint16 count = Count();
    for (qint16 i = 0; i < count; ++i)
        Remove(1);
}

qint16 pvnRsrcCol::Count() const
{
    return d->checkedCount();
}

bool pvnRsrcCol::Exists(const QString &Name) const
{
    d->checkedCount();
    // nameCounts keeps only names with a count above 0, so a name whose last bearer was renamed
    // away is no longer found.
    return d->nameCounts.contains(foldedKey(Name));
}

void pvnRsrcCol::Remove(const QVariant &Index)
{
    // Throws before anything changes when nothing is selected.
    const std::size_t at = d->offsetOf(Index);
    // A copy, holding its own share of the element, so the element outlives the erase below and
    // can still be handed to the recorder.
    const Entry entry = d->items[at];
    entry.element->setParent(nullptr);
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    d->byKey.remove(entry.key);
    d->countName(entry.element->Name(), -1);
    d->namesRevision = nextNamesRevision();
    d->dirty = true;
    // The recorder gets the position from 1, the element and its key, which are what Restore takes
    // to put it back.
    if (d->recorder)
        d->recorder->resourceRemoved(*this, int(at) + 1, entry.element, entry.key);
    Q_EMIT ResourceRemoved(int(at) + 1);
    NotifyItemRemoved();
}

std::shared_ptr<pvnRsrcEl> pvnRsrcCol::Item(const QVariant &Index) const
{
    // Lookups by key need no position.
    if (isTextVariant(Index)) {
        // Text selects by key only, never by position, even a text of digits; a missing key throws
        // rather than falling back to offsetOf.
        if (pvnRsrcEl *element = d->byKey.value(foldedKey(Index.toString())))
            return element->shared_from_this();
        throw Error::subscriptOutOfRange();
    }
    return d->items[d->offsetOf(Index)].element;
}

pvnRsrcEl &pvnRsrcCol::ItemAt(int Position) const
{
    // No share is taken; the reference lasts only while the resource stays in the collection.
    return *d->items[positionOffset(Position, d->items.size())].element;
}

void pvnRsrcCol::nameChanged(const QString &oldName, const QString &newName)
{
    // Both names are counted in folded form; a rename that changes only letter case, "Ann" to
    // "ann", takes one from that count and adds it back. byKey is left as it was.
    d->countName(oldName, -1);
    d->countName(newName, +1);
    d->namesRevision = nextNamesRevision();
}

quint64 pvnRsrcCol::NamesRevision() const
{
    return d->namesRevision;
}

ColorValue pvnRsrcCol::BackColor() const
{
    return d->backColor;
}

void pvnRsrcCol::setBackColor(ColorValue value)
{
    d->store(*this, ChartSetting::BackColor, d->backColor, value);
}

qint16 pvnRsrcCol::DecimalPlaces() const
{
    return d->decimalPlaces;
}

void pvnRsrcCol::setDecimalPlaces(qint16 value)
{
    d->store(*this, ChartSetting::DecimalPlaces, d->decimalPlaces, value);
}

QString pvnRsrcCol::GraphTitle() const
{
    return d->graphTitle;
}

void pvnRsrcCol::setGraphTitle(const QString &value)
{
    d->store(*this, ChartSetting::GraphTitle, d->graphTitle, value);
}

ColorValue pvnRsrcCol::GridColor() const
{
    return d->gridColor;
}

void pvnRsrcCol::setGridColor(ColorValue value)
{
    d->store(*this, ChartSetting::GridColor, d->gridColor, value);
}

double pvnRsrcCol::IncrementHorz() const
{
    return d->incrementHorz;
}

void pvnRsrcCol::setIncrementHorz(double value)
{
    d->store(*this, ChartSetting::IncrementHorz, d->incrementHorz, value);
}

double pvnRsrcCol::MaxX() const
{
    return d->maxX;
}

void pvnRsrcCol::setMaxX(double value)
{
    d->store(*this, ChartSetting::MaxX, d->maxX, value);
}

double pvnRsrcCol::MinX() const
{
    return d->minX;
}

void pvnRsrcCol::setMinX(double value)
{
    d->store(*this, ChartSetting::MinX, d->minX, value);
}

qint32 pvnRsrcCol::Mode() const
{
    return d->mode;
}

void pvnRsrcCol::setMode(qint32 value)
{
    d->store(*this, ChartSetting::Mode, d->mode, value);
}

ColorValue pvnRsrcCol::ShadowColor() const
{
    return d->shadowColor;
}

void pvnRsrcCol::setShadowColor(ColorValue value)
{
    d->store(*this, ChartSetting::ShadowColor, d->shadowColor, value);
}

bool pvnRsrcCol::ShowLegend() const
{
    return d->showLegend;
}

void pvnRsrcCol::setShowLegend(bool value)
{
    d->store(*this, ChartSetting::ShowLegend, d->showLegend, value);
}

ColorValue pvnRsrcCol::TextColor() const
{
    return d->textColor;
}

void pvnRsrcCol::setTextColor(ColorValue value)
{
    d->store(*this, ChartSetting::TextColor, d->textColor, value);
}

QString pvnRsrcCol::XAxisName() const
{
    return d->xAxisName;
}

void pvnRsrcCol::setXAxisName(const QString &value)
{
    d->store(*this, ChartSetting::XAxisName, d->xAxisName, value);
}

QString pvnRsrcCol::ExtraText() const
{
    return d->extraText;
}

void pvnRsrcCol::setExtraText(const QString &value)
{
    d->store(*this, ChartSetting::ExtraText, d->extraText, value);
}

std::shared_ptr<ChartFont> pvnRsrcCol::Font() const
{
    return d->font;
}

void pvnRsrcCol::setFont(const std::shared_ptr<ChartFont> &font)
{
    if (font != d->font) {
        d->hookFont(nullptr);
        // The old font is unhooked only when it really is replaced; a new font is hooked even if
        // it already follows another recorder.
        if (font && d->recorder)
            font->m_recorder = d->recorder;
    }
    // store compares the shared pointers, so setting the same font object again records nothing.
    d->store(*this, ChartSetting::Font, d->font, font);
}

ChartRecorder *pvnRsrcCol::Recorder() const
{
    return d->recorder;
}

void pvnRsrcCol::setRecorder(ChartRecorder *recorder)
{
    // Changes made inside the font object reach the same recorder.
    d->hookFont(recorder);
    d->recorder = recorder;
}

bool pvnRsrcCol::SuppressEvents() const
{
    return d->suppressEvents;
}

void pvnRsrcCol::setSuppressEvents(bool suppress)
{
    d->suppressEvents = suppress;
    // Raised on every write, even with the value it already holds.
    Q_EMIT SuppressEventsChanged(suppress);
}

void pvnRsrcCol::NotifyChartEdited()
{
    Q_EMIT ChartEdited();
}

void pvnRsrcCol::NotifyItemAdded()
{
    // Only these two notices are held back; ResourceInserted and the other element-by-element
    // notices are raised regardless.
    if (!d->suppressEvents)
        Q_EMIT ItemAdded();
}

void pvnRsrcCol::NotifyItemRemoved()
{
    if (!d->suppressEvents)
        Q_EMIT ItemRemoved();
}

} // namespace Vanechart
