// Plotvane Test: an ordered collection of names, counted from 1 and keyed by the name without
// regard to case. Added without a position, a name goes to its place in ascending order.
#pragma once

#include "nameelement.h"

#include <QList>
#include <memory>
#include <optional>
#include <variant>

class NameCollection
{
public:
    // A position counted from 1, or a key.
    using Index = std::variant<qint16, QString>;

    // -2147221492 (0x80040000 + 12): both Before and After given.
    static constexpr qint32 BothPositionsError = -2147221492;

    // Throws Vanechart::Error: BothPositionsError, 457 for a name held already, 9 for a position
    // or key that is not there.
    std::shared_ptr<NameElement> Add(const QString &Name, const std::optional<Index> &Before = {},
        const std::optional<Index> &After = {});
    void Clear();
    qint16 Count() const { return qint16(m_items.size()); }
    bool Exists(const QString &Name) const;
    qint32 FileSize() const;
    std::shared_ptr<NameElement> Item(const Index &idx) const;
    void Remove(const Index &idx);
    // The position of the element with this key, 0 when there is none; unlike Exists it does not
    // rely on the sorted order.
    qint16 indexOfKey(const QString &key) const;

    // The position of an equal name, else the one after which Name belongs (0: before the first).
    // Relies on the names being sorted.
    qint16 FindPosition(const QString &Name) const;

private:
    qsizetype offsetOf(const Index &idx) const;

    QList<std::shared_ptr<NameElement>> m_items;
};
