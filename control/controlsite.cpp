// Plotvane control: what the control asks of the container it is placed in.
#include "controlsite.h"

#include "chartengine_p.h"

#include <Vanechart/ChartFont>

namespace Vanechart {

ControlSite::~ControlSite() = default;

ControlSite *ControlSite::defaultSite()
{
    static DefaultControlSite site;
    return &site;
}

bool DefaultControlSite::UserMode() const
{
    return true;
}

std::shared_ptr<ChartFont> DefaultControlSite::AmbientFont() const
{
    return ChartEngine::ApplicationFont();
}

void DefaultControlSite::PropertyChanged(const QString &) { }

} // namespace Vanechart
