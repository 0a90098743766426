// Plotvane Test tests: dialogs that answer from queues and record what was asked.
#include "scripteddialogs.h"

namespace {

// An empty queue gives std::nullopt, the same as a queued cancel, so an unscripted question is
// answered as cancelled.
template<typename T> std::optional<T> next(QQueue<std::optional<T>> &answers)
{
    return answers.isEmpty() ? std::nullopt : answers.dequeue();
}

} // namespace

std::optional<QString> ScriptedDialogs::openFileName(QWidget *, const FileDialogOptions &options)
{
    // The request is recorded before the answer is taken, so a test can check what was asked even
    // when it queued no answer; file requests copy the options and repeat their title.
    requests.append(Request { Kind::Open, options, {}, options.title, {} });
    return next(openAnswers);
}

std::optional<QString> ScriptedDialogs::saveFileName(QWidget *, const FileDialogOptions &options)
{
    requests.append(Request { Kind::Save, options, {}, options.title, {} });
    return next(saveAnswers);
}

std::optional<QString> ScriptedDialogs::inputBox(
    QWidget *, const QString &prompt, const QString &title, const QString &defaultText)
{
    requests.append(Request { Kind::Input, {}, prompt, title, defaultText });
    return next(inputAnswers);
}

std::optional<Vanechart::ColorValue> ScriptedDialogs::chooseColor(QWidget *)
{
    requests.append(Request { Kind::Color, {}, {}, {}, {} });
    return next(colorAnswers);
}
