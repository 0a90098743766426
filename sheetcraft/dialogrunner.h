// Sheetcraft: the one place where the component's dialogs are run modally.
#pragma once

#include "sheetcraftglobal.h"

#include <functional>

class QDialog;

namespace Sheetcraft {

// Runs the print dialog and the preview window. Tests install a hook that drives the dialog
// (sets its fields, accepts or rejects it) instead of waiting on a real modal loop.
class SHEETCRAFT_EXPORT DialogRunner
{
public:
    // Returns QDialog::Accepted or QDialog::Rejected, as QDialog::exec() does.
    using Hook = std::function<int(QDialog &dialog)>;

    static int exec(QDialog &dialog);

    // An empty hook returns to QDialog::exec().
    static void setHook(Hook hook);
};

// Installs a hook for the lifetime of the scope and restores the previous one after it.
class SHEETCRAFT_EXPORT DialogRunnerScope
{
public:
    explicit DialogRunnerScope(DialogRunner::Hook hook);
    ~DialogRunnerScope();
    DialogRunnerScope(const DialogRunnerScope &) = delete;
    DialogRunnerScope &operator=(const DialogRunnerScope &) = delete;

private:
    DialogRunner::Hook m_previous;
};

} // namespace Sheetcraft
