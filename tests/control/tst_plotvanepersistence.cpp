// Tests of the control's saved settings: reading and writing the property bag, the tooltip
// timer it enables, and the design-time sample chart.
#include "modesite.h"
#include "plotvane_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/FilePropertyBag>
#include <Vanechart/MemoryPropertyBag>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Vanechart;

namespace {

// Two sites for the controls below: runTime is built with true and stands for run time, designTime
// is built with false and stands for design time, as the userMode columns pick them.
ModeSite runTime(true);
ModeSite designTime(false);

// Renders a font's visible attributes as text so that settings() compares fonts by value: two
// distinct font objects with the same name, size, weight and styles give the same string.
QString fontText(const ChartFont &f)
{
    return QStringLiteral("%1 %2pt w%3%4%5%6")
        .arg(f.Name())
        .arg(f.Size())
        .arg(f.Weight())
        .arg(f.Italic() ? " italic" : "")
        .arg(f.Underline() ? " underline" : "")
        .arg(f.Strikethrough() ? " strikethrough" : "");
}

// Every persisted property on one line.
QString settings(const Plotvane &c)
{
    // The fields follow the order of the bag keys checked in writesOnlyWhatDiffersInOrder, and
    // colours print in hex, so two controls give equal strings exactly when every persisted
    // property matches.
    return QStringList {
        QString::number(c.BackColor(), 16),
        fontText(*c.Font()),
        QString::number(c.ShowLegend()),
        QString::number(c.DoUpdate()),
        QString::number(c.DecimalPlaces()),
        QString::number(c.GridMode()),
        QString::number(c.GridColor(), 16),
        QString::number(c.TextColor(), 16),
        QString::number(c.IncrementHorz()),
        QString::number(c.MinX()),
        QString::number(c.MaxX()),
        c.XAxisName(),
        c.GraphTitle(),
        QString::number(c.Mode()),
        QString::number(c.ShadowColor(), 16),
        QString::number(c.UseAxisText()),
        QString::number(c.DateAxis()),
    }
        .join(QLatin1Char('|'));
}

// A control with every persisted property away from its default.
void changeEverything(Plotvane &c)
{
    c.setBackColor(0x00102030);
    // Bold reaches fontText only through Weight(), since no bold flag is printed.
    auto font = ChartFont::create(QStringLiteral("DejaVu Sans"), 12);
    font->setBold(true);
    font->setItalic(true);
    font->setStrikethrough(true);
    c.setFont(font);
    c.setShowLegend(false);
    c.setDoUpdate(false);
    c.setDecimalPlaces(2);
    c.setGridMode(grdNone);
    c.setGridColor(0x00405060);
    c.setTextColor(0x00708090);
    c.setIncrementHorz(2.5);
    c.setMaxX(250.75);
    c.setMinX(-12.5);
    c.setXAxisName(QStringLiteral("Weeks"));
    // The embedded quotes give the file bag in roundTrip a title that must survive being quoted in
    // its JSON text.
    c.setGraphTitle(QStringLiteral("Plan \"B\""));
    c.setMode(graph2d);
    c.setShadowColor(0x00A0B0C0);
    c.setUseAxisText(true);
    c.setDateAxis(true);
}

// Each resource as "name colour: start-end description; ...".
QString chart(const pvnRsrcCol &resources)
{
    QStringList out;
    // The collections are indexed from 1 to Count, so both loops start at 1.
    for (int i = 1; i <= resources.Count(); ++i) {
        const auto r = resources.Item(i);
        QStringList tasks;
        for (int j = 1; j <= r->Tasks()->Count(); ++j) {
            const auto t = r->Tasks()->Item(j);
            tasks
                << QStringLiteral("%1-%2 %3").arg(t->XStart()).arg(t->XEnd()).arg(t->Description());
        }
        // The colour is padded to six hex digits, so 0xFF prints as 0000ff, the form used in the
        // expected strings.
        out << QStringLiteral("%1 %2: %3")
                   .arg(r->Name())
                   .arg(r->Color(), 6, 16, QLatin1Char('0'))
                   .arg(tasks.join(QLatin1String("; ")));
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Runs each slot under a fresh recording of the UI services, so the messages and busy flag a test
// checks come only from that test.
class tst_PlotvanePersistence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyBagGivesTheDefaults();
    void roundTrip_data();
    void roundTrip();
    void writesOnlyWhatDiffersInOrder();
    void readingChecksNothing();
    void wronglyTypedEntryStopsReading_data();
    void wronglyTypedEntryStopsReading();
    void corruptBagFileLeavesTheDefaults();
    void tooltipTimerRunsOnlyWhenReadAtRunTime_data();
    void tooltipTimerRunsOnlyWhenReadAtRunTime();
    void sampleChartOnlyAtDesignTime_data();
    void sampleChartOnlyAtDesignTime();
    void sampleChartFromScriptedNumbers();

private:
    RecordingUiServices ui;
    std::unique_ptr<UiServicesScope> scope;
};

void tst_PlotvanePersistence::init()
{
    // Clearing before the scope is installed drops whatever the previous test recorded.
    ui.clear();
    scope = std::make_unique<UiServicesScope>(&ui);
}

void tst_PlotvanePersistence::cleanup()
{
    // Destroying the scope ends the installation made by init before the next test's init makes a
    // new one.
    scope.reset();
}

void tst_PlotvanePersistence::emptyBagGivesTheDefaults()
{
    // An untouched control, kept only as the reference for what the defaults look like.
    const Plotvane fresh(nullptr, &runTime);
    Plotvane control(nullptr, &runTime);
    changeEverything(control);
    // Cleared here so that the later Dirty() check can only pass if reading set it again.
    control.setDirty(false);
    // The spies show the reset happens silently: no change notifications and no drawing.
    QSignalSpy notified(&control, &Plotvane::propertyChanged);
    QSignalSpy drawn(&control, &Plotvane::DrawStart);
    MemoryPropertyBag bag;

    control.ReadProperties(bag);

    QCOMPARE(settings(control), settings(fresh));
    QCOMPARE(notified.count(), 0);
    QCOMPARE(drawn.count(), 0);
    QVERIFY(ui.messages.isEmpty());
    // The settings copy was filled, which marks the chart changed, and shares the font.
    QVERIFY(control.Dirty());
    // The settings copy reports the default title rather than the one changeEverything set, so it
    // was refilled from the reset properties.
    QCOMPARE(control.Resources()->GraphTitle(), QStringLiteral("Graph Title"));
    QCOMPARE(control.Resources()->Font(), control.Font());
}

void tst_PlotvanePersistence::roundTrip_data()
{
    QTest::addColumn<bool>("throughFile");
    QTest::newRow("memory bag") << false;
    QTest::newRow("file bag") << true;
}

void tst_PlotvanePersistence::roundTrip()
{
    QFETCH(bool, throughFile);
    // The file case saves through one bag object and reads through a second one on the same path,
    // so the values really pass through the file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("form.json"));
    Plotvane source(nullptr, &runTime);
    changeEverything(source);
    Plotvane target(nullptr, &runTime);

    if (throughFile) {
        FilePropertyBag written(path);
        source.WriteProperties(written);
        written.save();
        FilePropertyBag read(path);
        read.load();
        target.ReadProperties(read);
    } else {
        MemoryPropertyBag bag;
        source.WriteProperties(bag);
        target.ReadProperties(bag);
    }

    QCOMPARE(settings(target), settings(source));
    QVERIFY(ui.messages.isEmpty());
    // The restored font is the target's own object, shared with its settings copy.
    QVERIFY(target.Font() != source.Font());
    QCOMPARE(target.Resources()->Font(), target.Font());
}

void tst_PlotvanePersistence::writesOnlyWhatDiffersInOrder()
{
    MemoryPropertyBag bag;
    Plotvane control(nullptr, &runTime);

    // A control still at its defaults writes no keys at all.
    control.WriteProperties(bag);
    QCOMPARE(bag.keys(), QStringList());

    changeEverything(control);
    control.WriteProperties(bag);
    QCOMPARE(bag.keys(),
        QStringList({ "BackColor", "Font", "ShowLegend", "DoUpdate", "DecimalPlaces", "GridMode",
            "GridColor", "TextColor", "IncrementHorz", "MinX", "MaxX", "XAxisName", "GraphTitle",
            "Mode", "ShadowColor", "UseAxisText", "DateAxis" }));
    // grdNone is stored as 0. Each fallback passed to these reads differs from the expected value,
    // so every match shows the entry came from the bag.
    QCOMPARE(bag.readInt32(QStringLiteral("GridMode"), 1), 0);
    QCOMPARE(bag.readBool(QStringLiteral("UseAxisText"), false), true);
    QCOMPARE(bag.readBool(QStringLiteral("DateAxis"), false), true);
}

void tst_PlotvanePersistence::readingChecksNothing()
{
    // Each value is one a setter might object to: a zero increment, negative decimal places, and
    // MinX above MaxX.
    MemoryPropertyBag bag;
    bag.writeDouble(QStringLiteral("IncrementHorz"), 0, 10);
    bag.writeInt16(QStringLiteral("DecimalPlaces"), -3, 0);
    bag.writeDouble(QStringLiteral("MinX"), 50, 0);
    bag.writeDouble(QStringLiteral("MaxX"), 10, 100);
    Plotvane control(nullptr, &runTime);
    QSignalSpy notified(&control, &Plotvane::propertyChanged);

    control.ReadProperties(bag);

    QCOMPARE(control.IncrementHorz(), 0.0);
    QCOMPARE(control.DecimalPlaces(), qint16(-3));
    QCOMPARE(control.MinX(), 50.0);
    QCOMPARE(control.MaxX(), 10.0);
    // Reading assigns the values without emitting any change notification.
    QCOMPARE(notified.count(), 0);
    // No warning about the increment: only the axis labels cannot be counted with it.
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.at(0).text,
        errorReportText(11, QStringLiteral("Division by zero"), QStringLiteral("SetAxisLabels")));

    // The control stays usable.
    QSignalSpy drawn(&control, &Plotvane::DrawDone);
    // Each of the two calls draws once, which gives the two DrawDone signals.
    control.SetMinMaxX(0, 100);
    control.setIncrementHorz(10);
    QCOMPARE(drawn.count(), 2);
    // The settings copy follows the new range.
    QCOMPARE(control.Resources()->MinX(), 0.0);
}

void tst_PlotvanePersistence::wronglyTypedEntryStopsReading_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<PropertyBag::Value>("value");
    // Each row puts an entry of the wrong type into the bag; the test places it between two
    // well-typed entries.
    QTest::newRow("text for a number") << "MinX" << PropertyBag::Value(QStringLiteral("abc"));
    QTest::newRow("32-bit number for a 16-bit one")
        << "DecimalPlaces" << PropertyBag::Value(qint32(2));
    QTest::newRow("number for a font") << "Font" << PropertyBag::Value(qint32(12));
}

void tst_PlotvanePersistence::wronglyTypedEntryStopsReading()
{
    QFETCH(QString, key);
    QFETCH(PropertyBag::Value, value);
    MemoryPropertyBag bag;
    bag.writeInt32(QStringLiteral("BackColor"), 0x00FFFFFF, 0);
    // The bad entry sits between BackColor and GraphTitle, so the order of the bag decides what
    // was read before the error.
    bag.write(key, value, PropertyBag::Value(false));
    bag.writeText(QStringLiteral("GraphTitle"), QStringLiteral("Never read"), QString());
    Plotvane control(nullptr, &runTime);
    control.setGraphTitle(QStringLiteral("Before"));

    control.ReadProperties(bag);

    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.at(0).text,
        errorReportText(
            13, QStringLiteral("Type mismatch"), QStringLiteral("UserControl_ReadProperties")));
    // Entries before the bad one were taken, the rest were not reached.
    QCOMPARE(control.BackColor(), ColorValue(0x00FFFFFF));
    QCOMPARE(control.GraphTitle(), QStringLiteral("Before"));
    // Reading at run time starts the tooltip timer only when it gets through (see
    // tooltipTimerRunsOnlyWhenReadAtRunTime); the mismatch stops reading before that point.
    QVERIFY(!PlotvanePrivate::get(&control)->Timer1.isActive());

    // Still usable.
    control.setGraphTitle(QStringLiteral("After"));
    // After the error, setters still reach the settings copy.
    QCOMPARE(control.Resources()->GraphTitle(), QStringLiteral("After"));
}

void tst_PlotvanePersistence::corruptBagFileLeavesTheDefaults()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("form.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The JSON stops right after the value's colon, so the file cannot be parsed.
    file.write("{\"entries\": [{\"key\": \"MaxX\", \"type\": \"double\", \"value\": ");
    file.close();
    FilePropertyBag bag(path);

    try {
        bag.load();
        QFAIL("a truncated bag file was loaded");
    } catch (const Error &error) {
        QCOMPARE(error.number(), 321);
    }
    Plotvane control(nullptr, &runTime);
    // Reading a bag that failed to load behaves like reading an empty one: the defaults stay and
    // no message is shown.
    control.ReadProperties(bag);

    QCOMPARE(settings(control), settings(Plotvane(nullptr, &runTime)));
    QVERIFY(ui.messages.isEmpty());
}

void tst_PlotvanePersistence::tooltipTimerRunsOnlyWhenReadAtRunTime_data()
{
    QTest::addColumn<bool>("userMode");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("running");
    QTest::newRow("read at run time") << true << true << true;
    QTest::newRow("read at design time") << false << true << false;
    // A new run-time control that never reads keeps its timer off.
    QTest::newRow("new control at run time") << true << false << false;
}

void tst_PlotvanePersistence::tooltipTimerRunsOnlyWhenReadAtRunTime()
{
    QFETCH(bool, userMode);
    QFETCH(bool, read);
    QFETCH(bool, running);
    Plotvane control(nullptr, userMode ? &runTime : &designTime);
    MemoryPropertyBag bag;

    if (read)
        control.ReadProperties(bag);

    QTimer &timer = PlotvanePrivate::get(&control)->Timer1;
    QCOMPARE(timer.isActive(), running);
    // The 200 ms interval is set whether or not the timer runs.
    QCOMPARE(timer.interval(), 200);
}

void tst_PlotvanePersistence::sampleChartOnlyAtDesignTime_data()
{
    QTest::addColumn<bool>("userMode");
    QTest::addColumn<QString>("names");
    QTest::newRow("design time") << false
                                 << "Resource 1 ff0000|Resource 2 0000ff|Resource 3 00ffff";
    // At run time no sample resources are made.
    QTest::newRow("run time") << true << "";
}

void tst_PlotvanePersistence::sampleChartOnlyAtDesignTime()
{
    QFETCH(bool, userMode);
    QFETCH(QString, names);

    const Plotvane control(nullptr, userMode ? &runTime : &designTime);

    QStringList seen;
    const auto resources = control.Resources();
    for (int i = 1; i <= resources->Count(); ++i) {
        const auto r = resources->Item(i);
        seen << QStringLiteral("%1 %2").arg(r->Name()).arg(r->Color(), 6, 16, QLatin1Char('0'));
        const auto tasks = r->Tasks();
        // The sample draws between 1 and 3 tasks per resource, so only that range is checked.
        QVERIFY(tasks->Count() >= 1 && tasks->Count() <= 3);
        // Chained from MinX onwards.
        QCOMPARE(tasks->Item(1)->XStart() >= 0, true);
        for (int j = 2; j <= tasks->Count(); ++j)
            QVERIFY(tasks->Item(j)->XStart() >= tasks->Item(j - 1)->XEnd());
    }
    QCOMPARE(seen.join(QLatin1Char('|')), names);
}

void tst_PlotvanePersistence::sampleChartFromScriptedNumbers()
{
    // A design-time control builds its sample chart when it reads the bag.
    Plotvane control(nullptr, &designTime);
    // Per resource: the task count, then two numbers per task, scaled by MaxX / 2 = 4.
    const QList<double> numbers { 0.0, 0.625, 0.375, 0.5, 0.125, 0.875, 0.0, 0.0, 0.875, 0.25, 0.25,
        0.25, 0.25, 0.25, 0.25 };
    qsizetype drawnNumbers = 0;
    control.setRandomSource(
        [&] { return drawnNumbers < numbers.size() ? numbers.at(drawnNumbers++) : 0.0; });
    MemoryPropertyBag bag;
    bag.writeDouble(QStringLiteral("MinX"), 2.5, 0);
    bag.writeDouble(QStringLiteral("MaxX"), 8, 100);
    // The resource count at each redraw.
    QList<int> drawn;
    QObject::connect(&control, &Plotvane::DrawDone, [&] { drawn << control.Resources()->Count(); });

    // Counts of 0.0, 0.5 and 0.875 give 1, 2 and 3 tasks, so 3 counts plus 2 numbers for each of 6
    // tasks use all 15 numbers.
    control.ReadProperties(bag);

    // Trace for resource 1: 0.625 and 0.375 scale to 2.5 and 1.5 and round to 2 and 2, so its bar
    // runs from 2+2=4 to 4+2=6. Resource 2's second task draws 0.0 twice, with no gap after 6 and
    // no length, giving 6-6. Resource 3's pairs of 0.25 scale to 1 each, giving 3-4, 5-6 and 7-8.
    QCOMPARE(drawnNumbers, numbers.size());
    // Positions start at MinX rounded half to even (2); 2.5 and 0.5 round down, 1.5 and 3.5 up.
    QCOMPARE(chart(*control.Resources()),
        QStringLiteral("Resource 1 ff0000: 4-6 Resource 1 -  Task 1\n"
                       "Resource 2 0000ff: 2-6 Resource 2 -  Task 1; 6-6 Resource 2 -  Task 2\n"
                       "Resource 3 00ffff: 3-4 Resource 3 -  Task 1; 5-6 Resource 3 -  Task 2; "
                       "7-8 Resource 3 -  Task 3"));
    // The old sample goes (its removals redraw), the new one is filled with drawing off and
    // drawn once.
    QCOMPARE(drawn.mid(drawn.lastIndexOf(0) + 1), QList<int>({ 3 }));
    // After the fill, drawing is back on and the busy indicator is released.
    QVERIFY(control.DoUpdate());
    QVERIFY(!ui.busy);
    QVERIFY(ui.messages.isEmpty());
}

QTEST_MAIN(tst_PlotvanePersistence)
#include "tst_plotvanepersistence.moc"
