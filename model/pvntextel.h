// Plotvane chart model: one axis label.
#pragma once

#include "vanechartglobal.h"

#include <QString>

namespace Vanechart {

/** One axis label (see pvnTextCol). */
class VANECHART_EXPORT pvnTextEl
{
public:
    /** An empty label. */
    pvnTextEl() = default;
    /** A label holding `text`. */
    explicit pvnTextEl(const QString &text) : m_text(text) {}

    /** The text shown at the label's marker; empty shows nothing there. */
    QString Text() const { return m_text; }
    /** Sets Text(); no flag, no event: the control shows it at its next redraw. */
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};

} // namespace Vanechart
