// Plotvane chart model: one category.
#include "pvncategoryel.h"

namespace Vanechart {

void pvnCategoryEl::setColor(ColorValue color)
{
    m_color = color;
    m_dirty = true;
}

void pvnCategoryEl::SetName(const QString &name)
{
    m_name = name;
    m_dirty = true;
}

} // namespace Vanechart
