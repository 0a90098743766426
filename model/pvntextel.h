// Plotvane chart model: one axis label.
#pragma once

#include "vanechartglobal.h"

#include <QString>

namespace Vanechart {

class pvnTextCol;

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
    void setText(const QString &text);

private:
    friend class pvnTextCol;
    // The collection holding the label, or nullptr. A copy of the label belongs to none.
    struct OwnerLink
    {
        pvnTextCol *col = nullptr;
        OwnerLink() = default;
        OwnerLink(const OwnerLink &) { }
        OwnerLink &operator=(const OwnerLink &) { return *this; }
    };
    OwnerLink m_owner;
    QString m_text;
};

} // namespace Vanechart
