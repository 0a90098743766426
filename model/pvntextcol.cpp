// Plotvane chart model: the axis-label texts.
#include "pvntextcol.h"

#include "chartrecorder_p.h"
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
    // The recorder is not owned here. nullptr means removals and text changes go unrecorded.
    ChartRecorder *recorder = nullptr;
};

void pvnTextEl::setText(const QString &text)
{
    // The recorder hears of the change before m_text is overwritten, so it can still read the old
    // text. A free label, or one in a collection without a recorder, just changes.
    if (ChartRecorder *recorder = m_owner.col ? m_owner.col->Recorder() : nullptr)
        recorder->labelChanging(*this);
    m_text = text;
}

pvnTextCol::pvnTextCol()
    : d(std::make_unique<Private>())
{ }

// Labels callers still hold belong to no collection.
pvnTextCol::~pvnTextCol()
{
    // Clearing the back-links means setText on a label that outlives the collection no longer
    // reaches it.
    for (const auto &label : d->items)
        label->m_owner.col = nullptr;
}

std::shared_ptr<pvnTextCol> pvnTextCol::create()
{
    return std::make_shared<pvnTextCol>();
}

qint16 pvnTextCol::Count() const
{
    // 32 767 is the largest qint16. A larger size throws instead of wrapping to a negative count.
    if (d->items.size() > 32767)
        throw Error::overflow();
    return qint16(d->items.size());
}

std::shared_ptr<pvnTextEl> pvnTextCol::Item(int Index) const
{
    // Index counts from 1, so Item(1) is items[0].
    return d->items[positionOffset(Index, d->items.size())];
}

std::shared_ptr<pvnTextEl> pvnTextCol::Add(const QString &Text)
{
    auto label = std::make_shared<pvnTextEl>(Text);
    // Adding is not reported to the recorder.
    label->m_owner.col = this;
    d->items.push_back(label);
    return label;
}

void pvnTextCol::Remove(int Index)
{
    const std::size_t at = positionOffset(Index, d->items.size());
    // The label is held by a local shared_ptr across the erase, so it stays alive for the
    // recorder. Its link is cleared so Restore will accept it again.
    const std::shared_ptr<pvnTextEl> label = d->items[at];
    label->m_owner.col = nullptr;
    d->items.erase(d->items.begin() + std::ptrdiff_t(at));
    // The recorder gets the same 1-based Index and the label, which is what Restore(Index, label)
    // needs to put it back.
    if (d->recorder)
        d->recorder->labelRemoved(*this, Index, label);
}

void pvnTextCol::Restore(int Index, const std::shared_ptr<pvnTextEl> &label)
{
    // The bound is size + 1, so Index may be one past the last label, which appends. The position
    // is checked before the label.
    const std::size_t at = positionOffset(Index, d->items.size() + 1);
    // Rejecting a null label or one already held means Restore never links a label that sits in a
    // collection.
    if (!label || label->m_owner.col)
        throw Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
    label->m_owner.col = this;
    d->items.insert(d->items.begin() + std::ptrdiff_t(at), label);
}

ChartRecorder *pvnTextCol::Recorder() const
{
    return d->recorder;
}

void pvnTextCol::setRecorder(ChartRecorder *recorder)
{
    d->recorder = recorder;
}

void pvnTextCol::Clear()
{
    // The group lives until Clear returns, around every removal.
    const ChartRecorder::Group group(d->recorder, QStringLiteral("Remove all axis labels"));
    // The count is taken once because the size shrinks with each removal.
    const qint16 count = Count();
    // Removing position 1 count times empties the collection from the front. Each removal is
    // recorded with Index 1.
    for (qint16 i = 0; i < count; ++i)
        Remove(1);
}

} // namespace Vanechart
