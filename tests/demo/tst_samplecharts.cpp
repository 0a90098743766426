// Plotvane Test tests: the three sample charts of the Test menu, over fixed and many seeded
// random sequences.
#include "dialogscript.h"
#include "frmchild.h"
#include "programfixture.h"
#include "samplecharts.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/pvnTextCol>
#include <Vanechart/pvnTextEl>

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using Vanechart::Plotvane;

namespace {

// One line per task: "resource|colour|start-end|description|category".
QStringList tasks(const Plotvane &chart)
{
    QStringList out;
    const Vanechart::pvnRsrcCol &resources = *chart.Resources();
    for (qint16 i = 1; i <= resources.Count(); ++i) {
        const auto resource = resources.Item(i);
        const auto list = resource->Tasks();
        for (qint16 j = 1; j <= list->Count(); ++j) {
            const auto task = list->Item(j);
            // Colours are written in hex without leading zeros, so blue 0xff shows as "ff" and
            // green as "ff00".
            out.append(QStringLiteral("%1|%2|%3-%4|%5|%6")
                           .arg(resource->Name(), QString::number(resource->Color(), 16))
                           .arg(task->XStart())
                           .arg(task->XEnd())
                           .arg(task->Description(), task->Category()));
        }
    }
    return out;
}

// One "name=hexcolour" line per category, from 1 to Count.
QStringList categories(const Plotvane &chart)
{
    QStringList out;
    const Vanechart::pvnCategoryCol &list = *chart.Categories();
    for (qint32 i = 1; i <= list.Count(); ++i) {
        const auto category = list.Item(i);
        out.append(category->Name() + QLatin1Char('=') + QString::number(category->Color(), 16));
    }
    return out;
}

// Labels 1 to count; the caller gives the count expected for that chart.
QStringList axisTexts(const Plotvane &chart, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(chart.AxisLabels()->Item(i)->Text());
    return out;
}

// Increment, maximum, minimum, title, axis name and the axis-text flag, on one line.
QString settings(const Plotvane &chart)
{
    return QStringLiteral("%1 %2 %3 \"%4\" \"%5\" %6")
        .arg(chart.IncrementHorz())
        .arg(chart.MaxX())
        .arg(chart.MinX())
        .arg(chart.GraphTitle(), chart.XAxisName())
        .arg(chart.UseAxisText() ? QStringLiteral("true") : QStringLiteral("false"));
}

// Every task of every resource is preceded by a gap as long as itself, counted from 0, and lies
// between minimum and maximum long; descriptions number the tasks from 1.
void checkSpacing(const Plotvane &chart, double minimum, double maximum,
    const std::function<QString(int resource, int task)> &description)
{
    // Worked example: a first task of length 10 must run 10-20, and a following task of length 7
    // must run 27-34. Every task must also end below MaxX.
    const Vanechart::pvnRsrcCol &resources = *chart.Resources();
    for (qint16 i = 1; i <= resources.Count(); ++i) {
        const auto list = resources.Item(i)->Tasks();
        double end = 0;
        for (qint16 j = 1; j <= list->Count(); ++j) {
            const auto task = list->Item(j);
            const double length = task->XEnd() - task->XStart();
            QVERIFY(length >= minimum && length <= maximum);
            QCOMPARE(task->XStart() - end, length);
            QVERIFY(task->XEnd() < chart.MaxX());
            QCOMPARE(task->Description(), description(i, j));
            end = task->XEnd();
        }
    }
}

} // namespace

// Each test builds a fresh InstantFlash and ProgramFixture, and cleanup drops them in the reverse
// order.
class TestSampleCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void randomColorDrawsRedGreenBlue();
    void categoryTest1IsAlwaysTheSame();
    void test1WithHalves();
    void test1OverManySequences();
    void categoryTest2RoundsHalvesToEven();
    void categoryTest2OverManySequences();
    void fillingDrawsOnce();
    void twoRunsOfTest1Differ();
    void closingASampleAsksToSave();

private:
    // Runs a Test menu command: the new chart.
    Plotvane &run(const char *command);
    // Random numbers from a seeded generator; each records whether the busy pointer was on.
    void seed(quint32 value);

    std::unique_ptr<InstantFlash> flash;
    std::unique_ptr<ProgramFixture> f;
    // Holds, for each random draw in order, whether the fixture's busy flag was set at that
    // moment.
    QList<bool> busyWhileDrawing;
};

void TestSampleCharts::init()
{
    flash = std::make_unique<InstantFlash>();
    f = std::make_unique<ProgramFixture>();
    busyWhileDrawing.clear();
}

void TestSampleCharts::cleanup()
{
    f.reset();
    flash.reset();
}

Plotvane &TestSampleCharts::run(const char *command)
{
    // Triggers the menu action with this object name, expects exactly one new window, and returns
    // the chart of the window that is now active.
    const int before = f->mdi().children().size();
    f->find(QLatin1String(command))->trigger();
    // QCOMPARE returns from the function it fails in, which a function returning a reference
    // cannot do, so it runs inside a void lambda.
    [&] { QCOMPARE(f->mdi().children().size(), before + 1); }();
    return *f->mdi().activeChild()->Plotvane1();
}

void TestSampleCharts::seed(quint32 value)
{
    // The lambda holds the shared generator, so it lives as long as the context keeps the random
    // source.
    auto generator = std::make_shared<QRandomGenerator>(value);
    f->context.setRandomSource([this, generator] {
        busyWhileDrawing.append(f->ui.busy);
        return generator->generateDouble();
    });
}

void TestSampleCharts::randomColorDrawsRedGreenBlue()
{
    // Three draws are taken and scaled by 255: 0.2 gives 0x33 in the lowest byte, 0.6 gives 0x99
    // and 0.8 gives 0xCC in the highest. The fourth draw is left unused.
    QList<double> numbers { 0.2, 0.6, 0.8, 0.1 };
    const auto random = [&numbers] { return numbers.takeFirst(); };
    QCOMPARE(SampleCharts::RandomColor(random), Vanechart::ColorValue(0xCC9933));
    QCOMPARE(numbers, QList<double> { 0.1 });
}

void TestSampleCharts::categoryTest1IsAlwaysTheSame()
{
    // A random source that throws makes any draw fail the test, so this chart must be built
    // without random numbers and come out the same on both runs.
    f->context.setRandomSource([]() -> double { throw std::logic_error("no random numbers"); });
    for (int run = 0; run < 2; ++run) {
        Plotvane &chart = this->run("mnuTest3");
        // A new sample chart is marked as modified, so it has not been saved.
        QVERIFY(chart.Dirty());
        QCOMPARE(tasks(chart),
            QStringList({ "Amelia|ff0000|1-2|Start Inventory|Cat1",
                "Amelia|ff0000|3-4|Count Items|", "Amelia|ff0000|4-7|Do Report|",
                "Bruno|ff|1-3|Cut Grass|Cat2", "Bruno|ff|4-5|Oil Bicycles|",
                "Clara|ff00|3-5|Repair Sink|", "Clara|ff00|6-7|Wash Clothes|" }));
        QCOMPARE(categories(chart), QStringList({ "Cat1=ffff", "Cat2=ff00" }));
        QCOMPARE(
            settings(chart), QStringLiteral("1 7 1 \"Tasks by Day\" \"Days of the Week\" false"));
        QVERIFY(chart.DoUpdate());
    }
}

void TestSampleCharts::test1WithHalves()
{
    // r = 0.5 throughout: colours 127.5 -> 128, 11 slots of length 10, only the first fits.
    int draws = 0;
    f->context.setRandomSource([&draws] {
        ++draws;
        return 0.5;
    });
    Plotvane &chart = run("mnuTest1");
    // Six resources at 3 + 1 + 11 draws each make 90 draws.
    QCOMPARE(draws, 6 * (3 + 1 + 11));
    QStringList expected;
    for (int i = 1; i <= 6; ++i)
        expected.append(QStringLiteral("Resource %1|808080|10-20|Resource %1 -  Task 1|").arg(i));
    QCOMPARE(tasks(chart), expected);
}

void TestSampleCharts::test1OverManySequences()
{
    // Forty seeds, each opening another window in the same fixture, so every seed is checked on a
    // new chart.
    for (quint32 value = 1; value <= 40; ++value) {
        seed(value);
        Plotvane &chart = run("mnuTest1");
        QVERIFY(chart.Dirty());
        QCOMPARE(settings(chart),
            QStringLiteral("3 31 1 \"Tasks for Jan 2002\" \"Days in January\" true"));
        QVERIFY(categories(chart).isEmpty());
        QCOMPARE(chart.Resources()->Count(), 6);
        for (qint16 i = 1; i <= 6; ++i) {
            QCOMPARE(chart.Resources()->Item(i)->Name(), QStringLiteral("Resource %1").arg(i));
            QVERIFY(chart.Resources()->Item(i)->Tasks()->Count() <= 3);
        }
        // Task lengths lie between 5 and 20; the descriptions have two spaces after the dash.
        checkSpacing(chart, 5, 20,
            [](int i, int j) { return QStringLiteral("Resource %1 -  Task %2").arg(i).arg(j); });
        // Labels run every 3 days from 1 to 31, which makes 11 labels.
        QCOMPARE(axisTexts(chart, 11),
            QStringList({ "1/1", "1/4", "1/7", "1/10", "1/13", "1/16", "1/19", "1/22", "1/25",
                "1/28", "1/31" }));
        // Every draw must happen while the busy flag is set, and the flag must be cleared
        // afterwards.
        QVERIFY(!busyWhileDrawing.contains(false));
        QVERIFY(!f->ui.busy);
    }
}

void TestSampleCharts::categoryTest2RoundsHalvesToEven()
{
    // 48 * 11/32 = 16.5 gives 16 and 100 * 0.125 = 12.5 gives 12, so category 12 mod 4 + 1.
    f->setRandomSequence({ 11.0 / 32, 0.125 });
    Plotvane &chart = run("mnuTest4");
    const QStringList all = tasks(chart);
    QCOMPARE(all.size(), 40);
    // Every length is 16, so task 1 runs 16-32 and task 10 runs 16 + 9 × 32 = 304 to 320; the last
    // resource repeats the first.
    QCOMPARE(all.first(), QStringLiteral("Dora|0|16-32|Task 1|1"));
    QCOMPARE(all.at(9), QStringLiteral("Dora|0|304-320|Task 10|1"));
    QCOMPARE(all.last(), QStringLiteral("Gustav|0|304-320|Task 10|1"));
}

void TestSampleCharts::categoryTest2OverManySequences()
{
    for (quint32 value = 1; value <= 40; ++value) {
        seed(value);
        Plotvane &chart = run("mnuTest4");
        // With an increment of 30 on 0-480 minutes there are 16 steps and 17 labels, 8:00 to
        // 16:00.
        QCOMPARE(settings(chart), QStringLiteral("30 480 0 \"Tasks for a Day\" \"Minutes\" true"));
        QCOMPARE(
            categories(chart), QStringList({ "Cat1=ffff", "Cat2=ff00", "Cat3=ff", "Cat4=ff0000" }));
        QCOMPARE(chart.Resources()->Count(), 4);
        for (qint16 i = 1; i <= 4; ++i) {
            const auto resource = chart.Resources()->Item(i);
            QCOMPARE(resource->Color(), Vanechart::ColorValue(0));
            QVERIFY(resource->Tasks()->Count() <= 10);
            for (qint16 j = 1; j <= resource->Tasks()->Count(); ++j) {
                const QString category = resource->Tasks()->Item(j)->Category();
                QVERIFY2(
                    QStringList({ "1", "2", "3", "4" }).contains(category), qPrintable(category));
            }
        }
        // Task lengths lie between 15 and 48, and descriptions number the tasks from 1 in each
        // resource.
        checkSpacing(chart, 15, 48, [](int, int j) { return QStringLiteral("Task %1").arg(j); });
        QCOMPARE(chart.AxisLabels()->Count(), 17);
        QCOMPARE(axisTexts(chart, 17),
            QStringList({ "8:00", "8:30", "9:00", "9:30", "10:00", "10:30", "11:00", "11:30",
                "12:00", "12:30", "13:00", "13:30", "14:00", "14:30", "15:00", "15:30", "16:00" }));
        QVERIFY(!busyWhileDrawing.contains(false));
        QVERIFY(!f->ui.busy);
    }
}

void TestSampleCharts::fillingDrawsOnce()
{
    // Each fill runs on a standalone chart with a constant random value and must emit DrawDone
    // exactly once and then update.
    const auto random = [] { return 0.3; };
    const std::function<void(Plotvane &)> fills[] = {
        [&](Plotvane &chart) { SampleCharts::fillTest1(chart, random); },
        &SampleCharts::fillCategoryTest1,
        [&](Plotvane &chart) { SampleCharts::fillCategoryTest2(chart, random); },
    };
    for (const auto &fill : fills) {
        Plotvane chart;
        QSignalSpy drawn(&chart, &Plotvane::DrawDone);
        fill(chart);
        QCOMPARE(drawn.size(), 1);
        QVERIFY(chart.DoUpdate());
    }
}

void TestSampleCharts::twoRunsOfTest1Differ()
{
    // Without seeding, the context's own random source must give different tasks on two runs.
    const QStringList first = tasks(run("mnuTest1"));
    const QStringList second = tasks(run("mnuTest1"));
    QVERIFY(first != second);
}

void TestSampleCharts::closingASampleAsksToSave()
{
    run("mnuTest3");
    // Recorded messages are cleared and Cancel is scripted, so the close is refused and only the
    // save prompt is recorded.
    f->ui.clear();
    f->ui.scriptAnswer(Vanechart::UiServices::Answer::Cancel);
    QVERIFY(!f->mdi().activeChild()->parentWidget()->close());
    QCOMPARE(
        f->ui.texts(), QStringList { "This graph has been modified. Do you wish to save it?" });
}

QTEST_MAIN(TestSampleCharts)
#include "tst_samplecharts.moc"
