// Plotvane control: the control's icon, for its about box and for form designers.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QPixmap>

namespace Vanechart {

/**
 * The control's icon, 32 x 32 pixels: three bars of a small Gantt chart on a framed white
 * ground. Its about box shows it; form designers show it in their widget boxes.
 */
VANECHART_EXPORT QPixmap plotvaneIcon();

} // namespace Vanechart
