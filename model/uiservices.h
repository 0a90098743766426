// Plotvane chart model: the seam through which the library talks to the user.
#pragma once

#include "vanechartglobal.h"

#include <QList>
#include <QString>

namespace Vanechart {

class Error;
struct ErrorReport;

/**
 * Message boxes and the application's busy pointer. The library reaches them only through
 * the services currently installed, so that tests can script the answers and command-line
 * tools can print instead of showing windows.
 *
 * The widgets part of the library installs Qt dialogs as the default; StderrUiServices prints,
 * RecordingUiServices records for tests. A host installs its own with UiServicesScope or
 * install(); the library never takes ownership of installed services.
 */
class VANECHART_EXPORT UiServices
{
public:
    /** The icon of a message box. */
    enum class Icon {
        None, ///< No icon.
        Information, ///< Information.
        Warning, ///< Warning (the library's error reports use it).
        Critical, ///< Critical error.
        Question ///< Question.
    };
    /** The buttons of a message box. */
    enum class Buttons {
        Ok, ///< OK only.
        OkCancel, ///< OK and Cancel.
        YesNo, ///< Yes and No.
        YesNoCancel ///< Yes, No and Cancel.
    };
    /** The button the user pressed. */
    enum class Answer {
        Ok, ///< OK.
        Cancel, ///< Cancel, or the box was closed.
        Yes, ///< Yes.
        No ///< No.
    };

    virtual ~UiServices();

    /**
     * Shows a modal message box and returns the button pressed. An empty title means the
     * application's own name.
     */
    virtual Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
                              Buttons buttons = Buttons::Ok)
        = 0;

    /**
     * Switches the application-wide pointer between the hourglass (`busy` true) and the default
     * shape. Long operations (drawing, loading, saving, printing) switch it on and back off, also
     * after a failure.
     */
    virtual void setBusyPointer(bool busy) = 0;

    /**
     * Shows the library's error report for one error. By default a message box with the text of
     * errorReportText(), the warning icon and the title "Error!"; a host that needs the errors as
     * values (the command line's exit status) overrides it.
     */
    virtual void errorReport(const ErrorReport &report);

    /**
     * The services in use; never null. Without an installed one, the default factory's
     * (the widgets part of the library registers Qt dialogs there), else services that print to
     * standard error.
     */
    static UiServices *current();

    /**
     * Installs services that the caller keeps alive (the library does not own them); nullptr
     * returns to the default. UiServicesScope restores the previous ones by itself.
     */
    static void install(UiServices *services);

    /** A function that returns the default services (not owned by the caller), or nullptr. */
    using Factory = UiServices *(*)();
    /** Sets the function current() asks when nothing is installed; nullptr removes it. */
    static void setDefaultFactory(Factory factory);

protected:
    /** The answer of a box whose first button is pressed: Answer::Ok or Answer::Yes. */
    static Answer firstButton(Buttons buttons);
};

/**
 * Installs services for the lifetime of the scope and restores the previous ones after it.
 *
 * @code
 * Vanechart::RecordingUiServices recorder;
 * Vanechart::UiServicesScope scope(&recorder);
 * chart.OpenFile(QStringLiteral("missing.pvd")); // the message goes to recorder.messages
 * @endcode
 */
class VANECHART_EXPORT UiServicesScope
{
public:
    /** Installs `services` (kept alive by the caller for the scope's life). */
    explicit UiServicesScope(UiServices *services);
    /** Restores the services installed before. */
    ~UiServicesScope();
    UiServicesScope(const UiServicesScope &) = delete;
    UiServicesScope &operator=(const UiServicesScope &) = delete;

private:
    UiServices *m_previous;
};

/**
 * The text of the library's error report: "Error: <number>\r\n<description>\r\nProcedure:
 * <procedure>" (shown with the warning icon and the title "Error!").
 */
VANECHART_EXPORT QString errorReportText(qint32 number, const QString &description,
                                         const QString &procedure);
/** Shows the error report through UiServices::current()->errorReport(). */
VANECHART_EXPORT void reportError(qint32 number, const QString &description,
                                  const QString &procedure);
/** Shows the report of `error` as raised in `procedure`. */
VANECHART_EXPORT void reportError(const Error &error, const QString &procedure);
/** Shows one report. */
VANECHART_EXPORT void reportError(const ErrorReport &report);
/** Shows each report in turn, in the order given. */
VANECHART_EXPORT void reportErrors(const QList<ErrorReport> &reports);
/**
 * Shows the report of the exception being handled (see currentErrorReport()). Call only from a
 * catch block.
 */
VANECHART_EXPORT void reportCurrentError(const QString &procedure);

} // namespace Vanechart
