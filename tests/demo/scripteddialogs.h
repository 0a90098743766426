// Plotvane Test tests: dialogs that answer from queues and record what was asked, so no test
// waits on a modal window. An unscripted question is answered as cancelled.
#pragma once

#include "programdialogs.h"

#include <QList>
#include <QQueue>

class ScriptedDialogs : public ProgramDialogs
{
public:
    enum class Kind { Open, Save, Input, Color };

    struct Request
    {
        Kind kind;
        FileDialogOptions file;
        QString prompt;
        QString title;
        QString defaultText;
    };

    std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QString> inputBox(QWidget *parent, const QString &prompt, const QString &title,
        const QString &defaultText) override;
    std::optional<Vanechart::ColorValue> chooseColor(QWidget *parent) override;

    // Answers in order; std::nullopt is a cancel.
    QQueue<std::optional<QString>> openAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<std::optional<Vanechart::ColorValue>> colorAnswers;

    QList<Request> requests;
};
