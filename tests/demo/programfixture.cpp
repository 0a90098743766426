// Plotvane Test tests: the program's services on a temporary folder with scripted answers.
#include "programfixture.h"

#include "frmchild.h"
#include "main.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QDir>
#include <QTest>

// The members are built in the header's declaration order (folder, settings, dialogs, ui,
// context), so the settings store can already root itself in the temporary folder, and the context
// is handed the scripted dialogs, that store and the recording UI services.
ProgramFixture::ProgramFixture()
    : settings(folder.path(), QStringLiteral("Kestrova\\PlotvaneExample"))
    , context(dialogs, settings, ui)
{
    Main::setApplicationInfo();
    // A 50 ms status interval keeps any test that waits on status-line timing short.
    context.setStatusInterval(std::chrono::milliseconds(50));
}

ProgramFixture::~ProgramFixture()
{
    // Clearing every chart's dirty flag first means tearing down the main window raises no save
    // question that no test has scripted an answer for.
    for (frmChild *child : m_mdi ? m_mdi->children() : QList<frmChild *>())
        child->Plotvane1()->setDirty(false);
    m_mdi.reset();
}

frmMDI &ProgramFixture::mdi()
{
    if (!m_mdi) {
        // Made lazily, then shown and activated, so the menu commands find an active window and
        // its active chart.
        m_mdi = std::make_unique<frmMDI>(context);
        m_mdi->show();
        m_mdi->activateWindow();
    }
    return *m_mdi;
}

void ProgramFixture::restart()
{
    for (frmChild *child : m_mdi ? m_mdi->children() : QList<frmChild *>())
        child->Plotvane1()->setDirty(false);
    m_mdi.reset();
    // The new window is built on the same context and settings store, so whatever the first window
    // stored, such as the recent files, is read again.
    mdi();
}

QStringList ProgramFixture::storedRecentFiles() const
{
    QStringList entries;
    for (const auto &[key, value] : settings.entries(QStringLiteral("RecentFiles")))
        entries.append(key % QLatin1Char('=') % value);
    return entries;
}

void ProgramFixture::storeRecentFiles(const QStringList &names)
{
    QList<SettingsStore::Entry> entries;
    for (const QString &name : names)
        entries.append(SettingsStore::Entry(name, name));
    settings.replaceSection(QStringLiteral("RecentFiles"), entries);
}

QString ProgramFixture::path(const QString &name) const
{
    return QDir(folder.path()).filePath(name);
}

QString ProgramFixture::writeChart(const QString &name) const
{
    Vanechart::Plotvane chart;
    chart.Resources()->Add(QStringLiteral("Crane"), 0x0000FF)->Tasks()->Add(10, 20);
    const QString file = path(name);
    chart.Save(file);
    return file;
}

void ProgramFixture::setRandomSequence(const QList<double> &numbers)
{
    // The lambda owns a copy of the list and its own index, and the index wraps with the modulo:
    // for {0.2, 0.7} it returns 0.2, 0.7, 0.2, and so on.
    context.setRandomSource([numbers, i = qsizetype(0)]() mutable {
        const double number = numbers.at(i);
        i = (i + 1) % numbers.size();
        return number;
    });
}
