// Plotvane chart model: the seam through which a chart's changes reach an undo history.
#include "chartrecorder_p.h"

namespace Vanechart {

ChartRecorder::~ChartRecorder() = default;

} // namespace Vanechart
