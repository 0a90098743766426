// Plotvane control: a property bag held in memory.
#include "memorypropertybag.h"

namespace Vanechart {

qsizetype MemoryPropertyBag::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // The key comparison ignores case, so "Title" and "TITLE" find the same entry. The search
        // is linear.
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList MemoryPropertyBag::keys() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.append(e.first);
    return out;
}

std::optional<PropertyBag::Value> MemoryPropertyBag::entry(const QString &key) const
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return std::nullopt;
    return m_entries.at(i).second;
}

void MemoryPropertyBag::storeEntry(const QString &key, const Value &value)
{
    const qsizetype i = indexOf(key);
    // A new key goes to the end, which keeps first-write order. Overwriting keeps the entry's
    // place and the key's first spelling.
    if (i < 0)
        m_entries.append({ key, value });
    else
        m_entries[i].second = value;
}

void MemoryPropertyBag::removeEntry(const QString &key)
{
    const qsizetype i = indexOf(key);
    // A key that is not present leaves the bag unchanged.
    if (i >= 0)
        m_entries.removeAt(i);
}

} // namespace Vanechart
