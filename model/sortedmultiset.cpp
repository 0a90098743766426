// Plotvane chart model: an ordered multiset of numbers that counts below a bound.
#include "sortedmultiset_p.h"

namespace Vanechart {

// A node's size must be recomputed after its children change. split and merge do this on the way
// back up, so sizes are fixed from the bottom.
void SortedMultiset::update(qint32 n)
{
    Node &node = m_nodes[size_t(n)];
    node.size = 1 + sizeOf(node.left) + sizeOf(node.right);
}

void SortedMultiset::split(qint32 n, double value, bool inclusive, qint32 &low, qint32 &high)
{
    if (n == none) {
        low = high = none;
        return;
    }
    Node &node = m_nodes[size_t(n)];
    // inclusive decides where equal values go. For {1, 2, 2, 3} split at 2, false gives low {1}
    // and high {2, 2, 3}, while true gives low {1, 2, 2} and high {3}.
    const bool goesLow = inclusive ? node.value <= value : node.value < value;
    if (goesLow) {
        qint32 right = none;
        split(node.right, value, inclusive, right, high);
        // The node goes low with its whole left subtree. The part of its right subtree that is
        // below value becomes its new right child.
        m_nodes[size_t(n)].right = right;
        low = n;
    } else {
        qint32 left = none;
        split(node.left, value, inclusive, low, left);
        m_nodes[size_t(n)].left = left;
        high = n;
    }
    update(n);
}

// Every member of low lies below every member of high.
qint32 SortedMultiset::merge(qint32 low, qint32 high)
{
    if (low == none)
        return high;
    if (high == none)
        return low;
    // The higher priority stays on top, as a heap. This keeps the expected depth logarithmic.
    if (m_nodes[size_t(low)].priority > m_nodes[size_t(high)].priority) {
        const qint32 right = merge(m_nodes[size_t(low)].right, high);
        m_nodes[size_t(low)].right = right;
        update(low);
        return low;
    }
    const qint32 left = merge(low, m_nodes[size_t(high)].left);
    m_nodes[size_t(high)].left = left;
    update(high);
    return high;
}

qint32 SortedMultiset::newNode(double value)
{
    // xorshift32: a fixed sequence keeps runs reproducible; the treap needs no more.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    // A new node is a one-member subtree with no children.
    const Node node { value, m_seed, 1, none, none };
    // Slots freed by erase are reused before the vector grows.
    if (!m_free.empty()) {
        const qint32 n = m_free.back();
        m_free.pop_back();
        m_nodes[size_t(n)] = node;
        return n;
    }
    m_nodes.push_back(node);
    return qint32(m_nodes.size() - 1);
}

void SortedMultiset::insert(double value)
{
    qint32 low = none;
    qint32 high = none;
    // The non-inclusive split puts existing equal members in high, so the new one goes just before
    // them.
    split(m_root, value, false, low, high);
    m_root = merge(merge(low, newNode(value)), high);
}

void SortedMultiset::erase(double value)
{
    qint32 low = none;
    qint32 rest = none;
    split(m_root, value, false, low, rest);
    qint32 equal = none;
    qint32 high = none;
    // Two splits isolate every member equal to value. For {1, 2, 2, 3} erase(2) gives low {1},
    // equal {2, 2} and high {3}.
    split(rest, value, true, equal, high);
    if (equal != none) {
        m_free.push_back(equal);
        // Only the root of equal is dropped and its children are merged, so one copy goes. In the
        // example, one 2 remains.
        equal = merge(m_nodes[size_t(equal)].left, m_nodes[size_t(equal)].right);
    }
    m_root = merge(merge(low, equal), high);
}

template<typename Below> qsizetype SortedMultiset::count(Below below) const
{
    qsizetype result = 0;
    // The walk follows one path from the root. When a node is below the bound, it and its whole
    // left subtree count, and the walk goes right. countBelow(2.5) on {1, 2, 2, 3} gives 3.
    for (qint32 n = m_root; n != none;) {
        const Node &node = m_nodes[size_t(n)];
        if (below(node.value)) {
            result += sizeOf(node.left) + 1;
            n = node.right;
        } else {
            n = node.left;
        }
    }
    return result;
}

qsizetype SortedMultiset::countBelow(double value) const
{
    return count([value](double member) { return member < value; });
}

qsizetype SortedMultiset::countAtOrBelow(double value) const
{
    return count([value](double member) { return member <= value; });
}

qsizetype SortedMultiset::size() const
{
    return sizeOf(m_root);
}

void SortedMultiset::clear()
{
    // The seed is not reset, so later priorities continue the same sequence.
    m_nodes.clear();
    m_free.clear();
    m_root = none;
}

} // namespace Vanechart
