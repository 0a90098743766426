// Plotvane Test: one name of a NameCollection.
#include "nameelement.h"

#include <QFileInfo>
#include <limits>

qint32 NameElement::FileSize() const
{
    const QFileInfo info(m_name);
    if (m_name.isEmpty() || !info.isFile())
        return -1;
    const qint64 size = info.size();
    // A length beyond the 32-bit range cannot be given; it is not passed on cut short.
    if (size < 0 || size > std::numeric_limits<qint32>::max())
        return -1;
    return qint32(size);
}
