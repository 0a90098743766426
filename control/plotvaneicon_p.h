// Plotvane control: the control's icon, for its about box and for form designers.
#pragma once

#include "vanechartglobal.h"

#include <QPixmap>

namespace Vanechart {

// 32 x 32: three bars of a small Gantt chart on a framed white ground.
VANECHART_EXPORT QPixmap plotvaneIcon();

} // namespace Vanechart
