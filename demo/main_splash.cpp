// Plotvane Test: the steps of the start that belong to the splash window and to the sample
// charts: the splash window before the main window, and what the headless screenshot shows.
#include "main.h"

#include "frmmdi.h"
#include "frmsplash.h"

#include <Sheetcraft/DialogRunner>

#include <QAction>

void Main::showSplash()
{
    // Returns once the splash window has closed itself.
    frmSplash splash;
    Sheetcraft::DialogRunner::exec(splash);
}

void Main::screenshotSteps()
{
    // More than one chart on the picture: the fixed sample beside what was opened, side by side.
    for (const char *name : { "mnuTest3", "mnuWindowSub(2)" }) {
        if (QAction *action = m_mdi->findChild<QAction *>(QLatin1String(name)))
            action->trigger();
    }
}
