// Plotvane drawing engine: the drawing surface the chart is drawn on.
#include "drawingsurface.h"

namespace Vanechart {

DrawingSurface::~DrawingSurface() = default;

quint64 DrawingSurface::TextRevision() const
{
    return 0;
}

} // namespace Vanechart
