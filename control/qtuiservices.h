// Plotvane control: message boxes and the busy pointer of a widgets application.
#pragma once

#include <Vanechart/UiServices>

namespace Vanechart {

/**
 * The user services of a widgets application: modal QMessageBox dialogs and the application's
 * override cursor. The library makes it the default (UiServices::current()) while a QApplication
 * exists; without one the standard-error services are used. Tests replace it with a
 * UiServicesScope.
 */
class VANECHART_EXPORT QtUiServices : public UiServices
{
public:
    /**
     * Shows a modal message box over the active window, titled with the application's name when
     * `title` is empty. Closing it with Escape or its title bar answers with its cancelling
     * button (No for Yes/No).
     */
    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
        Buttons buttons = Buttons::Ok) override;
    /// The hourglass is set once however often busy is requested, and removed by one call.
    void setBusyPointer(bool busy) override;

    /// The default factory: the shared instance when a QApplication exists, else nullptr.
    static UiServices *forApplication();

private:
    bool m_busy = false;
};

} // namespace Vanechart
