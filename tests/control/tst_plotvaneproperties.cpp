// Tests of the control's properties: defaults, the steps of each assignment, refusals, DoUpdate,
// the collections and the container notifications.
#include "plotvane_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ControlSite>
#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/RecordingUiServices>

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <limits>

using namespace Vanechart;

namespace {

// What one assignment did, in order: redraw events, the notification, and whether the settings
// copy already held the change (Dirty) when the redraw started.
struct EventLog
{
    // The connections have no context object, so they stay in place for as long as the control
    // lives; each test builds the log only after setDirty(false), so that setup steps are not
    // recorded.
    explicit EventLog(Plotvane &control)
    {
        // Dirty is read at the moment the redraw begins. This is how a test tells whether the
        // settings copy already held the new value before drawing, rather than getting it after.
        QObject::connect(&control, &Plotvane::DrawStart, [this, &control] {
            lines << (control.Dirty() ? QStringLiteral("DrawStart(dirty)")
                                      : QStringLiteral("DrawStart"));
        });
        QObject::connect(
            &control, &Plotvane::DrawDone, [this] { lines << QStringLiteral("DrawDone"); });
        // Notifications are logged as "notify " plus the property name. For a copied property, the
        // whole log of one assignment reads DrawStart(dirty), DrawDone, notify GraphTitle.
        QObject::connect(&control, &Plotvane::propertyChanged,
            [this](const QString &name) { lines << QStringLiteral("notify ") + name; });
    }
    // Entries are appended in the order the signals arrive; the tests compare the whole list at
    // once.
    QStringList lines;
};

// The settings copy's value of a property, in the property's own type.
QVariant copyValue(const pvnRsrcCol &c, const QByteArray &name)
{
    // Each branch returns the getter's own result, so the QVariant keeps that getter's type, for
    // example qint16 for DecimalPlaces. It is compared with a data row's value built in the same
    // type.
    if (name == "BackColor")
        return c.BackColor();
    if (name == "TextColor")
        return c.TextColor();
    if (name == "GraphTitle")
        return c.GraphTitle();
    if (name == "XAxisName")
        return c.XAxisName();
    if (name == "DecimalPlaces")
        return c.DecimalPlaces();
    if (name == "MaxX")
        return c.MaxX();
    if (name == "MinX")
        return c.MinX();
    if (name == "IncrementHorz")
        return c.IncrementHorz();
    if (name == "ShowLegend")
        return c.ShowLegend();
    if (name == "ShadowColor")
        return c.ShadowColor();
    if (name == "GridColor")
        return c.GridColor();
    if (name == "Mode")
        return c.Mode();
    // GridMode, UseAxisText, DateAxis and DoUpdate fall through to an invalid QVariant. Callers
    // only read the copy for rows whose copied flag is set, or for the four properties
    // refusedValueChangesNothing uses.
    return QVariant();
}

// A container that reports user mode, hands the control an ambient font and records, in order,
// every property name the control reports to it.
class RecordingSite : public ControlSite
{
public:
    bool UserMode() const override { return true; }
    std::shared_ptr<ChartFont> AmbientFont() const override
    {
        // The site's font has a family and size the tests can check on the control, to show that
        // the control took the site's font.
        return ChartFont::create(QStringLiteral("DejaVu Serif"), 12);
    }
    // Every report is kept, duplicates included, so a test can compare the exact sequence.
    void PropertyChanged(const QString &name) override { changed << name; }
    QStringList changed;
};

} // namespace

class TestPlotvaneProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clearing first means messages from an earlier test function cannot leak into this one's
    // checks.
    void init()
    {
        ui.clear();
        // For the length of the test function, the scope sends the control's message boxes to ui.
        // cleanup destroys the scope before the next init makes a new one.
        scope = std::make_unique<UiServicesScope>(&ui);
    }
    void cleanup() { scope.reset(); }

    void newControlHasDefaultsInPropertiesAndSettingsCopy_data();
    void newControlHasDefaultsInPropertiesAndSettingsCopy();
    void newControlIsDirtyAndSharesItsFont();
    void newControlTakesTheSiteFont();
    void assignmentStoresCopiesRedrawsThenNotifies_data();
    void assignmentStoresCopiesRedrawsThenNotifies();
    void refusedValueChangesNothing_data();
    void refusedValueChangesNothing();
    void zeroIncrementShowsWarningWithoutError();
    void axisMovesInTheOrderThatKeepsItValid();
    void setMinMaxXCopiesBothWithoutLabelsOrNotification();
    void rangeChangesGrowTheAxisLabels();
    void doUpdateRedrawsOnlyOnFirstTrue_data();
    void doUpdateRedrawsOnlyOnFirstTrue();
    void fontIsSharedWithTheSettingsCopy();
    void collectionChangesRedrawBeforeTheHostHears();
    void replacedResourcesAreFollowedAndNotCopiedInto();
    void ambientChangeRedrawsUnlessUiDead_data();
    void ambientChangeRedrawsUnlessUiDead();
    void terminatedControlStaysUsable();
    void surfaceTooltipIsTheControlsTooltip();

private:
    // Collects each message the control shows (text, title, icon) instead of displaying it.
    RecordingUiServices ui;
    // Held by pointer so the scope can be ended in cleanup and made anew in init for each test
    // function.
    std::unique_ptr<UiServicesScope> scope;
};

void TestPlotvaneProperties::newControlHasDefaultsInPropertiesAndSettingsCopy_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("copied");

    // The row names say which system colour each default refers to. The u suffix makes each
    // expected colour an unsigned QVariant.
    QTest::newRow("BackColor is the window colour")
        << QByteArray("BackColor") << QVariant(0x80000005u) << true;
    QTest::newRow("TextColor is the window text colour")
        << QByteArray("TextColor") << QVariant(0x80000008u) << true;
    QTest::newRow("ShadowColor is the window text colour")
        << QByteArray("ShadowColor") << QVariant(0x80000008u) << true;
    QTest::newRow("GridColor is the button shadow colour")
        << QByteArray("GridColor") << QVariant(0x80000010u) << true;
    QTest::newRow("GraphTitle") << QByteArray("GraphTitle")
                                << QVariant(QStringLiteral("Graph Title")) << true;
    QTest::newRow("XAxisName") << QByteArray("XAxisName") << QVariant(QStringLiteral("X-Axis"))
                               << true;
    QTest::newRow("DecimalPlaces") << QByteArray("DecimalPlaces") << QVariant(qint16(0)) << true;
    QTest::newRow("MaxX") << QByteArray("MaxX") << QVariant(100.0) << true;
    QTest::newRow("MinX") << QByteArray("MinX") << QVariant(0.0) << true;
    QTest::newRow("IncrementHorz") << QByteArray("IncrementHorz") << QVariant(10.0) << true;
    QTest::newRow("ShowLegend") << QByteArray("ShowLegend") << QVariant(true) << true;
    QTest::newRow("Mode is raised") << QByteArray("Mode") << QVariant(qint32(1)) << true;
    // Rows whose copied flag is false have no counterpart in copyValue, so only the control's own
    // property is checked.
    QTest::newRow("GridMode shows lines") << QByteArray("GridMode") << QVariant(qint32(1)) << false;
    QTest::newRow("UseAxisText") << QByteArray("UseAxisText") << QVariant(false) << false;
    QTest::newRow("DateAxis") << QByteArray("DateAxis") << QVariant(false) << false;
    QTest::newRow("DoUpdate") << QByteArray("DoUpdate") << QVariant(true) << false;
}

void TestPlotvaneProperties::newControlHasDefaultsInPropertiesAndSettingsCopy()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, expected);
    QFETCH(bool, copied);

    Plotvane control;
    // property() looks the name up through the meta-object. A name the control does not declare
    // yields an invalid QVariant, and the compare fails.
    QCOMPARE(control.property(name.constData()), expected);
    if (copied)
        QCOMPARE(copyValue(*control.Resources(), name), expected);
}

void TestPlotvaneProperties::newControlIsDirtyAndSharesItsFont()
{
    Plotvane control;
    QVERIFY(control.Resources());
    QVERIFY(control.Categories());
    // The drawing image is created at the widget's size, so both start at 144 by 103.
    QCOMPARE(control.size(), QSize(144, 103));
    QCOMPARE(control.Image().size(), QSize(144, 103));
    // Filling the settings copy marks the collection changed.
    QVERIFY(control.Dirty());
    QVERIFY(control.Font());
    QCOMPARE(control.Resources()->Font(), control.Font());
    // Labels for the default axis 0..100 by 10 exist from the start.
    QVERIFY(control.AxisLabels()->Count() >= 11);
    QVERIFY(ui.messages.isEmpty());
}

void TestPlotvaneProperties::newControlTakesTheSiteFont()
{
    RecordingSite site;
    // The site is the second constructor argument; the parent is null because no widget hosts the
    // control.
    Plotvane control(nullptr, &site);
    QCOMPARE(control.Font()->Name(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(control.Font()->Size(), 12.0);
    // Initialising sets fields directly: nothing is reported to the container.
    QVERIFY(site.changed.isEmpty());
    // Only assignments made after construction reach the site, so exactly one name is recorded.
    control.setGraphTitle(QStringLiteral("Plan"));
    QCOMPARE(site.changed, QStringList { QStringLiteral("GraphTitle") });
}

void TestPlotvaneProperties::assignmentStoresCopiesRedrawsThenNotifies_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("copied");

    // The rows cover accepted edge values: a system colour reference, empty text, zero decimal
    // places, a negative step, and a Mode of 7 that no check refuses.
    QTest::newRow("BackColor, any colour value")
        << QByteArray("BackColor") << QVariant(0x00123456u) << true;
    QTest::newRow("TextColor, system reference")
        << QByteArray("TextColor") << QVariant(0x80000012u) << true;
    QTest::newRow("GraphTitle") << QByteArray("GraphTitle") << QVariant(QStringLiteral("Plan"))
                                << true;
    QTest::newRow("XAxisName, empty") << QByteArray("XAxisName") << QVariant(QString()) << true;
    QTest::newRow("DecimalPlaces 0 is accepted")
        << QByteArray("DecimalPlaces") << QVariant(qint16(0)) << true;
    QTest::newRow("DecimalPlaces 3") << QByteArray("DecimalPlaces") << QVariant(qint16(3)) << true;
    // 0.5 is above the default MinX of 0, and -100 is below the default MaxX of 100, so each end
    // moves without crossing the other.
    QTest::newRow("MaxX above MinX") << QByteArray("MaxX") << QVariant(0.5) << true;
    QTest::newRow("MinX below MaxX") << QByteArray("MinX") << QVariant(-100.0) << true;
    QTest::newRow("IncrementHorz negative")
        << QByteArray("IncrementHorz") << QVariant(-5.0) << true;
    QTest::newRow("ShowLegend off") << QByteArray("ShowLegend") << QVariant(false) << true;
    QTest::newRow("ShadowColor") << QByteArray("ShadowColor") << QVariant(0x00FF00FFu) << true;
    QTest::newRow("GridColor") << QByteArray("GridColor") << QVariant(0x00000000u) << true;
    QTest::newRow("Mode out of range is taken")
        << QByteArray("Mode") << QVariant(qint32(7)) << true;
    QTest::newRow("GridMode is not copied")
        << QByteArray("GridMode") << QVariant(qint32(0)) << false;
    QTest::newRow("UseAxisText is not copied")
        << QByteArray("UseAxisText") << QVariant(true) << false;
    QTest::newRow("DateAxis is not copied") << QByteArray("DateAxis") << QVariant(true) << false;
}

void TestPlotvaneProperties::assignmentStoresCopiesRedrawsThenNotifies()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, copied);

    Plotvane control;
    // Clearing Dirty first means Dirty afterwards shows whether this one assignment wrote into the
    // settings copy.
    control.setDirty(false);
    EventLog log(control);

    // setProperty reaches the setter through the meta-object and returns true only for a declared,
    // writable property.
    QVERIFY(control.setProperty(name.constData(), value));

    QCOMPARE(control.property(name.constData()), value);
    // For a copied property, the copy is already changed when drawing starts. For every property,
    // the notification comes last, after DrawDone, so the host hears only once the new picture is
    // drawn.
    const QString drawStart
        = copied ? QStringLiteral("DrawStart(dirty)") : QStringLiteral("DrawStart");
    QCOMPARE(log.lines,
        (QStringList { drawStart, QStringLiteral("DrawDone"),
            QStringLiteral("notify ") + QString::fromLatin1(name) }));
    // Properties without a counterpart in the copy leave Dirty false, since nothing in the
    // collection changed.
    QCOMPARE(control.Dirty(), copied);
    if (copied)
        QCOMPARE(copyValue(*control.Resources(), name), value);
    QVERIFY(ui.messages.isEmpty());
}

void TestPlotvaneProperties::refusedValueChangesNothing_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    // Several rows share one message, because equal, lower and NaN ends all fail the same ordering
    // check.
    const QString order = QStringLiteral("MaxX must be greater than MinX");
    QTest::newRow("DecimalPlaces -1") << QByteArray("DecimalPlaces") << QVariant(qint16(-1))
                                      << QStringLiteral("DecimalPlaces has to be zero or greater.");
    QTest::newRow("MaxX equal to MinX") << QByteArray("MaxX") << QVariant(0.0) << order;
    QTest::newRow("MaxX below MinX") << QByteArray("MaxX") << QVariant(-10.0) << order;
    // Every comparison with NaN is false, so NaN > 0 fails, and NaN gets the ordering message, not
    // "Invalid property value".
    QTest::newRow("MaxX not a number") << QByteArray("MaxX") << QVariant(std::nan("")) << order;
    QTest::newRow("MinX equal to MaxX") << QByteArray("MinX") << QVariant(100.0) << order;
    QTest::newRow("MinX above MaxX") << QByteArray("MinX") << QVariant(250.0) << order;
    QTest::newRow("MinX not a number") << QByteArray("MinX") << QVariant(std::nan("")) << order;
    // No scale can be drawn or edited on an infinite axis or step.
    const QString invalid = QStringLiteral("Invalid property value");
    // Infinity compares greater than MinX 0, so an ordering check alone would pass it. The rows
    // below expect the separate invalid-value message.
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("MaxX infinite") << QByteArray("MaxX") << QVariant(infinity) << invalid;
    QTest::newRow("MinX minus infinity") << QByteArray("MinX") << QVariant(-infinity) << invalid;
    QTest::newRow("IncrementHorz not a number") << QByteArray("IncrementHorz")
                                                << QVariant(std::nan("")) << invalid;
    QTest::newRow("IncrementHorz infinite") << QByteArray("IncrementHorz") << QVariant(infinity)
                                            << invalid;
    QTest::newRow("IncrementHorz minus infinity") << QByteArray("IncrementHorz")
                                                  << QVariant(-infinity) << invalid;
}

void TestPlotvaneProperties::refusedValueChangesNothing()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    Plotvane control;
    control.setDirty(false);
    const QVariant before = control.property(name.constData());
    const qint16 labels = control.AxisLabels()->Count();
    EventLog log(control);

    // The setters are called directly, so each value arrives in the setter's own type, such as
    // qint16 for DecimalPlaces, and the Error reaches this catch.
    try {
        if (name == "DecimalPlaces")
            control.setDecimalPlaces(value.value<qint16>());
        else if (name == "MaxX")
            control.setMaxX(value.toDouble());
        else if (name == "MinX")
            control.setMinX(value.toDouble());
        else
            control.setIncrementHorz(value.toDouble());
        // Reached only if the setter returned without throwing.
        QFAIL("the value was accepted");
    } catch (const Error &error) {
        // Every refusal in these rows carries error number 380, with the row's description as its
        // text.
        QCOMPARE(error.number(), 380);
        QCOMPARE(error.description(), message);
    }
    // A refused value must leave all of these unchanged: the property, the settings copy, Dirty,
    // the event log and the label count.
    QCOMPARE(control.property(name.constData()), before);
    QCOMPARE(copyValue(*control.Resources(), name), before);
    QVERIFY(!control.Dirty());
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(control.AxisLabels()->Count(), labels);
}

void TestPlotvaneProperties::zeroIncrementShowsWarningWithoutError()
{
    Plotvane control;
    // A step of 25 differs from the default of 10, so the test can tell the rejected zero did not
    // put the default back.
    control.setIncrementHorz(25);
    control.setDirty(false);
    EventLog log(control);

    // Zero does not throw. The control shows a warning through the UI services and keeps the old
    // step.
    control.setIncrementHorz(0);

    QCOMPARE(control.IncrementHorz(), 25.0);
    QCOMPARE(control.Resources()->IncrementHorz(), 25.0);
    QVERIFY(!control.Dirty());
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("The property 'IncrementHorz' can not be zero!"));
    QCOMPARE(ui.messages[0].title, QStringLiteral("Error!"));
    QCOMPARE(ui.messages[0].icon, UiServices::Icon::Warning);
}

void TestPlotvaneProperties::axisMovesInTheOrderThatKeepsItValid()
{
    Plotvane control;
    // Wholly above 0..100: MinX first is refused, MaxX first works.
    QVERIFY_THROWS_EXCEPTION(Error, control.setMinX(200));
    control.setMaxX(300);
    control.setMinX(200);
    QCOMPARE(control.MinX(), 200.0);
    QCOMPARE(control.MaxX(), 300.0);

    // Wholly below: MaxX first is refused, MinX first works.
    QVERIFY_THROWS_EXCEPTION(Error, control.setMaxX(-10));
    control.setMinX(-50);
    control.setMaxX(-10);
    QCOMPARE(control.MinX(), -50.0);
    QCOMPARE(control.MaxX(), -10.0);

    // Both ends at once, in either direction.
    control.SetMinMaxX(1000, 2000);
    QCOMPARE(control.MinX(), 1000.0);
    QCOMPARE(control.MaxX(), 2000.0);
    control.SetMinMaxX(-7, -3);
    QCOMPARE(control.MinX(), -7.0);
    QCOMPARE(control.MaxX(), -3.0);
}

// SetMinMaxX redraws once and writes both ends to the copy. Unlike setMaxX, it neither rebuilds
// the axis labels nor notifies.
void TestPlotvaneProperties::setMinMaxXCopiesBothWithoutLabelsOrNotification()
{
    Plotvane control;
    control.setDirty(false);
    const qint16 labels = control.AxisLabels()->Count();
    EventLog log(control);

    try {
        control.SetMinMaxX(5, 5);
        QFAIL("equal ends were accepted");
    } catch (const Error &error) {
        QCOMPARE(error.number(), 380);
        QCOMPARE(error.description(), QStringLiteral("MaxX must be greater than MinX"));
    }
    // Both ends keep 0 and 100 after the refusal, so neither end was written before the check
    // failed.
    QCOMPARE(control.MinX(), 0.0);
    QCOMPARE(control.MaxX(), 100.0);
    QVERIFY(log.lines.isEmpty());

    control.SetMinMaxX(0, 1000);
    QCOMPARE(control.Resources()->MinX(), 0.0);
    QCOMPARE(control.Resources()->MaxX(), 1000.0);
    QCOMPARE(log.lines,
        (QStringList { QStringLiteral("DrawStart(dirty)"), QStringLiteral("DrawDone") }));
    // The label count stays the same even though the range grew from 0..100 to 0..1000.
    QCOMPARE(control.AxisLabels()->Count(), labels);
}

void TestPlotvaneProperties::rangeChangesGrowTheAxisLabels()
{
    Plotvane control;
    const qint16 before = control.AxisLabels()->Count();
    // 0..1000 by 10 gives 101 values instead of 11, so the count grows.
    control.setMaxX(1000);
    const qint16 wider = control.AxisLabels()->Count();
    QVERIFY(wider > before);
    // A step of 1 over 0..1000 gives 1001 values, more than the 101 before.
    control.setIncrementHorz(1);
    QVERIFY(control.AxisLabels()->Count() > wider);
}

void TestPlotvaneProperties::doUpdateRedrawsOnlyOnFirstTrue_data()
{
    QTest::addColumn<QList<bool>>("assignments");
    QTest::addColumn<int>("redraws");

    // The traces show that true redraws only when no true came before it or the last assignment
    // was false. A new control's default true does not count, so the first true still redraws, and
    // true, false, true gives two redraws.
    QTest::newRow("true on a new control redraws") << QList<bool> { true } << 1;
    QTest::newRow("true twice redraws once") << QList<bool> { true, true } << 1;
    QTest::newRow("false never redraws") << QList<bool> { false, false } << 0;
    QTest::newRow("false then true redraws once") << QList<bool> { false, true } << 1;
    QTest::newRow("true, false, true redraws twice") << QList<bool> { true, false, true } << 2;
}

void TestPlotvaneProperties::doUpdateRedrawsOnlyOnFirstTrue()
{
    QFETCH(QList<bool>, assignments);
    QFETCH(int, redraws);

    Plotvane control;
    control.setDirty(false);
    QSignalSpy drawn(&control, &Plotvane::DrawDone);
    QSignalSpy changed(&control, &Plotvane::propertyChanged);
    for (bool value : assignments)
        control.setDoUpdate(value);

    QCOMPARE(drawn.count(), redraws);
    // Every assignment notifies, even those that do not redraw.
    QCOMPARE(changed.count(), assignments.size());
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("DoUpdate"));
    // DoUpdate has no counterpart in the settings copy, so Dirty stays false throughout.
    QVERIFY(!control.Dirty());
}

void TestPlotvaneProperties::fontIsSharedWithTheSettingsCopy()
{
    Plotvane control;
    control.setDirty(false);
    EventLog log(control);
    const auto font = ChartFont::create(QStringLiteral("DejaVu Sans"), 14);

    control.setFont(font);

    // Comparing the shared pointers checks that the control and the settings copy hold the same
    // font object, not two equal ones.
    QCOMPARE(control.Font(), font);
    QCOMPARE(control.Resources()->Font(), font);
    QCOMPARE(log.lines,
        (QStringList { QStringLiteral("DrawStart(dirty)"), QStringLiteral("DrawDone"),
            QStringLiteral("notify Font") }));

    // A null font is refused with an Error, and the earlier font stays in place.
    QVERIFY_THROWS_EXCEPTION(Error, control.setFont(std::shared_ptr<ChartFont>()));
    QCOMPARE(control.Font(), font);
}

void TestPlotvaneProperties::collectionChangesRedrawBeforeTheHostHears()
{
    Plotvane control;
    // -1 marks that the handler has not run yet.
    int drawsSeenByHandler = -1;
    QSignalSpy drawn(&control, &Plotvane::DrawDone);
    QSignalSpy removed(&control, &Plotvane::ItemRemoved);
    // When ItemAdded arrives, the handler records how many redraws had finished. A value of 1
    // after the first Add shows the redraw completed before the host heard.
    connect(&control, &Plotvane::ItemAdded, this, [&] { drawsSeenByHandler = drawn.count(); });

    const auto resource = control.Resources()->Add(QStringLiteral("Crew"), 0x0000FF);
    QCOMPARE(drawsSeenByHandler, 1);
    resource->Tasks()->Add(10, 20, QStringLiteral("Dig"));
    QCOMPARE(drawsSeenByHandler, 2);
    // Remove(1) takes out the only task; removed.count then shows that one item was removed.
    resource->Tasks()->Remove(1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(drawn.count(), 3);

    // Categories, task times and labels are left to the host's Refresh.
    control.Categories()->Add(QStringLiteral("Urgent"), 0x00FF00);
    // The count stays at 3, so adding a category triggers no redraw.
    QCOMPARE(drawn.count(), 3);

    // Bulk changes under SuppressEvents neither redraw nor reach the host.
    control.Resources()->setSuppressEvents(true);
    control.Resources()->Add(QStringLiteral("Quiet"));
    control.Resources()->setSuppressEvents(false);
    QCOMPARE(drawn.count(), 3);
}

void TestPlotvaneProperties::replacedResourcesAreFollowedAndNotCopiedInto()
{
    Plotvane control;
    control.setGraphTitle(QStringLiteral("Kept"));
    const auto old = control.Resources();
    // The new collection starts clean, so Dirty afterwards shows whether the control copied its
    // settings into it.
    const auto fresh = pvnRsrcCol::create();
    fresh->setDirty(false);
    QSignalSpy drawn(&control, &Plotvane::DrawDone);
    QSignalSpy added(&control, &Plotvane::ItemAdded);

    control.setResources(fresh);

    QCOMPARE(control.Resources(), fresh);
    // Swapping the collection in does not redraw by itself.
    QCOMPARE(drawn.count(), 0);
    QCOMPARE(control.GraphTitle(), QStringLiteral("Kept"));
    // The control's title of "Kept" was not written into the new collection, or it would be dirty.
    QVERIFY(!fresh->Dirty());

    // The control no longer listens to the old collection, so adding to it reaches no handler.
    old->Add(QStringLiteral("Gone"));
    QCOMPARE(added.count(), 0);
    fresh->Add(QStringLiteral("Here"));
    QCOMPARE(added.count(), 1);
    // A change to the new collection both reaches the host and redraws once, the same as with the
    // original collection.
    QCOMPARE(drawn.count(), 1);
}

void TestPlotvaneProperties::ambientChangeRedrawsUnlessUiDead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("redraws");

    // The rows show that the name is matched ignoring case but as a whole word. Only exact UIDead
    // in any case skips the redraw; UIDeadline redraws.
    QTest::newRow("UIDead") << QStringLiteral("UIDead") << 0;
    QTest::newRow("uidead in lower case") << QStringLiteral("uidead") << 0;
    QTest::newRow("UIDEAD in upper case") << QStringLiteral("UIDEAD") << 0;
    QTest::newRow("Font") << QStringLiteral("Font") << 1;
    QTest::newRow("UIDead with a suffix") << QStringLiteral("UIDeadline") << 1;
}

void TestPlotvaneProperties::ambientChangeRedrawsUnlessUiDead()
{
    QFETCH(QString, name);
    QFETCH(int, redraws);

    Plotvane control;
    QSignalSpy drawn(&control, &Plotvane::DrawDone);
    // AmbientChanged receives the name of the container's ambient property that changed.
    control.AmbientChanged(name);
    QCOMPARE(drawn.count(), redraws);
}

void TestPlotvaneProperties::terminatedControlStaysUsable()
{
    Plotvane control;
    const auto held = control.Resources();
    QSignalSpy added(&control, &Plotvane::ItemAdded);

    control.Terminate();

    // After Terminate, the control no longer holds a collection.
    QVERIFY(!control.Resources());
    // The collection is still reachable through held, but the control no longer hears its changes.
    held->Add(QStringLiteral("Late"));
    QCOMPARE(added.count(), 0);
    control.setGraphTitle(QStringLiteral("Still drawn"));
    QCOMPARE(control.GraphTitle(), QStringLiteral("Still drawn"));
    // With no collection, there is no settings copy to mark, so Dirty stays false after an
    // assignment.
    QVERIFY(!control.Dirty());
    // The test passes only if Refresh returns normally with no collection.
    control.Refresh();
}

void TestPlotvaneProperties::surfaceTooltipIsTheControlsTooltip()
{
    Plotvane control;
    // The control is shown and exposed first, so the help event goes to a visible widget.
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    // The private object from plotvane_p.h gives the test direct access to the drawing surface.
    ImageSurface &surface = *PlotvanePrivate::get(&control)->surface;
    surface.setToolTipText(QStringLiteral("Resource 1 -  Task 2"));
    // The event carries both the local point (5, 5) and the same point in screen coordinates, as a
    // real tooltip request does.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&control, &help);
    // QToolTip::text returns the text of the tooltip now on screen, so a match shows the control
    // showed the surface's text.
    QCOMPARE(QToolTip::text(), QStringLiteral("Resource 1 -  Task 2"));
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPlotvaneProperties)
#include "tst_plotvaneproperties.moc"
