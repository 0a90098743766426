// Plotvane Test: the recently used chart files, stored and listed in the File menu.
#include "recentfiles.h"

#include "programcontext.h"
#include "settingsstore.h"
#include "showerror.h"

#include <Vanechart/Error>

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {

const QString recentSection = QStringLiteral("RecentFiles");
constexpr qsizetype maxRecentFiles = 6;

} // namespace

RecentFiles::RecentFiles(ProgramContext &context, QMenu *menu, QAction *separator,
    QAction *entryTemplate, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_menu(menu)
    , m_separator(separator)
    , m_entries { entryTemplate }
{ }

bool RecentFiles::samePath(const QString &a, const QString &b)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

void RecentFiles::AddRecentFile(const QString &name)
{
    m_names.removeIf([&name](const QString &listed) { return samePath(listed, name); });
    m_names.prepend(name);
    SaveRecentFiles();
}

void RecentFiles::SaveRecentFiles()
{
    QList<SettingsStore::Entry> entries;
    for (const QString &name : m_names.first(qMin(m_names.size(), maxRecentFiles)))
        entries.append(SettingsStore::Entry(name, name));
    try {
        m_context.settings().replaceSection(recentSection, entries);
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmMDI.SaveRecentFiles"));
    }
    LoadRecentFiles();
}

void RecentFiles::LoadRecentFiles()
{
    try {
        // Later, as the entry being chosen may be the one that asked for the new list.
        while (m_entries.size() > 1) {
            QAction *entry = m_entries.takeLast();
            m_menu->removeAction(entry);
            entry->deleteLater();
        }
        m_names.clear();
        const QList<SettingsStore::Entry> entries = m_context.settings().entries(recentSection);
        if (entries.isEmpty()) {
            m_separator->setVisible(false);
            return;
        }
        for (const SettingsStore::Entry &entry : entries) {
            if (m_entries.size() > maxRecentFiles)
                break;
            const QString &name = entry.first;
            // A store written by hand can name a file twice; the list holds it once.
            if (std::any_of(m_names.cbegin(), m_names.cend(),
                    [&name](const QString &listed) { return samePath(listed, name); }))
                continue;
            const int number = int(m_entries.size());
            QAction *action = m_menu->addAction(QStringLiteral("&%1 ").arg(number)
                % QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
            action->setObjectName(QStringLiteral("mnuFileCache(%1)").arg(number));
            action->setData(name);
            connect(action, &QAction::triggered, this, [this, name] { Q_EMIT chosen(name); });
            m_entries.append(action);
            // In stored order, so that the list keeps the order of use.
            m_names.append(name);
        }
        m_separator->setVisible(true);
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmMDI.LoadRecentFiles"));
    }
}
