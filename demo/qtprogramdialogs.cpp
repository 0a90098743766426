// Plotvane Test: the program's dialogs as Qt's modal file, input and colour dialogs.
#include "qtprogramdialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

namespace {

// Shared by open and save; it reopens the dialog until an accepted path passes the checks below,
// or the user cancels.
std::optional<QString> runFileDialog(
    QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, options.title);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(ProgramDialogs::nameFilters(options.filter));
    dialog.setDefaultSuffix(options.defaultSuffix);
    // Only an open with pathMustExist demands an existing file; a save always allows a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && options.pathMustExist
            ? QFileDialog::ExistingFile
            : QFileDialog::AnyFile);
    // Flags are set only where an option differs from the default in FileDialogOptions, so the
    // default options give no flags.
    QFileDialog::Options flags;
    if (!options.overwritePrompt)
        flags |= QFileDialog::DontConfirmOverwrite;
    if (!options.hideReadOnly)
        flags |= QFileDialog::ReadOnly;
    dialog.setOptions(flags);
    if (!options.initialName.isEmpty())
        dialog.selectFile(options.initialName);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().constFirst();
        const QFileInfo info(path);
        // The longest name and an existing folder are checked here, as the dialog lets both pass.
        if (info.fileName().size() <= options.maxFileNameLength
            && (!options.pathMustExist || info.absoluteDir().exists()))
            return path;
    }
}

} // namespace

std::optional<QString> QtProgramDialogs::openFileName(
    QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtProgramDialogs::saveFileName(
    QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, QFileDialog::AcceptSave);
}

std::optional<QString> QtProgramDialogs::inputBox(
    QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText)
{
    // Stays false on Cancel; an accepted empty text comes back as an empty string, not as nothing.
    bool accepted = false;
    const QString text
        = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

std::optional<Vanechart::ColorValue> QtProgramDialogs::chooseColor(QWidget *parent)
{
    const QColor color = QColorDialog::getColor(Qt::black, parent);
    if (!color.isValid())
        return std::nullopt;
    // Packed with red lowest: red 0x12, green 0x34 and blue 0x56 give 0x00563412.
    return Vanechart::ColorValue(color.red()) | (Vanechart::ColorValue(color.green()) << 8)
        | (Vanechart::ColorValue(color.blue()) << 16);
}
