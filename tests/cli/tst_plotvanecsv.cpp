// Tests of CSV tables in the plotvane command: a table becomes a picture in one step, a faulty
// table writes nothing, and chart -> table -> chart -> table gives the same rows.
#include "commandrun.h"

#include <Vanechart/ChartFont>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Several tests read this example table as input, and none of them writes to it.
const QString examplePlan = QStringLiteral(EXAMPLES_DIR "/plan.csv");

} // namespace

// Each slot runs the built plotvane command through plotvane() and checks its exit status,
// standard output, standard error and the files it leaves. The expected values show the meaning of
// the status: 0 for success, 1 for a failure on the input data or while writing, and 2 for a
// refused command line.
class tst_PlotvaneCsv : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves the whole test object and is removed with it. Tests share it, so
    // a file name used by two tests, such as table.png or chart.png, is simply overwritten by the
    // later one.
    QTemporaryDir m_dir;
    // Every file a test reads or writes is placed inside m_dir through this helper.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // Writes a two-row dated table. The second start has a time of day, so it reads as a
    // fractional day number. A failing QVERIFY here returns from this helper only, and the file is
    // closed when table goes out of scope.
    void writeDatedPlan() const
    {
        QFile table(path("dates.csv"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("resource,start,end,description\nDesign,2026-03-02,2026-03-13,Sketches\n"
                    "Build,2026-03-16T08:00,2026-03-27,Prototype\n");
    }

private Q_SLOTS:
    // The table draws as the chart file converted from it draws, from a file or a pipe.
    void shouldDrawATableInOneStep_data()
    {
        // The arguments placed after render, and the bytes fed to standard input. The file row
        // feeds none.
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QByteArray>("standardInput");
        QTest::newRow("file") << QStringList { examplePlan } << QByteArray();
        // Standard input needs its format named, as the last row of shouldRefuseWrongInputOptions
        // shows. The title plan is passed so that the piped picture can equal the one drawn from
        // plan.csv.
        QTest::newRow("standard input") << QStringList { QStringLiteral("-"),
            QStringLiteral("--from"), QStringLiteral("csv"), QStringLiteral("--title"),
            QStringLiteral("plan") } << bytesOf(examplePlan);
    }
    void shouldDrawATableInOneStep()
    {
        QFETCH(QStringList, input);
        QFETCH(QByteArray, standardInput);
        // The reference picture is made in two steps: convert the table to a chart file, then
        // render that file at the same size.
        const Run convert = plotvane({ QStringLiteral("convert"), examplePlan, path("plan.pvd") });
        QCOMPARE(convert.status, 0);
        const QStringList size { QStringLiteral("--size"), QStringLiteral("400x200") };
        QCOMPARE(plotvane(QStringList { QStringLiteral("render"), path("plan.pvd"),
                              QStringLiteral("-o"), path("chart.png") }
                     + size)
                     .status,
            0);

        // The one-step render, straight from the table; its standard error is shown if it fails.
        const Run render = plotvane(QStringList { QStringLiteral("render") } + input
                + QStringList { QStringLiteral("-o"), path("table.png") } + size,
            QStringList(), standardInput);
        QVERIFY2(render.status == 0, render.err.constData());
        const QImage table(path("table.png"));
        QCOMPARE(table.size(), QSize(400, 200));
        // Equality pixel for pixel with the two-step picture is what proves that drawing a table
        // equals converting it first.
        QCOMPARE(table, QImage(path("chart.png")));
    }

    // Every fault is listed and nothing is written or replaced, whatever the output.
    void shouldWriteNothingForAFaultyTable_data()
    {
        // The subcommand, and the file it would write. dump writes only to standard output, so its
        // output is empty.
        QTest::addColumn<QString>("subcommand");
        QTest::addColumn<QString>("output");
        QTest::newRow("chart file") << QStringLiteral("convert") << QStringLiteral("out.pvd");
        QTest::newRow("JSON") << QStringLiteral("convert") << QStringLiteral("out.json");
        QTest::newRow("CSV") << QStringLiteral("convert") << QStringLiteral("out.csv");
        QTest::newRow("picture") << QStringLiteral("render") << QStringLiteral("out.png");
        QTest::newRow("dump") << QStringLiteral("dump") << QString();
    }
    void shouldWriteNothingForAFaultyTable()
    {
        QFETCH(QString, subcommand);
        QFETCH(QString, output);
        QVERIFY(writeBytes(path("bad.csv"),
            "resource,start,end,description,color\r\nAnn,0,3,Dig,#FF0000\r\n"
            "Ann,2,x,Pour,\r\nBob,1,2,Survey,#00FF00\r\nAnn,5,6,Cure,#0000FF\r\n"));
        const QString target = output.isEmpty() ? QString() : m_dir.filePath(output);
        QStringList arguments { subcommand, path("bad.csv") };
        // convert takes the output as a plain argument, render takes it after -o, and dump takes
        // none.
        if (subcommand == QLatin1String("convert"))
            arguments.append(target);
        else if (subcommand == QLatin1String("render"))
            arguments << QStringLiteral("-o") << target;
        // The target is filled with known bytes first, so a replaced or truncated file shows up
        // afterwards.
        if (!target.isEmpty())
            QVERIFY(writeBytes(target, "before"));

        const Run run = plotvane(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY(run.out.isEmpty());
        // Both faults must appear, which shows the command reports every faulty line rather than
        // stopping at the first.
        QVERIFY2(run.err.contains("bad.csv: line 3, column end: \"x\" is not a number"),
            run.err.constData());
        QVERIFY2(run.err.contains("bad.csv: line 5, column color: #0000FF differs from the colour "
                                  "#FF0000 that line 2 gives \"Ann\""),
            run.err.constData());
        if (!target.isEmpty())
            QCOMPARE(bytesOf(target), QByteArray("before"));
    }

    // A chart's tasks as a table, back into a chart with the chart's categories, and out again.
    void shouldConvertChartToTableAndBack()
    {
        // This chart's categories are needed again later to read the table back.
        const QString chart = QStringLiteral(CHART_FILES_DATA "/chart.pvd");
        QCOMPARE(plotvane({ QStringLiteral("convert"), chart, path("a.csv") }).status, 0);
        // Each task gets its own row. A resource with no tasks, like Bob, stays as a row with only
        // its name and colour.
        QCOMPARE(bytesOf(path("a.csv")),
            QByteArray("resource,start,end,description,category,color\r\n"
                       "Ann,0,2,Dig,Urgent,#0000FF\r\n"
                       "Ann,2,5.5,Pour,2,#0000FF\r\n"
                       "Ann,6,8,Cure,,#0000FF\r\n"
                       "Bob,,,,,#FFFF00\r\n"
                       "Cy,1,3,Survey,,#808080\r\n"));

        const Run withoutCategories
            = plotvane({ QStringLiteral("convert"), path("a.csv"), path("b.pvd") });
        QCOMPARE(withoutCategories.status, 1);
        QVERIFY(withoutCategories.err.contains("line 2, column category: the chart has no "
                                               "categories, so none named \"Urgent\""));
        QVERIFY(!QFile::exists(path("b.pvd")));

        // --categories takes the categories from the original chart, so the names in the table
        // resolve.
        const Run back = plotvane({ QStringLiteral("convert"), path("a.csv"), path("b.pvd"),
            QStringLiteral("--categories"), chart });
        QVERIFY2(back.status == 0, back.err.constData());
        QCOMPARE(plotvane({ QStringLiteral("convert"), path("b.pvd"), path("b.csv") }).status, 0);
        // Writing the rebuilt chart out again must give the very same bytes, which closes the
        // round trip.
        QCOMPARE(bytesOf(path("b.csv")), bytesOf(path("a.csv")));
        const Run dump = plotvane({ QStringLiteral("dump"), path("b.pvd") });
        QVERIFY(dump.out.contains("{\"name\": \"Urgent\", \"color\": 255}"));
    }

    // A chart file may hold tasks that no table gives back: the table is not written, and the
    // message names the resource and the tasks.
    void shouldRefuseAChartTheTableWouldNotGiveBack_data()
    {
        // The task to move, counted from 1 as the messages show, and its new start.
        QTest::addColumn<int>("task");
        QTest::addColumn<double>("start");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("overlapping tasks")
            << 2 << 2.0
            << QByteArray("task 2 of resource 2 \"Ann\" (2 to 8) overlaps task 1 (0 to 3); a "
                          "table holds no overlapping tasks");
        QTest::newRow("start after end")
            << 1 << 4.0
            << QByteArray("task 1 of resource 2 \"Ann\" starts at 4, after its end 3; a table "
                          "holds no such task");
    }
    void shouldRefuseAChartTheTableWouldNotGiveBack()
    {
        QFETCH(int, task);
        QFETCH(double, start);
        QFETCH(QByteArray, message);
        using namespace Vanechart;
        // Messages raised while saving are recorded in ui and shown if SaveFile fails; the scope
        // keeps ui in use until this function returns.
        RecordingUiServices ui;
        const UiServicesScope scope(&ui);
        const auto resources = pvnRsrcCol::create();
        const auto categories = pvnCategoryCol::create();
        resources->setFont(ChartFont::create());
        // Bob is resource 1 with a single task. Ann is resource 2 with tasks running 0 to 3 and 5
        // to 8.
        resources->Add(QStringLiteral("Bob"))->Tasks()->Add(1, 2);
        const std::shared_ptr<pvnTaskCol> tasks = resources->Add(QStringLiteral("Ann"))->Tasks();
        tasks->Add(0, 3);
        tasks->Add(5, 8);
        // In the "overlapping tasks" row, Item(2) becomes 2 to 8 and overlaps task 1 (0 to 3). In
        // the "start after end" row, Item(1) becomes 4 to 3.
        tasks->Item(task)->setXStart(start);
        // The chart file itself accepts these tasks; only the table refuses them.
        QVERIFY2(FileOps::SaveFile(path("moved.pvd"), *resources, *categories),
            qPrintable(ui.texts().join(u'\n')));

        const Run run
            = plotvane({ QStringLiteral("convert"), path("moved.pvd"), path("moved.csv") });
        QCOMPARE(run.status, 1);
        // The whole of standard error is compared: one line giving the write failure, with the
        // target path in local 8-bit encoding.
        QCOMPARE(run.err,
            "plotvane: cannot write " + path("moved.csv").toLocal8Bit() + ": " + message + '\n');
        QVERIFY(!QFile::exists(path("moved.csv")));
    }

    void shouldTakeTheChartSettingsFromOptions()
    {
        // No --max-x is given, so the 16 expected below is a value the command sets itself rather
        // than one taken from an option.
        const Run run = plotvane({ QStringLiteral("dump"), examplePlan, QStringLiteral("--title"),
            QStringLiteral("Launch"), QStringLiteral("--axis-name"), QStringLiteral("Week"),
            QStringLiteral("--min-x"), QStringLiteral("-2"), QStringLiteral("--increment"),
            QStringLiteral("4") });
        QCOMPARE(run.status, 0);
        for (const char *setting : { "\"graphTitle\": \"Launch\"", "\"xAxisName\": \"Week\"",
                 "\"minX\": -2", "\"maxX\": 16", "\"incrementHorz\": 4" })
            QVERIFY2(run.out.contains(setting), setting);
    }

    // A spreadsheet's plan in dates, its axis ends given as dates too.
    void shouldReadAPlanInDates()
    {
        writeDatedPlan();
        // Worked numbers, taking day 46082 as 2026-03-01. Design starts on 2026-03-02, which is
        // 46083. It ends on 2026-03-13, which is 46094, but is read as 46095 because an end date
        // alone covers that day too. Build starts at 46097 plus a third of a day for 08:00.
        // --max-x 2026-03-31 is day 46112, which becomes 46113.
        const Run run = plotvane({ QStringLiteral("dump"), path("dates.csv"), QStringLiteral("--min-x"),
            QStringLiteral("2026-03-01"), QStringLiteral("--max-x"), QStringLiteral("2026-03-31") });
        QVERIFY2(run.status == 0, run.err.constData());
        // Day 46082 is 2026-03-01; a date alone at --max-x includes its day.
        for (const char *setting : { "\"minX\": 46082", "\"maxX\": 46113",
                 "{\"start\": 46083, \"end\": 46095", "{\"start\": 46097.333333333336, \"end\": 46109" })
            QVERIFY2(run.out.contains(setting), setting);
    }

    // A table of dates, its JSON form and its chart file with --dates draw the same date axis;
    // the chart file alone, which keeps no such setting, draws numbers.
    void shouldShowAPlanOnADateAxis()
    {
        // The JSON form keeps the setting that the axis shows dates.
        writeDatedPlan();
        QCOMPARE(
            plotvane({ QStringLiteral("convert"), path("dates.csv"), path("dates.json") }).status,
            0);
        QVERIFY(bytesOf(path("dates.json")).contains("\n    \"dateAxis\": true,\n"));
        // The chart file keeps no such setting, so it must be given --dates when it is rendered.
        QCOMPARE(
            plotvane({ QStringLiteral("convert"), path("dates.csv"), path("dates.pvd") }).status,
            0);
        // Renders one input at a fixed size, adding --dates when asked. On failure the error is
        // logged, and the result is whatever image file exists, or a null image if there is none.
        const auto render = [&](const QString &input, const char *output, bool dates) {
            QStringList arguments { QStringLiteral("render"), input, QStringLiteral("-o"),
                path(output), QStringLiteral("--size"), QStringLiteral("500x260") };
            if (dates)
                arguments << QStringLiteral("--dates");
            const Run run = plotvane(arguments);
            if (run.status != 0)
                qWarning() << run.err;
            return QImage(path(output));
        };
        const QImage table = render(path("dates.csv"), "table.png", false);
        QVERIFY(!table.isNull());
        QCOMPARE(render(path("dates.json"), "json.png", false), table);
        QCOMPARE(render(path("dates.pvd"), "chart.png", true), table);
        // Without --dates the chart file draws a number axis, so its picture must differ from the
        // table's.
        QVERIFY(render(path("dates.pvd"), "numbers.png", false) != table);
    }

    // --dates writes a chart of numbers as a table of dates, and a table of dates reads back.
    void shouldWriteDatesWithTheOption()
    {
        QFile numbers(path("numbers.csv"));
        QVERIFY(numbers.open(QIODevice::WriteOnly));
        // These are plain day numbers, the same values the dated plan reads as.
        numbers.write("resource,start,end,description\nDesign,46083,46095,Sketches\n");
        numbers.close();
        // With --dates, convert writes day numbers as dates: 46083 becomes 2026-03-02, and the end
        // 46095 becomes 2026-03-13, the last day it covers.
        QCOMPARE(plotvane({ QStringLiteral("convert"), path("numbers.csv"), path("out.csv"),
                              QStringLiteral("--dates") })
                     .status,
            0);
        QVERIFY2(bytesOf(path("out.csv")).contains("Design,2026-03-02,2026-03-13,Sketches"),
            bytesOf(path("out.csv")).constData());
        // Reading the dated table back marks the chart as having a date axis and gives the same
        // numbers as before.
        const Run dump = plotvane({ QStringLiteral("dump"), path("out.csv") });
        QVERIFY(dump.out.contains("\"dateAxis\": true"));
        QVERIFY(dump.out.contains("{\"start\": 46083, \"end\": 46095"));
        // The table of numbers alone sets no date axis.
        QVERIFY(
            !plotvane({ QStringLiteral("dump"), path("numbers.csv") }).out.contains("dateAxis"));
    }

    void shouldRefuseWrongInputOptions_data()
    {
        // Each row must end with status 2 and a standard error that contains its message.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QString chart = QStringLiteral(CHART_FILES_DATA "/chart.pvd");
        QTest::newRow("unknown format") << QStringList { QStringLiteral("dump"), examplePlan,
            QStringLiteral("--from"), QStringLiteral("xml") }
                                        << QByteArray("--from needs pvd, json or csv");
        QTest::newRow("empty range") << QStringList { QStringLiteral("dump"), examplePlan,
            QStringLiteral("--min-x"), QStringLiteral("5"), QStringLiteral("--max-x"),
            QStringLiteral("1") } << QByteArray("--min-x must be below --max-x");
        // 2026-02-30 has the shape of a date, but no such day exists, so it counts as neither a
        // number nor a date.
        QTest::newRow("axis end neither number nor date")
            << QStringList { QStringLiteral("dump"), examplePlan, QStringLiteral("--max-x"),
                   QStringLiteral("2026-02-30") }
            << QByteArray("--max-x needs a number or a date, such as 10, 2.5 or 2026-03-02");
        QTest::newRow("increment of zero") << QStringList { QStringLiteral("dump"), examplePlan,
            QStringLiteral("--increment"), QStringLiteral("0") }
                                           << QByteArray("--increment needs a number above 0");
        // Table settings such as --title are refused when the input is a chart file.
        QTest::newRow("table settings for a chart file") << QStringList { QStringLiteral("render"),
            chart, QStringLiteral("-o"), QStringLiteral("x.png"), QStringLiteral("--title"),
            QStringLiteral("T") } << QByteArray("go with a CSV table");
        // Standard input has no file name to show its format, so --from is required.
        QTest::newRow("standard input without a format")
            << QStringList { QStringLiteral("print"), QStringLiteral("-") }
            << QByteArray("standard input (-) is read with --from csv or --from json");
    }
    void shouldRefuseWrongInputOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run run = plotvane(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), run.err.constData());
    }
};

// Builds main() to run every private slot, calling each _data function before its test.
QTEST_MAIN(tst_PlotvaneCsv)
#include "tst_plotvanecsv.moc"
