// Tests of the JSON form of a chart: golden dumps, exact numbers through JSON and chart files,
// and refusals that name the place.
#include "chartfixture.h"

#include <Vanechart/ChartJson>
#include <Vanechart/FileOps>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QTemporaryDir>
#include <QTest>

using namespace Vanechart;

class tst_ChartJson : public QObject
{
    Q_OBJECT

private:
    // Holds the chart files that the save tests write; QTemporaryDir removes it and its contents
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    RecordingUiServices m_ui;
    // Created in initTestCase and kept until the test object goes away, so m_ui stays in place for
    // every test function that runs after it.
    std::unique_ptr<UiServicesScope> m_scope;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_scope = std::make_unique<UiServicesScope>(&m_ui);
    }

    // Each row pairs a stored chart with its expected dump and the format number that
    // FileOps::StoredFormat reports for that file.
    void shouldDumpGoldenFiles_data()
    {
        QTest::addColumn<QString>("chartFile");
        QTest::addColumn<QString>("jsonFile");
        QTest::addColumn<int>("format");
        QTest::newRow("current layout")
            << goldenPath("chart.pvd") << goldenPath("chart.json") << 2001;
        QTest::newRow("earlier layout")
            << goldenPath("earlier.pvd") << goldenPath("earlier.json") << 1021;
    }
    void shouldDumpGoldenFiles()
    {
        QFETCH(QString, chartFile);
        QFETCH(QString, jsonFile);
        QFETCH(int, format);
        Chart chart;
        QVERIFY(FileOps::LoadFile(chartFile, *chart.resources, *chart.categories));
        // Checks the stored layout first, so a golden file saved in the wrong format fails here
        // instead of as a byte difference in the dump.
        QCOMPARE(FileOps::StoredFormat(chartFile), format);
        // The same format is passed to toJson, so each file is dumped in the layout it was stored
        // in; the comparison is byte for byte, so any change in key order, spacing or number text
        // fails it.
        QCOMPARE(
            ChartJson::toJson(*chart.resources, *chart.categories, format), fileBytes(jsonFile));
    }

    // JSON to model to chart file gives the golden bytes back.
    void shouldBuildTheGoldenChartFromJson()
    {
        Chart chart;
        QString message;
        // message receives the refusal text, and QVERIFY2 prints it if reading fails.
        QVERIFY2(ChartJson::fromJson(fileBytes(goldenPath("chart.json")), *chart.resources,
                     *chart.categories, &message),
            qPrintable(message));
        const QString file = m_dir.filePath(QStringLiteral("fromjson.pvd"));
        QVERIFY(FileOps::SaveFile(file, *chart.resources, *chart.categories));
        // Saving the model read from the JSON must reproduce the golden chart file exactly.
        QCOMPARE(fileBytes(file), fileBytes(goldenPath("chart.pvd")));
    }

    // Every double, also one that is not a finite number, survives JSON and the chart file.
    void shouldKeepNumbersExact_data()
    {
        // value is written to both settings.maxX and the task start; taskStart is what the task
        // start shows after the round trip.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("taskStart");
        QTest::newRow("fraction") << QByteArray("0.1") << QByteArray("0.1");
        // A task takes a value equal to the one it holds as no change: -0 stays 0 there.
        QTest::newRow("negative zero") << QByteArray("\"-0\"") << QByteArray("0");
        // Values that cannot be finite JSON numbers are quoted strings, and the quotes stay part
        // of the expected text.
        QTest::newRow("smallest subnormal") << QByteArray("5e-324") << QByteArray("5e-324");
        QTest::newRow("huge") << QByteArray("1.7976931348623157e+308")
                              << QByteArray("1.7976931348623157e+308");
        // 9007199254740994 is 2^53 + 2, an even integer that a double still holds exactly, so its
        // full digits must come back.
        QTest::newRow("beyond 2^53")
            << QByteArray("9007199254740994") << QByteArray("9007199254740994");
        QTest::newRow("not a number") << QByteArray("\"NaN\"") << QByteArray("\"NaN\"");
        QTest::newRow("minus infinity")
            << QByteArray("\"-Infinity\"") << QByteArray("\"-Infinity\"");
    }
    void shouldKeepNumbersExact()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, taskStart);
        Chart chart;
        // value is pasted in raw, so the quoted rows put a JSON string into both places.
        const QByteArray json = "{\"settings\": {\"maxX\": " + value
            + "}, \"resources\": [{\"name\": \"A\", \"tasks\": [{\"start\": " + value + "}]}]}";
        QString message;
        QVERIFY2(ChartJson::fromJson(json, *chart.resources, *chart.categories, &message),
            qPrintable(message));
        const QString file = m_dir.filePath(QStringLiteral("numbers.pvd"));
        // Saving and reading into a fresh Chart makes the dump show what the chart file kept, not
        // what the JSON parse left in memory.
        QVERIFY(FileOps::SaveFile(file, *chart.resources, *chart.categories));
        Chart reread;
        QVERIFY(FileOps::LoadFile(file, *reread.resources, *reread.categories));

        const QByteArray dumped = ChartJson::toJson(*reread.resources, *reread.categories, 2001);
        // The trailing ",\n" stops a longer number text with the same beginning, such as extra
        // digits after 0.1, from passing.
        QVERIFY2(dumped.contains(QByteArray("\"maxX\": " + value + ",\n")), dumped.constData());
        // Expects start as the first key of the task object with more keys after it, so ", "
        // closes the value.
        QVERIFY2(
            dumped.contains(QByteArray("{\"start\": " + taskStart + ", ")), dumped.constData());
    }

    // message is a prefix of the refusal: the place path, then the reason.
    void shouldRefuseWithThePlace_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{\"title\": ")
                                  << QStringLiteral("not valid JSON at offset");
        QTest::newRow("not an object")
            << QByteArray("[]") << QStringLiteral("a chart is a JSON object");
        QTest::newRow("misspelt key")
            << QByteArray("{\"titel\": \"\"}") << QStringLiteral("chart: unknown key \"titel\"");
        QTest::newRow("text as number")
            << QByteArray("{\"title\": 3}") << QStringLiteral("title: expected a string");
        // 4294967296 is 2^32, one past the largest value the message allows.
        QTest::newRow("colour beyond 32 bits")
            << QByteArray("{\"settings\": {\"backColor\": 4294967296}}")
            << QStringLiteral("settings.backColor: expected a whole number from 0 to 4294967295");
        QTest::newRow("fractional colour")
            << QByteArray("{\"categories\": [{\"name\": \"C\", \"color\": 1.5}]}")
            << QStringLiteral("categories[0].color: expected a whole number");
        QTest::newRow("refused font size") << QByteArray("{\"font\": {\"size\": 0}}")
                                           << QStringLiteral("font: Invalid property value");
        // "C" and "c" clash, so category names are compared without case; only the place is pinned
        // here, not the reason text.
        QTest::newRow("duplicate category")
            << QByteArray("{\"categories\": [{\"name\": \"C\"}, {\"name\": \"c\"}]}")
            << QStringLiteral("categories[1]: ");
        QTest::newRow("duplicate resource")
            << QByteArray("{\"resources\": [{\"name\": \"Ann\"}, {\"name\": \"ANN\"}]}")
            << QStringLiteral("resources[1]: a resource named \"ANN\" exists already");
        // Tasks 1 to 3 and 2 to 4 share the span 2 to 3, so the second task is refused.
        QTest::newRow("overlapping task")
            << QByteArray(
                   "{\"resources\": [{\"name\": \"A\", \"tasks\": [{\"start\": 1, \"end\": 3}, "
                   "{\"start\": 2, \"end\": 4}]}]}")
            << QStringLiteral("resources[0].tasks[1]: Tasks can not overlap.");
        QTest::newRow("task not an object")
            << QByteArray("{\"resources\": [{\"name\": \"A\", \"tasks\": [1]}]}")
            << QStringLiteral("resources[0].tasks[0]: expected an object");
        // -1 is refused even though it is a number: only true or false are accepted.
        QTest::newRow("date axis not a boolean") << QByteArray(
            "{\"dateAxis\": -1}") << QStringLiteral("dateAxis: expected true or false");
        QTest::newRow("no such day")
            << QByteArray("{\"resources\": [{\"name\": \"A\", \"tasks\": [{\"start\": "
                          "\"2026-02-30\"}]}]}")
            << QStringLiteral("resources[0].tasks[0].start: expected a number or a date such as "
                              "2026-03-02");
    }

    // minX is a start and stays at the day of 2026-03-01, 46082; maxX is an end, so 2026-03-31,
    // day 46112, becomes 46113.
    void shouldReadDatesAsAxisValues()
    {
        // 2026-03-02 is day 46083; a date alone at an end ends with its day.
        const QByteArray json = "{\"settings\": {\"maxX\": \"2026-03-31\", \"minX\": "
                                "\"2026-03-01\"}, \"resources\": [{\"name\": \"A\", \"tasks\": ["
                                "{\"start\": \"2026-03-02\", \"end\": \"2026-03-13\"}, "
                                "{\"start\": \"2026-03-14T08:30\", \"end\": \"2026-03-14 18:00\"}]}]}";
        Chart chart;
        QString message;
        QVERIFY2(ChartJson::fromJson(json, *chart.resources, *chart.categories, &message),
            qPrintable(message));
        QCOMPARE(chart.resources->MinX(), 46082.0);
        QCOMPARE(chart.resources->MaxX(), 46113.0);
        // Item is numbered from 1 here: the only resource "A" is Item(1), and its two tasks are
        // Item(1) and Item(2).
        const auto tasks = chart.resources->Item(1)->Tasks();
        QCOMPARE(tasks->Item(1)->XStart(), 46083.0);
        // 2026-03-13 is day 46094 and, as an end, becomes 46095.
        QCOMPARE(tasks->Item(1)->XEnd(), 46095.0);
        // A date with a time keeps the time as a fraction of the day: 08:30 adds 8.5/24. A space
        // instead of T is also accepted at the end.
        QCOMPARE(tasks->Item(2)->XStart(), 46095.0 + 8.5 / 24);
        QCOMPARE(tasks->Item(2)->XEnd(), 46095.0 + 18.0 / 24);
    }
    void shouldCarryTheDateAxis_data()
    {
        QTest::addColumn<bool>("dateAxis");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    // Runs once with the flag on and once with it off.
    void shouldCarryTheDateAxis()
    {
        QFETCH(bool, dateAxis);
        Chart chart;
        chart.resources->Add(QStringLiteral("Design"))
            ->Tasks()
            ->Add(46083, 46095, QStringLiteral("Plan"));
        const QByteArray json = ChartJson::toJson(*chart.resources, *chart.categories, 1, dateAxis);
        // A chart of numbers reads as it always has: the key is written only when on.
        QCOMPARE(json.contains("\"dateAxis\""), dateAxis);
        // Removing that one line must give exactly the dump made with the flag off, so the flag
        // changes nothing else in the text.
        QCOMPARE(QByteArray(json).replace("    \"dateAxis\": true,\n", ""),
            ChartJson::toJson(*chart.resources, *chart.categories, 1, false));
        // The key sits right after description, at the four-space indent.
        if (dateAxis)
            QVERIFY2(json.contains("\"description\": \"\",\n    \"dateAxis\": true,\n"),
                json.constData());

        Chart copy;
        // read starts as the opposite of the expected value, so the test proves fromJson sets it
        // both ways instead of leaving it as it was.
        bool read = !dateAxis;
        QString message;
        QVERIFY2(ChartJson::fromJson(json, *copy.resources, *copy.categories, &message, &read),
            qPrintable(message));
        QCOMPARE(read, dateAxis);
        // Dumping the reread chart with the flag that was read must give the same bytes again.
        QCOMPARE(ChartJson::toJson(*copy.resources, *copy.categories, 1, read), json);
    }
    void shouldRefuseWithThePlace()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        Chart chart;
        QString refusal;
        // Only the start of the refusal is compared, so text after the expected part, such as an
        // offset, may vary.
        QVERIFY(!ChartJson::fromJson(json, *chart.resources, *chart.categories, &refusal));
        QVERIFY2(refusal.startsWith(message), qPrintable(refusal));
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(tst_ChartJson)
#include "tst_chartjson.moc"
