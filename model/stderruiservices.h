// Plotvane chart model: user services for command-line tools.
#pragma once

#include "uiservices.h"

namespace Vanechart {

// Prints every message to standard error and answers it with its first button; has no pointer.
class VANECHART_EXPORT StderrUiServices : public UiServices
{
public:
    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
                      Buttons buttons = Buttons::Ok) override;
    void setBusyPointer(bool busy) override;
};

} // namespace Vanechart
