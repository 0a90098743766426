// Plotvane chart model: the axis-label texts.
#include "pvntextcol.h"

#include "collectionindex_p.h"
#include "vanecharterror.h"
#include "pvntextel.h"

#include <deque>

namespace Vanechart {

class pvnTextCol::Private
{
public:
    // A deque keeps Clear, which removes from the front, linear.
    std::deque<std::shared_ptr<pvnTextEl>> items;
};

pvnTextCol::pvnTextCol()
    : d(std::make_unique<Private>())
{ }

pvnTextCol::~pvnTextCol() = default;

std::shared_ptr<pvnTextCol> pvnTextCol::create()
{
    return std::make_shared<pvnTextCol>();
}

qint16 pvnTextCol::Count() const
{
    if (d->items.size() > 32767)
        throw Error::overflow();
    return qint16(d->items.size());
}

std::shared_ptr<pvnTextEl> pvnTextCol::Item(int Index) const
{
    return d->items[positionOffset(Index, d->items.size())];
}

std::shared_ptr<pvnTextEl> pvnTextCol::Add(const QString &Text)
{
    auto label = std::make_shared<pvnTextEl>(Text);
    d->items.push_back(label);
    return label;
}

void pvnTextCol::Remove(int Index)
{
    const std::size_t at = positionOffset(Index, d->items.size());
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
}

void pvnTextCol::Clear()
{
    const qint16 count = Count();
    for (qint16 i = 0; i < count; ++i)
        Remove(1);
}

} // namespace Vanechart
