// Tests of charts at the model's limits and of files too large to read whole: the largest chart
// saves, loads and converts; one task too many is a read failure; a huge file that is no chart
// is refused after its first bytes.
#include "chartfixture.h"

#include <Vanechart/ChartJson>
#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/pvnTaskEl>

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/resource.h>

using namespace Vanechart;

namespace {

// The chart with the given numbers of resources and of tasks in each; the tasks are points.
void fill(Chart &chart, int resources, int tasks)
{
    chart.resources->Font()->setSize(8); // the file keeps whole points
    chart.resources->setSuppressEvents(true);
    for (int i = 0; i < resources; ++i) {
        const auto taskCol = chart.resources->Add(QString::number(i), ColorValue(i))->Tasks();
        for (int j = 0; j < tasks; ++j)
            taskCol->Add(j, j);
    }
    chart.resources->setSuppressEvents(false);
}

qint64 peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class tst_FileOpsExtreme : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    RecordingUiServices m_ui;
    std::unique_ptr<UiServicesScope> m_scope;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_scope = std::make_unique<UiServicesScope>(&m_ui);
    }
    void init() { m_ui.clear(); }

    // Loops that count in 16 bits up to and including the count never end at 32 767.
    void shouldSaveLoadAndConvertTheLargestChart_data()
    {
        QTest::addColumn<int>("resources");
        QTest::addColumn<int>("tasks");
        QTest::newRow("32 767 resources") << 32767 << 0;
        QTest::newRow("one resource with 32 767 tasks") << 1 << 32767;
    }
    void shouldSaveLoadAndConvertTheLargestChart()
    {
        QFETCH(int, resources);
        QFETCH(int, tasks);
        Chart chart;
        fill(chart, resources, tasks);
        const QString file = path("largest.pvd");

        QVERIFY(FileOps::SaveFile(file, *chart.resources, *chart.categories));
        Chart loaded;
        QVERIFY(FileOps::LoadFile(file, *loaded.resources, *loaded.categories));
        QCOMPARE(shownMessages(m_ui), QString());
        QCOMPARE(loaded.resources->Count(), qint16(resources));
        QCOMPARE(loaded.resources->Item(resources)->Tasks()->Count(), qint16(tasks));

        const QByteArray json = ChartJson::toJson(*loaded.resources, *loaded.categories, 2001);
        QCOMPARE(json, ChartJson::toJson(*chart.resources, *chart.categories, 2001));
        Chart fromJson;
        QString message;
        QVERIFY2(ChartJson::fromJson(json, *fromJson.resources, *fromJson.categories, &message),
            qPrintable(message));
        QCOMPARE(fromJson.resources->Count(), qint16(resources));
        QCOMPARE(fromJson.resources->Item(resources)->Tasks()->Count(), qint16(tasks));
    }

    // Reading shares equal texts between tasks: a chart with more distinct texts than that
    // sharing keeps, repeated ones, texts of the code page's upper half and texts at the length
    // where sharing stops all come back as saved, and save again to the same bytes.
    void shouldSaveALargeChartReadBackToTheSameBytes()
    {
        Chart chart;
        chart.resources->Font()->setSize(8); // the file keeps whole points
        chart.categories->Add(QStringLiteral("Late"), 0x0000FF);
        chart.categories->Add(QStringLiteral("\u20ac"), 0x00FF00);
        chart.resources->setSuppressEvents(true);
        for (int i = 0; i < 60; ++i) {
            const auto tasks = chart.resources->Add(QStringLiteral("R%1").arg(i), 0)->Tasks();
            for (int j = 0; j < 1000; ++j) {
                const QString descriptions[] = {
                    QStringLiteral("Task %1").arg(j),
                    QStringLiteral("R%1 T%2").arg(i).arg(j),
                    QStringLiteral("\u0178\u2122 %1").arg(j % 40),
                    QString(63 + j % 3, QChar(u'a' + i % 26)),
                    QString(),
                };
                const QString categories[]
                    = { QStringLiteral("Late"), QStringLiteral("\u20ac"), {} };
                tasks->Add(j, j + 0.5, descriptions[j % 5], categories[j % 3]);
            }
        }
        chart.resources->setSuppressEvents(false);
        const QString file = path("large.pvd");
        const QString again = path("large-again.pvd");
        QVERIFY(FileOps::SaveFile(file, *chart.resources, *chart.categories));

        auto loaded = std::make_unique<Chart>();
        QVERIFY(FileOps::LoadFile(file, *loaded->resources, *loaded->categories));
        QCOMPARE(shownMessages(m_ui), QString());
        QCOMPARE(ChartJson::toJson(*loaded->resources, *loaded->categories, 2001),
            ChartJson::toJson(*chart.resources, *chart.categories, 2001));
        QVERIFY(FileOps::SaveFile(again, *loaded->resources, *loaded->categories));
        QCOMPARE(fileBytes(again), fileBytes(file));

        // A task read with its row outlives the row and the chart.
        const auto row = loaded->resources->Item(7)->Tasks();
        const std::shared_ptr<pvnTaskEl> task = row->Item(2);
        row->Remove(2);
        loaded.reset();
        row->Clear();
        QCOMPARE(task->Description(), QStringLiteral("R6 T1"));
        QCOMPARE(task->XEnd(), 1.5);
    }

    // A task count the model cannot hold is a failed read, not a chart that aborts later.
    void shouldRefuseMoreTasksThanTheModelHolds_data()
    {
        QTest::addColumn<bool>("json");
        QTest::newRow("chart file") << false;
        QTest::newRow("JSON") << true;
    }
    void shouldRefuseMoreTasksThanTheModelHolds()
    {
        QFETCH(bool, json);
        constexpr int held = 32767;
        Chart chart;
        fill(chart, 1, held);
        bool loaded = false;
        QString message;
        Chart target;
        if (json) {
            QByteArray text = ChartJson::toJson(*chart.resources, *chart.categories, 2001);
            const qsizetype lastTask = text.lastIndexOf("{\"start\"");
            text.insert(lastTask, R"({"start": 40000, "end": 40000}, )");
            loaded = ChartJson::fromJson(text, *target.resources, *target.categories, &message);
            QCOMPARE(message, QStringLiteral("resources[0].tasks[32767]: Overflow"));
        } else {
            const QString file = path("toomany.pvd");
            QVERIFY(FileOps::SaveFile(file, *chart.resources, *chart.categories));
            QByteArray bytes = fileBytes(file);
            // The task count precedes the task records of 20 bytes each.
            const qsizetype countAt = bytes.size() - held * 20 - 4;
            QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + countAt), held);
            qToLittleEndian<qint32>(held + 1, bytes.data() + countAt);
            bytes.append(bytes.right(20));
            QVERIFY(writeFileBytes(file, bytes));
            loaded = FileOps::LoadFile(file, *target.resources, *target.categories);
            QCOMPARE(m_ui.messages.size(), 1);
            QVERIFY2(m_ui.messages.at(0).text.startsWith(
                         QStringLiteral("Error: 6\r\nOverflow\r\nProcedure: FileOps.LoadFile")),
                qPrintable(m_ui.messages.at(0).text));
        }
        QVERIFY(!loaded);
        QCOMPARE(target.resources->Item(1)->Tasks()->Count(), qint16(held));
    }

    // A file of 4 GiB (sparse: it takes no disk) is tested by its first bytes and read no
    // further than the chart needs.
    void shouldReadOnlyWhatTheChartNeeds_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a chart")
            << QByteArray("PK\x03\x04 not a chart") << false
            << QStringLiteral("The specified file was saved with a non-compatable");
        QTest::newRow("an empty chart followed by zeros")
            << fileBytes(goldenPath("empty.pvd")) << true << QString();
    }
    void shouldReadOnlyWhatTheChartNeeds()
    {
        QFETCH(QByteArray, start);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        const QString file = path("huge.pvd");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(start), start.size());
            if (!out.resize(qint64(4) << 30))
                QSKIP("the file system holds no sparse 4 GiB file");
        }
        const qint64 peakBefore = peakResidentKiB();
        Chart chart;

        QCOMPARE(FileOps::LoadFile(file, *chart.resources, *chart.categories), loaded);

        QCOMPARE(m_ui.messages.size(), loaded ? 0 : 1);
        if (!loaded)
            QVERIFY(m_ui.messages.at(0).text.startsWith(message));
        QVERIFY2(peakResidentKiB() - peakBefore < 64 * 1024,
            qPrintable(QStringLiteral("%1 KiB").arg(peakResidentKiB() - peakBefore)));
        QFile::remove(file);
    }
};

QTEST_GUILESS_MAIN(tst_FileOpsExtreme)
#include "tst_fileops_extreme.moc"
