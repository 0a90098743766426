// Plotvane chart model: one category.
#include "pvncategoryel.h"

#include "chartrecorder_p.h"
#include "pvncategorycol.h"

namespace Vanechart {

void pvnCategoryEl::changing()
{
    // A category outside any collection, or whose collection has no recorder, records nothing.
    if (ChartRecorder *recorder = m_owner.col ? m_owner.col->Recorder() : nullptr)
        recorder->categoryChanging(*this);
}

void pvnCategoryEl::setColor(ColorValue color)
{
    // The recorder is told before the write, while the old colour is still in place.
    changing();
    m_color = color;
    m_dirty = true;
}

void pvnCategoryEl::SetName(const QString &name)
{
    changing();
    m_name = name;
    m_dirty = true;
}

} // namespace Vanechart
