// Plotvane chart model: basic types shared by the whole library.
#pragma once

#include "vanechart_export.h"

#include <QtGlobal>

/**
 * Marks what the chart widget's library takes from the core library without it being API: it is
 * declared in headers that are not installed and may change in any release.
 */
#define VANECHART_PRIVATE_EXPORT VANECHART_EXPORT

/**
 * The Plotvane library: the chart model, chart files, the drawing engine, the item model and the
 * chart widget and Qt Quick item.
 */
namespace Vanechart {

/**
 * A colour as stored in the model and in chart files: `0x00BBGGRR` (red in the low byte, so
 * `0x0000FF` is red and `0xFF0000` blue), or `0x800000nn` for system colour `nn` (5 window
 * background, 8 window text, 16 button shadow, ...), which is resolved only when drawing.
 */
using ColorValue = quint32;

/** The high byte that marks a ColorValue as a reference to a system colour. */
constexpr ColorValue SystemColorFlag = 0x80000000u;

/** Whether `c` names a system colour (high byte 0x80) rather than an RGB value. */
constexpr bool isSystemColor(ColorValue c)
{
    return (c & 0xFF000000u) == SystemColorFlag;
}

} // namespace Vanechart
