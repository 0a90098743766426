// Sheetcraft: the one place where the component's dialogs are run modally.
#include "dialogrunner.h"

#include <QDialog>

namespace Sheetcraft {

namespace {
    DialogRunner::Hook &installedHook()
    {
        static DialogRunner::Hook hook;
        return hook;
    }
} // namespace

int DialogRunner::exec(QDialog &dialog)
{
    // A copy, so that a hook which replaces itself keeps running to its end.
    const Hook hook = installedHook();
    return hook ? hook(dialog) : dialog.exec();
}

void DialogRunner::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}

DialogRunnerScope::DialogRunnerScope(DialogRunner::Hook hook)
    : m_previous(installedHook())
{
    installedHook() = std::move(hook);
}

DialogRunnerScope::~DialogRunnerScope()
{
    installedHook() = std::move(m_previous);
}

} // namespace Sheetcraft
