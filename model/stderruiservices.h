// Plotvane chart model: user services for command-line tools.
#pragma once

#include "uiservices.h"

namespace Vanechart {

/**
 * User services for programs without windows: every message goes to standard error and is
 * answered with its first button; there is no pointer to switch. UiServices::current() falls
 * back to these when nothing else is installed.
 */
class VANECHART_EXPORT StderrUiServices : public UiServices
{
public:
    /**
     * Prints the title, a space and the text (line breaks as "\n") as one line to standard error
     * and returns the first button's answer (Answer::Ok or Answer::Yes). The icon is not shown.
     */
    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
                      Buttons buttons = Buttons::Ok) override;
    /** Does nothing: a program without windows has no pointer. */
    void setBusyPointer(bool busy) override;
};

} // namespace Vanechart
