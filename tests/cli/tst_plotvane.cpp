// Tests of the plotvane command as a script uses it: exit codes, messages, dump and convert.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int status;
    QByteArray out;
    QByteArray err;
};

Run plotvane(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PLOTVANE_EXECUTABLE), arguments);
    if (!process.waitForFinished(60000))
        return { -1, QByteArray(), "did not finish" };
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return { status, process.readAllStandardOutput(), process.readAllStandardError() };
}

QString golden(const char *name)
{
    return QStringLiteral(CHART_FILES_DATA "/") + QLatin1String(name);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class tst_Plotvane : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void shouldDocumentEverySubcommand()
    {
        const Run run = plotvane({ QStringLiteral("--help") });
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains("dump FILE"));
        QVERIFY(run.out.contains("convert IN OUT"));
    }

    void shouldRefuseWrongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("usage");
        QTest::newRow("nothing") << QStringList() << QByteArray("usage: plotvane SUBCOMMAND");
        QTest::newRow("unknown subcommand")
            << QStringList({ QStringLiteral("draw") }) << QByteArray("unknown subcommand draw");
        QTest::newRow("dump without a file")
            << QStringList({ QStringLiteral("dump") }) << QByteArray("usage: plotvane dump FILE");
        QTest::newRow("convert to an unknown ending")
            << QStringList(
                   { QStringLiteral("convert"), golden("chart.pvd"), QStringLiteral("x.txt") })
            << QByteArray("usage: plotvane convert IN OUT");
    }
    void shouldRefuseWrongArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, usage);
        const Run run = plotvane(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(usage), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }

    void shouldFailOnUnreadableFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing chart")
            << QStringLiteral("missing.pvd") << QByteArray("The specified file does not exist.");
        QTest::newRow("shortened chart")
            << QStringLiteral("short.pvd") << QByteArray("Procedure: FileOps.LoadFile");
        QTest::newRow("broken JSON")
            << QStringLiteral("broken.json") << QByteArray("not valid JSON");
    }
    void shouldFailOnUnreadableFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, message);
        QFile shortened(m_dir.filePath(QStringLiteral("short.pvd")));
        QVERIFY(shortened.open(QIODevice::WriteOnly));
        shortened.write(bytesOf(golden("chart.pvd")).left(50));
        shortened.close();
        QFile broken(m_dir.filePath(QStringLiteral("broken.json")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{");
        broken.close();

        const Run run = plotvane({ QStringLiteral("dump"), m_dir.filePath(file) });
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }

    void shouldDumpAsJson()
    {
        const Run run = plotvane({ QStringLiteral("dump"), golden("earlier.pvd") });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, bytesOf(golden("earlier.json")));
    }

    // dump, then convert the dump back: the same chart file, byte for byte.
    void shouldRoundTripThroughJson_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::newRow("empty chart") << golden("empty.pvd");
        QTest::newRow("full chart") << golden("chart.pvd");
    }
    void shouldRoundTripThroughJson()
    {
        QFETCH(QString, chart);
        const Run dump = plotvane({ QStringLiteral("dump"), chart });
        QCOMPARE(dump.status, 0);
        QFile json(path("dump.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(dump.out);
        json.close();

        const Run convert
            = plotvane({ QStringLiteral("convert"), path("dump.json"), path("back.pvd") });
        QCOMPARE(convert.status, 0);
        QCOMPARE(bytesOf(path("back.pvd")), bytesOf(chart));
    }

    void shouldUpgradeEarlierLayout()
    {
        const Run run
            = plotvane({ QStringLiteral("convert"), golden("earlier.pvd"), path("new.pvd") });
        QCOMPARE(run.status, 0);
        QCOMPARE(bytesOf(path("new.pvd")).mid(4, 4), QByteArray::fromHex("d1070000"));
        const Run dump = plotvane({ QStringLiteral("dump"), path("new.pvd") });
        QCOMPARE(dump.out, bytesOf(golden("earlier.json")).replace("1021", "2001"));
    }

    void shouldRefuseOverlappingTasksInJson()
    {
        QFile json(path("overlap.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(R"({"resources": [{"name": "A", "tasks": [{"start": 1, "end": 3},
                   {"start": 2, "end": 4}]}]})");
        json.close();
        const Run run
            = plotvane({ QStringLiteral("convert"), path("overlap.json"), path("o.pvd") });
        QCOMPARE(run.status, 1);
        QVERIFY2(
            run.err.contains("resources[0].tasks[1]: Tasks can not overlap."), run.err.constData());
        QVERIFY(!QFile::exists(path("o.pvd")));
    }
};

QTEST_GUILESS_MAIN(tst_Plotvane)
#include "tst_plotvane.moc"
