// Tests of the plotvane command as a script uses it: exit codes, messages, dump and convert.
#include "commandrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// This builds the path of a reference file in the folder that CHART_FILES_DATA names at build
// time.
QString golden(const char *name)
{
    return QStringLiteral(CHART_FILES_DATA "/") + QLatin1String(name);
}

// A chart in JSON with the given numbers of resources and of point tasks in each.
QByteArray jsonChart(int resources, int tasks)
{
    // Every resource gets the same task array, with task j starting and ending at j, so the tasks
    // never overlap. For example, jsonChart(2, 1) gives resources R0 and R1, each holding one task
    // from 0 to 0.
    QByteArrayList taskList;
    for (int j = 0; j < tasks; ++j)
        taskList.append(
            "{\"start\": " + QByteArray::number(j) + ", \"end\": " + QByteArray::number(j) + '}');
    const QByteArray taskArray = '[' + taskList.join(", ") + ']';
    QByteArrayList resourceList;
    for (int i = 0; i < resources; ++i)
        resourceList.append(
            "{\"name\": \"R" + QByteArray::number(i) + "\", \"tasks\": " + taskArray + '}');
    return "{\"resources\": [" + resourceList.join(",\n") + "]}";
}

} // namespace

// Each test runs the built command through plotvane() and checks its exit status, standard output
// and standard error. m_dir is one temporary folder shared by every test function and data row, so
// files written by one may still be there for the next.
class tst_Plotvane : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    // Only the two subcommand lines are looked for, so the help may list other subcommands too.
    void shouldDocumentEverySubcommand()
    {
        const Run run = plotvane({ QStringLiteral("--help") });
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains("dump FILE"));
        QVERIFY(run.out.contains("convert IN OUT"));
    }

    // Usage errors must exit with status 2 and write nothing to standard output. A convert whose
    // output has an ending the command does not know counts as a usage error, not a failure with
    // status 1.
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
            << QStringLiteral("missing.pvd") << QByteArray("missing.pvd: no such file");
        QTest::newRow("shortened chart")
            << QStringLiteral("short.pvd") << QByteArray("Procedure: FileOps.LoadFile");
        QTest::newRow("broken JSON")
            << QStringLiteral("broken.json") << QByteArray("not valid JSON");
    }
    // Both broken files are rewritten on every row, so each row finds them whichever row runs
    // first. The shortened chart holds the first 50 bytes of chart.pvd, and its error names the
    // failing procedure, FileOps.LoadFile.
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
        // earlier.json is the exact expected output, so any change in dump's formatting or field
        // order fails here.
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
        // bytesOf gives "<missing>" for a file it cannot open. A missing back.pvd therefore fails
        // the comparison instead of matching an empty read.
        QCOMPARE(bytesOf(path("back.pvd")), bytesOf(chart));
    }

    void shouldUpgradeEarlierLayout()
    {
        const Run run
            = plotvane({ QStringLiteral("convert"), golden("earlier.pvd"), path("new.pvd") });
        QCOMPARE(run.status, 0);
        // After conversion, bytes 4 to 7 of the new file must hold the fixed value below. Its dump
        // must equal the earlier file's dump with the text 1021 replaced by 2001.
        QCOMPARE(bytesOf(path("new.pvd")).mid(4, 4), QByteArray::fromHex("d1070000"));
        const Run dump = plotvane({ QStringLiteral("dump"), path("new.pvd") });
        QCOMPARE(dump.out, bytesOf(golden("earlier.json")).replace("1021", "2001"));
    }

    // Resource A's tasks run from 1 to 3 and from 2 to 4, so they overlap. The error must name the
    // second task by its JSON path, and no output file may be left behind.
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

    // A folder, a pipe or a file without read permission is not "no such file"; the pipe must
    // not make the command wait for a writer.
    void shouldSayWhatTheInputIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("folder") << QStringLiteral("folder.pvd")
                                << QByteArray(": it is a directory");
        QTest::newRow("folder named .json")
            << QStringLiteral("folder.json") << QByteArray(": it is a directory");
        QTest::newRow("named pipe")
            << QStringLiteral("pipe.pvd") << QByteArray(": it is a named pipe (FIFO)");
        QTest::newRow("unreadable file")
            << QStringLiteral("secret.pvd") << QByteArray(": it cannot be read (");
        QTest::newRow("missing JSON")
            << QStringLiteral("none.json") << QByteArray(": no such file");
    }
    void shouldSayWhatTheInputIs()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, message);
        // Each row builds its own kind of input in the shared folder. mkfifo fails on an existing
        // path, so the pipe is made only when it is not there yet. secret.pvd gets owner-write
        // permission only, so it cannot be read.
        const QString input = m_dir.filePath(kind);
        if (kind.startsWith(QLatin1String("folder")))
            QVERIFY(QDir(m_dir.path()).mkpath(kind));
        if (kind == QLatin1String("pipe.pvd") && !QFileInfo::exists(input))
            QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
        if (kind == QLatin1String("secret.pvd")) {
            // The superuser ignores permission bits, so the read would succeed and the message
            // could not appear.
            if (::geteuid() == 0)
                QSKIP("the superuser reads every file");
            QVERIFY(writeBytes(input, bytesOf(golden("chart.pvd"))));
            QVERIFY(QFile::setPermissions(input, QFileDevice::WriteOwner));
        }

        const QString picture = path("input.png");
        const QList<QStringList> commands { { QStringLiteral("dump"), input },
            { QStringLiteral("render"), input, QStringLiteral("-o"), picture } };
        // dump and render must both report the same reason for failing to open the input, and
        // render must not leave a picture behind.
        for (const QStringList &command : commands) {
            const Run run = plotvane(command);

            QCOMPARE(run.status, 1);
            QVERIFY2(run.err.contains(QByteArray("cannot open " + input.toLocal8Bit() + message)),
                run.err.constData());
            QVERIFY(run.out.isEmpty());
            QVERIFY(!QFile::exists(picture));
        }
    }

    // Loops counting to the count in 16 bits never ended at 32 767: the command aborted.
    void shouldConvertTheLargestChart_data()
    {
        QTest::addColumn<int>("resources");
        QTest::addColumn<int>("tasks");
        // 32 767 is the largest signed 16-bit value. The rows put it either in the resource count
        // or in the task count of a single resource.
        QTest::newRow("32 767 resources") << 32767 << 0;
        QTest::newRow("one resource with 32 767 tasks") << 1 << 32767;
    }
    // The test converts the JSON to a chart file and dumps that to find the last resource name and
    // the total number of tasks. It then converts the chart file again and expects identical
    // bytes. With 32 767 resources and 0 tasks the expected task count is 0.
    void shouldConvertTheLargestChart()
    {
        QFETCH(int, resources);
        QFETCH(int, tasks);
        QVERIFY(writeBytes(path("largest.json"), jsonChart(resources, tasks)));

        QCOMPARE(plotvane({ QStringLiteral("convert"), path("largest.json"), path("largest.pvd") })
                     .status,
            0);
        const Run dump = plotvane({ QStringLiteral("dump"), path("largest.pvd") });
        QCOMPARE(dump.status, 0);
        QVERIFY(dump.out.contains(
            QByteArray("\"name\": \"R" + QByteArray::number(resources - 1) + '"')));
        QCOMPARE(dump.out.count("\"start\""), qsizetype(resources) * tasks);
        QCOMPARE(
            plotvane({ QStringLiteral("convert"), path("largest.pvd"), path("back.pvd") }).status,
            0);
        QCOMPARE(bytesOf(path("back.pvd")), bytesOf(path("largest.pvd")));
    }

    // 32 768 tasks is one more than the model holds. dump reads the JSON directly and must name
    // index 32767, the first task that does not fit.
    void shouldRefuseMoreTasksThanTheModelHolds()
    {
        QVERIFY(writeBytes(path("toomany.json"), jsonChart(1, 32768)));
        const Run run = plotvane({ QStringLiteral("dump"), path("toomany.json") });
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("resources[0].tasks[32767]: Overflow"), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }

    // The chart file holds Windows-1252 texts of at most 32 767 bytes: anything else is refused,
    // naming the element, and the file already there stays as it was.
    void shouldRefuseTextsTheChartFileCannotHold_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("message");
        // Neither name has a Windows-1252 form. The message counts resources from 1, unlike the
        // JSON paths elsewhere that count from 0.
        QTest::newRow("names that differ only outside the code page")
            << QByteArray(R"({"resources": [{"name": "\u03a9"}, {"name": "\u0416"}]})")
            << QByteArray("A chart file cannot hold the name of resource 1 \"\xce\xa9\": the "
                          "character U+03A9 is not in the file's code page (Windows-1252)");
        // 32 768 characters is one more than the 32 767 a text may have.
        QTest::newRow("text too long")
            << "{\"title\": \"" + QByteArray(32768, 'x') + "\"}"
            << QByteArray("it has 32768 characters; a text in a chart file has at most 32767");
    }
    void shouldRefuseTextsTheChartFileCannotHold()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, message);
        QVERIFY(writeBytes(path("texts.json"), json));
        // The target already holds "old chart", and it must keep exactly those bytes after the
        // refused save.
        QVERIFY(writeBytes(path("texts.pvd"), "old chart"));

        const Run run
            = plotvane({ QStringLiteral("convert"), path("texts.json"), path("texts.pvd") });

        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), run.err.constData());
        QVERIFY2(run.err.contains("Procedure: FileOps.SaveFile"), run.err.constData());
        QCOMPARE(bytesOf(path("texts.pvd")), QByteArray("old chart"));
    }

    // Renaming the new file over a pipe (or a device) would replace it.
    void shouldNotReplaceWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("JSON") << QStringLiteral("out.json")
                              << QByteArray("it is a named pipe (FIFO)");
        QTest::newRow("chart file")
            << QStringLiteral("out.pvd") << QByteArray("is not a regular file");
    }
    void shouldNotReplaceWhatIsNotAFile()
    {
        QFETCH(QString, output);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const QString target = dir.filePath(output);
        // The target is a named pipe in a fresh folder. JSON and chart-file outputs are refused
        // with different messages.
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);

        const Run run = plotvane({ QStringLiteral("convert"), golden("chart.pvd"), target });

        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), run.err.constData());
        // The pipe must still be there and must not have become a regular file. The folder must
        // hold exactly one entry, so no temporary file may be left beside it.
        QVERIFY(!QFileInfo(target).isFile());
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)
                .size(),
            1);
    }

    // A JSON chart beyond the stated size is refused before it is read (the file is sparse).
    void shouldRefuseJsonBeyondItsSize()
    {
        QFile big(path("big.json"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // resize extends the file without writing data, to 64 x 1024 x 1024 + 1 = 67108865 bytes,
        // one byte over the limit the message states.
        QVERIFY(big.resize(64 * 1024 * 1024 + 1));
        big.close();
        const Run run = plotvane({ QStringLiteral("dump"), path("big.json") });
        QCOMPARE(run.status, 1);
        QVERIFY2(
            run.err.contains("67108865 bytes are more than the 64 MiB a chart in JSON may have"),
            run.err.constData());
        // The file is removed at once so that it does not stay in the folder the other tests
        // share.
        QFile::remove(path("big.json"));
    }

    // Running out of memory ends in a message and exit status 1, not an abort. The address
    // sanitizer can be told to refuse large allocations; without it there is no way to run out.
    void shouldReportRunningOutOfMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The title is 20 << 20 bytes (20 MiB), above the 16 MB allocation limit set below.
        // allocator_may_return_null makes the refused allocation return null instead of aborting,
        // and the command must turn that into its message.
        QVERIFY(
            writeBytes(path("long.json"), "{\"title\": \"" + QByteArray(20 << 20, 'x') + "\"}"));
        const Run run = plotvane({ QStringLiteral("dump"), path("long.json") },
            { QStringLiteral(
                "ASAN_OPTIONS=max_allocation_size_mb=16:allocator_may_return_null=1") });
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("plotvane: out of memory"), run.err.constData());
        QVERIFY(run.out.isEmpty());
#else
        QSKIP("needs the address sanitizer to limit allocations");
#endif
    }
};

// The runner uses a core application object with no GUI, since these tests only start processes
// and read files.
QTEST_GUILESS_MAIN(tst_Plotvane)
#include "tst_plotvane.moc"
