// Plotvane control: a property bag held in memory.
#pragma once

#include "propertybag.h"

#include <QList>
#include <utility>

namespace Vanechart {

/**
 * A property bag that keeps its entries in memory, in the order of their first write; the base of
 * FilePropertyBag, and what a control placed without a site reads at its creation.
 */
class VANECHART_EXPORT MemoryPropertyBag : public PropertyBag
{
public:
    QStringList keys() const override;
    std::optional<Value> entry(const QString &key) const override;

    /// Whether the bag holds no entry (every setting written was at its default).
    bool isEmpty() const { return m_entries.isEmpty(); }
    /// Removes every entry.
    void clear() { m_entries.clear(); }

protected:
    void storeEntry(const QString &key, const Value &value) override;
    void removeEntry(const QString &key) override;

    /// A key and its value.
    using Entry = std::pair<QString, Value>;
    /// The entries, in order.
    const QList<Entry> &entries() const { return m_entries; }
    /// Replaces every entry at once (keys are taken as they are, not checked for repeats).
    void replaceEntries(QList<Entry> entries) { m_entries = std::move(entries); }

private:
    qsizetype indexOf(const QString &key) const;

    QList<Entry> m_entries;
};

} // namespace Vanechart
