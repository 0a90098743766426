// Plotvane chart model: noting the error reports made while a piece of work runs.
#pragma once

#include "uiservices.h"

namespace Vanechart {

// Stands in front of the services in use for its lifetime, passes everything on, and notes
// whether an error report went by: a tool that must not write the result of work that reported
// an error (the command line's render and print) asks it afterwards.
class VANECHART_EXPORT ErrorReportWatch : public UiServices
{
public:
    ErrorReportWatch();
    ~ErrorReportWatch() override;
    ErrorReportWatch(const ErrorReportWatch &) = delete;
    ErrorReportWatch &operator=(const ErrorReportWatch &) = delete;

    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
        Buttons buttons = Buttons::Ok) override;
    void setBusyPointer(bool busy) override;
    void errorReport(const ErrorReport &report) override;

    bool reported() const { return m_reported; }

private:
    UiServices *const m_next;
    UiServicesScope m_scope;
    bool m_reported = false;
};

} // namespace Vanechart
