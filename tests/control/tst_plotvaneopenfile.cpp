// Tests of OpenFile and Save: the settings transfer from a chart file into the control's
// properties, its partial failure, and the axis range that may move in either direction.
#include <Vanechart/ChartFont>
#include <Vanechart/FileOps>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/UiServices>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Vanechart;

namespace {

using Settings = std::function<void(pvnRsrcCol &)>;

// A chart file whose settings differ from a new control's in every transferred property.
void distinctSettings(pvnRsrcCol &c)
{
    // Each value differs from a new control's default, so every property's transfer can be seen in
    // the checks.
    c.setBackColor(0x00E0F0FF);
    c.setDecimalPlaces(2);
    c.setGraphTitle(QStringLiteral("Harbour works"));
    c.setGridColor(0x00808080);
    c.setIncrementHorz(5);
    c.setMaxX(60);
    c.setMinX(20);
    c.setMode(0);
    c.setShadowColor(0x00404040);
    c.setShowLegend(false);
    c.setTextColor(0x00200000);
    c.setXAxisName(QStringLiteral("Week"));
}

// The settings of distinctSettings are applied first and then overridden by the given ones. One
// resource with one bar from 22 to 30 is added, and the file's path is returned, or an empty
// string if the save failed.
QString writeChart(const QTemporaryDir &dir, const QString &name, const Settings &settings)
{
    const auto resources = pvnRsrcCol::create();
    const auto categories = pvnCategoryCol::create();
    resources->setFont(ChartFont::create(QStringLiteral("DejaVu Sans"), 11));
    distinctSettings(*resources);
    settings(*resources);
    // The bar lies inside the range 20 to 60 of distinctSettings.
    resources->Add(QStringLiteral("Crane"), 0x0000FF)->Tasks()->Add(22, 30, QStringLiteral("Lift"));
    const QString path = dir.filePath(name);
    if (!FileOps::SaveFile(path, *resources, *categories))
        return QString();
    return path;
}

// This is the order in which the transfer reports property changes. MinX and MaxX are left out
// because where they come in depends on the case; each test places them or removes them.
const QStringList transferOrder { QStringLiteral("BackColor"), QStringLiteral("DecimalPlaces"),
    QStringLiteral("GraphTitle"), QStringLiteral("GridColor"), QStringLiteral("IncrementHorz"),
    QStringLiteral("Mode"), QStringLiteral("ShadowColor"), QStringLiteral("ShowLegend"),
    QStringLiteral("TextColor"), QStringLiteral("XAxisName") };

QString report(const QString &text, const QString &procedure)
{
    // Error 380 is reported with the procedure that refused the value, in the format
    // errorReportText builds.
    return errorReportText(380, text, procedure);
}

} // namespace

class TestPlotvaneOpenFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        ui.clear();
        scope = std::make_unique<UiServicesScope>(&ui);
        QVERIFY(dir.isValid());
    }
    void cleanup() { scope.reset(); }

    void openFileAssignsTheFileSettingsAndRedrawsOnce();
    void openMissingFileStillClearsDirtyAndRedraws();
    void storedRangeGetsThroughFromAnyCurrentRange_data();
    void storedRangeGetsThroughFromAnyCurrentRange();
    void refusedSettingStopsTheTransfer_data();
    void refusedSettingStopsTheTransfer();
    void zeroIncrementInTheFileIsSkipped();
    void saveWritesTheSettingsCopyAndClearsDirty();
    void failedSaveKeepsDirty();
    void textTheFileCannotHoldKeepsTheOldFile();

private:
    RecordingUiServices ui;
    std::unique_ptr<UiServicesScope> scope;
    QTemporaryDir dir;
};

void TestPlotvaneOpenFile::openFileAssignsTheFileSettingsAndRedrawsOnce()
{
    // The lambda changes nothing, so the file holds exactly the distinct settings.
    const QString path = writeChart(dir, QStringLiteral("chart.pvd"), [](pvnRsrcCol &) {});
    QVERIFY(!path.isEmpty());
    Plotvane control;
    // GridMode and UseAxisText are set away from their defaults to show that the transfer leaves
    // them alone, since the file does not carry them.
    control.setGridMode(0);
    control.setUseAxisText(true);
    // The font pointer is kept to check that the same object survives the transfer.
    const auto font = control.Font();
    QSignalSpy drawn(&control, &Plotvane::DrawDone);
    QStringList notified;
    connect(
        &control, &Plotvane::propertyChanged, this, [&](const QString &name) { notified << name; });

    QVERIFY(control.OpenFile(path));

    QCOMPARE(control.BackColor(), 0x00E0F0FFu);
    QCOMPARE(control.DecimalPlaces(), qint16(2));
    QCOMPARE(control.GraphTitle(), QStringLiteral("Harbour works"));
    QCOMPARE(control.GridColor(), 0x00808080u);
    QCOMPARE(control.IncrementHorz(), 5.0);
    QCOMPARE(control.MinX(), 20.0);
    QCOMPARE(control.MaxX(), 60.0);
    QCOMPARE(control.Mode(), 0);
    QCOMPARE(control.ShadowColor(), 0x00404040u);
    QCOMPARE(control.ShowLegend(), false);
    QCOMPARE(control.TextColor(), 0x00200000u);
    QCOMPARE(control.XAxisName(), QStringLiteral("Week"));
    // Not in the file: left alone.
    QCOMPARE(control.GridMode(), 0);
    QCOMPARE(control.UseAxisText(), true);
    // The font object stays the same; the file set its attributes.
    QCOMPARE(control.Font(), font);
    QCOMPARE(font->Name(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(control.Resources()->Count(), qint16(1));

    QVERIFY(!control.Dirty());
    // Although many properties are assigned, the chart is redrawn only once, at the end.
    QCOMPARE(drawn.count(), 1);
    QStringList expected = transferOrder;
    // The range comes right after IncrementHorz, with MaxX first: moving from 0 to 100 to 20 to
    // 60, MaxX 60 is still above MinX 0.
    expected.insert(5, QStringLiteral("MaxX"));
    expected.insert(6, QStringLiteral("MinX"));
    QCOMPARE(notified, expected);
    QVERIFY(ui.messages.isEmpty());
}

void TestPlotvaneOpenFile::openMissingFileStillClearsDirtyAndRedraws()
{
    Plotvane control;
    control.setGraphTitle(QStringLiteral("Mine"));
    QVERIFY(control.Dirty());
    QSignalSpy drawn(&control, &Plotvane::DrawDone);

    QVERIFY(!control.OpenFile(dir.filePath(QStringLiteral("absent.pvd"))));

    // A missing file is reported with a message, and OpenFile returns false; the title is kept.
    QCOMPARE(ui.texts(), QStringList { QStringLiteral("The specified file does not exist.") });
    QCOMPARE(control.GraphTitle(), QStringLiteral("Mine"));
    // Dirty is still cleared and the chart still redrawn when the file is missing.
    QVERIFY(!control.Dirty());
    QCOMPARE(drawn.count(), 1);
}

void TestPlotvaneOpenFile::storedRangeGetsThroughFromAnyCurrentRange_data()
{
    QTest::addColumn<double>("storedMin");
    QTest::addColumn<double>("storedMax");

    // Starting from 0 to 100, the order of the two assignments matters. For -50 to -10, MinX has
    // to go first, because MaxX -10 set first would lie below MinX 0.
    QTest::newRow("wholly below the current range") << -50.0 << -10.0;
    // For 200 to 300, MaxX has to go first, because MinX 200 set first would lie above MaxX 100.
    QTest::newRow("wholly above the current range") << 200.0 << 300.0;
    // For -100 to 0, MaxX 0 set first would equal MinX 0 and be refused, so MinX has to go first.
    QTest::newRow("touching the current MinX from below") << -100.0 << 0.0;
    QTest::newRow("touching the current MaxX from above") << 100.0 << 200.0;
    QTest::newRow("inside the current range") << 40.0 << 60.0;
    QTest::newRow("around the current range") << -500.0 << 500.0;
}

void TestPlotvaneOpenFile::storedRangeGetsThroughFromAnyCurrentRange()
{
    QFETCH(double, storedMin);
    QFETCH(double, storedMax);
    const QString path = writeChart(dir, QStringLiteral("range.pvd"), [&](pvnRsrcCol &c) {
        c.setMinX(storedMin);
        c.setMaxX(storedMax);
    });
    Plotvane control;

    QVERIFY(control.OpenFile(path));

    QCOMPARE(control.MinX(), storedMin);
    QCOMPARE(control.MaxX(), storedMax);
    // The XAxisName from the file comes after the range, so it shows that the transfer went on
    // past it.
    QCOMPARE(control.XAxisName(), QStringLiteral("Week"));
    QVERIFY(ui.messages.isEmpty());
}

void TestPlotvaneOpenFile::refusedSettingStopsTheTransfer_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("message");
    // How many settings of the transfer order (range aside) were assigned before the refusal.
    QTest::addColumn<int>("assigned");
    // The range the control is left with: MaxX goes first for a stored range that is not valid.
    QTest::addColumn<double>("minAfter");
    QTest::addColumn<double>("maxAfter");

    const QString order = QStringLiteral("MaxX must be greater than MinX");
    // DecimalPlaces is the second setting, so only BackColor was assigned, and the range stays at
    // 0 to 100.
    QTest::newRow("negative DecimalPlaces")
        << Settings([](pvnRsrcCol &c) { c.setDecimalPlaces(-1); })
        << QStringLiteral("DecimalPlaces has to be zero or greater.") << 1 << 0.0 << 100.0;
    // Five settings, up to IncrementHorz, were assigned. MaxX 5 is accepted because it is above
    // MinX 0, and then MinX 5 is refused, leaving 0 to 5.
    QTest::newRow("MinX equal to MaxX")
        << Settings([](pvnRsrcCol &c) { c.setMinX(5), c.setMaxX(5); }) << order << 5 << 0.0 << 5.0;
    // MaxX -50 is refused at once against MinX 0, so the range stays at 0 to 100.
    QTest::newRow("MinX above MaxX below the current range")
        << Settings([](pvnRsrcCol &c) { c.setMinX(-10), c.setMaxX(-50); }) << order << 5 << 0.0
        << 100.0;
    // MaxX 200 is accepted, then MinX 300 is refused, leaving 0 to 200.
    QTest::newRow("MinX above MaxX above the current range")
        << Settings([](pvnRsrcCol &c) { c.setMinX(300), c.setMaxX(200); }) << order << 5 << 0.0
        << 200.0;
}

void TestPlotvaneOpenFile::refusedSettingStopsTheTransfer()
{
    QFETCH(Settings, settings);
    QFETCH(QString, message);
    QFETCH(int, assigned);
    QFETCH(double, minAfter);
    QFETCH(double, maxAfter);
    const QString path = writeChart(dir, QStringLiteral("bad.pvd"), settings);
    Plotvane control;
    QStringList notified;
    connect(
        &control, &Plotvane::propertyChanged, this, [&](const QString &name) { notified << name; });
    QSignalSpy drawn(&control, &Plotvane::DrawDone);

    QVERIFY(control.OpenFile(path));

    // Only one message is shown, and the transfer names its procedure.
    QCOMPARE(ui.texts(), QStringList { report(message, QStringLiteral("ResetSeriesProps")) });
    // Range notifications vary from case to case, so they are removed before the order is
    // compared.
    notified.removeAll(QStringLiteral("MinX"));
    notified.removeAll(QStringLiteral("MaxX"));
    QCOMPARE(notified, transferOrder.mid(0, assigned));
    // The settings after the refusal keep the control's values.
    QCOMPARE(control.Mode(), 1);
    QCOMPARE(control.ShadowColor(), 0x80000008u);
    QCOMPARE(control.ShowLegend(), true);
    QCOMPARE(control.TextColor(), 0x80000008u);
    QCOMPARE(control.XAxisName(), QStringLiteral("X-Axis"));
    QCOMPARE(control.MinX(), minAfter);
    QCOMPARE(control.MaxX(), maxAfter);
    // A refused setting still ends with exactly one redraw.
    QCOMPARE(drawn.count(), 1);
    // OpenFile returned true and Dirty is cleared even though a setting was refused.
    QVERIFY(!control.Dirty());

    // The transfer's flags are cleared again: assignments redraw and additions are heard.
    QSignalSpy added(&control, &Plotvane::ItemAdded);
    // Redraw and add notifications, held back during the transfer, have to work again afterwards.
    control.setGraphTitle(QStringLiteral("After"));
    QCOMPARE(drawn.count(), 2);
    control.Resources()->Add(QStringLiteral("Barge"));
    QCOMPARE(added.count(), 1);
}

void TestPlotvaneOpenFile::zeroIncrementInTheFileIsSkipped()
{
    const QString path
        = writeChart(dir, QStringLiteral("zero.pvd"), [](pvnRsrcCol &c) { c.setIncrementHorz(0); });
    Plotvane control;

    QVERIFY(control.OpenFile(path));

    QCOMPARE(ui.texts(),
        QStringList { QStringLiteral("The property 'IncrementHorz' can not be zero!") });
    // The increment keeps the control's 10, while XAxisName "Week" shows that later settings were
    // still assigned.
    QCOMPARE(control.IncrementHorz(), 10.0);
    QCOMPARE(control.XAxisName(), QStringLiteral("Week"));
}

void TestPlotvaneOpenFile::saveWritesTheSettingsCopyAndClearsDirty()
{
    const QString path = dir.filePath(QStringLiteral("saved.pvd"));
    Plotvane source;
    // A range wholly below zero has to survive saving and reopening.
    source.SetMinMaxX(-40, -20);
    source.setIncrementHorz(2);
    source.setGraphTitle(QStringLiteral("Round trip"));
    source.Resources()->Add(QStringLiteral("Dredger"), 0x00FF00)->Tasks()->Add(-35, -30);
    QVERIFY(source.Dirty());

    QVERIFY(source.Save(path));

    // A successful Save clears Dirty.
    QVERIFY(!source.Dirty());
    Plotvane target;
    QVERIFY(target.OpenFile(path));
    QCOMPARE(target.MinX(), -40.0);
    QCOMPARE(target.MaxX(), -20.0);
    QCOMPARE(target.IncrementHorz(), 2.0);
    QCOMPARE(target.GraphTitle(), QStringLiteral("Round trip"));
    QCOMPARE(target.Resources()->Count(), qint16(1));
    QVERIFY(ui.messages.isEmpty());
}

void TestPlotvaneOpenFile::failedSaveKeepsDirty()
{
    Plotvane control;
    // The folder does not exist, so the save fails.
    QVERIFY(!control.Save(dir.filePath(QStringLiteral("no-such-folder/chart.pvd"))));
    QVERIFY(control.Dirty());
    QCOMPARE(ui.messages.size(), 1);
    // The failure is reported once, with the procedure that failed at the end of the message.
    QVERIFY(ui.messages[0].text.endsWith(QStringLiteral("Procedure: FileOps.SaveFile")));
}

// The file stores Windows-1252 texts: a title outside it is refused by name, never changed.
void TestPlotvaneOpenFile::textTheFileCannotHoldKeepsTheOldFile()
{
    const QString path = dir.filePath(QStringLiteral("kept.pvd"));
    // Known content is written first, to show that a refused save leaves the file untouched.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old chart");
    old.close();
    Plotvane control;
    // The snowman character lies outside Windows-1252.
    control.setGraphTitle(QStringLiteral("Plan \u2603"));

    control.Save(path);

    // Dirty is kept because nothing was saved.
    QVERIFY(control.Dirty());
    QCOMPARE(ui.messages.size(), 1);
    // The message starts with error 5 and quotes the title that cannot be stored.
    QVERIFY2(ui.messages[0].text.startsWith(QStringLiteral(
                 "Error: 5\r\nA chart file cannot hold the graph title \"Plan \u2603\"")),
        qPrintable(ui.messages[0].text));
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old content is still there, so the text is refused before the file is written.
    QCOMPARE(old.readAll(), QByteArray("old chart"));
}

QTEST_MAIN(TestPlotvaneOpenFile)
#include "tst_plotvaneopenfile.moc"
