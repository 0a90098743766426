// Plotvane Test tests: the recent-files list, its menu entries and its stored form.
#include "frmchild.h"
#include "programfixture.h"

#include <QFile>
#include <QMenu>
#include <QTest>

namespace {

// The recent-file entries of the File menu, visible ones only.
QStringList menuEntries(QMenu *file)
{
    QStringList list;
    for (const QAction *action : file->actions()) {
        if (action->objectName().startsWith(QLatin1String("mnuFileCache(")) && action->isVisible())
            list.append(action->text());
    }
    return list;
}

// Builds the stored form the tests expect, in which each path is written as "path=path".
QStringList stored(const QStringList &names)
{
    QStringList entries;
    for (const QString &name : names)
        entries.append(name % QLatin1Char('=') % name);
    return entries;
}

} // namespace

// Each test gets a fresh ProgramFixture from init and loses it in cleanup, so stored lists,
// windows and messages never carry over between tests.
class TestRecentFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadedInStoredOrderIntoTheMenu();
    void noStoredFilesHidesTheSeparator();
    void seventhFilePushesOutTheOldest();
    void reopeningMovesToTheFront();
    void caseOnlyDifferenceIsAnotherFile();
    void entryOpensBesideANamesakeInOtherCase();
    void duplicateStoredEntryListedOnce();
    void choosingAnEntryOpensItOnce();
    void entryOfAMissingFileStays();
    void closingWindowHoldsNoFile();
    void keptAcrossRuns();
    void damagedStoreReadsEmpty();
    void pathWithAmpersand();

private:
    QMenu *fileMenu() { return f->find<QMenu>(QStringLiteral("mnuFile")); }
    std::unique_ptr<ProgramFixture> f;
};

void TestRecentFiles::init()
{
    f = std::make_unique<ProgramFixture>();
}

void TestRecentFiles::cleanup()
{
    f.reset();
}

void TestRecentFiles::loadedInStoredOrderIntoTheMenu()
{
    // Entries are numbered from 1 in stored order, with "&" before the digit so that the digit is
    // the menu accelerator. Entry n's action is named "mnuFileCache(n)".
    f->storeRecentFiles({ QStringLiteral("/charts/f.pvd"), QStringLiteral("/charts/a.pvd") });
    QCOMPARE(menuEntries(fileMenu()),
        (QStringList { QStringLiteral("&1 /charts/f.pvd"), QStringLiteral("&2 /charts/a.pvd") }));
    QVERIFY(f->find(QStringLiteral("mnuSepRecentFiles"))->isVisible());
    QCOMPARE(
        f->find(QStringLiteral("mnuFileCache(2)"))->text(), QStringLiteral("&2 /charts/a.pvd"));
    QCOMPARE(f->mdi().recentFiles(),
        (QStringList { QStringLiteral("/charts/f.pvd"), QStringLiteral("/charts/a.pvd") }));
}

void TestRecentFiles::noStoredFilesHidesTheSeparator()
{
    // With nothing stored there are no entries and the separator is hidden; the first added file
    // shows both.
    QVERIFY(menuEntries(fileMenu()).isEmpty());
    QVERIFY(!f->find(QStringLiteral("mnuSepRecentFiles"))->isVisible());
    f->mdi().AddRecentFile(QStringLiteral("/charts/a.pvd"));
    QVERIFY(f->find(QStringLiteral("mnuSepRecentFiles"))->isVisible());
    QCOMPARE(menuEntries(fileMenu()), QStringList { QStringLiteral("&1 /charts/a.pvd") });
}

void TestRecentFiles::seventhFilePushesOutTheOldest()
{
    QStringList names;
    // Six stored files fill the list; opening a seventh puts it first and drops the oldest,
    // names[5].
    for (const char *name : { "F", "A", "B", "C", "D", "E" })
        names.append(f->writeChart(QString::fromLatin1(name) % QStringLiteral(".pvd")));
    f->storeRecentFiles(names);
    const QString g = f->writeChart(QStringLiteral("G.pvd"));

    QVERIFY(f->mdi().FileOpen(g));

    const QStringList expected { g, names[0], names[1], names[2], names[3], names[4] };
    // Opening a file updates both the stored form and the list in memory.
    QCOMPARE(f->storedRecentFiles(), stored(expected));
    QCOMPARE(f->mdi().recentFiles(), expected);
    QCOMPARE(menuEntries(fileMenu()).size(), 6);
    QCOMPARE(menuEntries(fileMenu()).constFirst(), QStringLiteral("&1 ") % g);
}

void TestRecentFiles::reopeningMovesToTheFront()
{
    f->storeRecentFiles(
        { QStringLiteral("/c/x.pvd"), QStringLiteral("/c/y.pvd"), QStringLiteral("/c/z.pvd") });
    // Adding a path that is already listed moves it to the front without a second entry: x,y,z
    // plus z gives z,x,y.
    f->mdi().AddRecentFile(QStringLiteral("/c/z.pvd"));
    QCOMPARE(f->storedRecentFiles(),
        stored({ QStringLiteral("/c/z.pvd"), QStringLiteral("/c/x.pvd"),
            QStringLiteral("/c/y.pvd") }));
}

void TestRecentFiles::caseOnlyDifferenceIsAnotherFile()
{
    // File names here tell letter case apart: Chart.pvd and CHART.PVD are two files.
    f->storeRecentFiles({ QStringLiteral("/c/Chart.pvd"), QStringLiteral("/c/other.pvd") });
    f->mdi().AddRecentFile(QStringLiteral("/c/other.pvd"));
    // Paths compare with regard to case, so "/c/CHART.PVD" is a new entry. Traced: Chart,other,
    // then other moves up to give other,Chart, then CHART.PVD is added to give
    // CHART.PVD,other,Chart.
    f->mdi().AddRecentFile(QStringLiteral("/c/CHART.PVD"));
    QCOMPARE(f->storedRecentFiles(),
        stored({ QStringLiteral("/c/CHART.PVD"), QStringLiteral("/c/other.pvd"),
            QStringLiteral("/c/Chart.pvd") }));
    // The same path again still moves to the front.
    f->mdi().AddRecentFile(QStringLiteral("/c/Chart.pvd"));
    QCOMPARE(f->mdi().recentFiles(),
        (QStringList { QStringLiteral("/c/Chart.pvd"), QStringLiteral("/c/CHART.PVD"),
            QStringLiteral("/c/other.pvd") }));
}

void TestRecentFiles::entryOpensBesideANamesakeInOtherCase()
{
    const QString upper = f->writeChart(QStringLiteral("Plan.pvd"));
    const QString lower = f->writeChart(QStringLiteral("plan.pvd"));
    QVERIFY(f->mdi().FileOpen(upper));
    f->storeRecentFiles({ upper, lower });
    // The menu is rebuilt from the store just written, so entry 2 is the lower-case file, which is
    // not open.
    f->mdi().LoadRecentFiles();
    QVERIFY(!f->mdi().IsFileOpen(lower));

    // Choosing the entry opens a second window beside the upper-case one and moves the lower-case
    // path to the front.
    f->find(QStringLiteral("mnuFileCache(2)"))->trigger();
    QCOMPARE(f->mdi().children().size(), 2);
    QCOMPARE(f->mdi().activeChild()->FileName(), lower);
    QCOMPARE(f->mdi().recentFiles(), (QStringList { lower, upper }));
}

void TestRecentFiles::duplicateStoredEntryListedOnce()
{
    // A path stored twice shows once, at its first place, and raises no message.
    f->storeRecentFiles(
        { QStringLiteral("/c/a.pvd"), QStringLiteral("/c/b.pvd"), QStringLiteral("/c/a.pvd") });
    QCOMPARE(menuEntries(fileMenu()),
        (QStringList { QStringLiteral("&1 /c/a.pvd"), QStringLiteral("&2 /c/b.pvd") }));
    QVERIFY(f->ui.messages.isEmpty());
}

void TestRecentFiles::choosingAnEntryOpensItOnce()
{
    const QString file = f->writeChart(QStringLiteral("crane.pvd"));
    f->storeRecentFiles({ file });
    QAction *entry = f->find(QStringLiteral("mnuFileCache(1)"));
    entry->trigger();
    QCOMPARE(f->mdi().children().size(), 1);
    QCOMPARE(f->mdi().activeChild()->FileName(), file);
    QVERIFY(f->mdi().IsFileOpen(file));
    // IsFileOpen matches case exactly, so the upper-cased path of the open file does not count as
    // open.
    QVERIFY(!f->mdi().IsFileOpen(file.toUpper()));

    // The entries are made anew after opening; the file is open, so choosing it does nothing.
    f->find(QStringLiteral("mnuFileCache(1)"))->trigger();
    QCOMPARE(f->mdi().children().size(), 1);
}

void TestRecentFiles::entryOfAMissingFileStays()
{
    // Choosing a missing file gives one message and no window, and its entry stays stored.
    const QString missing = f->path(QStringLiteral("gone.pvd"));
    f->storeRecentFiles({ missing });
    f->find(QStringLiteral("mnuFileCache(1)"))->trigger();
    QCOMPARE(f->ui.messages.size(), 1);
    QVERIFY(f->mdi().children().isEmpty());
    QCOMPARE(f->storedRecentFiles(), stored({ missing }));
}

void TestRecentFiles::closingWindowHoldsNoFile()
{
    const QString file = f->writeChart(QStringLiteral("crane.pvd"));
    QVERIFY(f->mdi().FileOpen(file));
    // Closing the child's parent widget closes its window and releases the file; the wait below
    // retries while events are processed until the reopened window is there.
    f->mdi().activeChild()->parentWidget()->close();
    QVERIFY(!f->mdi().IsFileOpen(file));
    f->find(QStringLiteral("mnuFileCache(1)"))->trigger();
    QTRY_COMPARE(f->mdi().children().size(), 1);
    QCOMPARE(f->mdi().activeChild()->FileName(), file);
}

void TestRecentFiles::keptAcrossRuns()
{
    const QString file = f->writeChart(QStringLiteral("crane.pvd"));
    QVERIFY(f->mdi().FileOpen(file));
    // restart() starts the program again on the same settings, so the list is read back from the
    // store.
    f->restart();
    QCOMPARE(menuEntries(fileMenu()), QStringList { QStringLiteral("&1 ") % file });
}

void TestRecentFiles::damagedStoreReadsEmpty()
{
    // The settings folder may not exist yet, so it is made before the truncated JSON is written
    // into the settings file.
    QDir().mkpath(QFileInfo(f->settings.fileName()).absolutePath());
    QFile out(f->settings.fileName());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("[{\"section\": \"RecentFiles\", \"entries\": [[\"/a\"");
    out.close();

    // The damaged store reads as an empty list and gives exactly one warning.
    QVERIFY(menuEntries(fileMenu()).isEmpty());
    QCOMPARE(f->ui.messages.size(), 1);
    QCOMPARE(f->ui.messages.at(0).icon, Vanechart::UiServices::Icon::Warning);

    // The next list written replaces it; the damaged file is kept beside it.
    f->mdi().AddRecentFile(QStringLiteral("/c/new.pvd"));
    QCOMPARE(f->storedRecentFiles(), stored({ QStringLiteral("/c/new.pvd") }));
    QVERIFY(QFile::exists(f->settings.fileName() % QStringLiteral(".damaged")));
    // Writing over the damaged store adds no second message.
    QCOMPARE(f->ui.messages.size(), 1);
}

void TestRecentFiles::pathWithAmpersand()
{
    // The "&" in the path is doubled in the entry text so the menu shows it instead of making it
    // an accelerator; choosing the entry still opens the real path.
    const QString file = f->writeChart(QStringLiteral("R&D.pvd"));
    f->storeRecentFiles({ file });
    QAction *entry = f->find(QStringLiteral("mnuFileCache(1)"));
    QCOMPARE(entry->text(),
        QStringLiteral("&1 ") % QString(file).replace(QStringLiteral("&"), QStringLiteral("&&")));
    entry->trigger();
    QCOMPARE(f->mdi().children().size(), 1);
    QCOMPARE(f->mdi().activeChild()->FileName(), file);
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
