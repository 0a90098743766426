// Plotvane chart model: an ordered multiset of numbers that counts below a bound
// (library-internal).
#pragma once

#include <QtGlobal>

#include <vector>

namespace Vanechart {

// Numbers in order, duplicates kept, with insert, erase and the count of members below a bound
// in O(log n) expected time: a treap whose nodes know their subtree sizes, held in one vector.
// Members must not be NaN.
class SortedMultiset
{
public:
    void insert(double value);
    // Removes one member equal to value; nothing when there is none.
    void erase(double value);
    // Members less than, or less than or equal to, value.
    qsizetype countBelow(double value) const;
    qsizetype countAtOrBelow(double value) const;
    qsizetype size() const;
    void clear();

private:
    struct Node
    {
        double value;
        quint32 priority;
        qint32 size;
        qint32 left;
        qint32 right;
    };
    static constexpr qint32 none = -1;

    qint32 sizeOf(qint32 n) const { return n == none ? 0 : m_nodes[size_t(n)].size; }
    void update(qint32 n);
    // Splits the tree n into the members below value (or at or below it, when inclusive) and the
    // rest.
    void split(qint32 n, double value, bool inclusive, qint32 &low, qint32 &high);
    qint32 merge(qint32 low, qint32 high);
    qint32 newNode(double value);
    template<typename Below> qsizetype count(Below below) const;

    std::vector<Node> m_nodes;
    std::vector<qint32> m_free;
    qint32 m_root = none;
    quint32 m_seed = 0x9E3779B9u;
};

} // namespace Vanechart
