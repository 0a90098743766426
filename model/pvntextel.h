// Plotvane chart model: one axis label.
#pragma once

#include "vanechartglobal.h"

#include <QString>

namespace Vanechart {

class VANECHART_EXPORT pvnTextEl
{
public:
    pvnTextEl() = default;
    explicit pvnTextEl(const QString &text) : m_text(text) {}

    QString Text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};

} // namespace Vanechart
