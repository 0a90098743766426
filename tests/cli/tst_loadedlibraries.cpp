// Tests that the plotvane command loads Qt Widgets and Qt Print Support only for printing: the
// loader's own record of what it loaded (LD_DEBUG=libs) is read back for each subcommand.
#include "commandrun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_LoadedLibraries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printingAloneLoadsWidgets_data();
    void printingAloneLoadsWidgets();
};

void tst_LoadedLibraries::printingAloneLoadsWidgets_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("widgets");
    const QString chart = QStringLiteral(EXAMPLES_DIR "/sample.pvd");
    const QString table = QStringLiteral(EXAMPLES_DIR "/plan.csv");
    QTest::newRow("dump") << QStringList { QStringLiteral("dump"), chart } << 0 << false;
    QTest::newRow("convert") << QStringList { QStringLiteral("convert"), table,
        QStringLiteral("OUT/plan.pvd") }
                             << 0 << false;
    QTest::newRow("render png") << QStringList { QStringLiteral("render"), chart,
        QStringLiteral("-o"), QStringLiteral("OUT/chart.png"), QStringLiteral("--layout") }
                                << 0 << false;
    QTest::newRow("render csv to pdf") << QStringList { QStringLiteral("render"), table,
        QStringLiteral("-o"), QStringLiteral("OUT/plan.pdf") }
                                       << 0 << false;
    // The print module is loaded (and brings the widgets) before the file is looked for.
    QTest::newRow("print") << QStringList { QStringLiteral("print"),
        QStringLiteral("OUT/none.pvd") }
                           << 1 << true;
}

void tst_LoadedLibraries::printingAloneLoadsWidgets()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(bool, widgets);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    arguments.replaceInStrings(QStringLiteral("OUT/"), dir.path() + u'/');
    const QString trace = dir.filePath(QStringLiteral("trace/ld"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("trace")));
    const Run run = plotvane(
        arguments, { QStringLiteral("LD_DEBUG=libs"), QStringLiteral("LD_DEBUG_OUTPUT=") + trace });
    QVERIFY2(run.status == status, run.err.constData());

    // One record per process, named after its id.
    QByteArray loaded;
    const QDir traces(dir.filePath(QStringLiteral("trace")));
    for (const QString &name : traces.entryList(QDir::Files))
        loaded += bytesOf(traces.filePath(name));
    QVERIFY2(loaded.contains("libQt6Gui.so"), "the loader's record was not found");
    QCOMPARE(loaded.contains("libQt6Widgets.so"), widgets);
    QCOMPARE(loaded.contains("libQt6PrintSupport.so"), widgets);
}

QTEST_GUILESS_MAIN(tst_LoadedLibraries)
#include "tst_loadedlibraries.moc"
