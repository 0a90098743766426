// Plotvane Test tests: the program's services on a temporary folder with scripted answers, and
// a main window built on them.
#pragma once

#include "frmmdi.h"
#include "programcontext.h"
#include "scripteddialogs.h"
#include "settingsstore.h"

#include <Vanechart/RecordingUiServices>

#include <QTemporaryDir>
#include <memory>

class frmChild;

class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();

    // The main window, made and shown on first use.
    frmMDI &mdi();
    // Closes the main window without questions and makes the next one on the same store.
    void restart();
    // A part of the main window by its name.
    template<typename T = QAction> T *find(const QString &name)
    {
        return mdi().findChild<T *>(name);
    }
    // The recent files as stored, keys and values joined as "key=value".
    QStringList storedRecentFiles() const;
    // Stores the names as the recent files, in this order.
    void storeRecentFiles(const QStringList &names);
    // A path in the temporary folder.
    QString path(const QString &name) const;
    // Writes a small chart file (one resource, one task) at path(name) and returns the path.
    QString writeChart(const QString &name) const;
    // The random source gives these numbers in turn, then starts again.
    void setRandomSequence(const QList<double> &numbers);

    QTemporaryDir folder;
    SettingsStore settings;
    ScriptedDialogs dialogs;
    Vanechart::RecordingUiServices ui;
    ProgramContext context;

private:
    std::unique_ptr<frmMDI> m_mdi;
};
