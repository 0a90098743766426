// Plotvane control: a property bag held in memory.
#pragma once

#include "propertybag.h"

#include <QList>
#include <utility>

namespace Vanechart {

// Keeps its entries in a list, in the order of their first write.
class VANECHART_EXPORT MemoryPropertyBag : public PropertyBag
{
public:
    QStringList keys() const override;
    std::optional<Value> entry(const QString &key) const override;

    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

protected:
    void storeEntry(const QString &key, const Value &value) override;
    void removeEntry(const QString &key) override;

    using Entry = std::pair<QString, Value>;
    const QList<Entry> &entries() const { return m_entries; }
    void replaceEntries(QList<Entry> entries) { m_entries = std::move(entries); }

private:
    qsizetype indexOf(const QString &key) const;

    QList<Entry> m_entries;
};

} // namespace Vanechart
