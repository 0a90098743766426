// Plotvane Test: an ordered collection of names, keyed by the name without regard to case.
#include "namecollection.h"

#include <Vanechart/Error>

#include <limits>

// Checks run in this order: both positions given, name already held, then the count limit. Before
// puts the new name at that position and moves the rest back; After puts it one further. For
// example, with A and C held, Add("B", {}, qint16(1)) finds offset 0, inserts at 1 and gives A, B,
// C.
std::shared_ptr<NameElement> NameCollection::Add(
    const QString &Name, const std::optional<Index> &Before, const std::optional<Index> &After)
{
    if (Before && After)
        throw Vanechart::Error(BothPositionsError,
            QStringLiteral("Can not specify both parameters 'Before' and 'After'"));
    if (indexOfKey(Name) != 0)
        throw Vanechart::Error::keyAlreadyInUse();
    // Count() returns a qint16, so the list is kept below 32767 names.
    if (m_items.size() >= std::numeric_limits<qint16>::max())
        throw Vanechart::Error::overflow();
    auto element = std::make_shared<NameElement>(Name);
    if (Before) {
        m_items.insert(offsetOf(*Before), element);
    } else if (After) {
        m_items.insert(offsetOf(*After) + 1, element);
    } else if (m_items.isEmpty()) {
        m_items.append(element);
    } else {
        // Position 0 goes before the first name; any other after the position found.
        m_items.insert(FindPosition(Name), element);
    }
    return element;
}

void NameCollection::Clear()
{
    // Always removes position 1, as the positions of the remaining names move down after each
    // removal.
    for (qint16 n = Count(); n > 0; --n)
        Remove(qint16(1));
}

bool NameCollection::Exists(const QString &Name) const
{
    const qint16 p = FindPosition(Name.toLower());
    return p != 0 && m_items.at(p - 1)->Name().compare(Name, Qt::CaseInsensitive) == 0;
}

qint32 NameCollection::FileSize() const
{
    qint64 total = 0;
    for (const auto &element : m_items)
        total += element->FileSize();
    // Summed in 64 bits so the 32-bit range can be checked before narrowing; names whose size is
    // unknown add -1 each.
    if (total > std::numeric_limits<qint32>::max() || total < std::numeric_limits<qint32>::min())
        throw Vanechart::Error::overflow();
    return qint32(total);
}

std::shared_ptr<NameElement> NameCollection::Item(const Index &idx) const
{
    return m_items.at(offsetOf(idx));
}

void NameCollection::Remove(const Index &idx)
{
    m_items.removeAt(offsetOf(idx));
}

qint16 NameCollection::indexOfKey(const QString &key) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->Name().compare(key, Qt::CaseInsensitive) == 0)
            return qint16(i + 1);
    }
    return 0;
}

// Binary search over positions 1 to Count(). With A, C, E and Name "D": mid 2 holds C, so low and
// candidate become 3; the loop ends, "d" is not below "e", and 3 is returned. With Name "B": mid 2
// holds C, so high and candidate become 1; "b" is not below "a", so 1 is returned, after A.
qint16 NameCollection::FindPosition(const QString &Name) const
{
    if (m_items.isEmpty())
        return 0;
    const auto nameAt = [this](int position) { return m_items.at(position - 1)->Name(); };
    int low = 1;
    int high = Count();
    int candidate = 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        const int order = Name.compare(nameAt(mid), Qt::CaseInsensitive);
        if (order < 0) {
            high = mid - 1;
            candidate = high;
        } else if (order == 0) {
            return qint16(mid);
        } else {
            low = mid + 1;
            candidate = low;
        }
    }
    // Candidate is 0 when the first name already sorts after Name, and nameAt(0) would read
    // outside the list.
    if (candidate == 0)
        return 0;
    if (Name.toLower() < nameAt(candidate).toLower())
        return qint16(candidate - 1);
    return qint16(candidate);
}

qsizetype NameCollection::offsetOf(const Index &idx) const
{
    qsizetype position = 0;
    if (const auto *number = std::get_if<qint16>(&idx))
        position = *number;
    else
        position = indexOfKey(std::get<QString>(idx));
    if (position < 1 || position > m_items.size())
        throw Vanechart::Error::subscriptOutOfRange();
    return position - 1;
}
