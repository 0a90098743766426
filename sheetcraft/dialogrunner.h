// Sheetcraft: the one place where the component's dialogs are run modally.
#pragma once

#include "sheetcraftglobal.h"

#include <functional>

class QDialog;

namespace Sheetcraft {

/**
 * The seam through which the component runs its modal windows: the print dialog of
 * PrintOptions::ShowDialog() (and so of Plotvane::GoPrint() and Plotvane::GoPreview()) and the
 * preview window of PrintJob::preview().
 *
 * A host's tests install a hook that receives the dialog, already built and filled, in place of
 * its modal loop: the hook may read or set its fields (find them with QObject::findChild()), or
 * grab it, and returns Accepted or Rejected as if the user had pressed a button. Nothing then
 * waits on a window, and the tests run offscreen:
 * @code
 * Sheetcraft::DialogRunnerScope cancel([](QDialog &) { return int(QDialog::Rejected); });
 * Sheetcraft::PrintOptions options;
 * options.ShowDialog(); // returns at once, as if the user had cancelled
 * QVERIFY(options.Cancelled());
 * @endcode
 */
class SHEETCRAFT_EXPORT DialogRunner
{
public:
    /// Stands in for QDialog::exec(): returns QDialog::Accepted or QDialog::Rejected.
    using Hook = std::function<int(QDialog &dialog)>;

    /// Runs `dialog` through the installed hook, or modally with QDialog::exec() without one.
    static int exec(QDialog &dialog);

    /// Installs `hook` for every later exec(); an empty hook returns to QDialog::exec().
    static void setHook(Hook hook);
};

/// Installs a hook for the lifetime of the scope and restores the previous one after it.
class SHEETCRAFT_EXPORT DialogRunnerScope
{
public:
    /// Installs `hook`.
    explicit DialogRunnerScope(DialogRunner::Hook hook);
    /// Puts the previous hook back.
    ~DialogRunnerScope();
    DialogRunnerScope(const DialogRunnerScope &) = delete;
    DialogRunnerScope &operator=(const DialogRunnerScope &) = delete;

private:
    DialogRunner::Hook m_previous;
};

} // namespace Sheetcraft
