// Plotvane Test tests: the per-user settings store.
#include "settingsstore.h"

#include <Vanechart/Error>
#include <Vanechart/RecordingUiServices>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Flattens entries into "key=value" pairs joined by '|', so one QCOMPARE checks both content and
// order: {("a","1"),("b","2")} gives "a=1|b=2", and an empty list gives an empty string.
QString joined(const QList<SettingsStore::Entry> &entries)
{
    QStringList list;
    for (const auto &[key, value] : entries)
        list.append(key % QLatin1Char('=') % value);
    return list.join(QLatin1Char('|'));
}

// Makes the parent folders first, so a name below a folder that does not exist yet can still be
// written; a failed QVERIFY here only returns from this helper, while the calling test is marked
// failed and carries on.
void writeFile(const QString &name, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void fileNameUnderTheFolder();
    void keepsTheOrderWrittenAndWholePaths();
    void keysIgnoreCase();
    void sectionsAreSeparate();
    void damagedFiles_data();
    void damagedFiles();
    void unwritableFolderRaisesAndKeepsTheFile();

private:
    // Replaced in init for every test; destroying the previous QTemporaryDir removes its folder,
    // so no test reads another test's settings file.
    std::unique_ptr<QTemporaryDir> dir;
    Vanechart::RecordingUiServices ui;
};

void TestSettingsStore::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // Emptied before every test so that message counts start from zero.
    ui.clear();
}

void TestSettingsStore::fileNameUnderTheFolder()
{
    const SettingsStore store(dir->path(), QStringLiteral("Kestrova\\PlotvaneExample"));
    // Backslashes in the name become folder separators below the given folder, and ".json" is
    // appended.
    QCOMPARE(store.fileName(), dir->filePath(QStringLiteral("Kestrova/PlotvaneExample.json")));
    const SettingsStore odd(dir->path(), QStringLiteral("..\\a/b"));
    // A name with ".." and a forward slash still lands directly under the folder, as "a_b.json".
    QCOMPARE(odd.fileName(), dir->filePath(QStringLiteral("a_b.json")));
}

void TestSettingsStore::keepsTheOrderWrittenAndWholePaths()
{
    SettingsStore store(dir->path(), QStringLiteral("Kestrova\\PlotvaneExample"));
    // The path holds '=', spaces, brackets, ';', a backslash and a newline, and is used as both
    // key and value to show that none of these break the stored form.
    const QString odd = QStringLiteral("/home/u/a=b [x]/c;d\\e\n.pvd");
    store.setValue(
        QStringLiteral("RecentFiles"), QStringLiteral("/z/last.pvd"), QStringLiteral("1"));
    store.setValue(QStringLiteral("RecentFiles"), odd, odd);
    store.setValue(
        QStringLiteral("RecentFiles"), QStringLiteral("/a/first.pvd"), QStringLiteral("3"));
    // A second store opened on the same name reads what the first wrote, so each setValue reached
    // the file; the expected order is the order of writing (/z before /a), not a sorted one.
    const SettingsStore again(dir->path(), QStringLiteral("Kestrova\\PlotvaneExample"));
    QCOMPARE(joined(again.entries(QStringLiteral("RecentFiles"))),
        QStringLiteral("/z/last.pvd=1|") % odd % QLatin1Char('=') % odd
            % QStringLiteral("|/a/first.pvd=3"));
    QVERIFY(ui.messages.isEmpty());
}

void TestSettingsStore::keysIgnoreCase()
{
    SettingsStore store(dir->path(), QStringLiteral("App"));
    store.setValue(QStringLiteral("S"), QStringLiteral("/a/Chart.pvd"), QStringLiteral("1"));
    store.setValue(QStringLiteral("S"), QStringLiteral("/b.pvd"), QStringLiteral("2"));
    // Section "s" and key "/A/CHART.PVD" match "S" and "/a/Chart.pvd" regardless of case, so the
    // value becomes 3 while the first spelling and its position are kept.
    store.setValue(QStringLiteral("s"), QStringLiteral("/A/CHART.PVD"), QStringLiteral("3"));
    QCOMPARE(joined(store.entries(QStringLiteral("S"))), QStringLiteral("/a/Chart.pvd=3|/b.pvd=2"));
    store.remove(QStringLiteral("S"), QStringLiteral("/A/chart.pvd"));
    // Removing a key that is not there changes nothing and raises nothing.
    store.remove(QStringLiteral("S"), QStringLiteral("/not/there"));
    QCOMPARE(joined(store.entries(QStringLiteral("S"))), QStringLiteral("/b.pvd=2"));
}

void TestSettingsStore::sectionsAreSeparate()
{
    SettingsStore store(dir->path(), QStringLiteral("App"));
    store.setValue(QStringLiteral("One"), QStringLiteral("k"), QStringLiteral("1"));
    store.replaceSection(QStringLiteral("Two"),
        { { QStringLiteral("b"), QStringLiteral("2") },
            { QStringLiteral("a"), QStringLiteral("3") } });
    // Replacing a section with an empty list empties that section and leaves "Two" as it was.
    store.replaceSection(QStringLiteral("One"), {});
    QCOMPARE(joined(store.entries(QStringLiteral("One"))), QString());
    QCOMPARE(joined(store.entries(QStringLiteral("Two"))), QStringLiteral("b=2|a=3"));
    // A section that was never written reads as an empty list.
    QCOMPARE(joined(store.entries(QStringLiteral("Three"))), QString());
}

void TestSettingsStore::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("cut short") << QByteArray("[{\"section\": \"S\", \"entries\": [[\"a\"");
    // The length of 10 is given because the data starts with a zero byte, which would otherwise
    // end the array before any of it.
    QTest::newRow("not JSON") << QByteArray("\x00\xff\x12garbage", 10);
    QTest::newRow("an object") << QByteArray("{\"S\": 1}");
    QTest::newRow("entry of three")
        << QByteArray("[{\"section\": \"S\", \"entries\": [[\"a\",\"b\",\"c\"]]}]");
    QTest::newRow("number as key")
        << QByteArray("[{\"section\": \"S\", \"entries\": [[1,\"b\"]]}]");
    QTest::newRow("section without name") << QByteArray("[{\"entries\": []}]");
    // 5 * 1024 * 1024 = 5,242,880 bytes, all of them spaces.
    QTest::newRow("far too large") << QByteArray(5 * 1024 * 1024, ' ');
}

void TestSettingsStore::damagedFiles()
{
    QFETCH(QByteArray, content);
    // For the lifetime of the scope, the store's messages go to the recording services.
    Vanechart::UiServicesScope scope(&ui);
    SettingsStore store(dir->path(), QStringLiteral("App"));
    // The file is written after the store is made, and one message appears below, so the store
    // reads the file when entries are asked for, not at construction.
    writeFile(store.fileName(), content);
    QVERIFY(store.entries(QStringLiteral("S")).isEmpty());
    // A second read of the same damaged file adds no second message; the count below stays 1.
    QVERIFY(store.entries(QStringLiteral("S")).isEmpty());
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.messages.at(0).text.contains(QDir::toNativeSeparators(store.fileName())));

    // Writing after a damaged read gives a working file with just the new entry.
    store.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(joined(store.entries(QStringLiteral("S"))), QStringLiteral("k=v"));
    // The damaged content is kept byte for byte beside the settings file, under its name with
    // ".damaged" appended.
    QFile kept(store.fileName() % QStringLiteral(".damaged"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
}

void TestSettingsStore::unwritableFolderRaisesAndKeepsTheFile()
{
    // The store's folder is a file, so nothing can be written below it.
    writeFile(dir->filePath(QStringLiteral("Kestrova")), "in the way");
    // The name needs a folder "Kestrova", but a file already has that name.
    SettingsStore store(dir->path(), QStringLiteral("Kestrova\\App"));
    try {
        store.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QFAIL("no error raised");
    } catch (const Vanechart::Error &error) {
        QCOMPARE(error.number(), 75);
    }
    // The failed write leaves the file that stands in the way unchanged.
    QFile inTheWay(dir->filePath(QStringLiteral("Kestrova")));
    QVERIFY(inTheWay.open(QIODevice::ReadOnly));
    QCOMPARE(inTheWay.readAll(), QByteArray("in the way"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
