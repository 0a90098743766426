// Tests of the Qt Designer plugin: it loads as Designer loads it and creates a design-time control.
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/RecordingUiServices>

#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

using namespace Vanechart;

class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void describesTheControlForTheWidgetBox();
    void propertyEditorShowsTheChartSettings_data();
    void propertyEditorShowsTheChartSettings();
    void createsAControlInDesignModeWithTheSampleChart();
    void noAboutFlashInsideDesigner();
    void propertyEditorRefusalsAreReportedNotRaised_data();
    void propertyEditorRefusalsAreReportedNotRaised();

private:
    // Set in initTestCase from the loader's instance; QPluginLoader's destructor does not unload
    // the library, so the pointer stays usable after the local loader has gone.
    QDesignerCustomWidgetInterface *m_plugin = nullptr;
};

void tst_DesignerPlugin::initTestCase()
{
    QPluginLoader loader(QStringLiteral(VANECHART_DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    // This is the interface identifier Designer looks for when it scans plugins.
    QCOMPARE(loader.metaData().value(QLatin1String("IID")).toString(),
        QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetInterface"));
    m_plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
    QVERIFY(m_plugin);
}

void tst_DesignerPlugin::describesTheControlForTheWidgetBox()
{
    QCOMPARE(m_plugin->name(), QStringLiteral("Vanechart::Plotvane"));
    QCOMPARE(m_plugin->group(), QStringLiteral("Charts"));
    QCOMPARE(m_plugin->includeFile(), QStringLiteral("plotvane.h"));
    QVERIFY(!m_plugin->icon().isNull());
    QVERIFY(!m_plugin->isContainer());

    // The form snippet Designer drops onto a form names the same class.
    QXmlStreamReader snippet(m_plugin->domXml());
    QString widgetClass;
    // Stops at the first "widget" element, or when the reader runs out of start elements or hits
    // an error.
    while (snippet.readNextStartElement() && widgetClass.isEmpty()) {
        if (snippet.name() == QLatin1String("widget"))
            widgetClass = snippet.attributes().value(QLatin1String("class")).toString();
    }
    // A parse error would leave widgetClass empty, so the reader's own error text is shown
    // instead.
    QVERIFY2(!snippet.hasError(), qPrintable(snippet.errorString()));
    QCOMPARE(widgetClass, m_plugin->name());
}

void tst_DesignerPlugin::propertyEditorShowsTheChartSettings_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("designable");

    // Each listed property must be declared and shown in Designer's property editor.
    for (const char *name :
        { "BackColor", "TextColor", "GraphTitle", "XAxisName", "MaxX", "MinX", "IncrementHorz",
            "ShowLegend", "ShadowColor", "GridColor", "Mode", "GridMode", "UseAxisText" })
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // DoUpdate and Dirty are declared, but the property editor hides them.
    QTest::newRow("DoUpdate is run-time only") << QStringLiteral("DoUpdate") << false;
    QTest::newRow("Dirty is run-time only") << QStringLiteral("Dirty") << false;
}

void tst_DesignerPlugin::propertyEditorShowsTheChartSettings()
{
    QFETCH(QString, property);
    QFETCH(bool, designable);
    const QMetaObject &meta = Plotvane::staticMetaObject;
    // A property that is not declared gives -1 here.
    const int index = meta.indexOfProperty(qPrintable(property));
    QVERIFY(index >= 0);
    QCOMPARE(meta.property(index).isDesignable(), designable);
}

void tst_DesignerPlugin::createsAControlInDesignModeWithTheSampleChart()
{
    RecordingUiServices ui;
    const UiServicesScope scope(&ui);
    QWidget form;

    // The plugin parents the new control to the form it is given.
    QWidget *created = m_plugin->createWidget(&form);

    auto *control = qobject_cast<Plotvane *>(created);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &form);
    // Only a control in design mode fills the sample chart.
    const std::shared_ptr<pvnRsrcCol> resources = control->Resources();
    QCOMPARE(resources->Count(), qint16(3));
    for (qint16 i = 1; i <= 3; ++i)
        QCOMPARE(resources->Item(i)->Name(), QStringLiteral("Resource %1").arg(i));
    // Designer sets properties through the meta-object, as its property editor does.
    QVERIFY(control->setProperty("GraphTitle", QStringLiteral("Crew rota")));
    QCOMPARE(control->GraphTitle(), QStringLiteral("Crew rota"));
}

void tst_DesignerPlugin::propertyEditorRefusalsAreReportedNotRaised_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    // Both directions of the range check give the same message.
    const QString range = QStringLiteral("MaxX must be greater than MinX");
    QTest::newRow("MaxX below MinX") << "MaxX" << QVariant(-5.0) << range;
    QTest::newRow("MinX above MaxX") << "MinX" << QVariant(500.0) << range;
    QTest::newRow("negative DecimalPlaces")
        << "DecimalPlaces" << QVariant::fromValue(qint16(-1))
        << QStringLiteral("DecimalPlaces has to be zero or greater.");
}

void tst_DesignerPlugin::propertyEditorRefusalsAreReportedNotRaised()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    RecordingUiServices ui;
    const UiServicesScope scope(&ui);
    QWidget form;
    QWidget *control = m_plugin->createWidget(&form);
    // The value before the write is kept so that a refused write can be shown to leave the
    // property unchanged.
    const QVariant before = control->property(qPrintable(property));

    // Designer's property editor writes through the meta-object, which cannot pass exceptions.
    control->setProperty(qPrintable(property), value);

    QCOMPARE(control->property(qPrintable(property)), before);
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY2(ui.messages.at(0).text.contains(message), qPrintable(ui.messages.at(0).text));
    // The message also names the refusing property after "Procedure: ".
    QVERIFY(ui.messages.at(0).text.contains(QStringLiteral("Procedure: ") + property));
}

void tst_DesignerPlugin::noAboutFlashInsideDesigner()
{
    // A form loader without Designer initialises without a form editor: the host's choice
    // stands.
    QVERIFY(Plotvane::AboutFlashEnabled());
    // Without a form editor the about-flash setting stays enabled.
    m_plugin->initialize(nullptr);
    QVERIFY(m_plugin->isInitialized());
    QVERIFY(Plotvane::AboutFlashEnabled());

    QDesignerFormEditorInterface designer;
    // A form editor passed to initialize turns the about flash off for the whole class, not just
    // for one control.
    m_plugin->initialize(&designer);
    QVERIFY(!Plotvane::AboutFlashEnabled());
    // The setting is class-wide, so it is turned back on for the tests that run after this one.
    Plotvane::setAboutFlashEnabled(true);
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
