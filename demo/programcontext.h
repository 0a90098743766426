// Plotvane Test: the services the program's windows use, made once in main() and passed to every
// window through its constructor, so tests can replace each of them: the dialogs, the settings
// store, the user services (message boxes and the busy pointer, shared with the library), the
// status line's timer interval and the random numbers of the sample charts.
#pragma once

#include <Vanechart/UiServices>

#include <QIcon>
#include <chrono>
#include <functional>

class ProgramDialogs;
class SettingsStore;

class ProgramContext
{
public:
    // The context does not own the services; ui is installed as the library's user services
    // for the context's lifetime.
    ProgramContext(ProgramDialogs &dialogs, SettingsStore &settings, Vanechart::UiServices &ui);
    ProgramContext(const ProgramContext &) = delete;
    ProgramContext &operator=(const ProgramContext &) = delete;

    ProgramDialogs &dialogs() const { return m_dialogs; }
    SettingsStore &settings() const { return m_settings; }
    Vanechart::UiServices &ui() const { return m_ui; }

    // How long a status message shown with erase stays before "Ready" replaces it.
    std::chrono::milliseconds statusInterval() const { return m_statusInterval; }
    void setStatusInterval(std::chrono::milliseconds interval) { m_statusInterval = interval; }

    // A uniform number in [0, 1), like the classic Rnd. By default from a generator seeded
    // differently on each run; tests install a fixed sequence.
    double random() const;
    void setRandomSource(std::function<double()> source);

    // The picture the about box shows: set just before it opens, cleared after it has closed.
    QIcon aboutPicture() const { return m_aboutPicture; }
    void setAboutPicture(const QIcon &picture) { m_aboutPicture = picture; }

private:
    ProgramDialogs &m_dialogs;
    SettingsStore &m_settings;
    Vanechart::UiServices &m_ui;
    Vanechart::UiServicesScope m_uiScope;
    std::chrono::milliseconds m_statusInterval { 1000 };
    std::function<double()> m_random;
    QIcon m_aboutPicture;
};
