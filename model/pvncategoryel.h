// Plotvane chart model: one category.
#pragma once

#include "vanechartglobal.h"

#include <QString>

namespace Vanechart {

// A named colour. Its Dirty flag is its own and never counts towards the chart's.
class VANECHART_EXPORT pvnCategoryEl
{
public:
    pvnCategoryEl() = default;

    ColorValue Color() const { return m_color; }
    void setColor(ColorValue color);
    bool Dirty() const { return m_dirty; }
    QString Name() const { return m_name; }

    // Library-internal.
    void SetName(const QString &name);
    void SetDirty(bool dirty) { m_dirty = dirty; }

private:
    QString m_name;
    ColorValue m_color = 0xFF0000;
    bool m_dirty = false;
};

} // namespace Vanechart
