// Tests that OffscreenChart holds what a new control holds after reading the same chart, through
// OpenFile and through ReadChart: every property, the axis labels, the error reports (refused
// settings included), and the same picture.
#include <Vanechart/ChartFont>
#include <Vanechart/ChartJson>
#include <Vanechart/FileOps>
#include <Vanechart/OffscreenChart>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/pvnTextEl>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/UiServices>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>

using namespace Vanechart;

namespace {

using Settings = std::function<void(pvnRsrcCol &)>;

// The chart's settings copy as a chart file keeps it, then changed by `settings`.
QString writeChart(const QTemporaryDir &dir, const Settings &settings)
{
    // The category collection stays empty; only the resource collection carries settings and the
    // two rows, and both are saved together.
    const auto resources = pvnRsrcCol::create();
    const auto categories = pvnCategoryCol::create();
    resources->setFont(ChartFont::create(QStringLiteral("DejaVu Sans"), 11));
    resources->setBackColor(0x00E0F0FF);
    resources->setDecimalPlaces(1);
    resources->setGraphTitle(QStringLiteral("Harbour works"));
    resources->setIncrementHorz(5);
    resources->setMaxX(60);
    resources->setMinX(20);
    resources->setMode(0);
    resources->setXAxisName(QStringLiteral("Week"));
    // The case's changes run after the base values and before the rows are added, so a case
    // overrides any base setting it touches and leaves the rest as set above.
    settings(*resources);
    resources->Add(QStringLiteral("Crane"), 0x0000FF)->Tasks()->Add(22, 30, QStringLiteral("Lift"));
    resources->Add(QStringLiteral("Dock"), 0x00FF00)->Tasks()->Add(25, 41, QStringLiteral("Pour"));
    const QString path = dir.filePath(QStringLiteral("chart.pvd"));
    // An empty path stands for a failed save, which the test checks before going on.
    return FileOps::SaveFile(path, *resources, *categories) ? path : QString();
}

// Every property and axis label, as one text, so that a difference shows where it is.
QString describe(const ChartProperties &p, const pvnTextCol &labels)
{
    QStringList texts;
    // The label collection is indexed from 1 up to Count() inclusive.
    for (int i = 1; i <= labels.Count(); ++i)
        texts << labels.Item(i)->Text();
    return QStringLiteral("back %1 decimals %2 title %3 grid %4/%5 increment %6 range %7..%8 "
                          "mode %9 shadow %10 legend %11 text %12 axis %13 font %14 %15 "
                          "labels %16")
        .arg(p.BackColor)
        .arg(p.DecimalPlaces)
        .arg(p.GraphTitle)
        .arg(p.GridMode)
        .arg(p.GridColor)
        .arg(p.IncrementHorz)
        .arg(p.MinX)
        .arg(p.MaxX)
        .arg(p.Mode)
        .arg(p.ShadowColor)
        .arg(int(p.ShowLegend))
        .arg(p.TextColor)
        .arg(p.XAxisName, p.Font->Name())
        .arg(p.Font->Size())
        .arg(texts.join(u','));
}

// Copies the control's accessors field by field into the same struct OffscreenChart::Properties()
// returns, so both sides go through describe alike; describe dereferences Font, so it must not be
// null.
ChartProperties propertiesOf(const Plotvane &control)
{
    ChartProperties p;
    p.BackColor = control.BackColor();
    p.DecimalPlaces = control.DecimalPlaces();
    p.GraphTitle = control.GraphTitle();
    p.GridMode = control.GridMode();
    p.GridColor = control.GridColor();
    p.IncrementHorz = control.IncrementHorz();
    p.MinX = control.MinX();
    p.MaxX = control.MaxX();
    p.Mode = control.Mode();
    p.ShadowColor = control.ShadowColor();
    p.ShowLegend = control.ShowLegend();
    p.TextColor = control.TextColor();
    p.XAxisName = control.XAxisName();
    p.Font = control.Font();
    return p;
}

// Reads the chart file through JSON, as the command reads a JSON chart.
template<typename Chart> bool readAsJson(Chart &chart, const QString &path)
{
    const auto resources = pvnRsrcCol::create();
    const auto categories = pvnCategoryCol::create();
    resources->setFont(ChartFont::create());
    if (!FileOps::LoadFile(path, *resources, *categories))
        return false;
    // The chart file is turned into JSON in the current format, and ReadChart is handed a callback
    // that fills the target's collections from it; json is captured by reference, so the callback
    // is only good while this function runs.
    const QByteArray json = ChartJson::toJson(*resources, *categories, FileOps::CurrentFormat);
    return chart.ReadChart([&json](pvnRsrcCol &r, pvnCategoryCol &c) {
        // The message is dropped; only the bool from fromJson reaches ReadChart.
        QString message;
        return ChartJson::fromJson(json, r, c, &message);
    });
}

} // namespace

// Qt Test pairs holdsWhatTheControlHolds_data with holdsWhatTheControlHolds by name and runs the
// test once per row.
class TestOffscreenChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsWhatTheControlHolds_data();
    void holdsWhatTheControlHolds();
};

void TestOffscreenChart::holdsWhatTheControlHolds_data()
{
    // Column order must match the order values are streamed in addRow below.
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("viaJson");
    QTest::addColumn<int>("reports");
    QTest::addColumn<bool>("drawn");
    // Setter order in each case matters against the base range 20..60: "range wholly above" sets
    // MaxX 900 before MinX 300, so MinX is never above MaxX on the way; "range wholly below" sets
    // MinX -90 first, still under 60. A case that leaves out drawn gets true.
    const struct
    {
        const char *name;
        Settings settings;
        int reports;
        bool drawn = true;
    } charts[] = {
        { "sound", [](pvnRsrcCol &) {}, 0 },
        { "range wholly below", [](pvnRsrcCol &c) { c.setMinX(-90), c.setMaxX(-40); }, 0 },
        { "range wholly above", [](pvnRsrcCol &c) { c.setMaxX(900), c.setMinX(300); }, 0 },
        { "negative decimal places", [](pvnRsrcCol &c) { c.setDecimalPlaces(-2); }, 1 },
        { "MinX equal to MaxX", [](pvnRsrcCol &c) { c.setMinX(5), c.setMaxX(5); }, 1 },
        { "MinX above MaxX", [](pvnRsrcCol &c) { c.setMinX(300), c.setMaxX(200); }, 1 },
        { "zero increment", [](pvnRsrcCol &c) { c.setIncrementHorz(0); }, 1 },
        // Refused as invalid like any other value the setters refuse: one report, the chart drawn
        // with the increment it had.
        { "increment not a number", [](pvnRsrcCol &c) { c.setIncrementHorz(std::nan("")); }, 1 },
        { "increment infinite",
            [](pvnRsrcCol &c) { c.setIncrementHorz(std::numeric_limits<double>::infinity()); }, 1 },
        { "MaxX infinite", [](pvnRsrcCol &c) { c.setMaxX(std::numeric_limits<double>::infinity()); },
            1 },
    };
    // Each case becomes two rows, one per reading route, so ten cases give twenty rows such as
    // "sound, chart file" and "sound, JSON".
    for (const auto &chart : charts) {
        QTest::addRow("%s, chart file", chart.name)
            << chart.settings << false << chart.reports << chart.drawn;
        QTest::addRow("%s, JSON", chart.name)
            << chart.settings << true << chart.reports << chart.drawn;
    }
}

void TestOffscreenChart::holdsWhatTheControlHolds()
{
    QFETCH(Settings, settings);
    QFETCH(bool, viaJson);
    QFETCH(int, reports);
    QFETCH(bool, drawn);
    // The chart file and both pictures live in this directory, which QTemporaryDir removes when
    // the test ends.
    const QTemporaryDir dir;
    const QString path = writeChart(dir, settings);
    QVERIFY(!path.isEmpty());
    RecordingUiServices ui;
    // While the scope lives, reports raised by either chart are recorded in ui and read back
    // through ui.texts().
    UiServicesScope scope(&ui);

    // A hidden control hears of its size only through the event.
    Plotvane control;
    const QSize size(400, 300);
    control.resize(size);
    QResizeEvent resized(size, QSize());
    QCoreApplication::sendEvent(&control, &resized);
    control.setDoUpdate(false);
    QVERIFY(viaJson ? readAsJson(control, path) : control.OpenFile(path));
    // Reports and properties are taken right after reading, while updates are still off, so they
    // reflect the read alone.
    const QStringList controlReports = ui.texts();
    const QString controlHolds = describe(propertiesOf(control), *control.AxisLabels());
    control.setDoUpdate(true);
    const QString controlPicture = dir.filePath(QStringLiteral("control.png"));
    control.SavePicture(controlPicture, true);
    // Cleared so the offscreen chart's reports start from empty and can be compared list to list
    // with the control's.
    ui.clear();

    OffscreenChart chart;
    QVERIFY(viaJson ? readAsJson(chart, path) : chart.OpenFile(path));
    QCOMPARE(ui.texts(), controlReports);
    // The count must match the table, e.g. one report for "zero increment" and none for "sound".
    QCOMPARE(controlReports.size(), reports);
    // One text per side, so a failure shows which field or label differs.
    QCOMPARE(describe(chart.Properties(), *chart.AxisLabels()), controlHolds);
    // Reading alone must leave the offscreen chart's resources unmarked as changed.
    QVERIFY(!chart.Resources()->Dirty());

    const QImage expected(controlPicture);
    // The control's picture must come out at the 400x300 the resize event gave it; that size is
    // then passed to the offscreen render so the two images can be compared pixel for pixel.
    QCOMPARE(expected.size(), size);
    const QString picture = dir.filePath(QStringLiteral("offscreen.png"));
    const ChartRenderResult result = chart.SavePicture(picture, expected.size());
    // A chart the control cannot draw without errors gives no picture file.
    if (!drawn) {
        QCOMPARE(result.status, ChartRenderResult::DrawnWithErrors);
        QVERIFY(!QFile::exists(picture));
        return;
    }
    QCOMPARE(result.status, ChartRenderResult::Written);
    // Both sides are converted to RGB32 first, so only the pixels are compared, not the format
    // each file was stored in.
    QCOMPARE(QImage(picture).convertToFormat(QImage::Format_RGB32),
        expected.convertToFormat(QImage::Format_RGB32));
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestOffscreenChart)
#include "tst_offscreenchart.moc"
