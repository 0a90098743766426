// Plotvane Test: the program's dialogs as Qt's modal file, input and colour dialogs.
#pragma once

#include "programdialogs.h"

class QtProgramDialogs : public ProgramDialogs
{
public:
    std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QString> inputBox(QWidget *parent, const QString &prompt, const QString &title,
        const QString &defaultText) override;
    std::optional<Vanechart::ColorValue> chooseColor(QWidget *parent) override;
};
