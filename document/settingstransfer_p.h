// Plotvane chart document: the order in which a settings copy is taken into chart properties.
#pragma once

#include <Vanechart/pvnRsrcCol>

namespace Vanechart {

// Assigns the settings copy to `target` through its setters (ChartDocument's, or another
// settings copy's), each checking its value against the current ones. Each end of the range is
// checked against the other's current value: MaxX goes first, except for a valid stored range
// wholly below the current one, which needs MinX first; so any stored range with
// MinX < MaxX gets through, and an invalid one is refused at the end hosts expect (MaxX when it
// is not above the current MinX, else MinX). A refusal throws and leaves the rest unassigned.
template<typename Target> void transferSettings(const pvnRsrcCol &copy, Target &target)
{
    target.setBackColor(copy.BackColor());
    target.setDecimalPlaces(copy.DecimalPlaces());
    target.setGraphTitle(copy.GraphTitle());
    target.setGridColor(copy.GridColor());
    target.setIncrementHorz(copy.IncrementHorz());
    const double storedMax = copy.MaxX();
    const double storedMin = copy.MinX();
    if (storedMin < storedMax && storedMax <= target.MinX()) {
        target.setMinX(storedMin);
        target.setMaxX(storedMax);
    } else {
        target.setMaxX(storedMax);
        target.setMinX(storedMin);
    }
    target.setMode(copy.Mode());
    target.setShadowColor(copy.ShadowColor());
    target.setShowLegend(copy.ShowLegend());
    target.setTextColor(copy.TextColor());
    target.setXAxisName(copy.XAxisName());
}

} // namespace Vanechart
