// Plotvane chart model: basic types shared by the whole library.
#pragma once

#include "vanechart_export.h"

#include <QtGlobal>

namespace Vanechart {

// A colour as stored in the model and in chart files: 0x00BBGGRR, or 0x800000nn for system
// colour nn, resolved only when drawing.
using ColorValue = quint32;

constexpr ColorValue SystemColorFlag = 0x80000000u;

constexpr bool isSystemColor(ColorValue c)
{
    return (c & 0xFF000000u) == SystemColorFlag;
}

} // namespace Vanechart
