// Plotvane Test: the seam through which the program asks the user for file names, texts and
// colours. The program reaches these dialogs only through ProgramContext::dialogs(), so tests
// answer them from a script instead of opening real modal windows. Message boxes and the busy
// pointer are not here: they go through Vanechart::UiServices like the library's own.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>
#include <optional>

class QWidget;

// What a file dialog is asked to do, in the terms the program's commands give them.
struct FileDialogOptions
{
    QString title;
    // Pairs of description and pattern separated by "|": "Plotvane Files (*.pvd)|*.pvd".
    QString filter;
    // Appended (after a dot) to a name typed without an extension.
    QString defaultSuffix;
    QString initialName;
    int maxFileNameLength = 255;
    bool pathMustExist = true;
    bool hideReadOnly = true;
    bool overwritePrompt = true;
};

class ProgramDialogs
{
public:
    virtual ~ProgramDialogs();

    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options)
        = 0;
    virtual std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options)
        = 0;
    // A modal box with a prompt, a title, an edit field holding defaultText, OK and Cancel: the
    // edited text, or nothing for Cancel.
    virtual std::optional<QString> inputBox(
        QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText)
        = 0;
    // The system's colour dialog started at black with no preset colour: the chosen colour as
    // 0x00BBGGRR, or nothing when it was dismissed.
    virtual std::optional<Vanechart::ColorValue> chooseColor(QWidget *parent) = 0;

    // "Plotvane Files (*.pvd)|*.pvd" as the name filters of a Qt file dialog.
    static QStringList nameFilters(const QString &filter);
};
