// Tests the chart document every front end wraps: its checked setters, the one change
// notification with the values before and after, opening, reading and saving with Dirty, and
// the transfer of a read chart's settings copy.
#include "chartdocument_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/UiServices>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace Vanechart;

namespace {

// NaN and the infinities show which check refuses each setter value, and with which text.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

using Verdict = ChartChecks::Verdict;

// The settings and the settings copy in one line, so that a difference shows where it is.
QString describe(const ChartDocument &document)
{
    const ChartProperties &p = document.properties();
    const pvnRsrcCol &c = *document.resources();
    // Layout: "props <title> <min>..<max> step <inc> places <n> | copy <same five from the
    // resources>". setters relies on this form: dropping the six characters "props " from the
    // first half gives the second half whenever the two agree.
    return QStringLiteral("props %1 %2..%3 step %4 places %5 | copy %6 %7..%8 step %9 places %10")
        .arg(p.GraphTitle)
        .arg(p.MinX)
        .arg(p.MaxX)
        .arg(p.IncrementHorz)
        .arg(p.DecimalPlaces)
        .arg(c.GraphTitle())
        .arg(c.MinX())
        .arg(c.MaxX())
        .arg(c.IncrementHorz())
        .arg(c.DecimalPlaces());
}

// A chart file with the given settings copy and two resources.
QString writeChart(const QTemporaryDir &dir, double minX, double maxX, double increment)
{
    const auto resources = pvnRsrcCol::create();
    const auto categories = pvnCategoryCol::create();
    resources->setFont(ChartFont::create());
    resources->setGraphTitle(QStringLiteral("Harbour works"));
    resources->setMinX(minX);
    resources->setMaxX(maxX);
    resources->setIncrementHorz(increment);
    resources->setDecimalPlaces(2);
    resources->setMode(0);
    // Each resource gets one task from its start, end and description. The file therefore holds
    // two resources and one category, the counts that openSaveAndDirty checks after opening it.
    resources->Add(QStringLiteral("Crane"), 0x0000FF)->Tasks()->Add(22, 30, QStringLiteral("Lift"));
    resources->Add(QStringLiteral("Dock"), 0x00FF00)->Tasks()->Add(25, 41, QStringLiteral("Pour"));
    categories->Add(QStringLiteral("Steel"), 0x808080);
    const QString path = dir.filePath(QStringLiteral("chart.pvd"));
    // A failed save yields an empty path, which callers check before using it.
    return FileOps::SaveFile(path, *resources, *categories) ? path : QString();
}

} // namespace

class tst_ChartDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // init runs before every test function. Clearing the recorded messages keeps one test's
    // messages out of another's counts.
    void init() { m_ui.clear(); }

    // Every checked setter: a refused value changes nothing and tells nobody; an accepted one is
    // stored, copied and told once under its name.
    void setters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("text");
        // The verdict is stored as an int so the column has a plain type. The text defaults to
        // empty, which is what an accepted result carries.
        const auto row = [](const char *tag, const char *name, double value, Verdict verdict,
                             const char *text = "") {
            QTest::newRow(tag) << QString::fromLatin1(name) << value << int(verdict)
                               << QString::fromLatin1(text);
        };
        // The rows assume a new document's range is 0..100: MaxX 0 meets MinX and MinX 100 meets
        // MaxX. NaN is expected to get the range text, while the infinities get the general one.
        const char *range = "MaxX must be greater than MinX";
        const char *invalid = "Invalid property value";
        row("MaxX above MinX is taken", "MaxX", 250, Verdict::Accept);
        row("MaxX on MinX is refused", "MaxX", 0, Verdict::Refuse, range);
        row("MaxX below MinX is refused", "MaxX", -5, Verdict::Refuse, range);
        row("MaxX not a number is refused", "MaxX", notANumber, Verdict::Refuse, range);
        row("MaxX infinite is refused", "MaxX", infinity, Verdict::Refuse, invalid);
        row("MinX below MaxX is taken", "MinX", -40.5, Verdict::Accept);
        row("MinX on MaxX is refused", "MinX", 100, Verdict::Refuse, range);
        row("MinX not a number is refused", "MinX", notANumber, Verdict::Refuse, range);
        row("MinX minus infinity is refused", "MinX", -infinity, Verdict::Refuse, invalid);
        row("increment taken", "IncrementHorz", 2.5, Verdict::Accept);
        row("negative increment taken", "IncrementHorz", -5, Verdict::Accept);
        // Zero is neither refused nor silently taken: it has a Warn verdict of its own, with a
        // text that names the property.
        row("increment zero warns", "IncrementHorz", 0, Verdict::Warn,
            "The property 'IncrementHorz' can not be zero!");
        row("increment not a number is refused", "IncrementHorz", notANumber, Verdict::Refuse,
            invalid);
        row("increment infinite is refused", "IncrementHorz", infinity, Verdict::Refuse, invalid);
        row("increment minus infinity is refused", "IncrementHorz", -infinity, Verdict::Refuse,
            invalid);
        row("some decimal places taken", "DecimalPlaces", 4, Verdict::Accept);
        // 32767 is the qint16 maximum and is taken. 40000 lies beyond it and gets the general
        // text, while -1 gets a message of its own.
        row("most decimal places taken", "DecimalPlaces", 32767, Verdict::Accept);
        row("negative decimal places refused", "DecimalPlaces", -1, Verdict::Refuse,
            "DecimalPlaces has to be zero or greater.");
        row("too many decimal places refused", "DecimalPlaces", 40000, Verdict::Refuse, invalid);
    }

    void setters()
    {
        QFETCH(QString, name);
        QFETCH(double, value);
        QFETCH(int, verdict);
        QFETCH(QString, text);
        // A fresh document in every row makes "before" the default settings.
        ChartDocument document;
        const QString before = describe(document);
        QSignalSpy changes(&document, &ChartDocument::settingChanged);
        ChartChecks::Result result;
        // The name selects the setter. DecimalPlaces goes through qint64, so -1 and 40000 reach
        // the setter unclipped.
        if (name == QLatin1String("MaxX"))
            result = document.setMaxX(value);
        else if (name == QLatin1String("MinX"))
            result = document.setMinX(value);
        else if (name == QLatin1String("IncrementHorz"))
            result = document.setIncrementHorz(value);
        else
            result = document.setDecimalPlaces(qint64(value));
        QCOMPARE(int(result.verdict), verdict);
        QCOMPARE(result.text, text);
        // Any result that is not accepted must leave both the settings and the copy exactly as
        // described before, and emit nothing.
        if (!result.accepted()) {
            QCOMPARE(describe(document), before);
            QCOMPARE(changes.count(), 0);
            return;
        }
        // An accepted value is announced once, with the property name as the signal's first
        // argument.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), name);
        QVERIFY(describe(document) != before);
        const QString after = describe(document);
        // The copy half of the description must equal the settings half without "props ", which
        // proves that the setter also wrote the value into the resources.
        const QString stored = after.section(QLatin1String(" | copy "), 1);
        QCOMPARE(after.section(QLatin1String(" | copy "), 0, 0).mid(6), stored);
        // A finer increment grows the axis labels to one per marker.
        if (name == QLatin1String("IncrementHorz") && value > 0)
            QVERIFY(document.axisLabels()->Count() >= int(100 / value));
    }

    void aFontIsNeeded()
    {
        ChartDocument document;
        // The current font is kept so the refusal can be checked by pointer: the very same object
        // must still be in place.
        const std::shared_ptr<ChartFont> font = document.properties().Font;
        QSignalSpy changes(&document, &ChartDocument::settingChanged);
        const ChartChecks::Result result = document.setFont(nullptr);
        QCOMPARE(int(result.verdict), int(Verdict::Refuse));
        QCOMPARE(result.text, QStringLiteral("The property 'Font' needs a font."));
        QCOMPARE(document.properties().Font, font);
        QCOMPARE(changes.count(), 0);
    }

    // The one change point: the handler sees the value before and after; setRange and a
    // wholesale restore are one change without a name.
    void theChangeHookHoldsBeforeAndAfter()
    {
        ChartDocument document;
        QStringList seen;
        // The handler reads previousProperties and properties while the signal is delivered. The
        // first entry is therefore "GraphTitle Graph Title->Quay 100->100".
        connect(&document, &ChartDocument::settingChanged, this, [&](const QString &name) {
            seen << QStringLiteral("%1 %2->%3 %4->%5")
                        .arg(name, document.previousProperties().GraphTitle,
                            document.properties().GraphTitle)
                        .arg(document.previousProperties().MaxX)
                        .arg(document.properties().MaxX);
        });
        document.setGraphTitle(QStringLiteral("Quay"));
        document.setMaxX(80);
        // setRange(10, 60) is reported with an empty name. Its record runs from the MaxX of 80 set
        // just before to 60.
        document.setRange(10, 60);
        ChartProperties restored;
        restored.GraphTitle = QStringLiteral("Saved");
        restored.MaxX = 30;
        // With MinX 40 above MaxX 30 the setters would refuse this pair, yet restoreProperties
        // stores it and copies it to the resources, as the MinX check below shows.
        restored.MinX = 40; // a saved form is taken as it is
        document.restoreProperties(restored);
        QCOMPARE(seen,
            QStringList({ QStringLiteral("GraphTitle Graph Title->Quay 100->100"),
                QStringLiteral("MaxX Quay->Quay 100->80"), QStringLiteral(" Quay->Quay 80->60"),
                QStringLiteral(" Quay->Saved 60->30") }));
        QCOMPARE(document.previousProperties().GraphTitle, QStringLiteral("Saved"));
        QCOMPARE(document.resources()->MinX(), 40.0);
        QCOMPARE(document.resources()->GraphTitle(), QStringLiteral("Saved"));

        // A reading broken off keeps what it read and leaves the settings copy alone.
        restored.GraphTitle = QStringLiteral("Half read");
        // PropertiesOnly still announces the change ("Saved->Half read") but leaves the resources'
        // title at "Saved".
        document.restoreProperties(restored, ChartDocument::Restore::PropertiesOnly);
        QCOMPARE(seen.last(), QStringLiteral(" Saved->Half read 30->30"));
        QCOMPARE(document.resources()->GraphTitle(), QStringLiteral("Saved"));
    }

    void openSaveAndDirty()
    {
        QTemporaryDir dir;
        const QString path = writeChart(dir, 20, 60, 5);
        QVERIFY(!path.isEmpty());
        // The scope directs user messages to m_ui while it lives, so the message counts below can
        // be read from m_ui.
        UiServicesScope scope(&m_ui);
        ChartDocument document;
        // setMode(1) makes a new document dirty. Opening the file must clear Dirty and bring back
        // the file's mode 0.
        document.setMode(1);
        QVERIFY(document.Dirty());
        QVERIFY(document.OpenFile(path));
        QVERIFY(!document.Dirty());
        QCOMPARE(describe(document),
            QStringLiteral("props Harbour works 20..60 step 5 places 2 | copy Harbour works "
                           "20..60 step 5 places 2"));
        QCOMPARE(document.properties().Mode, 0);
        QCOMPARE(document.resources()->Count(), 2);
        QCOMPARE(document.categories()->Count(), 1);
        document.setGraphTitle(QStringLiteral("Changed"));
        QVERIFY(document.Dirty());
        const QString copy = dir.filePath(QStringLiteral("copy.pvd"));
        // Saving to a new path and reading it back in a second document proves that the changed
        // title reached the file. No message is shown along the way.
        QVERIFY(document.Save(copy));
        ChartDocument reread;
        QVERIFY(reread.OpenFile(copy));
        QCOMPARE(reread.properties().GraphTitle, QStringLiteral("Changed"));
        QVERIFY(m_ui.messages.isEmpty());

        // A missing file is reported by the reading and leaves the settings as they were.
        QVERIFY(!reread.OpenFile(dir.filePath(QStringLiteral("missing.pvd"))));
        QCOMPARE(m_ui.messages.count(), 1);
        QCOMPARE(reread.properties().GraphTitle, QStringLiteral("Changed"));
    }

    void withoutCollectionsNothingIsReadOrSaved()
    {
        ChartDocument document;
        // Without a resources collection, Dirty is false and setDirty has nothing to mark, yet
        // settings setters still accept values.
        document.setResources(nullptr);
        QVERIFY(!document.Dirty());
        document.setDirty(true); // nothing to mark
        QVERIFY(document.setGraphTitle(QStringLiteral("Kept")).accepted());
        // Runs the call and returns true only if it throws an Error carrying objectNotSet's
        // number. Returning normally or throwing another Error gives false.
        const auto objectNotSet = [](const std::function<void()> &call) {
            try {
                call();
            } catch (const Error &error) {
                return error.number() == Error::objectNotSet().number();
            }
            return false;
        };
        QVERIFY(objectNotSet([&] { document.Save(QStringLiteral("x.pvd")); }));
        QVERIFY(objectNotSet([&] { document.OpenFile(QStringLiteral("x.pvd")); }));
        QVERIFY(objectNotSet(
            [&] { document.ReadChart([](pvnRsrcCol &, pvnCategoryCol &) { return true; }); }));
    }

    void readChart()
    {
        ChartDocument document;
        // The extra "Old" resource shows that the collections are emptied before the reader runs:
        // after the failed read the count is 0.
        document.resources()->Add(QStringLiteral("Old"), 0);
        // A reading that fails takes nothing over, though the collections were emptied for it.
        QVERIFY(!document.ReadChart([](pvnRsrcCol &resources, pvnCategoryCol &) {
            resources.setGraphTitle(QStringLiteral("Half read"));
            return false;
        }));
        QCOMPARE(document.properties().GraphTitle, QStringLiteral("Graph Title"));
        QCOMPARE(document.resources()->Count(), 0);
        QVERIFY(document.ReadChart([](pvnRsrcCol &resources, pvnCategoryCol &) {
            resources.setGraphTitle(QStringLiteral("Read"));
            // The range -10..-2 lies wholly below the default 0..100 and is still taken whole. The
            // successful read leaves the document clean.
            resources.setMinX(-10);
            resources.setMaxX(-2);
            resources.Add(QStringLiteral("New"), 0);
            return true;
        }));
        QCOMPARE(document.properties().GraphTitle, QStringLiteral("Read"));
        QCOMPARE(document.properties().MinX, -10.0);
        QCOMPARE(document.properties().MaxX, -2.0);
        QVERIFY(!document.Dirty());
    }

    // The transfer of a settings copy: refusals reported (ending it) or skipped; any valid range
    // gets through whatever the current one is.
    void transfer_data()
    {
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::addColumn<double>("increment");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("messages");
        // The Refusals values are kept as ints for the data column and turned back into the enum
        // in transfer.
        const int report = int(ChartDocument::Refusals::Report);
        const int skip = int(ChartDocument::Refusals::Skip);
        // QString::arg fills every occurrence of the lowest marker.
        // taken.arg(200).arg(300).arg(20) therefore fills both halves with "200..300 step 20".
        const QString taken = QStringLiteral("props T %1..%2 step %3 places 3 | copy T %1..%2 "
                                             "step %3 places 3");
        // A range entirely above 0..100 and one entirely below it must both be taken, whichever
        // end happens to be set first.
        QTest::newRow("range above the current one")
            << 200.0 << 300.0 << 20.0 << report << taken.arg(200).arg(300).arg(20) << QStringList();
        QTest::newRow("range below the current one")
            << -300.0 << -200.0 << 20.0 << report << taken.arg(-300).arg(-200).arg(20)
            << QStringList();
        // The zero increment is not transferred: the settings keep step 10 and the copy keeps 0.
        // With Report the warning is shown and the transfer goes on to take 10..50.
        QTest::newRow("increment zero warns and goes on")
            << 10.0 << 50.0 << 0.0 << report
            << QStringLiteral("props T 10..50 step 10 places 3 | copy T 10..50 step 0 places 3")
            << QStringList { QStringLiteral("The property 'IncrementHorz' can not be zero!") };
        QTest::newRow("increment zero skipped quietly")
            << 10.0 << 50.0 << 0.0 << skip
            << QStringLiteral("props T 10..50 step 10 places 3 | copy T 10..50 step 0 places 3")
            << QStringList();
        // MaxX 10 is accepted against the default MinX 0. MinX 50 is then refused against 10 and
        // reported with number 380 and the procedure name, leaving the settings at 0..10.
        QTest::newRow("reversed range: MaxX taken, MinX refused")
            << 50.0 << 10.0 << 5.0 << report
            << QStringLiteral("props T 0..10 step 5 places 3 | copy T 50..10 step 5 places 3")
            << QStringList { QStringLiteral(
                   "Error: 380\r\nMaxX must be greater than MinX\r\nProcedure: ResetSeriesProps") };
        // With Skip, the infinite MaxX is refused without a message, while MinX 10 is still taken
        // against the default MaxX 100.
        QTest::newRow("infinite end skipped")
            << 10.0 << infinity << 5.0 << skip
            << QStringLiteral("props T 10..100 step 5 places 3 | copy T 10..inf step 5 places 3")
            << QStringList();
    }

    void transfer()
    {
        QFETCH(double, minX);
        QFETCH(double, maxX);
        QFETCH(double, increment);
        QFETCH(int, refusals);
        QFETCH(QString, expected);
        QFETCH(QStringList, messages);
        UiServicesScope scope(&m_ui);
        ChartDocument document;
        // The document's own resources are changed directly, so ResetSeriesProps finds these
        // values in its copy.
        pvnRsrcCol &copy = *document.resources();
        copy.setGraphTitle(QStringLiteral("T"));
        copy.setDecimalPlaces(3);
        copy.setIncrementHorz(increment);
        copy.setMaxX(maxX);
        copy.setMinX(minX);
        QSignalSpy changes(&document, &ChartDocument::settingChanged);
        document.ResetSeriesProps(ChartDocument::Refusals(refusals));
        QCOMPARE(describe(document), expected);
        QCOMPARE(m_ui.texts(), messages);
        // Each row must emit at least one change, and the transfer flag must be down once
        // ResetSeriesProps returns.
        QVERIFY(!document.transferringSettings());
        QVERIFY(changes.count() > 0);
    }

    // A chart read elsewhere replaces this one whole: resources, categories and settings, not
    // dirty afterwards.
    void takeChart()
    {
        QTemporaryDir dir;
        const auto resources = pvnRsrcCol::create();
        const auto categories = pvnCategoryCol::create();
        resources->setFont(ChartFont::create());
        // The chart is read into collections of its own first, with a font in place as writeChart
        // also gives one, and is then taken over as a whole.
        QVERIFY(FileOps::LoadFile(writeChart(dir, 20, 60, 5), *resources, *categories));
        ChartDocument document;
        document.resources()->Add(QStringLiteral("Old"), 0);
        document.setMode(1);
        // Resources that are moved over must not raise ItemAdded on the document's collection.
        QSignalSpy added(document.resources().get(), &pvnRsrcCol::ItemAdded);
        bool transferringSeen = false;
        connect(&document, &ChartDocument::settingChanged, this,
            [&] { transferringSeen = transferringSeen || document.transferringSettings(); });
        document.takeChart(*resources, *categories);
        QVERIFY(transferringSeen);
        QCOMPARE(added.count(), 0);
        QCOMPARE(document.resources()->Count(), 2);
        QCOMPARE(document.categories()->Count(), 1);
        QCOMPARE(document.properties().GraphTitle, QStringLiteral("Harbour works"));
        QCOMPARE(document.properties().Mode, 0);
        QVERIFY(!document.Dirty());
        // The resources moved over with their tasks and keys, the old ones gone.
        QCOMPARE(resources->Count(), 0);
        QCOMPARE(document.resources()->Item(1)->Parent(), document.resources().get());
        QVERIFY(document.resources()->Item(1)->Tasks()->Count() > 0);
        QCOMPARE(document.resources()->Item(document.resources()->KeyAt(2))->Name(),
            document.resources()->Item(2)->Name());
        QVERIFY_THROWS_EXCEPTION(Error, document.resources()->Item(QStringLiteral("Old")));
    }

private:
    RecordingUiServices m_ui;
};

QTEST_GUILESS_MAIN(tst_ChartDocument)
#include "tst_chartdocument.moc"
