// Plotvane Test: the services the program's windows use.
#include "programcontext.h"

#include <QRandomGenerator>

ProgramContext::ProgramContext(
    ProgramDialogs &dialogs, SettingsStore &settings, Vanechart::UiServices &ui)
    : m_dialogs(dialogs)
    , m_settings(settings)
    , m_ui(ui)
    , m_uiScope(&ui)
{ }

double ProgramContext::random() const
{
    // An empty function, including one installed with setRandomSource({}), falls back to the
    // global generator.
    if (m_random)
        return m_random();
    return QRandomGenerator::global()->generateDouble();
}

void ProgramContext::setRandomSource(std::function<double()> source)
{
    m_random = std::move(source);
}
