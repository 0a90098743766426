// Plotvane chart model: user services that record what the library shows, for tests.
#include "recordinguiservices.h"

#include <QStringList>

namespace Vanechart {

UiServices::Answer RecordingUiServices::messageBox(const QString &text, Icon icon,
                                                   const QString &title, Buttons buttons)
{
    // Every box is recorded before it is answered, whether or not an answer is scripted.
    messages.append({text, icon, title, buttons});
    // Scripted answers are used first in, first out. When none are left, the first button's answer
    // is returned, so the call never waits.
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return firstButton(buttons);
}

void RecordingUiServices::setBusyPointer(bool b)
{
    busy = b;
    // Every call is appended, including repeats of the same value.
    pointerChanges.append(b);
}

QStringList RecordingUiServices::texts() const
{
    QStringList out;
    for (const Message &m : messages)
        out.append(m.text);
    return out;
}

void RecordingUiServices::clear()
{
    messages.clear();
    pointerChanges.clear();
    // busy is left as it is.
    m_answers.clear();
}

} // namespace Vanechart
