// Plotvane chart model: noting the error reports made while a piece of work runs.
#pragma once

#include "uiservices.h"

namespace Vanechart {

/**
 * Stands in front of the services in use for its lifetime, passes everything on, and notes
 * whether an error report went by: a tool that must not write the result of work that reported
 * an error (the command line's render and print) asks it afterwards.
 *
 * @code
 * Vanechart::ErrorReportWatch watch;
 * const bool loaded = Vanechart::FileOps::LoadFile(name, *resources, *categories);
 * if (!loaded || watch.reported())
 *     return 1; // the report was shown as usual; write nothing
 * @endcode
 */
class VANECHART_EXPORT ErrorReportWatch : public UiServices
{
public:
    /** Installs itself in front of UiServices::current(). Create it on the stack. */
    ErrorReportWatch();
    /** Restores the services that were installed before. */
    ~ErrorReportWatch() override;
    ErrorReportWatch(const ErrorReportWatch &) = delete;
    ErrorReportWatch &operator=(const ErrorReportWatch &) = delete;

    /** Passes the box on to the services it stands in front of. */
    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
        Buttons buttons = Buttons::Ok) override;
    /** Passes the pointer change on. */
    void setBusyPointer(bool busy) override;
    /** Notes the report, then passes it on. */
    void errorReport(const ErrorReport &report) override;

    /** Whether an error report went by since the watch was created. */
    bool reported() const { return m_reported; }

private:
    UiServices *const m_next;
    UiServicesScope m_scope;
    bool m_reported = false;
};

} // namespace Vanechart
