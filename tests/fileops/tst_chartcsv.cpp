// Tests of CSV tables of a chart's tasks: what a spreadsheet writes is read, every fault is named
// by line and column without changing the chart, and what is written reads back the same.
#include "chartfile_p.h"
#include "chartfixture.h"

#include <Vanechart/ChartCsv>
#include <Vanechart/FileOps>
#include <Vanechart/pvnTaskEl>

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <cmath>

using namespace Vanechart;

namespace {

// The resources and tasks in one line: name #RRGGBB [start..end description/category] ...
QString summary(const pvnRsrcCol &resources)
{
    QStringList parts;
    // Items are numbered from 1.
    for (int r = 1; r <= resources.Count(); ++r) {
        const auto resource = resources.Item(r);
        const ColorValue c = resource->Color();
        // Colours are kept with red in the low byte, so the bytes are printed low byte first:
        // 0x123456 reads "#563412".
        QString part = resource->Name()
            + QStringLiteral(" #%1%2%3")
                  .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
                  .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                  .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                  .toUpper();
        const auto tasks = resource->Tasks();
        for (int t = 1; t <= tasks->Count(); ++t) {
            const auto task = tasks->Item(t);
            // Numbers use QString::arg's default form of six significant digits: 46083.354 prints
            // as 46083.4.
            part += QStringLiteral(" [%1..%2 %3/%4]")
                        .arg(task->XStart())
                        .arg(task->XEnd())
                        .arg(task->Description(), task->Category());
        }
        parts.append(part);
    }
    return parts.join(QLatin1String(" | "));
}

struct Read
{
    // ok is fromCsv's result; errors and warnings hold the lines it reported.
    bool ok;
    QStringList errors;
    QStringList warnings;
};

Read readTable(const QByteArray &csv, Chart &chart, const ChartCsv::Settings &settings = {})
{
    Read read;
    read.ok = ChartCsv::fromCsv(
        csv, *chart.resources, *chart.categories, settings, &read.errors, &read.warnings);
    return read;
}

// The chart as its file holds it.
QByteArray savedBytes(Chart &chart)
{
    // The whole saved file in memory, compared before and after a refused read to show the chart
    // is untouched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FileOps::writeChart(buffer, *chart.resources, *chart.categories);
    return buffer.data();
}

// Builds a chart through the model, categories Red and Blue included.
using ChartBuilder = std::function<void(Chart &)>;

// Each resource named by its first letter, each task's ends as given.
ChartBuilder tasksOf(const QList<QList<double>> &resources)
{
    // Captures the ends by value, so the builder still works after the caller's list is gone.
    return [resources](Chart &chart) {
        for (const QList<double> &ends : resources) {
            // Each new resource is named by the letter at its position, counting resources already
            // in the chart: the first A, the second B.
            const auto added
                = chart.resources->Add(QString(QChar(u'A' + chart.resources->Count())));
            // Ends are read in pairs, and a last value without a partner is ignored: {0, 3, 5, 8}
            // gives tasks 0 to 3 and 5 to 8.
            for (qsizetype i = 0; i + 1 < ends.size(); i += 2)
                added->Tasks()->Add(ends.at(i), ends.at(i + 1));
        }
    };
}

} // namespace

// Lets a builder be a column of test data.
Q_DECLARE_METATYPE(ChartBuilder)

class tst_ChartCsv : public QObject
{
    Q_OBJECT

private:
    // Collects the message boxes shown; the tests expect it to stay empty, since reading and
    // writing report through their results.
    RecordingUiServices m_ui;
    std::unique_ptr<UiServicesScope> m_scope;

    static void addCategories(Chart &chart)
    {
        // Red is position 1 and Blue position 2, for tables that name categories by number.
        chart.categories->Add(QStringLiteral("Red"), 0x0000FF);
        chart.categories->Add(QStringLiteral("Blue"), 0xFF0000);
    }

private Q_SLOTS:
    // The scope is made once for every test and lives as long as the test object.
    void initTestCase() { m_scope = std::make_unique<UiServicesScope>(&m_ui); }

    void shouldReadWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("expected");
        const QByteArray header = "resource,start,end,description\n";
        // New resources get default colours in order of appearance: the first #4E79A7, the second
        // #F28E2B.
        QTest::newRow("plain")
            << header + "Ann,0,3,Dig\nAnn,3,5,Pour\nBob,1,2,Survey\n"
            << "Ann #4E79A7 [0..3 Dig/] [3..5 Pour/] | Bob #F28E2B [1..2 Survey/]";
        QTest::newRow("CRLF, no line break at the end")
            << QByteArray("resource,start,end,description\r\nAnn,0,3,Dig\r\nBob,1,2,Survey")
            << "Ann #4E79A7 [0..3 Dig/] | Bob #F28E2B [1..2 Survey/]";
        // A UTF-8 byte-order mark before the header is skipped.
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + header + "Ann,0,3,Dig\n"
                                         << "Ann #4E79A7 [0..3 Dig/]";
        QTest::newRow("quoted commas, quotes and line breaks")
            << header + "\"Ann, Jr.\",0,3,\"Dig \"\"deep\"\"\"\nAnn,1,2,\"two\r\nlines\"\n"
            << "Ann, Jr. #4E79A7 [0..3 Dig \"deep\"/] | Ann #F28E2B [1..2 two\r\nlines/]";
        // Column names match in any order and letter case; Notes is neither read nor an error.
        QTest::newRow("columns in any order and case, others ignored") << QByteArray(
            "Notes,END,Description,Resource,Start\nx,3,Dig,Ann,0\n") << "Ann #4E79A7 [0..3 Dig/]";
        // A row with only a name adds a resource without tasks. Its colour may come from a later
        // row, and the second resource still gets the second default colour.
        QTest::newRow("resources without tasks, colour from a later row")
            << QByteArray("resource,start,end,description,color\nAnn,,,,\nBob,,,\n"
                          "Ann,0,1,Dig,#ff8000\nAnn,1,2,Pour,#FF8000\n")
            << "Ann #FF8000 [0..1 Dig/] [1..2 Pour/] | Bob #F28E2B";
        QTest::newRow("empty rows and blank lines skipped")
            << header + "\nAnn,0,3,Dig\n,,,\n\r\nBob,1,2,Survey\n"
            << "Ann #4E79A7 [0..3 Dig/] | Bob #F28E2B [1..2 Survey/]";
        // A name that differs only in letter case joins the existing resource, which keeps its
        // first spelling.
        QTest::newRow("resource names match in any letter case")
            << header + "Ann,0,1,a\nANN,1,2,b\n"
            << "Ann #4E79A7 [0..1 a/] [1..2 b/]";
        // Signs, spaces around the number, exponents and a point with no digit on one side are all
        // read: "30." is 30 and ".4e2" is 40.
        QTest::newRow("numbers in the C notation")
            << header + "Ann,-0.5,+2,a\nAnn, 2e1 ,2.5E1,b\nAnn,30.,.4e2,c\n"
            << "Ann #4E79A7 [-0.5..2 a/] [20..25 b/] [30..40 c/]";
        // The category is kept as written, whether it is a name in other letter case or a
        // position.
        QTest::newRow("categories by name and by position")
            << QByteArray("resource,start,end,description,category\nAnn,0,1,a,red\nAnn,1,2,b,2\n")
            << "Ann #4E79A7 [0..1 a/red] [1..2 b/2]";
        // A description in UTF-8 bytes whose characters the chart's code page can hold.
        QTest::newRow("texts of the chart file's code page") << header
                + "Zo\xC3\xAB,0,1,\xE2\x82\xAC"
                  "5 caf\xC3\xA9\n" << QStringLiteral("Zo\u00eb #4E79A7 [0..1 \u20ac5 caf\u00e9/]");
    }
    void shouldReadWhatSpreadsheetsWrite()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, expected);
        Chart chart;
        addCategories(chart);
        const Read read = readTable(csv, chart);
        QVERIFY2(read.ok, qPrintable(read.errors.join(u'\n')));
        QCOMPARE(summary(*chart.resources), expected);
        QVERIFY(m_ui.messages.isEmpty());
    }

    void shouldWarnOnceAboutOtherColumns()
    {
        Chart chart;
        const Read read = readTable("resource,owner,start,end,description,notes\nAnn,x,0,1,a,y\n"
                                    "Bob,x,0,1,a,y\n",
            chart);
        QVERIFY(read.ok);
        // One warning for the whole table, on the header line, naming the unread columns in header
        // order.
        QCOMPARE(read.warnings, QStringList { "line 1: ignoring the columns owner, notes" });
    }

    // Each fault names its line and column; nothing of the table reaches the chart.
    void shouldNameEveryFault_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        // Every row below uses this six-column header; rows with fewer fields are accepted.
        const QByteArray header = "resource,start,end,description,category,color\n";
        QTest::newRow("not a number") << header + "Ann,soon,3,a\n"
                                      << "line 2, column start: \"soon\" is not a number";
        // 1e999 overflows a double, so it counts as not a number.
        QTest::newRow("not finite") << header + "Ann,0,1e999,a\n"
                                    << "line 2, column end: \"1e999\" is not a number";
        // A decimal comma is refused; only the C notation is read.
        QTest::newRow("not a C number") << header + "Ann,0,\"1,5\",a\n"
                                        << "line 2, column end: \"1,5\" is not a number";
        QTest::newRow("only a start") << header + "Ann,1,,a\n"
                                      << "line 2, column end: empty; a task needs a start";
        QTest::newRow("start after end") << header + "Ann,5,2,a\n"
                                         << "line 2, column start: the start 5 is after the end 2";
        QTest::newRow("overlap")
            << header + "Ann,1,3,a\nBob,2,4,b\nAnn,2,4,c\n"
            << "line 4, column start: the task 2 to 4 overlaps an earlier task of \"Ann\"";
        QTest::newRow("unknown category")
            << header + "Ann,0,1,a,Green\n"
            << "line 2, column category: no category has the name or position \"Green\"";
        QTest::newRow("category position beyond the count")
            << header + "Ann,0,1,a,3\n"
            << "line 2, column category: no category has the name or position \"3\"";
        QTest::newRow("character outside the code page")
            << header + "Ann,0,1,\xE2\x98\x83\n"
            << QStringLiteral("line 2, column description: a chart cannot hold \"\u2603\": the "
                              "character U+2603");
        // A text of 32768 characters is refused; the message is matched only by its start.
        QTest::newRow("text too long") << header + "Ann,0,1," + QByteArray(32768, 'x') + '\n'
                                       << "line 2, column description: a chart cannot hold \"xxxx";
        QTest::newRow("not UTF-8") << header + "Ann,0,1,a,,\n\xFF,0,1,a\n"
                                   << "line 3, column resource: not UTF-8 text";
        QTest::newRow("no resource") << header + ",0,1,a\n"
                                     << "line 2, column resource: empty; every row names";
        // The chart already has a resource of this name in other letter case, so the table is
        // refused.
        QTest::newRow("resource the chart has")
            << header + "keep,0,1,a\n"
            << "line 2, column resource: the chart has a resource";
        QTest::newRow("bad colour") << header + "Ann,0,1,a,,red\n"
                                    << "line 2, column color: \"red\" is not a colour #RRGGBB";
        // A resource's colour may be repeated on later rows but not changed.
        QTest::newRow("second colour")
            << header + "Ann,0,1,a,,#FF0000\nAnn,1,2,b,,#00FF00\n"
            << "line 3, column color: #00FF00 differs from the colour #FF0000 that line 2 gives";
        // Seven fields under six columns, so the column is named by its number.
        QTest::newRow("more fields than columns")
            << header + "Ann,0,1,a,,,x\n"
            << "line 2, column 7 (beyond the header): the row has 7 fields";
        // A quote in the middle of an unquoted field is a fault.
        QTest::newRow("quote inside a field") << header + "Ann,0,1,say \"hi\"\n"
                                              << "line 2, column description: a quote";
        QTest::newRow("quoted field not closed") << header + "Ann,0,1,\"open\nAnn,1,2,b\n"
                                                 << "line 2, column description: a quote";
        QTest::newRow("lines counted inside quoted fields")
            << header + "Ann,0,1,\"two\nlines\"\nAnn,x,2,b\n"
            << "line 4, column start: \"x\" is not a number";
        // Messages name a column as the header spells it.
        QTest::newRow("column named as the header names it")
            << QByteArray("Resource,START,End,Description\nAnn,0,x,a\n")
            << "line 2, column End: \"x\" is not a number";
        QTest::newRow("column missing from the header")
            << QByteArray("resource,start,description\nAnn,0,a\n")
            << "line 1, column end: missing from the header";
        // Names match in any letter case, so Start repeats start.
        QTest::newRow("column named twice") << QByteArray("resource,start,end,description,Start\n")
                                            << "line 1, column Start: named twice in the header";
        // A byte-order mark and a blank line hold no header.
        QTest::newRow("empty table")
            << QByteArray("\xEF\xBB\xBF\r\n") << "line 1: the table is empty";
        // A table's starts and ends must be all numbers or all dates, and the first row decides
        // which.
        QTest::newRow("a date in a table of numbers")
            << header + "Ann,0,1,a\nBob,2,2026-03-05,b\n"
            << "line 3, column end: \"2026-03-05\" is a date, but line 2 has a number; a table's "
               "starts and ends are all numbers or all dates";
        QTest::newRow("a number in a table of dates")
            << header + "Ann,2026-03-02,2026-03-04,a\nBob,5,2026-03-05,b\n"
            << "line 3, column start: \"5\" is a number, but line 2 has a date";
        // February 30 does not exist, so the end is not a date.
        QTest::newRow("no such day") << header + "Ann,2026-03-02,2026-02-30,a\n"
                                     << "line 2, column end: \"2026-02-30\" is not a date (such as "
                                        "2026-03-02 or 2026-03-02T08:30)";
        QTest::newRow("no such hour") << header + "Ann,2026-03-02,2026-03-02T24:00,a\n"
                                      << "line 2, column end: \"2026-03-02T24:00\" is not a date";
        QTest::newRow("a date starting after its end")
            << header + "Ann,2026-03-05,2026-03-02,a\n"
            << "line 2, column start: the start 2026-03-05 is after the end 2026-03-02";
        // The tasks share 2026-03-06 and overlap, because a date alone in the end column runs to
        // the end of that day.
        QTest::newRow("dates that overlap")
            << header + "Ann,2026-03-02,2026-03-06,a\nAnn,2026-03-06,2026-03-09,b\n"
            << "line 3, column start: the task 2026-03-06 to 2026-03-09 overlaps an earlier task";
    }
    void shouldNameEveryFault()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        // A resource, a minimum, a title, a clear dirty flag and settings with a new title: any
        // change a failed read made would show in one of them.
        Chart chart;
        addCategories(chart);
        chart.resources->Add(QStringLiteral("Keep"), 0x123456);
        chart.resources->setMinX(7);
        chart.resources->setGraphTitle(QStringLiteral("Old"));
        ChartCsv::Settings settings;
        settings.graphTitle = QStringLiteral("New");
        chart.resources->setDirty(false);
        const Read read = readTable(csv, chart, settings);
        QVERIFY(!read.ok);
        // Only the first error is checked, by its start.
        QVERIFY2(!read.errors.isEmpty() && read.errors.first().startsWith(error),
            qPrintable(read.errors.join(u'\n')));
        // Only the chart's existing resource is left: 0x123456 prints as #563412.
        QCOMPARE(summary(*chart.resources), QStringLiteral("Keep #563412"));
        QCOMPARE(chart.resources->MinX(), 7.0);
        QCOMPARE(chart.resources->GraphTitle(), QStringLiteral("Old"));
        QVERIFY(!chart.resources->Dirty());
        QVERIFY(m_ui.messages.isEmpty());
    }

    void shouldListTwentyErrorsAndGoOnAfterBrokenQuotes()
    {
        QByteArray csv = "resource,start,end,description\nAnn,0,1,say \"hi\"\n";
        for (int i = 0; i < 30; ++i)
            csv += "Ann,x,1,a\n";
        Chart chart;
        const Read read = readTable(csv, chart);
        QVERIFY(!read.ok);
        QCOMPARE(read.errors.size(), ChartCsv::MaxErrors + 1);
        QVERIFY(read.errors.at(0).startsWith("line 2, column description: a quote"));
        QVERIFY(read.errors.at(1).startsWith("line 3, column start:"));
        QVERIFY(read.errors.at(19).startsWith("line 21, column start:"));
        QCOMPARE(read.errors.last(), QStringLiteral("further errors are not listed"));

        Chart other;
        // Thirty repeated start columns fill the same list from the header alone.
        const Read header
            = readTable("resource,start,end" + QByteArray(",start").repeated(30), other);
        QCOMPARE(header.errors.size(), ChartCsv::MaxErrors + 1);
    }

    void shouldRefuseCountsBeyondTheModel_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        QByteArray resources = "resource,start,end,description\n";
        QByteArray tasks = resources;
        for (int i = 0; i <= 32767; ++i) {
            resources += 'R' + QByteArray::number(i) + ",,,\n";
            tasks += "Ann," + QByteArray::number(i) + ',' + QByteArray::number(i) + ",\n";
        }
        QTest::newRow("resources")
            << resources << "line 32769, column resource: more than 32767 resources";
        QTest::newRow("tasks") << tasks
                               << "line 32769, column start: more than 32767 tasks of \"Ann\"";
    }
    void shouldRefuseCountsBeyondTheModel()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        Chart chart;
        const Read read = readTable(csv, chart);
        QVERIFY(!read.ok);
        // Exactly one error and nothing added, not even the rows before the limit.
        QCOMPARE(read.errors, QStringList { error });
        // Count() is a qint16, so 32767 is the most it can hold.
        QCOMPARE(chart.resources->Count(), qint16(0));
    }

    void shouldRefuseTablesBeyondTheirSize()
    {
        Chart chart;
        // A table of nothing but line breaks, one byte over MaxCsvSize, is refused for its size
        // alone.
        const Read read = readTable(QByteArray(ChartCsv::MaxCsvSize + 1, '\n'), chart);
        QVERIFY(!read.ok);
        QVERIFY(read.errors.value(0).contains("MiB a chart in CSV may have"));
    }

    void shouldFitTheAxisToTheTasks_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("options"); // min, max, increment; empty when not given
        QTest::addColumn<QList<double>>("axis"); // min, max, increment, decimal places
        const QStringList none { QString(), QString(), QString() };
        // There are (max - min) / increment + 1 marks: 0 to 8 by 1 gives 9.
        QTest::newRow("whole numbers")
            << QByteArray("A,0,7.5,a\n") << none << QList<double> { 0, 8, 1, 0 };
        // Tasks from 3 to 47 widen to an axis of 0 to 50 by 5, which gives 11 marks.
        QTest::newRow("widened to whole increments")
            << QByteArray("A,3,20,a\nB,30,47,b\n") << none << QList<double> { 0, 50, 5, 0 };
        // The axis stays near the tasks instead of reaching back to zero: 1000 to 1014 by 2 gives
        // 8 marks.
        QTest::newRow("far from zero")
            << QByteArray("A,1000,1013,a\n") << none << QList<double> { 1000, 1014, 2, 0 };
        // A fractional increment adds a decimal place.
        QTest::newRow("fractions")
            << QByteArray("A,0,0.6,a\n") << none << QList<double> { 0, 0.6, 0.1, 1 };
        QTest::newRow("negative") << QByteArray("A,-35,-2,a\n") << none
                                  << QList<double> { -35, 0, 5, 0 };
        // A start written as -0 gives an axis from 0.
        QTest::newRow("negative zero start")
            << QByteArray("A,-0,2.5,a\n") << none << QList<double> { 0, 2.5, 0.5, 1 };
        // A single point still gets an axis one unit wide: 4 to 5 by 0.1.
        QTest::newRow("one point")
            << QByteArray("A,4,4,a\n") << none << QList<double> { 4, 5, 0.1, 1 };
        // A table without tasks gets an axis of 0 to 10 by 1.
        QTest::newRow("no tasks") << QByteArray("A,,,\n") << none << QList<double> { 0, 10, 1, 0 };
        QTest::newRow("range given")
            << QByteArray("A,3,47,a\n") << QStringList { "0", "100", QString() }
            << QList<double> { 0, 100, 10, 0 };
        // A given increment is kept even though 0 to 50 by 25 makes only 3 marks.
        QTest::newRow("increment given")
            << QByteArray("A,3,47,a\n") << QStringList { QString(), QString(), "25" }
            << QList<double> { 0, 50, 25, 0 };
        // A given minimum of 2.5 needs one decimal place.
        QTest::newRow("minimum given")
            << QByteArray("A,3,47,a\n") << QStringList { "2.5", QString(), QString() }
            << QList<double> { 2.5, 50, 5, 1 };
    }
    void shouldFitTheAxisToTheTasks()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, options);
        QFETCH(QList<double>, axis);
        ChartCsv::Settings settings;
        // An empty option leaves that setting unset.
        if (!options.at(0).isEmpty())
            settings.minX = options.at(0).toDouble();
        if (!options.at(1).isEmpty())
            settings.maxX = options.at(1).toDouble();
        if (!options.at(2).isEmpty())
            settings.increment = options.at(2).toDouble();
        Chart chart;
        const Read read = readTable("resource,start,end,description\n" + rows, chart, settings);
        QVERIFY2(read.ok, qPrintable(read.errors.join(u'\n')));
        const pvnRsrcCol &r = *chart.resources;
        // The four values are compared as one list, so a failure shows all of them.
        QCOMPARE(
            QList<double>({ r.MinX(), r.MaxX(), r.IncrementHorz(), double(r.DecimalPlaces()) }),
            axis);
        // An end at zero is 0 as the tasks hold it, never -0, which a table written from the
        // chart would not say.
        QVERIFY(!(r.MinX() == 0 && std::signbit(r.MinX())));
        QVERIFY(!(r.MaxX() == 0 && std::signbit(r.MaxX())));
    }

    // Whatever the extent, the axis shows 5 to 12 labelled marks and holds every task, also at
    // the ends of what doubles hold.
    void shouldShowFiveToTwelveMarks()
    {
        // Huge values, values below the smallest normal double, the full range, and a span of 2 at
        // 1e15, where neighbouring doubles are 0.125 apart.
        QList<std::pair<double, double>> extents { { 1e300, 1e300 }, { 0, 4e-320 },
            { -1e308, 1e308 }, { -1e-310, -1e-310 }, { 1e15, 1e15 + 2 } };
        for (const double start : { -123.0, 0.0, 0.013, 7.0, 1e6 }) {
            // Spans grow by 1.37 times from 0.001 to below 1e7, which gives 74 spans for each
            // start.
            for (double span = 0.001; span < 1e7; span *= 1.37)
                extents.append({ start, start + span });
        }
        for (const auto &[start, end] : std::as_const(extents)) {
            Chart chart;
            // 17 significant digits write each double so that it reads back exactly.
            const QByteArray csv = "resource,start,end,description\nA,"
                + QByteArray::number(start, 'g', 17) + ',' + QByteArray::number(end, 'g', 17)
                + ",a\n";
            QVERIFY(readTable(csv, chart).ok);
            const pvnRsrcCol &r = *chart.resources;
            QVERIFY2(r.IncrementHorz() > 0 && r.MinX() < r.MaxX(), csv.constData());
            // Dividing each end on its own avoids max - min, which overflows to infinity for
            // -1e308 to 1e308; the rounding absorbs the division's error.
            const double marks
                = std::round(r.MaxX() / r.IncrementHorz() - r.MinX() / r.IncrementHorz()) + 1;
            QVERIFY2(marks >= 5 && marks <= 12, csv.constData());
            const auto task = r.Item(1)->Tasks()->Item(1);
            QVERIFY2(r.MinX() <= task->XStart() && r.MaxX() >= task->XEnd(), csv.constData());
        }
    }

    void shouldSetTitleAndAxisNameOnlyWhenGiven()
    {
        Chart chart;
        chart.resources->setGraphTitle(QStringLiteral("Kept"));
        ChartCsv::Settings settings;
        settings.axisName = QStringLiteral("Week");
        // A table with only a header still succeeds; the title is not given, so it stays Kept,
        // while the given axis name is set.
        QVERIFY(readTable("resource,start,end,description\n", chart, settings).ok);
        QCOMPARE(chart.resources->GraphTitle(), QStringLiteral("Kept"));
        QCOMPARE(chart.resources->XAxisName(), QStringLiteral("Week"));
    }

    // A table as the writer lays it out reads back and writes the same bytes.
    void shouldWriteBackTheRowsItRead()
    {
        // The writer's layout: CRLF line ends, quotes around fields with a comma, a quote, a line
        // break or surrounding spaces, the colour on every row of a resource, empty fields for a
        // resource without tasks, and 1e+21 for a large number.
        const QByteArray csv = "resource,start,end,description,category,color\r\n"
                               "\"Ann, Jr.\",0,2.5,\"Dig \"\"deep\"\"\",Red,#FF8000\r\n"
                               "\"Ann, Jr.\",2.5,1e+21,\"two\r\nlines\",2,#FF8000\r\n"
                               "Bob,,,,,#00AA11\r\n"
                               "Cy,-1,0,\" padded \",,#000000\r\n";
        Chart chart;
        addCategories(chart);
        const Read read = readTable(csv, chart);
        QVERIFY2(read.ok, qPrintable(read.errors.join(u'\n')));
        QByteArray written;
        // nullptr: no refusal message is wanted.
        QVERIFY(ChartCsv::toCsv(*chart.resources, written, nullptr));
        QCOMPARE(written, csv);
    }

    void shouldReadDates_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("tasks");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");

        // 2026-03-02 is day 46083; a date alone in the end column ends with that day.
        QTest::newRow("dates: twelve days") << QByteArray("Ann,2026-03-02,2026-03-13,Design\n")
                                            << "Ann #4E79A7 [46083..46095 Design/]" << 46083.0
                                            << 46095.0;
        // 08:30 is 46083 + 8.5 / 24 = 46083.354, which summary prints as 46083.4; the axis covers
        // the whole day.
        QTest::newRow("date-times are exact")
            << QByteArray("Ann,2026-03-02T08:30,2026-03-02 17:45,Visit\n")
            << "Ann #4E79A7 [46083.4..46083.7 Visit/]" << 46083.0 << 46084.0;
        // Half a second is far below what summary prints, so both ends show as 46083.
        QTest::newRow("seconds and milliseconds")
            << QByteArray("Ann,2026-03-02T00:00:30,2026-03-02T00:00:30.5,Blink\n")
            << "Ann #4E79A7 [46083..46083 Blink/]" << 46083.0 << 46084.0;
        // 12:00 is half a day, 46084.5.
        QTest::newRow("dates and date-times mix") << QByteArray(
            "Ann,2026-03-02,2026-03-03T12:00,a\nAnn,2026-03-03T12:00,2026-03-04,b\n")
                                                  << "Ann #4E79A7 [46083..46084.5 a/] [46084.5..46086 b/]"
                                                  << 46083.0 << 46086.0;
        // From the Monday before Wednesday 4 March to the Monday after Thursday 2 April.
        QTest::newRow("a month: whole weeks")
            << QByteArray("Ann,2026-03-04,2026-04-02,a\n") << "Ann #4E79A7 [46085..46115 a/]"
            << 46083.0 << 46118.0;
        // 46082 is 2026-03-01 and 46266 is 2026-09-01.
        QTest::newRow("half a year: whole months")
            << QByteArray("Ann,2026-03-10,2026-08-20,a\n") << "Ann #4E79A7 [46091..46255 a/]"
            << 46082.0 << 46266.0;
        // 44197 is 2021-01-01 and 47484 is 2030-01-01; the end date 2029-02-01 gives 47151, the
        // start of the next day.
        QTest::newRow("a decade: whole years") << QByteArray("Ann,2021-06-01,2029-02-01,a\n")
                                               << "Ann #4E79A7 [44348..47151 a/]" << 44197.0
                                               << 47484.0;
        // Axis values of 0 and 0 skip the axis check below.
        QTest::newRow("leap day and 1900-03-01")
            << QByteArray("Ann,1900-03-01,1900-03-01,a\nAnn,2024-02-29,2024-02-29,b\n")
            << "Ann #4E79A7 [61..62 a/] [45351..45352 b/]" << 0.0 << 0.0;
    }
    void shouldReadDates()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, tasks);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        Chart chart;
        bool dates = false;
        QStringList errors;
        QVERIFY2(ChartCsv::fromCsv("resource,start,end,description\n" + rows, *chart.resources,
                     *chart.categories, {}, &errors, nullptr, &dates),
            qPrintable(errors.join(u'\n')));
        QVERIFY(dates);
        QCOMPARE(summary(*chart.resources), tasks);
        // Equal minX and maxX mean the row does not check the axis.
        if (minX != maxX) {
            QCOMPARE(chart.resources->MinX(), minX);
            QCOMPARE(chart.resources->MaxX(), maxX);
        }

        // A table of numbers says so too.
        Chart numbers;
        // The same flag is set back to false by a table of numbers.
        QVERIFY(ChartCsv::fromCsv("resource,start,end,description\nAnn,1,2,a\n", *numbers.resources,
            *numbers.categories, {}, &errors, nullptr, &dates));
        QVERIFY(!dates);
    }

    void shouldWriteBackTheDatesItRead()
    {
        // Written with the date flag: end days alone as days, times to the minute, seconds with
        // milliseconds, and the whole range from year 1 to 9999.
        const QByteArray csv = "resource,start,end,description,category,color\r\n"
                               "Ann,2026-03-02,2026-03-13,Design,,#FF8000\r\n"
                               "Ann,2026-03-14,2026-03-14T12:30,Half a day,,#FF8000\r\n"
                               "Ann,2026-03-14T12:30,2026-03-14T12:30:15.250,Blink,,#FF8000\r\n"
                               "Bob,0001-01-01,9999-12-31,All of time,,#00AA11\r\n";
        Chart chart;
        QStringList errors;
        QVERIFY2(ChartCsv::fromCsv(csv, *chart.resources, *chart.categories, {}, &errors),
            qPrintable(errors.join(u'\n')));
        QByteArray written;
        QString message;
        // The last argument asks for dates; no resolver and no categories are given.
        QVERIFY2(ChartCsv::toCsv(*chart.resources, written, &message, {}, nullptr, true),
            qPrintable(message));
        QCOMPARE(written, csv);
    }

    void shouldRefuseToWriteValuesNoDateCarries_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        // Both cases put an end outside what a date from year 1 to 9999 gives.
        QTest::newRow("before year 1") << -700000.0 << 5.0;
        QTest::newRow("after year 9999") << 5.0 << 3e6;
        // 1e-9 of a day is less than a millisecond, which is 1 / 86400000 of a day, about 1.16e-8.
        QTest::newRow("between milliseconds") << 46083.0 << 46083.0 + 1e-9;
    }
    void shouldRefuseToWriteValuesNoDateCarries()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        Chart chart;
        chart.resources->Add(QStringLiteral("Ann"), 0x0000FF)->Tasks()->Add(start, end);
        QByteArray written = "untouched";
        QString message;
        // A refused write leaves the output as it was.
        QVERIFY(!ChartCsv::toCsv(*chart.resources, written, &message, {}, nullptr, true));
        QVERIFY2(message.startsWith(QStringLiteral("task 1 of resource 1 \"Ann\" runs from")),
            qPrintable(message));
        QCOMPARE(written, QByteArray("untouched"));
        // The same chart is written as numbers.
        QVERIFY(ChartCsv::toCsv(*chart.resources, written, &message));
    }

    void shouldWriteColoursAsRgb()
    {
        Chart chart;
        // 0xFF0000 holds blue in the high byte, so it is written as #0000FF.
        chart.resources->Add(QStringLiteral("Blue"), 0xFF0000);
        // With no resolver, 0x80000005 is written with an empty colour.
        chart.resources->Add(QStringLiteral("System"), 0x80000005);
        QByteArray csv;
        QVERIFY(ChartCsv::toCsv(*chart.resources, csv, nullptr));
        QCOMPARE(
            csv.split('\n').mid(1, 2), QByteArrayList({ "Blue,,,,,#0000FF\r", "System,,,,,\r" }));
        // The resolver maps only 0x80000005; its result 0x123456 is written as #123456.
        QVERIFY(ChartCsv::toCsv(*chart.resources, csv, nullptr,
            [](ColorValue value) { return value == 0x80000005 ? 0x123456u : 0u; }));
        QVERIFY(csv.contains("System,,,,,#123456\r\n"));
    }

    void shouldRefuseToWriteNumbersATableCannotHold()
    {
        Chart chart;
        // An infinite end has no form that a table reads back.
        chart.resources->Add(QStringLiteral("Ann"))->Tasks()->Add(0, HUGE_VAL);
        QByteArray csv = "untouched";
        QString message;
        QVERIFY(!ChartCsv::toCsv(*chart.resources, csv, &message));
        QCOMPARE(csv, QByteArray("untouched"));
        QVERIFY2(message.startsWith("task 1 of resource 1 \"Ann\" runs from 0 to inf"),
            qPrintable(message));
    }

    // A resource renamed after it was added keeps its first name as its key, which the model
    // refuses to give to another: the table naming it is refused before the chart is touched,
    // the rows before it included.
    void shouldLeaveTheChartAsItWasWhenTheModelRefusesAName_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::newRow("saved chart") << false;
        QTest::newRow("unsaved chart") << true;
    }
    void shouldLeaveTheChartAsItWasWhenTheModelRefusesAName()
    {
        QFETCH(bool, dirty);
        Chart chart;
        addCategories(chart);
        chart.resources->Add(QStringLiteral("Ann"), 0x123456)->setName(QStringLiteral("Bob"));
        chart.resources->Add(QStringLiteral("Cy"))->Tasks()->Add(1, 2, QStringLiteral("Dig"));
        chart.resources->setDirty(dirty);
        // The saved bytes before the read, to compare with those after it.
        const QByteArray before = savedBytes(chart);

        const Read read = readTable(
            "resource,start,end,description\nDee,0,1,a\nEve,,,\nANN,1,2,b\nDee,1,2,c\n", chart);
        QVERIFY(!read.ok);
        QCOMPARE(read.errors,
            QStringList { "line 4, column resource: the chart's resource \"Bob\" was added as "
                          "\"ANN\" and keeps that name as its key" });
        // The dirty flag stays as it was, whether set or clear.
        QCOMPARE(chart.resources->Dirty(), dirty);
        QCOMPARE(savedBytes(chart), before);
        QVERIFY(m_ui.messages.isEmpty());
    }

    // What a chart file may hold and the reader refuses or would read otherwise is not written.
    // The charts go through a file where it can hold them, as `plotvane convert` reads them.
    void shouldRefuseToWriteWhatWouldNotReadBack_data()
    {
        QTest::addColumn<ChartBuilder>("build");
        QTest::addColumn<QString>("message");
        QTest::newRow("a task moved into an earlier one")
            << ChartBuilder([](Chart &chart) {
                   // B holds 0 to 3 and 5 to 8; moving the second start to 2 makes that task 2 to
                   // 8, over the first.
                   tasksOf({ { 0, 1 }, { 0, 3, 5, 8 } })(chart);
                   chart.resources->Item(2)->Tasks()->Item(2)->setXStart(2);
               })
            << "task 2 of resource 2 \"B\" (2 to 8) overlaps task 1 (0 to 3); a table holds no "
               "overlapping tasks";
        QTest::newRow("an earlier task moved over a later one's end") << ChartBuilder(
            [](Chart &chart) {
                // A holds 5 to 8, 0 to 3 and 9 to 10; ending the first at 9.5 reaches into the
                // third.
                tasksOf({ { 5, 8, 0, 3, 9, 10 } })(chart);
                chart.resources->Item(1)->Tasks()->Item(1)->setXEnd(9.5);
            }) << "task 3 of resource 1 \"A\" (9 to 10) overlaps task 1 (5 to 9.5)";
        QTest::newRow("a start after its end")
            << ChartBuilder([](Chart &chart) {
                   tasksOf({ { 0, 3 } })(chart);
                   chart.resources->Item(1)->Tasks()->Item(1)->setXStart(5);
               })
            << "task 1 of resource 1 \"A\" starts at 5, after its end 3; a table holds no such "
               "task";
        QTest::newRow("two names alike but for letter case")
            << ChartBuilder([](Chart &chart) {
                   tasksOf({ {}, { 1, 2 }, {} })(chart);
                   // The third resource, renamed b, matches the second, B, in other letter case.
                   chart.resources->Item(3)->setName(QStringLiteral("b"));
               })
            << "resource 3 \"b\" has the name of resource 2 \"B\"; a table tells resources "
               "apart by their names";
        QTest::newRow("no name") << ChartBuilder([](Chart &chart) {
            chart.resources->Add(QString(), 0xFF);
        }) << "resource 1 has no name; every row of a table names its resource";
        QTest::newRow("a blank row") << ChartBuilder([](Chart &chart) {
            // A name of a single space would read as a blank row and be skipped.
            chart.resources->Add(QStringLiteral(" "), 0x80000005);
        }) << "resource 1 \" \" would be a blank row, which a table skips";
        QTest::newRow("a category the chart does not have")
            << ChartBuilder([](Chart &chart) {
                   // Category 3 is beyond the two the chart has.
                   chart.resources->Add(QStringLiteral("Ann"))
                       ->Tasks()
                       ->Add(0, 1, QString(), QStringLiteral("3"));
               })
            << "task 1 of resource 1 \"Ann\" names the category \"3\", which the chart does "
               "not have";
        QTest::newRow("a text no chart file holds")
            << ChartBuilder([](Chart &chart) {
                   chart.resources->Add(QStringLiteral("Ann"))
                       ->Tasks()
                       ->Add(0, 1, QStringLiteral("\u2603"));
               })
            << "task 1 of resource 1 \"Ann\": a chart cannot hold its description \"\u2603\": "
               "the character U+2603";
    }
    void shouldRefuseToWriteWhatWouldNotReadBack()
    {
        QFETCH(ChartBuilder, build);
        QFETCH(QString, message);
        Chart built;
        addCategories(built);
        build(built);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chart.pvd"));
        Chart chart;
        // Where a file can hold the chart, it is read back so the writer sees what a loaded file
        // gives; where saving fails, the built chart is used, sharing its model.
        if (!FileOps::SaveFile(file, *built.resources, *built.categories))
            chart = built;
        else
            QVERIFY(FileOps::LoadFile(file, *chart.resources, *chart.categories));
        // Cleared so that messages from saving or loading do not reach later tests, which expect
        // none.
        m_ui.messages.clear();

        QByteArray csv = "untouched";
        QString refusal;
        // The chart's categories are passed so each task's category can be checked against them.
        QVERIFY(!ChartCsv::toCsv(*chart.resources, csv, &refusal, {}, chart.categories.get()));
        QCOMPARE(csv, QByteArray("untouched"));
        QVERIFY2(refusal.startsWith(message), qPrintable(refusal));
    }

    // What the rules let pass near their edges is written, and reads back to the same table.
    void shouldReadBackWhatItWrites_data()
    {
        QTest::addColumn<ChartBuilder>("build");
        QTest::newRow("tasks touching, enclosing, of no length")
            << tasksOf({ { 2, 3, 3, 3, 1, 5, 5, 6, -0.0, 0 }, { 7, 7, 7, 7 } });
        QTest::newRow("a moved task that still passes") << ChartBuilder([](Chart &chart) {
            tasksOf({ { 0, 1, 4, 5 } })(chart);
            // 0 to 1 and 4 to 5, with the second moved to start at 1, where the first ends.
            chart.resources->Item(1)->Tasks()->Item(2)->setXStart(1);
        });
        // Names of only blanks pass when the row carries a colour or a task, so it is not a blank
        // row.
        QTest::newRow("blank names with a colour or tasks") << ChartBuilder([](Chart &chart) {
            chart.resources->Add(QStringLiteral(" "), 0);
            chart.resources->Add(QStringLiteral("\t"), 0x80000005)->Tasks()->Add(0, 1);
        });
        QTest::newRow("a renamed resource and categories by name and position")
            << ChartBuilder([](Chart &chart) {
                   // A renamed resource, a category named in other letter case, and one given by
                   // position.
                   chart.resources->Add(QStringLiteral("Ann"))->setName(QStringLiteral("Bob"));
                   chart.resources->Add(QStringLiteral("Cy"))
                       ->Tasks()
                       ->Add(0, 1, QStringLiteral("a"), QStringLiteral("blue"));
                   chart.resources->Item(2)->Tasks()->Add(1, 2, QString(), QStringLiteral("2"));
               });
    }
    void shouldReadBackWhatItWrites()
    {
        QFETCH(ChartBuilder, build);
        Chart chart;
        addCategories(chart);
        build(chart);
        // Keeps the low 24 bits, so every colour writes as a value: 0x80000005 becomes 0x000005.
        const auto resolve = [](ColorValue value) { return value & 0xFFFFFFu; };
        QByteArray csv;
        QString refusal;
        QVERIFY2(ChartCsv::toCsv(*chart.resources, csv, &refusal, resolve, chart.categories.get()),
            qPrintable(refusal));
        Chart back;
        addCategories(back);
        const Read read = readTable(csv, back);
        QVERIFY2(read.ok, qPrintable(read.errors.join(u'\n')));
        QByteArray again;
        QVERIFY(ChartCsv::toCsv(*back.resources, again, nullptr, resolve));
        // The second writing must match the first byte for byte.
        QCOMPARE(again, csv);
    }
};

QTEST_MAIN(tst_ChartCsv)
#include "tst_chartcsv.moc"
