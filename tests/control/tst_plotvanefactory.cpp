// Tests of creating the control by its identifier and of the dispatch identifiers that let a
// late-bound host reach its members.
#include <Vanechart/DispatchTable>
#include <Vanechart/Error>
#include <Vanechart/Plotvane>
#include <Vanechart/PlotvaneFactory>
#include <Vanechart/RecordingUiServices>

#include <QMetaMethod>
#include <QTest>
#include <memory>

using namespace Vanechart;

using Interface = DispatchTable::Interface;
// The enum has to be a registered metatype before QTest::addColumn can use it as a column type.
Q_DECLARE_METATYPE(DispatchTable::Interface)

namespace {

// Members in the table that later parts of the control provide, or that are object references
// rather than value properties.
const QStringList notValueProperties { QStringLiteral("Font"), QStringLiteral("Resources"),
    QStringLiteral("Categories"), QStringLiteral("AxisLabels"), QStringLiteral("PrintOptions") };

// The search runs over every method of the meta-object, inherited ones included. It compares only
// the method's name and kind, so any overload matches.
bool hasMethod(const QMetaObject &meta, const QString &name, QMetaMethod::MethodType type)
{
    for (int i = 0; i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == type && QString::fromLatin1(method.name()) == name)
            return true;
    }
    return false;
}

} // namespace

class TestPlotvaneFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The recording is cleared before a new scope is built on it, so each test sees only the
    // messages it caused itself.
    void init()
    {
        ui.clear();
        scope = std::make_unique<UiServicesScope>(&ui);
    }
    // Resetting the scope after each test ends its hold on the recorder before init builds the
    // next one.
    void cleanup() { scope.reset(); }

    void createsTheControlByItsIdentifier_data();
    void createsTheControlByItsIdentifier();
    void unknownIdentifierIsRefused_data();
    void unknownIdentifierIsRefused();
    void identifiersMapToMembers_data();
    void identifiersMapToMembers();
    void everyEventAndValuePropertyIsAMemberOfTheControl();
    void methodsAreInvokableByName();

private:
    // The messages the code shows through the UI services are kept here in place of being
    // displayed.
    RecordingUiServices ui;
    std::unique_ptr<UiServicesScope> scope;
};

void TestPlotvaneFactory::createsTheControlByItsIdentifier_data()
{
    QTest::addColumn<QString>("progId");
    QTest::newRow("as registered") << QStringLiteral("ActivePlotvane.Plotvane");
    // Lookup ignores letter case, so this form also creates the control.
    QTest::newRow("other letter case") << QStringLiteral("activeplotvane.PLOTVANE");
}

void TestPlotvaneFactory::createsTheControlByItsIdentifier()
{
    QFETCH(QString, progId);
    QWidget parent;
    // The parent is passed through, so the new widget is owned by it and deleted with it.
    Plotvane *control = PlotvaneFactory::create(progId, &parent);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &parent);
    // The default title shows that a fully set up control came back.
    QCOMPARE(control->GraphTitle(), QStringLiteral("Graph Title"));
    QVERIFY(control->Resources());
}

void TestPlotvaneFactory::unknownIdentifierIsRefused_data()
{
    QTest::addColumn<QString>("progId");
    QTest::newRow("empty") << QString();
    QTest::newRow("other control") << QStringLiteral("ActivePlotvane.Other");
    // A leading space is refused, so the identifier is not trimmed before it is compared.
    QTest::newRow("padded") << QStringLiteral(" ActivePlotvane.Plotvane");
}

void TestPlotvaneFactory::unknownIdentifierIsRefused()
{
    QFETCH(QString, progId);
    try {
        // The unique_ptr deletes a control if one were returned, so even a failing run leaks
        // nothing.
        std::unique_ptr<Plotvane> control(PlotvaneFactory::create(progId));
        QFAIL("an unknown identifier created a control");
    } catch (const Error &error) {
        // The refusal is thrown as an Error numbered 429, and its description names the identifier
        // in single quotes.
        QCOMPARE(error.number(), 429);
        QVERIFY(error.description().contains(QLatin1Char('\'') + progId + QLatin1Char('\'')));
    }
}

void TestPlotvaneFactory::identifiersMapToMembers_data()
{
    QTest::addColumn<Interface>("which");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");

    // Each row pairs an id with a member's name in one interface; ids are looked up both ways
    // below.
    QTest::newRow("BackColor") << Interface::Control << -501 << QStringLiteral("BackColor");
    QTest::newRow("XAxisName") << Interface::Control << 0x6803000A << QStringLiteral("XAxisName");
    QTest::newRow("Resources") << Interface::Control << 0x4003001D << QStringLiteral("Resources");
    QTest::newRow("Refresh") << Interface::Control << -550 << QStringLiteral("Refresh");
    QTest::newRow("DisplayPropertyWindow")
        << Interface::Control << 0x6003002A << QStringLiteral("DisplayPropertyWindow");
    QTest::newRow("LegendClick event") << Interface::Events << 1 << QStringLiteral("LegendClick");
    QTest::newRow("Click event") << Interface::Events << -600 << QStringLiteral("Click");
    QTest::newRow("Resize event") << Interface::Events << 8 << QStringLiteral("Resize");
}

void TestPlotvaneFactory::identifiersMapToMembers()
{
    QFETCH(Interface, which);
    QFETCH(int, id);
    QFETCH(QString, name);

    const DispatchTable::Entry *byId = DispatchTable::find(which, id);
    QVERIFY(byId);
    QCOMPARE(QString(byId->name), name);
    // Looking up the lowercased name shows that name lookup ignores case.
    const DispatchTable::Entry *byName = DispatchTable::find(which, name.toLower());
    QVERIFY(byName);
    QCOMPARE(byName->id, id);
    // The two interfaces are separate: an event is no member of the control's interface.
    const Interface other = which == Interface::Control ? Interface::Events : Interface::Control;
    QVERIFY(!DispatchTable::find(other, name));
}

void TestPlotvaneFactory::everyEventAndValuePropertyIsAMemberOfTheControl()
{
    const QMetaObject &meta = Plotvane::staticMetaObject;
    // Every table entry is checked by its kind. Events must be signals of the control, and value
    // properties must be declared Qt properties. Methods are left to the test that follows.
    for (const DispatchTable::Entry &entry : DispatchTable::entries()) {
        const QString name(entry.name);
        switch (entry.kind) {
        case DispatchTable::Kind::Event:
            QVERIFY2(hasMethod(meta, name, QMetaMethod::Signal), qPrintable(name));
            break;
        case DispatchTable::Kind::Property:
            if (!notValueProperties.contains(name))
                QVERIFY2(meta.indexOfProperty(entry.name.data()) >= 0, qPrintable(name));
            break;
        case DispatchTable::Kind::Method:
            break;
        }
    }
    // An unknown id, or an unknown name, finds no entry and gives a null pointer instead of
    // throwing.
    QVERIFY(!DispatchTable::find(Interface::Control, 12345));
    QVERIFY(!DispatchTable::find(Interface::Control, QStringLiteral("Nothing")));
}

void TestPlotvaneFactory::methodsAreInvokableByName()
{
    Plotvane control;
    // The entry is reached by id and then called through its name with two qint32 arguments. The
    // MinX and MaxX checks show that this sets the axis range.
    const DispatchTable::Entry *setRange = DispatchTable::find(Interface::Control, 0x60030011);
    QVERIFY(setRange);
    QVERIFY(QMetaObject::invokeMethod(
        &control, setRange->name.data(), Q_ARG(qint32, -5), Q_ARG(qint32, 5)));
    QCOMPARE(control.MinX(), -5.0);
    QCOMPARE(control.MaxX(), 5.0);
    // setProperty returns true only for a declared property; for an unknown name it would add a
    // dynamic property and return false.
    QVERIFY(control.setProperty("GraphTitle", QStringLiteral("By name")));
    QCOMPARE(control.GraphTitle(), QStringLiteral("By name"));
}

QTEST_MAIN(TestPlotvaneFactory)
#include "tst_plotvanefactory.moc"
