// Plotvane chart model: the seam through which the library talks to the user.
#pragma once

#include "vanechartglobal.h"

#include <QList>
#include <QString>

namespace Vanechart {

class Error;
struct ErrorReport;

// Message boxes and the application's busy pointer. The library reaches them only through
// the services currently installed, so that tests can script the answers and command-line
// tools can print instead of showing windows.
class VANECHART_EXPORT UiServices
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~UiServices();

    // Shows a modal message box and returns the button pressed. An empty title means the
    // application's own name.
    virtual Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
                              Buttons buttons = Buttons::Ok)
        = 0;

    // Switches the application-wide pointer between the hourglass and the default shape.
    virtual void setBusyPointer(bool busy) = 0;

    // Shows the library's error report for one error. By default a message box (see
    // errorReportText); a host that needs the errors as values (the command line's exit status)
    // overrides it.
    virtual void errorReport(const ErrorReport &report);

    // The services in use; never null. Without an installed one, the default factory's
    // (the widgets part of the library registers Qt dialogs there), else standard error.
    static UiServices *current();

    // Installs services that the caller keeps alive; nullptr returns to the default.
    static void install(UiServices *services);

    using Factory = UiServices *(*)();
    static void setDefaultFactory(Factory factory);

protected:
    // The answer of a box whose first button is pressed: OK or Yes.
    static Answer firstButton(Buttons buttons);
};

// Installs services for the lifetime of the scope and restores the previous ones after it.
class VANECHART_EXPORT UiServicesScope
{
public:
    explicit UiServicesScope(UiServices *services);
    ~UiServicesScope();
    UiServicesScope(const UiServicesScope &) = delete;
    UiServicesScope &operator=(const UiServicesScope &) = delete;

private:
    UiServices *m_previous;
};

// The library's error report: "Error: <number>\r\n<description>\r\nProcedure: <procedure>",
// warning icon, title "Error!".
VANECHART_EXPORT QString errorReportText(qint32 number, const QString &description,
                                         const QString &procedure);
VANECHART_EXPORT void reportError(qint32 number, const QString &description,
                                  const QString &procedure);
VANECHART_EXPORT void reportError(const Error &error, const QString &procedure);
VANECHART_EXPORT void reportError(const ErrorReport &report);
// Shows each report in turn, in the order given.
VANECHART_EXPORT void reportErrors(const QList<ErrorReport> &reports);
// Shows the report of the exception being handled (see currentErrorReport). Call only from a
// catch block.
VANECHART_EXPORT void reportCurrentError(const QString &procedure);

} // namespace Vanechart
