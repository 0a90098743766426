// Plotvane chart model: the axis-label texts.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class pvnTextEl;

// Ordered texts shown at the axis markers; hosts read it and change texts, the control adds.
class VANECHART_EXPORT pvnTextCol
{
public:
    pvnTextCol();
    ~pvnTextCol();
    static std::shared_ptr<pvnTextCol> create();

    // Number of labels; throws Error 6 (overflow) beyond 32 767.
    qint16 Count() const;
    // Positions from 1; throws Error 9 outside 1..Count.
    std::shared_ptr<pvnTextEl> Item(int Index) const;
    std::shared_ptr<pvnTextEl> operator[](int Index) const { return Item(Index); }

    // Library-internal.
    std::shared_ptr<pvnTextEl> Add(const QString &Text);
    void Remove(int Index);
    void Clear();

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
