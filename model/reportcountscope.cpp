// Plotvane chart model: counting the reports shown while a piece of work runs.
#include "reportcountscope.h"

namespace Vanechart {

ReportCountScope::ReportCountScope()
    : m_next(UiServices::current())
    , m_scope(this)
{ }

ReportCountScope::~ReportCountScope() = default;

UiServices::Answer ReportCountScope::messageBox(
    const QString &text, Icon icon, const QString &title, Buttons buttons)
{
    ++m_reports;
    return m_next->messageBox(text, icon, title, buttons);
}

void ReportCountScope::setBusyPointer(bool busy)
{
    m_next->setBusyPointer(busy);
}

int ReportCountScope::reports() const
{
    return m_reports;
}

} // namespace Vanechart
