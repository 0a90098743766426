// Plotvane chart model: the resource collection, root of a chart.
#include "pvnrsrccol.h"

#include "chartfont.h"
#include "collectionindex_p.h"
#include "vanecharterror.h"
#include "pvnrsrcel.h"
#include "vanechartrounding.h"
#include "uiservices.h"

#include <QHash>
#include <atomic>
#include <deque>

namespace Vanechart {

namespace {
    struct Entry
    {
        std::shared_ptr<pvnRsrcEl> element;
        QString key; // folded name given to Add
    };

    // Revisions of the names come from one counter, so a collection created where another was
    // destroyed never repeats its revision.
    quint64 nextNamesRevision()
    {
        static std::atomic<quint64> next { 1 };
        return next.fetch_add(1, std::memory_order_relaxed);
    }
} // namespace

class pvnRsrcCol::Private
{
public:
    // A deque keeps Clear, which removes from the front, linear.
    std::deque<Entry> items;
    QHash<QString, pvnRsrcEl *> byKey;
    // How many members currently bear each folded name, so that Exists needs no scan.
    QHash<QString, int> nameCounts;

    bool dirty = false;
    bool suppressEvents = false;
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

    qint16 checkedCount() const
    {
        if (items.size() > 32767)
            throw Error::overflow();
        return qint16(items.size());
    }

    // The 32 768th resource could not be counted, saved or drawn.
    void checkRoom() const
    {
        if (items.size() >= 32767)
            throw Error::overflow();
    }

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
        if (const auto number = numericVariant(index))
            return positionOffset32(roundToInt32(*number), items.size());
        if (isTextVariant(index)) {
            if (const pvnRsrcEl *element = byKey.value(foldedKey(index.toString()))) {
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (items[i].element.get() == element)
                        return i;
                }
            }
        }
        throw Error::subscriptOutOfRange();
    }

    template<typename T> void store(T &field, const T &value)
    {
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
    d->suppressEvents = true;
    for (const Entry &entry : d->items)
        entry.element->setParent(nullptr);
    d->items.clear();
    d->suppressEvents = false;
}

bool pvnRsrcCol::Dirty() const
{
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
    d->store(d->description, value);
}

QString pvnRsrcCol::Creator() const
{
    return d->creator;
}

void pvnRsrcCol::setCreator(const QString &value)
{
    d->store(d->creator, value);
}

QString pvnRsrcCol::Subject() const
{
    return d->subject;
}

void pvnRsrcCol::setSubject(const QString &value)
{
    d->store(d->subject, value);
}

QString pvnRsrcCol::Title() const
{
    return d->title;
}

void pvnRsrcCol::setTitle(const QString &value)
{
    d->store(d->title, value);
}

std::shared_ptr<pvnRsrcEl> pvnRsrcCol::Add(const QString &Name, ColorValue Color)
{
    d->checkRoom();
    if (Exists(Name)) {
        UiServices::current()->messageBox(
            QStringLiteral("The element already exists in this collection."),
            UiServices::Icon::Warning, QString(), UiServices::Buttons::Ok);
        return nullptr;
    }
    // The key is the name given here; a renamed member may still hold it.
    const QString key = foldedKey(Name);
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
    for (int n = 2; d->byKey.contains(key); ++n)
        key = base + QChar(0) + QString::number(n);
    return append(Name, Color, key);
}

std::shared_ptr<pvnRsrcEl> pvnRsrcCol::append(
    const QString &Name, ColorValue Color, const QString &key)
{
    auto resource = pvnRsrcEl::create();
    resource->setName(Name);
    resource->setColor(Color);
    resource->setParent(this);
    d->items.push_back({ resource, key });
    d->byKey.insert(key, resource.get());
    d->countName(Name, +1);
    d->namesRevision = nextNamesRevision();
    d->dirty = true;
    Q_EMIT ResourceInserted(int(d->items.size()));
    NotifyItemAdded();
    return resource;
}

void pvnRsrcCol::Clear()
{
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
    return d->nameCounts.contains(foldedKey(Name));
}

void pvnRsrcCol::Remove(const QVariant &Index)
{
    const std::size_t at = d->offsetOf(Index);
    const Entry entry = d->items[at];
    entry.element->setParent(nullptr);
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    d->byKey.remove(entry.key);
    d->countName(entry.element->Name(), -1);
    d->namesRevision = nextNamesRevision();
    d->dirty = true;
    Q_EMIT ResourceRemoved(int(at) + 1);
    NotifyItemRemoved();
}

std::shared_ptr<pvnRsrcEl> pvnRsrcCol::Item(const QVariant &Index) const
{
    // Lookups by key need no position.
    if (isTextVariant(Index)) {
        if (pvnRsrcEl *element = d->byKey.value(foldedKey(Index.toString())))
            return element->shared_from_this();
        throw Error::subscriptOutOfRange();
    }
    return d->items[d->offsetOf(Index)].element;
}

void pvnRsrcCol::nameChanged(const QString &oldName, const QString &newName)
{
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
    d->store(d->backColor, value);
}

qint16 pvnRsrcCol::DecimalPlaces() const
{
    return d->decimalPlaces;
}

void pvnRsrcCol::setDecimalPlaces(qint16 value)
{
    d->store(d->decimalPlaces, value);
}

QString pvnRsrcCol::GraphTitle() const
{
    return d->graphTitle;
}

void pvnRsrcCol::setGraphTitle(const QString &value)
{
    d->store(d->graphTitle, value);
}

ColorValue pvnRsrcCol::GridColor() const
{
    return d->gridColor;
}

void pvnRsrcCol::setGridColor(ColorValue value)
{
    d->store(d->gridColor, value);
}

double pvnRsrcCol::IncrementHorz() const
{
    return d->incrementHorz;
}

void pvnRsrcCol::setIncrementHorz(double value)
{
    d->store(d->incrementHorz, value);
}

double pvnRsrcCol::MaxX() const
{
    return d->maxX;
}

void pvnRsrcCol::setMaxX(double value)
{
    d->store(d->maxX, value);
}

double pvnRsrcCol::MinX() const
{
    return d->minX;
}

void pvnRsrcCol::setMinX(double value)
{
    d->store(d->minX, value);
}

qint32 pvnRsrcCol::Mode() const
{
    return d->mode;
}

void pvnRsrcCol::setMode(qint32 value)
{
    d->store(d->mode, value);
}

ColorValue pvnRsrcCol::ShadowColor() const
{
    return d->shadowColor;
}

void pvnRsrcCol::setShadowColor(ColorValue value)
{
    d->store(d->shadowColor, value);
}

bool pvnRsrcCol::ShowLegend() const
{
    return d->showLegend;
}

void pvnRsrcCol::setShowLegend(bool value)
{
    d->store(d->showLegend, value);
}

ColorValue pvnRsrcCol::TextColor() const
{
    return d->textColor;
}

void pvnRsrcCol::setTextColor(ColorValue value)
{
    d->store(d->textColor, value);
}

QString pvnRsrcCol::XAxisName() const
{
    return d->xAxisName;
}

void pvnRsrcCol::setXAxisName(const QString &value)
{
    d->store(d->xAxisName, value);
}

QString pvnRsrcCol::ExtraText() const
{
    return d->extraText;
}

void pvnRsrcCol::setExtraText(const QString &value)
{
    d->store(d->extraText, value);
}

std::shared_ptr<ChartFont> pvnRsrcCol::Font() const
{
    return d->font;
}

void pvnRsrcCol::setFont(const std::shared_ptr<ChartFont> &font)
{
    d->store(d->font, font);
}

bool pvnRsrcCol::SuppressEvents() const
{
    return d->suppressEvents;
}

void pvnRsrcCol::setSuppressEvents(bool suppress)
{
    d->suppressEvents = suppress;
    Q_EMIT SuppressEventsChanged(suppress);
}

void pvnRsrcCol::NotifyChartEdited()
{
    Q_EMIT ChartEdited();
}

void pvnRsrcCol::NotifyItemAdded()
{
    if (!d->suppressEvents)
        Q_EMIT ItemAdded();
}

void pvnRsrcCol::NotifyItemRemoved()
{
    if (!d->suppressEvents)
        Q_EMIT ItemRemoved();
}

} // namespace Vanechart
