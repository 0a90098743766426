// Plotvane chart model: noting the error reports made while a piece of work runs.
#include "errorreportwatch.h"

namespace Vanechart {

ErrorReportWatch::ErrorReportWatch()
    : m_next(UiServices::current())
    , m_scope(this)
{ }

ErrorReportWatch::~ErrorReportWatch() = default;

UiServices::Answer ErrorReportWatch::messageBox(
    const QString &text, Icon icon, const QString &title, Buttons buttons)
{
    return m_next->messageBox(text, icon, title, buttons);
}

void ErrorReportWatch::setBusyPointer(bool busy)
{
    m_next->setBusyPointer(busy);
}

void ErrorReportWatch::errorReport(const ErrorReport &report)
{
    m_reported = true;
    m_next->errorReport(report);
}

} // namespace Vanechart
