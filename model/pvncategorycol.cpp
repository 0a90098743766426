// Plotvane chart model: the chart's categories, named colours for tasks.
#include "pvncategorycol.h"

#include "chartrecorder_p.h"
#include "collectionindex_p.h"
#include "vanecharterror.h"
#include "pvncategoryel.h"
#include "vanechartrounding.h"

#include <QHash>
#include <deque>

namespace Vanechart {

class pvnCategoryCol::Private
{
public:
    // A deque keeps Clear, which removes from the front, linear.
    std::deque<std::shared_ptr<pvnCategoryEl>> items;
    // Folded names with their offsets. Drawing looks up every task's category, so the map is
    // kept; a removal shifts offsets, and the map is rebuilt on the next lookup.
    mutable QHash<QString, std::size_t> offsets;
    // Valid from the start because an empty map matches an empty list.
    mutable bool offsetsValid = true;
    ChartRecorder *recorder = nullptr;

    // The rebuild inserts in list order, so if two names fold alike the later offset wins.
    const QHash<QString, std::size_t> &byName() const
    {
        if (!offsetsValid) {
            offsets.clear();
            for (std::size_t i = 0; i < items.size(); ++i)
                offsets.insert(foldedKey(items[i]->Name()), i);
            offsetsValid = true;
        }
        return offsets;
    }

    // Numbers and numeric texts select by position (rounded half to even), other texts by name.
    std::size_t offsetOf(const QVariant &index) const
    {
        // Numbers are tried before names: a category named "2" cannot be reached by its name,
        // since "2" selects position 2.
        if (const auto number = numberOf(index))
            return positionOffset32(roundToInt32(*number), items.size());
        if (isTextVariant(index)) {
            const auto &names = byName();
            const auto it = names.constFind(foldedKey(index.toString()));
            if (it != names.cend())
                return *it;
        }
        // An unknown name, or an index that is neither a number nor text, raises Error 9.
        throw Error::subscriptOutOfRange();
    }
};

pvnCategoryCol::pvnCategoryCol()
    : d(std::make_unique<Private>())
{ }

std::shared_ptr<pvnCategoryCol> pvnCategoryCol::create()
{
    return std::shared_ptr<pvnCategoryCol>(new pvnCategoryCol);
}

// Removes the categories one by one, so listeners still hear every Removed.
pvnCategoryCol::~pvnCategoryCol()
{
    Clear();
}

std::shared_ptr<pvnCategoryEl> pvnCategoryCol::Add(const QString &Name, ColorValue Color)
{
    const QString key = foldedKey(Name);
    // The duplicate test is case-insensitive: adding "Red" beside "red" raises Error 457 before
    // anything is created; byName() also rebuilds a stale map here.
    if (d->byName().contains(key))
        throw Error::keyAlreadyInUse();
    auto category = std::make_shared<pvnCategoryEl>();
    category->SetName(Name);
    category->setColor(Color);
    category->SetDirty(true);
    category->m_owner.col = this;
    d->items.push_back(category);
    // Appending keeps the map valid with no rebuild: the map is fresh after byName() above, and
    // the new entry's offset is the last one.
    d->offsets.insert(key, d->items.size() - 1);
    if (d->recorder)
        d->recorder->categoryInserted(*this, int(d->items.size()));
    Q_EMIT Added();
    return category;
}

void pvnCategoryCol::Clear()
{
    // The group makes the whole clear one undoable step; the count is read once because each
    // Remove(1) shrinks the list, and removing at the front is what the deque keeps cheap.
    const ChartRecorder::Group group(d->recorder, QStringLiteral("Remove all categories"));
    const qint32 count = Count();
    for (qint32 i = 0; i < count; ++i)
        Remove(1);
}

qint32 pvnCategoryCol::Count() const
{
    return qint32(d->items.size());
}

bool pvnCategoryCol::Exists(const QVariant &Index) const
{
    // Numbers here are not rounded as in Item(): with two categories, 1.5 exists and 0.6 does not.
    if (const auto number = numberOf(Index))
        return *number >= 1 && *number <= double(d->items.size());
    if (!isTextVariant(Index))
        return false;
    return d->byName().contains(foldedKey(Index.toString()));
}

std::shared_ptr<pvnCategoryEl> pvnCategoryCol::Item(const QVariant &Index) const
{
    // offsetOf() throws Error 9 before any index outside the list could be used.
    return d->items[d->offsetOf(Index)];
}

void pvnCategoryCol::Remove(const QVariant &Index)
{
    const std::size_t at = d->offsetOf(Index);
    const std::shared_ptr<pvnCategoryEl> category = d->items[at];
    // Clearing the owner lets Restore() accept the category again later; the local shared_ptr
    // keeps it alive through the recorder call and the signal.
    category->m_owner.col = nullptr;
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    d->offsetsValid = false;
    // The recorder gets the position from 1 and the element itself, which is what Restore() takes
    // to put it back.
    if (d->recorder)
        d->recorder->categoryRemoved(*this, int(at) + 1, category);
    Q_EMIT Removed();
}

void pvnCategoryCol::Restore(int Position, const std::shared_ptr<pvnCategoryEl> &category)
{
    // Size plus one accepts the position just past the end, so a category removed from the last
    // place can return there.
    const std::size_t at = positionOffset(Position, d->items.size() + 1);
    // A category still held by any collection, this one included, is refused with Error 380.
    if (!category || category->m_owner.col)
        throw Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
    if (d->byName().contains(foldedKey(category->Name())))
        throw Error::keyAlreadyInUse();
    category->m_owner.col = this;
    d->items.insert(d->items.begin() + std::ptrdiff_t(at), category);
    d->offsetsValid = false;
    if (d->recorder)
        d->recorder->categoryInserted(*this, Position);
    Q_EMIT Added();
}

void pvnCategoryCol::SwapContents(pvnCategoryCol &other)
{
    // Only the elements change hands; each side keeps its recorder, no recorder call is made, and
    // the offsets maps are marked stale for rebuild.
    std::swap(d->items, other.d->items);
    d->offsetsValid = other.d->offsetsValid = false;
    for (const auto &category : d->items)
        category->m_owner.col = this;
    for (const auto &category : other.d->items)
        category->m_owner.col = &other;
    // other.d->items now holds this collection's former categories, so Removed fires once for each
    // category that left and Added once for each that arrived.
    for (std::size_t i = 0; i < other.d->items.size(); ++i)
        Q_EMIT Removed();
    for (std::size_t i = 0; i < d->items.size(); ++i)
        Q_EMIT Added();
}

ChartRecorder *pvnCategoryCol::Recorder() const
{
    return d->recorder;
}

void pvnCategoryCol::setRecorder(ChartRecorder *recorder)
{
    d->recorder = recorder;
}

qint16 pvnCategoryCol::CategoryIndex(const QString &Category) const
{
    // A numeric text is returned as its rounded number without being checked against Count(), so
    // "3" gives 3 even when there is one category.
    if (const auto number = numericText(Category))
        return roundToInt16(*number);
    const auto &names = d->byName();
    const auto it = names.constFind(foldedKey(Category));
    // An unknown name gives 0, which no position from 1 can be.
    if (it == names.cend())
        return 0;
    // Positions beyond 16 bits cannot be reported.
    if (*it >= 32767)
        throw Error::overflow();
    // Offset 0 is position 1.
    return qint16(*it + 1);
}

} // namespace Vanechart
