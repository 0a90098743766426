// Plotvane chart model: counting the reports shown while a piece of work runs.
#pragma once

#include "uiservices.h"

namespace Vanechart {

// Stands in front of the services in use for its lifetime: every message box is counted and
// passed on, so that a caller can tell whether the work it ran reported an error.
class VANECHART_EXPORT ReportCountScope : public UiServices
{
public:
    ReportCountScope();
    ~ReportCountScope() override;
    ReportCountScope(const ReportCountScope &) = delete;
    ReportCountScope &operator=(const ReportCountScope &) = delete;

    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
        Buttons buttons = Buttons::Ok) override;
    void setBusyPointer(bool busy) override;

    // The message boxes shown so far.
    int reports() const;

private:
    UiServices *const m_next;
    UiServicesScope m_scope;
    int m_reports = 0;
};

} // namespace Vanechart
