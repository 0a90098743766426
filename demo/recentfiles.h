// Plotvane Test: the recently used chart files. It keeps their paths in the order of use, stores
// them in the settings store's "RecentFiles" section and shows them as numbered entries at the
// end of the File menu, which it rebuilds from the store after every change. Paths are compared
// by the platform's rule for file names, so two files whose names differ only in letter case
// are two entries on a system that tells them apart.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class ProgramContext;

class RecentFiles : public QObject
{
    Q_OBJECT

public:
    // The entries go at the end of menu, shown with separator while there are any; template is
    // the hidden entry 0 that they follow.
    RecentFiles(ProgramContext &context, QMenu *menu, QAction *separator, QAction *entryTemplate,
        QObject *parent = nullptr);

    // Puts name first (moving it there if it is listed already) and stores the list.
    void AddRecentFile(const QString &name);
    // Writes the first six names to the store, then reloads the menu from it.
    void SaveRecentFiles();
    // Rebuilds the list and the menu entries from the store.
    void LoadRecentFiles();
    // The names in stored order, the one used last first.
    QStringList names() const { return m_names; }

    // Whether a and b name the same file by the platform's rule: exactly on systems whose file
    // names tell letter case apart, regardless of case elsewhere.
    static bool samePath(const QString &a, const QString &b);

Q_SIGNALS:
    // A recent-file entry was chosen.
    void chosen(const QString &name);

private:
    ProgramContext &m_context;
    QMenu *m_menu;
    QAction *m_separator;
    // Entry 0 is the hidden template; entries 1 to n are the recent files.
    QList<QAction *> m_entries;
    QStringList m_names;
};
