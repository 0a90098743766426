// Plotvane chart model: user services that record what the library shows, for tests.
#pragma once

#include "uiservices.h"

#include <QList>
#include <QQueue>

namespace Vanechart {

// Records every message box and pointer change; answers from a script, else with the first
// button. Never blocks.
class VANECHART_EXPORT RecordingUiServices : public UiServices
{
public:
    struct Message
    {
        QString text;
        Icon icon;
        QString title;
        Buttons buttons;
    };

    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
                      Buttons buttons = Buttons::Ok) override;
    void setBusyPointer(bool busy) override;

    void scriptAnswer(Answer answer) { m_answers.enqueue(answer); }

    QList<Message> messages;
    QList<bool> pointerChanges;
    bool busy = false;

    QStringList texts() const;
    void clear();

private:
    QQueue<Answer> m_answers;
};

} // namespace Vanechart
