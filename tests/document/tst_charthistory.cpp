// Tests of a chart's undo history: every kind of change undone and redone exactly, Dirty along
// the way, steps and their texts, and the limits.
#include "chartdocument_p.h"
#include "charthistory_p.h"
#include "chartfixture.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ChartJson>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/pvnTextCol>
#include <Vanechart/pvnTextEl>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>

using namespace Vanechart;

namespace {

// The golden chart in a chart document, its properties taken from the settings copy and sharing
// its font, as a control that opened the chart has them.
struct HistoryChart : Chart
{
    HistoryChart()
    {
        // The history is enabled last, so building the chart, the settings transfer and the shared
        // font record no steps: each test starts with an empty stack.
        fillGoldenChart(*this);
        labels->Add(QStringLiteral("Mon"));
        labels->Add(QStringLiteral("Tue"));
        document.setResources(resources);
        document.setCategories(categories);
        document.setAxisLabels(labels);
        // Skip keeps any refusal in the transfer silent. setFont then gives the document the
        // resources' own font object, which the font rows change through either side.
        document.ResetSeriesProps(ChartDocument::Refusals::Skip);
        document.setFont(resources->Font());
        history.setEnabled(true);
    }

    std::shared_ptr<pvnRsrcEl> resource(const char *name) const
    {
        return resources->Item(QString::fromLatin1(name));
    }
    // Positions count from 1, as the rows use them.
    std::shared_ptr<pvnTaskEl> task(const char *name, int position) const
    {
        return resource(name)->Tasks()->Item(position);
    }

    // Everything a step may change: the chart as its JSON form holds it, the axis labels, and
    // the properties the settings copy lacks.
    QByteArray state() const
    {
        // The chart's JSON form, then each axis label's text after a '|' (labels counted from 1),
        // then grid mode, axis text use and date axis. A step that touches any of these changes
        // the result.
        QByteArray s = ChartJson::toJson(*resources, *categories, 0);
        for (qint16 i = 1; i <= labels->Count(); ++i)
            s += '|' + labels->Item(i)->Text().toUtf8();
        const ChartProperties &p = document.properties();
        s += QStringLiteral("|grid %1 axis text %2 date axis %3")
                 .arg(p.GridMode)
                 .arg(p.UseAxisText)
                 .arg(p.DateAxis)
                 .toUtf8();
        return s;
    }

    QByteArray saved(const QString &path) const
    {
        // A failed save gives a marker instead of file bytes. A successful save also leaves the
        // chart clean, which the Dirty checks after saving rely on.
        if (!FileOps::SaveFile(path, *resources, *categories))
            return "<not saved>";
        return fileBytes(path);
    }

    QUndoStack &stack() const { return *history.stack(); }

    std::shared_ptr<pvnTextCol> labels = pvnTextCol::create();
    ChartDocument document;
    // Members are initialized in declaration order, so the document already exists when this
    // reference to its history is taken.
    ChartHistory &history = document.history();
};

using Action = std::function<void(HistoryChart &)>;

} // namespace

// Declaring the std::function type lets QTest keep actions in a data column.
Q_DECLARE_METATYPE(Action)

class TestChartHistory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    // Registered once for all tests so that signals carrying this pointer type can be recorded by
    // QSignalSpy.
    void initTestCase() { qRegisterMetaType<pvnTaskCol *>(); }

    void everyChangeUndoesAndRedoes_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changesFile");
        const auto row = [](const char *name, const char *text, Action action) {
            QTest::newRow(name) << action << QString::fromUtf8(text) << true;
        };
        // What chart files leave out (some settings, the axis labels): the chart stays as saved.
        const auto fileless = [](const char *name, const char *text, Action action) {
            // These rows expect Dirty to stay false after the change, because the file would not
            // differ.
            QTest::newRow(name) << action << QString::fromUtf8(text) << false;
        };
        row("add resource", "Add resource 'Steel crew'",
            [](HistoryChart &c) { c.resources->Add(QStringLiteral("Steel crew"), 0x123456); });
        // Removing by position 2 takes 'Bob'; the step text names the removed item.
        row("remove resource in the middle", "Remove resource 'Bob'",
            [](HistoryChart &c) { c.resources->Remove(2); });
        // Removal by the key "ann" still names the resource as 'Ann' in the step.
        row("remove resource with tasks", "Remove resource 'Ann'",
            [](HistoryChart &c) { c.resources->Remove(QStringLiteral("ann")); });
        row("rename resource", "Rename resource 'Bob'",
            [](HistoryChart &c) { c.resource("Bob")->setName(QStringLiteral("Rob")); });
        row("recolor resource", "Change color of resource 'Cy'",
            [](HistoryChart &c) { c.resource("Cy")->setColor(0x00FF00); });
        // Bob's tasks are replaced with Ann's task collection; undo has to restore Bob's own
        // tasks.
        row("replace tasks", "Replace tasks of resource 'Bob'",
            [](HistoryChart &c) { c.resource("Bob")->setTasks(c.resource("Ann")->Tasks()); });
        row("clear resources", "Remove all resources",
            [](HistoryChart &c) { c.resources->Clear(); });
        row("add task", "Add task 'Build'", [](HistoryChart &c) {
            c.resource("Bob")->Tasks()->Add(1, 4, QStringLiteral("Build"));
        });
        row("remove task in the middle", "Remove task 'Pour'",
            [](HistoryChart &c) { c.resource("Ann")->Tasks()->Remove(2); });
        row("clear tasks", "Remove all tasks",
            [](HistoryChart &c) { c.resource("Ann")->Tasks()->Clear(); });
        row("move task start", "Move task 'Cure'",
            [](HistoryChart &c) { c.task("Ann", 3)->setXStart(7); });
        row("move task end", "Move task 'Survey'",
            [](HistoryChart &c) { c.task("Cy", 1)->setXEnd(9); });
        row("task description", "Change description of task 'Dig'",
            [](HistoryChart &c) { c.task("Ann", 1)->setDescription(QStringLiteral("Dig deep")); });
        row("task category", "Change category of task 'Survey'",
            [](HistoryChart &c) { c.task("Cy", 1)->setCategory(QStringLiteral("Later")); });
        row("add category", "Add category 'Soon'",
            [](HistoryChart &c) { c.categories->Add(QStringLiteral("Soon"), 0x00AAAA); });
        row("remove category", "Remove category 'Urgent'",
            [](HistoryChart &c) { c.categories->Remove(1); });
        row("recolor category", "Change category 'Later'",
            [](HistoryChart &c) { c.categories->Item(2)->setColor(0x112233); });
        row("clear categories", "Remove all categories",
            [](HistoryChart &c) { c.categories->Clear(); });
        fileless("axis label text", "Change axis label",
            [](HistoryChart &c) { c.labels->Item(2)->setText(QStringLiteral("Wed")); });
        fileless("remove axis label", "Remove axis label",
            [](HistoryChart &c) { c.labels->Remove(1); });
        row("graph title", "Change title",
            [](HistoryChart &c) { c.resources->setGraphTitle(QStringLiteral("Other")); });
        row("document title", "Change document title",
            [](HistoryChart &c) { c.resources->setTitle(QStringLiteral("Other")); });
        row("range", "Change range", [](HistoryChart &c) { c.resources->setMinX(-10); });
        row("increment", "Change increment",
            [](HistoryChart &c) { c.resources->setIncrementHorz(5); });
        row("back color", "Change background color",
            [](HistoryChart &c) { c.resources->setBackColor(0x00FFFFFF); });
        row("legend", "Change legend", [](HistoryChart &c) { c.resources->setShowLegend(false); });
        row("mode", "Change mode", [](HistoryChart &c) { c.resources->setMode(0); });
        row("decimal places", "Change decimal places",
            [](HistoryChart &c) { c.resources->setDecimalPlaces(3); });
        row("axis name", "Change axis name",
            [](HistoryChart &c) { c.resources->setXAxisName(QStringLiteral("Day")); });
        row("grid color", "Change grid color",
            [](HistoryChart &c) { c.resources->setGridColor(0x00AA00); });
        row("shadow color", "Change shadow color",
            [](HistoryChart &c) { c.resources->setShadowColor(0x000000); });
        row("text color", "Change text color",
            [](HistoryChart &c) { c.resources->setTextColor(0x0000AA); });
        row("extra text", "Change extra text",
            [](HistoryChart &c) { c.resources->setExtraText(QStringLiteral("more")); });
        row("creator", "Change creator",
            [](HistoryChart &c) { c.resources->setCreator(QStringLiteral("Lee")); });
        // The font rows change the same font by replacing it in the copy, by replacing it through
        // the document, or by altering it in place through either holder. Every one is a single
        // "Change font" step.
        row("font", "Change font", [](HistoryChart &c) {
            c.resources->setFont(ChartFont::create(QStringLiteral("Courier New"), 12));
        });
        row("font object replaced through the document", "Change font", [](HistoryChart &c) {
            c.document.setFont(ChartFont::create(QStringLiteral("Courier New"), 12));
        });
        row("font object made bold", "Change font",
            [](HistoryChart &c) { c.resources->Font()->setBold(false); });
        row("font object resized", "Change font",
            [](HistoryChart &c) { c.document.properties().Font->setSize(14); });
        row("font object renamed", "Change font",
            [](HistoryChart &c) { c.resources->Font()->setName(QStringLiteral("Verdana")); });
        row("font object assigned", "Change font", [](HistoryChart &c) {
            ChartFont other;
            other.setItalic(true);
            c.resources->Font()->assign(other);
        });
        // setRange on the document records the same "Change range" step as setMinX on the copy.
        row("range of the document", "Change range",
            [](HistoryChart &c) { QVERIFY(c.document.setRange(-5, 40).accepted()); });
        fileless("grid mode", "Change grid mode",
            [](HistoryChart &c) { c.document.setGridMode(grdNone); });
        fileless("use of axis text", "Change use of axis text",
            [](HistoryChart &c) { c.document.setUseAxisText(true); });
        fileless("date axis", "Change date axis",
            [](HistoryChart &c) { c.document.setDateAxis(true); });
        // Title, grid mode and date axis change in one restore, which makes one step, named
        // "Change title".
        row("properties restored at once", "Change title", [](HistoryChart &c) {
            ChartProperties p = c.document.properties();
            p.GridMode = grdNone;
            p.DateAxis = true;
            p.GraphTitle = QStringLiteral("Restored");
            c.document.restoreProperties(p);
        });
        // beginReplace and endReplace wrap the whole JSON read into one step named by endReplace.
        // The other chart's font size is read into this chart's existing font object.
        row("read a chart", "Read chart", [](HistoryChart &c) {
            HistoryChart other;
            other.resources->setGraphTitle(QStringLiteral("Read"));
            other.resources->Item(1)->setName(QStringLiteral("Zed"));
            other.resources->Font()->setSize(20); // read into the chart's own font object
            const QByteArray json = ChartJson::toJson(*other.resources, *other.categories, 0);
            c.history.beginReplace();
            QVERIFY(ChartJson::fromJson(json, *c.resources, *c.categories, nullptr));
            c.history.endReplace(QStringLiteral("Read chart"));
        });
    }

    // Given a saved chart, when a change is made, then undo brings back the saved bytes and a
    // clean chart, and redo the changed one (Dirty if the file holds the change), as often as
    // asked.
    void everyChangeUndoesAndRedoes()
    {
        QFETCH(Action, action);
        QFETCH(QString, text);
        QFETCH(bool, changesFile);
        HistoryChart chart;
        const QByteArray savedBefore = chart.saved(path("before.pvd"));
        const QByteArray before = chart.state();
        QVERIFY(!chart.resources->Dirty());

        action(chart);
        const QByteArray after = chart.state();
        QVERIFY(after != before);
        // One action must make exactly one step, carrying the row's text.
        QCOMPARE(chart.stack().count(), 1);
        QCOMPARE(chart.stack().undoText(), text);
        if (!changesFile)
            QVERIFY(!chart.resources->Dirty());

        // Two rounds show that undo and redo can be repeated. Undo always returns to the saved,
        // clean state; redo is dirty only when the file would hold the change.
        for (int round = 0; round < 2; ++round) {
            chart.stack().undo();
            QCOMPARE(chart.state(), before);
            QVERIFY(!chart.resources->Dirty());
            chart.stack().redo();
            QCOMPARE(chart.state(), after);
            QCOMPARE(chart.resources->Dirty(), changesFile);
        }
        // After the last undo, saving must give the same bytes as the first save.
        chart.stack().undo();
        QCOMPARE(chart.saved(path("undone.pvd")), savedBefore);
        // Undoing and redoing records nothing.
        QCOMPARE(chart.stack().count(), 1);
    }

    void savedInTheMiddleIsTheCleanState()
    {
        HistoryChart chart;
        chart.saved(path("a.pvd"));
        // The second save makes the state after this task move the clean point, one step into the
        // stack.
        chart.task("Ann", 1)->setXEnd(1.5);
        const QByteArray saved = chart.saved(path("b.pvd"));
        QVERIFY(!chart.resources->Dirty());
        QSignalSpy cleanChanged(&chart.stack(), &QUndoStack::cleanChanged);
        chart.resources->setGraphTitle(QStringLiteral("Later"));
        QVERIFY(chart.resources->Dirty());

        chart.stack().undo();
        QVERIFY(!chart.resources->Dirty());
        chart.stack().undo();
        QVERIFY(chart.resources->Dirty());
        chart.stack().redo();
        QVERIFY(!chart.resources->Dirty());
        QCOMPARE(chart.saved(path("c.pvd")), saved);
        // Four clean changes: the title leaves clean, the first undo returns to it, the second
        // undo leaves it again, and redo returns.
        QCOMPARE(cleanChanged.count(), 4);
    }

    // A chart marked modified (a new, unsaved one) has no state that undoing could reach clean.
    void aChartMarkedDirtyHasNoCleanState()
    {
        HistoryChart chart;
        // Marked dirty before any step, the chart has no clean state to reach. Undo leaves it
        // dirty, and after clear the stack turns clean only once Dirty is reset.
        chart.resources->setDirty(true);
        chart.resources->setGraphTitle(QStringLiteral("New"));
        chart.stack().undo();
        QVERIFY(chart.resources->Dirty());
        chart.history.clear();
        QVERIFY(!chart.stack().isClean());
        chart.resources->setDirty(false);
        QVERIFY(chart.stack().isClean());
    }

    void undoRaisesTheUsualNotices()
    {
        HistoryChart chart;
        // Bob is removed at position 2, then Ann's first task. Undo restores them in reverse
        // order, the task first at position 1 and then the resource at 2: two ItemAdded notices
        // and one restored notice per step.
        chart.resources->Remove(2);
        chart.resource("Ann")->Tasks()->Remove(1);
        QSignalSpy added(chart.resources.get(), &pvnRsrcCol::ItemAdded);
        QSignalSpy resourceInserted(chart.resources.get(), &pvnRsrcCol::ResourceInserted);
        QSignalSpy taskInserted(chart.resources.get(), &pvnRsrcCol::TaskInserted);
        QSignalSpy restored(&chart.history, &ChartHistory::restored);

        chart.stack().undo();
        chart.stack().undo();
        QCOMPARE(added.count(), 2);
        QCOMPARE(taskInserted.count(), 1);
        QCOMPARE(taskInserted.at(0).at(1).toInt(), 1);
        QCOMPARE(resourceInserted.count(), 1);
        QCOMPARE(resourceInserted.at(0).at(0).toInt(), 2);
        QCOMPARE(restored.count(), 2);
        QCOMPARE(chart.resources->Item(2)->Name(), QStringLiteral("Bob"));
        // The restored resource is found by its key again.
        QVERIFY(chart.resources->Item(QStringLiteral("bob")) == chart.resources->Item(2));
    }

    void settingsStepsAskTheFrontEndToTakeTheCopy()
    {
        HistoryChart chart;
        QSignalSpy settings(&chart.history, &ChartHistory::settingsRestored);
        // Only the MaxX step touches settings. Undoing the task move first asks nothing; undoing
        // MaxX asks once and brings back 20.
        chart.resources->setMaxX(40);
        chart.task("Cy", 1)->setXStart(0);
        chart.stack().undo();
        QCOMPARE(settings.count(), 0);
        chart.stack().undo();
        QCOMPARE(settings.count(), 1);
        QCOMPARE(chart.resources->MaxX(), 20.0);
    }

    // Given a new font object set through the document, undo gives the document the old object
    // back with the copy, and redo the new one.
    void theFontObjectComesBack()
    {
        HistoryChart chart;
        const std::shared_ptr<ChartFont> old = chart.resources->Font();
        const auto other = ChartFont::create(QStringLiteral("Courier New"), 12);
        // Setting a new font object through the document is one step, so one undo reaches the old
        // object.
        chart.document.setFont(other);
        QSignalSpy changed(&chart.document, &ChartDocument::settingChanged);
        chart.stack().undo();
        QCOMPARE(chart.document.properties().Font, old);
        QCOMPARE(chart.resources->Font(), old);
        QVERIFY(changed.contains({ QStringLiteral("Font") }));
        // The old object is the chart's again: a change inside it is recorded, not the other's.
        other->setSize(20);
        QCOMPARE(chart.stack().count(), 1);
        chart.stack().redo();
        QCOMPARE(chart.document.properties().Font, other);
        old->setSize(20);
        QCOMPARE(chart.stack().count(), 1);
        other->setSize(30);
        QCOMPARE(chart.stack().count(), 2);
    }

    // A font change inside a host's step joins it, as another change of the settings would.
    void fontChangesJoinAStep()
    {
        HistoryChart chart;
        const QByteArray before = chart.state();
        // Font changes and the title change inside one begin/end pair make a single step, and undo
        // restores them all.
        chart.history.beginChange(QStringLiteral("Restyle"));
        chart.resources->Font()->setSize(11);
        chart.resources->setGraphTitle(QStringLiteral("Restyled"));
        chart.resources->Font()->setItalic(true);
        chart.history.endChange();
        QCOMPARE(chart.stack().count(), 1);
        chart.stack().undo();
        QCOMPARE(chart.state(), before);
    }

    void rewritingTheSameSettingRecordsNothing()
    {
        HistoryChart chart;
        // Writing equal values records nothing. This covers the title, MinX, a font's bold flag, a
        // font assigned a copy of itself, and the grid mode.
        chart.resources->setGraphTitle(chart.resources->GraphTitle());
        chart.resources->setMinX(chart.resources->MinX());
        chart.resources->Font()->setBold(chart.resources->Font()->Bold());
        chart.resources->Font()->assign(ChartFont(*chart.resources->Font()));
        chart.document.setGridMode(chart.document.properties().GridMode);
        QCOMPARE(chart.stack().count(), 0);
    }

    void aGroupIsOneStepNamedByTheOutermostText()
    {
        HistoryChart chart;
        const QByteArray before = chart.state();
        chart.history.beginChange(QStringLiteral("Move task 'Dig'"));
        // x takes 0.25, 0.5, 0.75 and 1, all exact in binary, so four inner groups run. Their
        // texts are ignored in favour of the outermost text.
        for (double x = 0.25; x <= 1; x += 0.25) {
            chart.history.beginChange(QStringLiteral("inner"));
            chart.task("Ann", 1)->setXStart(x);
            chart.history.endChange();
        }
        chart.resources->setGraphTitle(QStringLiteral("Moved"));
        chart.history.endChange();
        QCOMPARE(chart.stack().count(), 1);
        QCOMPARE(chart.stack().undoText(), QStringLiteral("Move task 'Dig'"));
        const QByteArray after = chart.state();
        chart.stack().undo();
        QCOMPARE(chart.state(), before);
        chart.stack().redo();
        QCOMPARE(chart.state(), after);
    }

    void anUnnamedGroupTakesAnInnerNameOrItsFirstChange()
    {
        HistoryChart chart;
        // The unnamed outer group takes its inner group's name. The second unnamed group takes its
        // first change's text: Ann was removed first, so Remove(1) now removes 'Bob'.
        chart.history.beginChange(QString());
        chart.history.beginChange(QStringLiteral("Change resources"));
        chart.resources->Remove(1);
        chart.history.endChange();
        chart.history.endChange();
        chart.history.beginChange(QString());
        chart.resources->Remove(1);
        chart.resources->Remove(1);
        chart.history.endChange();
        QCOMPARE(chart.stack().count(), 2);
        QCOMPARE(chart.stack().text(0), QStringLiteral("Change resources"));
        QCOMPARE(chart.stack().text(1), QStringLiteral("Remove resource 'Bob'"));
    }

    void anEmptyGroupIsNoStep()
    {
        HistoryChart chart;
        chart.history.beginChange(QStringLiteral("Nothing"));
        chart.history.endChange();
        // The group with no change adds no step, and the extra endChange has no begin to match.
        chart.history.endChange(); // unmatched: ignored
        QCOMPARE(chart.stack().count(), 0);
    }

    void theStepLimitDropsTheOldest()
    {
        HistoryChart chart;
        // The default limit is 100. With a limit of 3, the five titles keep only the steps 2->3,
        // 3->4 and 4->5, so undoing everything stops at "2", which is not the saved state.
        QCOMPARE(chart.history.undoLimit(), 100);
        chart.history.setUndoLimit(3);
        for (int i = 1; i <= 5; ++i)
            chart.resources->setGraphTitle(QString::number(i));
        QCOMPARE(chart.stack().count(), 3);
        while (chart.stack().canUndo())
            chart.stack().undo();
        QCOMPARE(chart.resources->GraphTitle(), QStringLiteral("2"));
        QVERIFY(chart.resources->Dirty());
    }

    // Given a row of 1 500 tasks in a chart of 2 000, when it is removed, then the step would
    // hold three times the chart left: it is not kept and the history is gone.
    void aStepLargerThanTheChartClearsTheHistory()
    {
        HistoryChart chart;
        chart.resources->Clear();
        auto big = chart.resources->Add(QStringLiteral("Big"));
        auto small = chart.resources->Add(QStringLiteral("Small"));
        for (int i = 0; i < 1500; ++i)
            big->Tasks()->AddStored(i, i + 1, QString());
        for (int i = 0; i < 500; ++i)
            small->Tasks()->AddStored(i, i + 1, QString());
        QVERIFY(chart.stack().canUndo());
        QSignalSpy canUndo(&chart.stack(), &QUndoStack::canUndoChanged);

        // Removing Big (1500 tasks) would be a step three times the 500 tasks left. The history is
        // cleared instead: canUndo drops once, the chart is dirty and nothing is clean.
        chart.resources->Remove(1);
        QVERIFY(!chart.stack().canUndo());
        QCOMPARE(canUndo.count(), 1);
        QVERIFY(chart.resources->Dirty());
        QVERIFY(!chart.stack().isClean());
        // Removing the rest is a step again: it is within the allowance.
        chart.resources->Remove(1);
        QCOMPARE(chart.stack().count(), 1);
    }

    void readingIsOneStepAndOpeningStartsOver()
    {
        HistoryChart chart;
        const QByteArray before = chart.state();
        HistoryChart other;
        for (int r = 1; r <= other.resources->Count(); ++r) {
            auto tasks = other.resources->Item(r)->Tasks();
            // Every resource of the other chart gets 100 more tasks, so the whole read is a large
            // change that still has to form one step.
            for (int i = 0; i < 100; ++i)
                tasks->AddStored(100 + i, 101 + i, QStringLiteral("t"));
        }
        const QByteArray json = ChartJson::toJson(*other.resources, *other.categories, 0);

        chart.history.beginReplace();
        // beginReplace empties the resources before the reading starts.
        QCOMPARE(chart.resources->Count(), qint16(0));
        QVERIFY(ChartJson::fromJson(json, *chart.resources, *chart.categories, nullptr));
        // Resetting Dirty before endReplace makes the read chart the clean state. Undo then
        // returns to the old chart as dirty, and redo returns to the read chart as clean.
        chart.resources->setDirty(false);
        chart.history.endReplace(QStringLiteral("Read chart"));
        const QByteArray read = chart.state();
        QCOMPARE(chart.stack().count(), 1);
        QVERIFY(chart.stack().isClean());

        chart.stack().undo();
        QCOMPARE(chart.state(), before);
        QVERIFY(chart.resources->Dirty());
        chart.stack().redo();
        QCOMPARE(chart.state(), read);
        QVERIFY(!chart.resources->Dirty());

        const QString file = path("open.pvd");
        HistoryChart().saved(file);
        chart.history.beginReplace();
        QVERIFY(FileOps::LoadFile(file, *chart.resources, *chart.categories));
        // endOpen instead of endReplace drops the whole history and leaves the opened chart clean.
        chart.history.endOpen();
        QCOMPARE(chart.stack().count(), 0);
        QVERIFY(!chart.resources->Dirty());
    }

    void aDisabledHistoryRecordsNothing()
    {
        HistoryChart chart;
        chart.history.setEnabled(false);
        chart.resources->Remove(1);
        chart.task("Cy", 1)->setXStart(0);
        QCOMPARE(chart.stack().count(), 0);
        // A disabled history records no steps and leaves the resources without a recorder.
        // Enabling it again records the next change.
        QCOMPARE(chart.resources->Recorder(), nullptr);
        chart.history.setEnabled(true);
        chart.resources->Remove(1);
        QCOMPARE(chart.stack().count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestChartHistory)
#include "tst_charthistory.moc"
