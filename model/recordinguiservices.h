// Plotvane chart model: user services that record what the library shows, for tests.
#pragma once

#include "uiservices.h"

#include <QList>
#include <QQueue>

namespace Vanechart {

/**
 * User services for tests: records every message box and pointer change and answers from a
 * script, else with the first button. Never blocks.
 *
 * @code
 * Vanechart::RecordingUiServices ui;
 * Vanechart::UiServicesScope scope(&ui);
 * ui.scriptAnswer(Vanechart::UiServices::Answer::No); // the next box is answered No
 * // ... run the code under test ...
 * QCOMPARE(ui.texts(), QStringList { QStringLiteral("The specified file does not exist.") });
 * @endcode
 */
class VANECHART_EXPORT RecordingUiServices : public UiServices
{
public:
    /** One message box as it was asked for. */
    struct Message
    {
        QString text; ///< The message text.
        Icon icon; ///< The icon asked for.
        QString title; ///< The title asked for (empty: the application's name).
        Buttons buttons; ///< The buttons asked for.
    };

    /**
     * Appends the box to messages and returns the next scripted answer, or the first button's
     * answer when the script is empty.
     */
    Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
                      Buttons buttons = Buttons::Ok) override;
    /** Sets busy and appends the value to pointerChanges. */
    void setBusyPointer(bool busy) override;

    /** Queues the answer of a later message box; answers are used in the order queued. */
    void scriptAnswer(Answer answer) { m_answers.enqueue(answer); }

    /** The message boxes shown, oldest first. */
    QList<Message> messages;
    /** Every setBusyPointer() value, oldest first. */
    QList<bool> pointerChanges;
    /** The pointer's state: true while the hourglass is on. */
    bool busy = false;

    /** The texts of messages, oldest first. */
    QStringList texts() const;
    /** Forgets the messages, the pointer changes and the answers not used yet; busy stays. */
    void clear();

private:
    QQueue<Answer> m_answers;
};

} // namespace Vanechart
