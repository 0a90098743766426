// Plotvane Test tests: resource and task maintenance through "Resources Maintenance" and its two
// small dialogs, driven with scripted answers.
#include "dialogscript.h"
#include "frmaddresource.h"
#include "frmaddtask.h"
#include "frmchild.h"
#include "frmresource.h"
#include "programfixture.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using Vanechart::UiServices;
using Answer = UiServices::Answer;

namespace {

// Ann: Paint 2..5 and Sand 5.5..7.25; Ben: none; Cid: Weld 1..4.5.
std::shared_ptr<Vanechart::pvnRsrcCol> threeResources()
{
    // Builds the same three-resource collection for every test: Ann holds two non-overlapping
    // tasks, Ben holds none, and Cid holds one. Tags in the tree then run 1..3 for resources and
    // 1..n for the tasks under each one, and the expected strings in the tests below depend on
    // that.
    auto resources = Vanechart::pvnRsrcCol::create();
    // Add returns the new element, so Ann is kept to hang two tasks on it. Cid's single task is
    // chained straight onto its Add instead.
    const auto ann = resources->Add(QStringLiteral("Ann"), 0x0000FF);
    ann->Tasks()->Add(2, 5, QStringLiteral("Paint"));
    ann->Tasks()->Add(5.5, 7.25, QStringLiteral("Sand"));
    resources->Add(QStringLiteral("Ben"), 0x00FF00);
    resources->Add(QStringLiteral("Cid"), 0xFF0000)->Tasks()->Add(1, 4.5, QStringLiteral("Weld"));
    return resources;
}

QTreeView *tree(QWidget &dialog)
{
    // Looks the tree up by object name. Every helper below dereferences the result directly, so
    // the dialog must keep that exact name.
    return dialog.findChild<QTreeView *>(QStringLiteral("tvwResource"));
}

// Resource row `resource`, or its task row `task` (rows from 0).
QModelIndex node(QWidget &dialog, int resource, int task = -1)
{
    // Resource rows are top-level rows in column 0, and task rows are children of their resource's
    // index; for example, node(d, 0, 1) is Sand under Ann.
    const QAbstractItemModel *model = tree(dialog)->model();
    const QModelIndex resourceNode = model->index(resource, 0);
    // A negative task selects the resource node itself. This is what lets data rows use -1 for "no
    // task".
    return task < 0 ? resourceNode : model->index(task, 0, resourceNode);
}

// "text key=K tag=T", children indented.
QString describe(const QModelIndex &node)
{
    // Only resource nodes carry KeyRole, so task lines have no " key=" part. For example, Ann
    // gives "Ann key=Ann tag=1" and Paint gives "  Paint  [Start: 2  End: 5] tag=1".
    const QVariant key = node.data(frmResource::KeyRole);
    return (node.parent().isValid() ? QStringLiteral("  ") : QString()) + node.data().toString()
        + (key.isValid() ? QStringLiteral(" key=") + key.toString() : QString())
        + QStringLiteral(" tag=") + node.data(frmResource::TagRole).toString();
}

// Every node, expanded or not.
QStringList nodes(QTreeView *tree)
{
    // Reads the model directly, two levels deep, so collapsed tasks are listed too. This differs
    // from shownRows, which follows the view.
    QStringList out;
    const QAbstractItemModel *model = tree->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex resource = model->index(i, 0);
        out.append(describe(resource));
        for (int j = 0; j < model->rowCount(resource); ++j)
            out.append(describe(model->index(j, 0, resource)));
    }
    return out;
}

// The rows as the tree shows them, top to bottom: collapsed resources hide their tasks.
QStringList shownRows(QTreeView *tree)
{
    QStringList out;
    // indexBelow walks only the rows the view displays and returns an invalid index after the last
    // one. An empty model gives an invalid first index and so an empty list.
    for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row))
        out.append(describe(row));
    return out;
}

QStringList names(const Vanechart::pvnRsrcCol &resources)
{
    QStringList out;
    // The chart collections are indexed from 1 to Count() inclusive, with qint16 positions.
    for (qint16 i = 1; i <= resources.Count(); ++i)
        out.append(resources.Item(i)->Name());
    return out;
}

QAction *menuItem(QWidget &dialog, const char *name)
{
    // Finds a menu action by object name anywhere under the dialog, so the action does not need to
    // be shown to be triggered.
    return dialog.findChild<QAction *>(QLatin1String(name));
}

void select(QTreeView *tree, const QModelIndex &node)
{
    // An invalid index clears the selection, which is how the "nothing selected" case is set up.
    // Otherwise ClearAndSelect makes the node both current and the only selected node, which is
    // the state the dialog's menu and actions read.
    if (node.isValid())
        tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
    else
        tree->selectionModel()->clear();
}

QStringList selected(QTreeView *tree)
{
    QStringList out;
    // Each selected index is described the same way as in nodes, so a selection compares as a list
    // such as { "Ann key=Ann tag=1" }.
    for (const QModelIndex &node : tree->selectionModel()->selectedIndexes())
        out.append(describe(node));
    return out;
}

template<typename T = QWidget> T *part(QWidget &dialog, const char *name)
{
    // findChild searches recursively, so controls nested inside layouts or client widgets are
    // found. The default type lets focus checks fetch any widget.
    return dialog.findChild<T *>(QLatin1String(name));
}

void setText(QWidget &dialog, const char *name, const QString &text)
{
    // setText replaces the field content, without key events, before a button is clicked.
    part<QLineEdit>(dialog, name)->setText(text);
}

void click(QWidget &dialog, const char *name)
{
    // click() emits clicked synchronously, so the dialog has handled the press by the time the
    // helper returns.
    part<QPushButton>(dialog, name)->click();
}

} // namespace

// Qt Test calls init before and cleanup after every test function and every data row. Each case
// therefore starts with a fresh fixture, a fresh collection and a fresh shown maintenance dialog.
class TestFrmResource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void treeShowsKeysTextsAndTags();
    void tasksShowWhenTheirResourceIsExpanded();
    void graphMenuEnabledStates_data();
    void graphMenuEnabledStates();
    void contextMenuOnRightButtonRelease();
    void removeResourceAsksAndRenumbers_data();
    void removeResourceAsksAndRenumbers();
    void removeTaskAsksAndRenumbers();
    void addResource_data();
    void addResource();
    void addTaskValidates_data();
    void addTaskValidates();
    void overlappingTaskIsReportedAndStaysOpen();
    void changeTouchesOnlyItsRows_data();
    void changeTouchesOnlyItsRows();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void addTaskGoesToTheSelectedNamesake_data();
    void addTaskGoesToTheSelectedNamesake();
    void dialogsAsDesigned_data();
    void dialogsAsDesigned();
    void treeAndCloseLaidOutWhenShown();
    void keyboardAlone();
    void resourcesCommandMaintainsTheActiveChart();

private:
    // Provides the context the dialogs are built with, the recorded message boxes (ui), queued
    // colour-dialog answers and the main window's menu.
    std::unique_ptr<ProgramFixture> f;
    // Holds the expected sub-dialogs with the callbacks that answer them; finished() tells whether
    // every expected dialog appeared.
    std::unique_ptr<DialogScript> script;
    // Shared with the dialog, so changes made through the dialog can be checked directly on the
    // collection.
    std::shared_ptr<Vanechart::pvnRsrcCol> resources;
    // The dialog under test. It is rebuilt in every init, and the last test drops it early.
    std::unique_ptr<frmResource> dialog;
    // Checks every row signal of the tree against the rows it reports before and after.
    std::unique_ptr<QAbstractItemModelTester> tester;
    // The tree's row signals: "inserted 3..3 under top", "removed 0..0 under Ann", "reset".
    QStringList rowSignals;
};

void TestFrmResource::init()
{
    // The fixture comes first because the dialog is built from its context.
    f = std::make_unique<ProgramFixture>();
    script = std::make_unique<DialogScript>();
    resources = threeResources();
    dialog = std::make_unique<frmResource>(f->context);
    // The resources are set before the tester and the signal recorders attach. Filling the tree
    // therefore goes unrecorded, and only what a test does is checked.
    dialog->setResources(resources);
    dialog->show();
    QAbstractItemModel *model = tree(*dialog)->model();
    // With QtTest reporting, any inconsistency the tester finds in a row signal fails the running
    // test instead of aborting.
    tester = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The test object lives across all test functions and cleanup leaves this list alone, so it is
    // emptied here for each case.
    rowSignals.clear();
    // Makes one slot per row signal kind. `what` is a string literal, so capturing the pointer
    // stays valid for as long as the connection lives.
    const auto record = [this](const char *what) {
        return [this, what](const QModelIndex &parent, int first, int last) {
            // For example, removing Paint gives "removed 0..0 under Ann", with the parent named by
            // its display text; top-level rows read "under top".
            rowSignals.append(
                QStringLiteral("%1 %2..%3 under %4")
                    .arg(QLatin1String(what))
                    .arg(first)
                    .arg(last)
                    .arg(parent.isValid() ? parent.data().toString() : QStringLiteral("top")));
        };
    };
    // Resets, layout changes and data changes are recorded too. A test expecting exactly one row
    // signal then also fails if the model reset or retold any data.
    connect(model, &QAbstractItemModel::rowsInserted, this, record("inserted"));
    connect(model, &QAbstractItemModel::rowsRemoved, this, record("removed"));
    connect(model, &QAbstractItemModel::modelReset, this, [this] { rowSignals.append("reset"); });
    connect(
        model, &QAbstractItemModel::layoutChanged, this, [this] { rowSignals.append("layout"); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { rowSignals.append("data"); });
}

// Teardown runs in reverse order of creation. The tester goes before the dialog that owns the
// model it watches, and the dialog goes before the fixture whose context built it. The resources
// stay until the next init replaces them.
void TestFrmResource::cleanup()
{
    tester.reset();
    dialog.reset();
    script.reset();
    f.reset();
}

// Keys equal the resource names and tags are 1-based positions among siblings. Task nodes have no
// key.
void TestFrmResource::treeShowsKeysTextsAndTags()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Resources Maintenance"));
    QCOMPARE(nodes(tree(*dialog)),
        QStringList({ "Ann key=Ann tag=1", "  Paint  [Start: 2  End: 5] tag=1",
            "  Sand  [Start: 5.5  End: 7.25] tag=2", "Ben key=Ben tag=2", "Cid key=Cid tag=3",
            "  Weld  [Start: 1  End: 4.5] tag=1" }));
    // Nothing is expanded at first, so only the three resources are shown.
    QCOMPARE(shownRows(tree(*dialog)),
        QStringList({ "Ann key=Ann tag=1", "Ben key=Ben tag=2", "Cid key=Cid tag=3" }));
    // The single button reads Close.
    QCOMPARE(part<QPushButton>(*dialog, "cmdButton")->text(), QStringLiteral("Close"));
}

void TestFrmResource::tasksShowWhenTheirResourceIsExpanded()
{
    // Cid is expanded before Ann, so the shown order is seen not to depend on the order of
    // expansion.
    tree(*dialog)->expand(node(*dialog, 2));
    tree(*dialog)->expand(node(*dialog, 0));
    QCOMPARE(shownRows(tree(*dialog)),
        QStringList({ "Ann key=Ann tag=1", "  Paint  [Start: 2  End: 5] tag=1",
            "  Sand  [Start: 5.5  End: 7.25] tag=2", "Ben key=Ben tag=2", "Cid key=Cid tag=3",
            "  Weld  [Start: 1  End: 4.5] tag=1" }));
    // A resource without tasks offers nothing to expand.
    QVERIFY(!tree(*dialog)->model()->hasChildren(node(*dialog, 1)));
    // Paint's rectangle lies below Ann's row, and hit-testing its centre finds Paint. This shows
    // the child is really laid out in the view, not only present in the model.
    const QRect paint = tree(*dialog)->visualRect(node(*dialog, 0, 0));
    QVERIFY(paint.top() >= tree(*dialog)->visualRect(node(*dialog, 0)).bottom());
    QCOMPARE(tree(*dialog)->indexAt(paint.center()), node(*dialog, 0, 0));
}

void TestFrmResource::graphMenuEnabledStates_data()
{
    // The enabled column lists the object names of the enabled items, space-separated, in the
    // menu's own action order.
    QTest::addColumn<int>("resource");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("nothing selected") << -1 << -1 << "mnuAddResource";
    QTest::newRow("resource node") << 0 << -1 << "mnuAddResource mnuRemoveResource mnuAddTask";
    QTest::newRow("resource without tasks")
        << 1 << -1 << "mnuAddResource mnuRemoveResource mnuAddTask";
    // Task row 0 under resource 2 is Weld. A task node offers only Add Resource and Remove Task.
    QTest::newRow("task node") << 2 << 0 << "mnuAddResource mnuRemoveTask";
}

void TestFrmResource::graphMenuEnabledStates()
{
    QFETCH(int, resource);
    QFETCH(int, task);
    QFETCH(QString, enabled);
    // A resource below 0 stands for "nothing selected" and clears the selection.
    select(tree(*dialog), resource < 0 ? QModelIndex() : node(*dialog, resource, task));
    auto *menu = part<QMenu>(*dialog, "mnuGraph");
    QCOMPARE(menu->title(), QStringLiteral("&Graph"));
    // Emitting aboutToShow by hand runs whatever the dialog does before the menu opens, without
    // popping it up. The expected states are read afterwards.
    Q_EMIT menu->aboutToShow();
    QStringList actual;
    // Separators are skipped because they carry no command name.
    for (const QAction *item : menu->actions()) {
        if (!item->isSeparator() && item->isEnabled())
            actual.append(item->objectName());
    }
    QCOMPARE(actual.join(QLatin1Char(' ')), enabled);
}

void TestFrmResource::contextMenuOnRightButtonRelease()
{
    QWidget *viewport = tree(*dialog)->viewport();
    // The centre of Ben's row is the point for both press and release.
    const QPoint onBen = tree(*dialog)->visualRect(node(*dialog, 1)).center();
    auto *menu = part<QMenu>(*dialog, "mnuGraph");
    QTest::mousePress(viewport, Qt::RightButton, {}, onBen);
    // The press alone must not open the menu; only the release does.
    QVERIFY(!menu->isVisible());
    QTest::mouseRelease(viewport, Qt::RightButton, {}, onBen);
    QVERIFY(menu->isVisible());
    // The node under the pointer was selected by the press: a resource without tasks.
    QVERIFY(menuItem(*dialog, "mnuAddTask")->isEnabled());
    QVERIFY(!menuItem(*dialog, "mnuRemoveTask")->isEnabled());
    // Hides the popup so it does not outlive the test into cleanup.
    menu->hide();
}

void TestFrmResource::removeResourceAsksAndRenumbers_data()
{
    // The answer column holds a UiServices::Answer, which is queued for the delete question.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("Yes removes the middle one") << Answer::Yes << QStringList { "Ann", "Cid" };
    QTest::newRow("No keeps it") << Answer::No << QStringList { "Ann", "Ben", "Cid" };
}

void TestFrmResource::removeResourceAsksAndRenumbers()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, left);
    // Ben is the middle resource, so a removal must renumber Cid.
    select(tree(*dialog), node(*dialog, 1));
    // Queues the reply the recorder gives to the next question box.
    f->ui.scriptAnswer(answer);
    menuItem(*dialog, "mnuRemoveResource")->trigger();

    // Exactly one message appears, whatever the answer.
    QCOMPARE(f->ui.messages.size(), 1);
    const auto &question = f->ui.messages.first();
    QCOMPARE(question.text, QStringLiteral("Do you wish to delete the selected resource?"));
    QCOMPARE(question.title, QStringLiteral("Delete?"));
    QCOMPARE(question.icon, UiServices::Icon::Question);
    QCOMPARE(question.buttons, UiServices::Buttons::YesNo);
    QCOMPARE(names(*resources), left);
    // The last row is derived from what is left. After Yes, two rows remain and Cid at row 1 must
    // have tag 2. After No, three rows remain and Cid at row 2 keeps tag 3.
    const QModelIndex last = node(*dialog, int(left.size()) - 1);
    QCOMPARE(last.data().toString(), QStringLiteral("Cid"));
    QCOMPARE(last.data(frmResource::TagRole).toInt(), left.size());
    QCOMPARE(tree(*dialog)->model()->rowCount(), left.size());
}

void TestFrmResource::removeTaskAsksAndRenumbers()
{
    // Selects Paint, Ann's first task.
    select(tree(*dialog), node(*dialog, 0, 0));
    // No answer is queued here; the test expects the recorder's unscripted reply to let the
    // deletion go ahead.
    menuItem(*dialog, "mnuRemoveTask")->trigger();
    QCOMPARE(f->ui.texts(), QStringList { "Do you wish to delete the selected task?" });
    QCOMPARE(resources->Item(1)->Tasks()->Count(), 1);
    // Sand moves up to take Paint's place, and its tag drops from 2 to 1.
    QCOMPARE(nodes(tree(*dialog)).mid(0, 2),
        QStringList({ "Ann key=Ann tag=1", "  Sand  [Start: 5.5  End: 7.25] tag=1" }));
}

void TestFrmResource::addResource_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("chooseColor");
    QTest::addColumn<bool>("colorDialogCancelled");
    // Button is the object name to press: cmdButton(0) is Ok and cmdButton(1) is Cancel.
    QTest::addColumn<QString>("button");
    // Colour is checked only when a fourth resource was added, so rows that add nothing carry 0.
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("names");
    const QStringList added { "Ann", "Ben", "Cid", "Dan" };
    const QStringList three { "Ann", "Ben", "Cid" };
    QTest::newRow("white when no colour is chosen")
        << "Dan" << false << false << "cmdButton(0)" << 0xFFFFFFu << QStringList() << added;
    QTest::newRow("chosen colour")
        << "Dan" << true << false << "cmdButton(0)" << 0x336699u << QStringList() << added;
    QTest::newRow("cancelled colour dialog keeps white")
        << "Dan" << true << true << "cmdButton(0)" << 0xFFFFFFu << QStringList() << added;
    // BEN matches Ben regardless of letter case, so the addition is refused with a message and the
    // three names stay.
    QTest::newRow("existing name in other letters")
        << "BEN" << false << false << "cmdButton(0)" << 0u
        << QStringList { "The element already exists in this collection." } << three;
    // An empty name is added as typed, at position 4, with the default colour.
    QTest::newRow("empty name goes as typed")
        << "" << false << false << "cmdButton(0)" << 0xFFFFFFu << QStringList()
        << QStringList { "Ann", "Ben", "Cid", "" };
    QTest::newRow("Cancel adds nothing")
        << "Dan" << true << false << "cmdButton(1)" << 0u << QStringList() << three;
}

void TestFrmResource::addResource()
{
    QFETCH(QString, name);
    QFETCH(bool, chooseColor);
    QFETCH(bool, colorDialogCancelled);
    QFETCH(QString, button);
    QFETCH(quint32, color);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, names);
    bool closed = false;
    // The callback runs while the Add Resource dialog is up and plays the user's part: typing,
    // choosing a colour and pressing a button.
    script->expect(QStringLiteral("frmAddResource"), [&](QDialog &add) {
        QCOMPARE(add.windowTitle(), QStringLiteral("Add Resource"));
        // The name field starts empty.
        QCOMPARE(part<QLineEdit>(add, "txtName")->text(), QString());
        setText(add, "txtName", name);
        if (chooseColor) {
            // A nullopt answer stands for a cancelled colour dialog. Otherwise the dialog receives
            // 0x336699.
            f->dialogs.colorAnswers.enqueue(colorDialogCancelled
                    ? std::nullopt
                    : std::optional<Vanechart::ColorValue>(0x336699));
            click(add, "cmdColor");
            // The swatch shows 0x336699 as QColor(0x99, 0x66, 0x33), so the low byte of a colour
            // value is red. A cancelled choice leaves the swatch white.
            QCOMPARE(part<QLabel>(add, "picColor")->palette().color(QPalette::Window),
                colorDialogCancelled ? QColor(Qt::white) : QColor(0x99, 0x66, 0x33));
        }
        // The button name is converted to a char pointer for findChild. The temporary byte array
        // lives until the end of the full expression.
        click(add, button.toLatin1().constData());
        // Read right after the click. Every row, including the duplicate-name one, expects the
        // dialog to be closed by then.
        closed = !add.isVisible();
    });
    menuItem(*dialog, "mnuAddResource")->trigger();

    // Fails if the Add Resource dialog never appeared.
    QVERIFY(script->finished());
    QVERIFY(closed);
    QCOMPARE(f->ui.texts(), messages);
    // The global qualifier reaches the helper, because the fetched local is also called names.
    QCOMPARE(::names(*resources), names);
    QCOMPARE(tree(*dialog)->model()->rowCount(), names.size());
    // Only the rows that add a fourth resource check its colour: white when none was chosen or the
    // choice was cancelled, and the picked value otherwise.
    if (names.size() == 4)
        QCOMPARE(resources->Item(4)->Color(), color);
}

void TestFrmResource::addTaskValidates_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    // Text is the expected task node text after a successful add; it is empty for rows that are
    // refused.
    QTest::addColumn<QString>("text");
    const QString startText = QStringLiteral("Start has to be a number");
    const QString endText = QStringLiteral("End has to be a number");
    const QString order = QStringLiteral("Start has to be less than ot equal to End");
    // An empty message means the task must be accepted.
    QTest::newRow("2 to 5") << "2"
                            << "5"
                            << ""
                            << "Paint  [Start: 2  End: 5]";
    QTest::newRow("start equal to end") << "3"
                                        << "3"
                                        << ""
                                        << "Paint  [Start: 3  End: 3]";
    // Blanks around a number are ignored, and fractions are kept as given.
    QTest::newRow("fractions, blanks around") << " 4.5 "
                                              << "6.25"
                                              << ""
                                              << "Paint  [Start: 4.5  End: 6.25]";
    // -0 is accepted and shown as 0; 1e2 is accepted and shown as 100.
    QTest::newRow("minus zero reads as 0") << "-0"
                                           << "1e2"
                                           << ""
                                           << "Paint  [Start: 0  End: 100]";
    // Small and large values are shown in plain decimals, so 1e-4 appears as 0.0001 and 1e5 as
    // 100000.
    QTest::newRow("no exponent form") << "1e-4"
                                      << "1e5"
                                      << ""
                                      << "Paint  [Start: 0.0001  End: 100000]";
    // Two valid numbers in the wrong order are refused with the ordering message.
    QTest::newRow("end before start") << "5"
                                      << "2" << order << "";
    // Start is checked before End, so with both empty only the Start message appears.
    QTest::newRow("both empty: start first") << ""
                                             << "" << startText << "";
    QTest::newRow("letters") << "abc"
                             << "5" << startText << "";
    // A value that overflows a double, NaN and, in the End row, infinity are each refused as "not
    // a number".
    QTest::newRow("beyond a double") << "1e400"
                                     << "5" << startText << "";
    QTest::newRow("not a number") << "nan"
                                  << "5" << startText << "";
    QTest::newRow("infinity") << "2"
                              << "inf" << endText << "";
    QTest::newRow("end empty") << "2"
                               << "" << endText << "";
}

void TestFrmResource::addTaskValidates()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, text);
    // A resource of its own, so that no task is in the way.
    resources->Add(QStringLiteral("Dan"), 0);
    dialog->setResources(resources);
    select(tree(*dialog), node(*dialog, 3));
    bool stayedOpen = false;
    script->expect(QStringLiteral("frmAddTask"), [&](QDialog &add) {
        QCOMPARE(add.windowTitle(), QStringLiteral("Add Task"));
        // The label names the resource that will receive the task.
        QCOMPARE(part<QLabel>(add, "lblResource")->text(), QStringLiteral("Dan"));
        setText(add, "txtStart", start);
        setText(add, "txtEnd", end);
        setText(add, "txtDescription", QStringLiteral("Paint"));
        click(add, "cmdButton(0)");
        // On a refused entry the dialog must stay visible, and both fields must keep what was
        // typed.
        stayedOpen = add.isVisible();
        QCOMPARE(part<QLineEdit>(add, "txtStart")->text(), start);
        QCOMPARE(part<QLineEdit>(add, "txtEnd")->text(), end);
    });
    menuItem(*dialog, "mnuAddTask")->trigger();

    // The dialog stays open exactly when a message is expected.
    QCOMPARE(stayedOpen, !message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(f->ui.messages.isEmpty());
        // Dan's first task row shows the formatted range.
        QCOMPARE(node(*dialog, 3, 0).data().toString(), text);
        // A task added through this dialog has an empty category.
        QCOMPARE(resources->Item(4)->Tasks()->Item(1)->Category(), QString());
    } else {
        QCOMPARE(f->ui.texts(), QStringList { message });
        QCOMPARE(f->ui.messages.first().title, QStringLiteral("Error!"));
        QCOMPARE(f->ui.messages.first().icon, UiServices::Icon::Warning);
        // Nothing is added on a refused entry.
        QCOMPARE(resources->Item(4)->Tasks()->Count(), 0);
    }
}

void TestFrmResource::overlappingTaskIsReportedAndStaysOpen()
{
    // Ann is selected; the new task 4..6 overlaps Paint (2..5) as well as Sand (5.5..7.25).
    select(tree(*dialog), node(*dialog, 0));
    script->expect(QStringLiteral("frmAddTask"), [&](QDialog &add) {
        setText(add, "txtStart", QStringLiteral("4"));
        setText(add, "txtEnd", QStringLiteral("6"));
        setText(add, "txtDescription", QStringLiteral("Varnish"));
        click(add, "cmdButton(0)");
        // After the overlap message the dialog stays open with its input, and Cancel then closes
        // it.
        QVERIFY(add.isVisible());
        QCOMPARE(part<QLineEdit>(add, "txtDescription")->text(), QStringLiteral("Varnish"));
        click(add, "cmdButton(1)");
    });
    menuItem(*dialog, "mnuAddTask")->trigger();

    QCOMPARE(f->ui.texts(), QStringList { "Tasks can not overlap." });
    QCOMPARE(f->ui.messages.first().title, QStringLiteral("Error!"));
    QCOMPARE(resources->Item(1)->Tasks()->Count(), 2);
    // The refused add leaves Ann selected and emits no row signal.
    QCOMPARE(selected(tree(*dialog)), QStringList { "Ann key=Ann tag=1" });
    QCOMPARE(rowSignals, QStringList());
}

void TestFrmResource::addTaskGoesToTheSelectedNamesake_data()
{
    QTest::addColumn<bool>("fromFile");
    // Chosen is the 1-based position of the Cid that gets selected.
    QTest::addColumn<int>("chosen");
    // Ben renamed to Cid, or a second Cid as a chart file can hold it; either way the first
    // Cid is the one its name finds.
    QTest::newRow("renamed to another's name") << false << 2;
    QTest::newRow("namesake read from a file") << true << 4;
}

void TestFrmResource::addTaskGoesToTheSelectedNamesake()
{
    QFETCH(bool, fromFile);
    QFETCH(int, chosen);
    // AddStored appends a second Cid at position 4; Add refuses such a duplicate, as the BEN row
    // shows. Otherwise Ben at position 2 is renamed to Cid.
    if (fromFile)
        resources->AddStored(QStringLiteral("Cid"), 0);
    else
        resources->Item(2)->setName(QStringLiteral("Cid"));
    // The tree is rebuilt so it shows the doubled name.
    dialog->setResources(resources);
    // Positions are 1-based and tree rows are 0-based, hence the minus one.
    select(tree(*dialog), node(*dialog, chosen - 1));
    script->expect(QStringLiteral("frmAddTask"), [&](QDialog &add) {
        setText(add, "txtStart", QStringLiteral("1"));
        setText(add, "txtEnd", QStringLiteral("2"));
        setText(add, "txtDescription", QStringLiteral("Prime"));
        click(add, "cmdButton(0)");
    });
    menuItem(*dialog, "mnuAddTask")->trigger();

    QVERIFY(script->finished());
    QVERIFY(f->ui.messages.isEmpty());
    // The selected node gets the new task, and Cid at position 3 still holds only Weld.
    QCOMPARE(resources->Item(chosen)->Tasks()->Count(), 1);
    QCOMPARE(resources->Item(3)->Tasks()->Count(), 1);
    QCOMPARE(node(*dialog, chosen - 1, 0).data().toString(),
        QStringLiteral("Prime  [Start: 1  End: 2]"));
}

// The changes the dialog makes, each run on the selected node with Ann and Cid expanded.
enum class Change { AddResource, AddTask, RemoveResource, RemoveTask };
// The enum has to be registered as a metatype to serve as a QTest data column. The macro must stay
// at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Change)

namespace {

// Runs change on the node at (resource, task) of dialog; sub-dialogs answer through script,
// and press cancel (Cancel, or No to the question) when asked to.
void run(Change change, bool cancel, frmResource &dialog, DialogScript &script,
    Vanechart::RecordingUiServices &ui)
{
    // Add changes answer their sub-dialog through the script. Remove changes answer the question
    // box through the recorder, with Yes to go ahead and No to cancel.
    switch (change) {
    case Change::AddResource:
        script.expect(QStringLiteral("frmAddResource"), [cancel](QDialog &add) {
            setText(add, "txtName", QStringLiteral("Dan"));
            click(add, cancel ? "cmdButton(1)" : "cmdButton(0)");
        });
        menuItem(dialog, "mnuAddResource")->trigger();
        break;
    case Change::AddTask:
        script.expect(QStringLiteral("frmAddTask"), [cancel](QDialog &add) {
            // 8..9 lies after every existing task, so an add to Ann or Ben never overlaps.
            setText(add, "txtStart", QStringLiteral("8"));
            setText(add, "txtEnd", QStringLiteral("9"));
            setText(add, "txtDescription", QStringLiteral("Oil"));
            click(add, cancel ? "cmdButton(1)" : "cmdButton(0)");
        });
        menuItem(dialog, "mnuAddTask")->trigger();
        break;
    case Change::RemoveResource:
    case Change::RemoveTask:
        ui.scriptAnswer(cancel ? Answer::No : Answer::Yes);
        // Both removes share one path and differ only in which menu item is triggered.
        menuItem(dialog, change == Change::RemoveTask ? "mnuRemoveTask" : "mnuRemoveResource")
            ->trigger();
        break;
    }
    // Fails if an expected sub-dialog never appeared.
    QVERIFY(script.finished());
}

// Every resource with its tasks, as the chart holds them.
QStringList chart(const Vanechart::pvnRsrcCol &resources)
{
    // One line per resource: its name followed by its task descriptions, for example "Ann Paint
    // Sand", "Ben" and "Cid Weld". Equal lists before and after mean the chart is unchanged.
    QStringList out;
    for (qint16 i = 1; i <= resources.Count(); ++i) {
        const auto tasks = resources.Item(i)->Tasks();
        QStringList line { resources.Item(i)->Name() };
        for (qint16 j = 1; j <= tasks->Count(); ++j)
            line.append(tasks->Item(j)->Description());
        out.append(line.join(QLatin1Char(' ')));
    }
    return out;
}

} // namespace

void TestFrmResource::changeTouchesOnlyItsRows_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("resource");
    QTest::addColumn<int>("task");
    // rowSignal is the one entry rowSignals must hold afterwards; shown lists the visible rows
    // with Ann and Cid expanded.
    QTest::addColumn<QString>("rowSignal");
    QTest::addColumn<QStringList>("shown");
    const QString ann = QStringLiteral("Ann key=Ann tag=1");
    const QString paint = QStringLiteral("  Paint  [Start: 2  End: 5] tag=1");
    const QString sand = QStringLiteral("  Sand  [Start: 5.5  End: 7.25] tag=2");
    const QString weld = QStringLiteral("  Weld  [Start: 1  End: 4.5] tag=1");
    // Dan is appended at row 3 with tag 4; selecting Ben only gives the dialog a current node.
    QTest::newRow("add resource") << Change::AddResource << 1 << -1 << "inserted 3..3 under top"
                                  << QStringList { ann, paint, sand, "Ben key=Ben tag=2",
                                         "Cid key=Cid tag=3", weld, "Dan key=Dan tag=4" };
    // Oil goes after Sand as Ann's third task, at row 2 with tag 3.
    QTest::newRow("add task to an expanded resource")
        << Change::AddTask << 0 << -1 << "inserted 2..2 under Ann"
        << QStringList { ann, paint, sand, "  Oil  [Start: 8  End: 9] tag=3", "Ben key=Ben tag=2",
               "Cid key=Cid tag=3", weld };
    // The new task waits under the collapsed node.
    QTest::newRow("add the first task")
        << Change::AddTask << 1 << -1 << "inserted 0..0 under Ben"
        << QStringList { ann, paint, sand, "Ben key=Ben tag=2", "Cid key=Cid tag=3", weld };
    // Removing Ben gives Cid tag 2. The removal must still be the only signal recorded, with no
    // data change.
    QTest::newRow("remove a resource")
        << Change::RemoveResource << 1 << -1 << "removed 1..1 under top"
        << QStringList { ann, paint, sand, "Cid key=Cid tag=2", weld };
    // Removing Ann takes her expanded tasks with her, and the remaining resources are retagged 1
    // and 2.
    QTest::newRow("remove an expanded resource")
        << Change::RemoveResource << 0 << -1 << "removed 0..0 under top"
        << QStringList { "Ben key=Ben tag=1", "Cid key=Cid tag=2", weld };
    QTest::newRow("remove a task") << Change::RemoveTask << 0 << 0 << "removed 0..0 under Ann"
                                   << QStringList { ann, "  Sand  [Start: 5.5  End: 7.25] tag=1",
                                          "Ben key=Ben tag=2", "Cid key=Cid tag=3", weld };
}

void TestFrmResource::changeTouchesOnlyItsRows()
{
    QFETCH(Change, change);
    QFETCH(int, resource);
    QFETCH(int, task);
    QFETCH(QString, rowSignal);
    QFETCH(QStringList, shown);
    // Ann and Cid are expanded so that changes are seen among visible child rows.
    tree(*dialog)->expand(node(*dialog, 0));
    tree(*dialog)->expand(node(*dialog, 2));
    // A node the view holds on to, as it does its current node, below the rows that move.
    const QPersistentModelIndex weld(node(*dialog, 2, 0));
    // The change acts on this node.
    select(tree(*dialog), node(*dialog, resource, task));

    run(change, false, *dialog, *script, f->ui);

    QCOMPARE(rowSignals, QStringList { rowSignal });
    QCOMPARE(shownRows(tree(*dialog)), shown);
    // After a completed change nothing stays selected and there is no current node.
    QCOMPARE(selected(tree(*dialog)), QStringList());
    QVERIFY(!tree(*dialog)->currentIndex().isValid());
    QCOMPARE(weld.data().toString(), QStringLiteral("Weld  [Start: 1  End: 4.5]"));
    QCOMPARE(weld.parent().data().toString(), QStringLiteral("Cid"));
}

void TestFrmResource::cancelChangesNothing_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("resource");
    QTest::addColumn<int>("task");
    // Each row picks the node the change would act on. The remove task row picks Sand, Ann's
    // second task.
    QTest::newRow("add resource") << Change::AddResource << 1 << -1;
    QTest::newRow("add task") << Change::AddTask << 0 << -1;
    QTest::newRow("remove resource") << Change::RemoveResource << 0 << -1;
    QTest::newRow("remove task") << Change::RemoveTask << 0 << 1;
}

void TestFrmResource::cancelChangesNothing()
{
    QFETCH(Change, change);
    QFETCH(int, resource);
    QFETCH(int, task);
    // Ann is expanded so that Sand is visible and selectable.
    tree(*dialog)->expand(node(*dialog, 0));
    select(tree(*dialog), node(*dialog, resource, task));
    // Snapshots of view, selection and chart taken before the cancelled change.
    const QStringList before = shownRows(tree(*dialog));
    const QStringList selection = selected(tree(*dialog));
    const QStringList held = chart(*resources);

    run(change, true, *dialog, *script, f->ui);

    QCOMPARE(chart(*resources), held);
    QCOMPARE(rowSignals, QStringList());
    QCOMPARE(shownRows(tree(*dialog)), before);
    QCOMPARE(selected(tree(*dialog)), selection);
    // The current node is also kept, not only the selection.
    QCOMPARE(tree(*dialog)->currentIndex(), node(*dialog, resource, task));
}

void TestFrmResource::dialogsAsDesigned_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // Geometry is given in twips; the dialog is expected at 15 twips per pixel, so QRect(1800,
    // 240, 2295, 285) means x 120, y 16, width 153, height 19 pixels.
    QTest::addColumn<QRect>("twips");
    QTest::newRow("add resource: name") << "frmAddResource"
                                        << "txtName"
                                        << "" << QRect(1800, 240, 2295, 285);
    QTest::newRow("add resource: colour") << "frmAddResource"
                                          << "picColor"
                                          << "" << QRect(1800, 720, 375, 375);
    QTest::newRow("add resource: colour button")
        << "frmAddResource"
        << "cmdColor" << QString(3, QChar(0x00B7)) << QRect(2400, 840, 300, 200);
    QTest::newRow("add resource: Ok") << "frmAddResource"
                                      << "cmdButton(0)"
                                      << "Ok" << QRect(2040, 1680, 975, 375);
    QTest::newRow("add resource: Cancel") << "frmAddResource"
                                          << "cmdButton(1)"
                                          << "Cancel" << QRect(3120, 1680, 975, 375);
    QTest::newRow("add task: start") << "frmAddTask"
                                     << "txtStart"
                                     << "" << QRect(1200, 840, 1215, 285);
    QTest::newRow("add task: description") << "frmAddTask"
                                           << "txtDescription"
                                           << "" << QRect(1200, 1560, 3135, 285);
    // The two lines are 15 twips tall each, one directly under the other: one pixel at y 40 and
    // one at y 41.
    QTest::newRow("add task: grey line") << "frmAddTask"
                                         << "Line1(0)"
                                         << "" << QRect(0, 600, 4305, 15);
    QTest::newRow("add task: white line") << "frmAddTask"
                                          << "Line1(1)"
                                          << "" << QRect(0, 615, 4305, 15);
    QTest::newRow("add task: Ok") << "frmAddTask"
                                  << "cmdButton(0)"
                                  << "Ok" << QRect(2280, 2160, 975, 375);
    QTest::newRow("add task: Cancel") << "frmAddTask"
                                      << "cmdButton(1)"
                                      << "Cancel" << QRect(3360, 2160, 975, 375);
}

void TestFrmResource::dialogsAsDesigned()
{
    QFETCH(QString, dialogName);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    std::unique_ptr<QDialog> shown;
    QSize client;
    // Each dialog is built on its own, outside any menu command, to check its layout.
    if (dialogName == QLatin1String("frmAddResource")) {
        shown = std::make_unique<frmAddResource>(f->context);
        client = QSize(4320, 2340);
    } else {
        shown = std::make_unique<frmAddTask>();
        client = QSize(4440, 2640);
    }
    // Client sizes in twips over 15: Add Resource 4320x2340 becomes 288x156 pixels, and Add Task
    // 4440x2640 becomes 296x176.
    QCOMPARE(shown->size(), client / 15);
    QVERIFY(shown->isModal());
    // Neither minimise nor maximise hints may be set.
    QVERIFY(
        !(shown->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto *widget = shown->findChild<QWidget *>(control);
    QVERIFY(widget);
    // Integer division applies to each coordinate and size, for example 2295/15 = 153.
    QCOMPARE(widget->geometry(), QRect(twips.topLeft() / 15, twips.size() / 15));
    // Only buttons have their caption checked; the text column is empty for other controls.
    if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), text);
}

void TestFrmResource::treeAndCloseLaidOutWhenShown()
{
    const QWidget *client = tree(*dialog)->parentWidget();
    // 4620x3195 twips gives a client of 308x213 pixels.
    QCOMPARE(client->size(), QSize(4620, 3195) / 15);
    const QRect treeRect = tree(*dialog)->geometry();
    const QRect close = part<QPushButton>(*dialog, "cmdButton")->geometry();
    QCOMPARE(close.size(), QSize(975, 375) / 15);
    // The tree takes the full width and 213 - 25 - 8 = 180 pixels of height. That leaves room for
    // the 25-pixel Close button and its margins.
    QCOMPARE(treeRect, QRect(0, 0, 308, 213 - 25 - 8));
    // Close is right-aligned (308 - 65 = 243) and starts 4 pixels under the tree: bottom 179 + 1 +
    // 4 = 184. It ends at 209, leaving 4 pixels below.
    QCOMPARE(close.topLeft(), QPoint(308 - 65, treeRect.bottom() + 1 + 4));
    // The client area begins below the menu bar.
    QVERIFY(client->y() >= part<QMenuBar>(*dialog, "menuBar")->height());
}

void TestFrmResource::keyboardAlone()
{
    // The small dialogs: focus from top to bottom, Enter presses Ok, Escape cancels.
    frmAddTask add;
    // Ben has no tasks, so 1..2 cannot overlap.
    add.setResource(resources->Item(2));
    add.show();
    // Makes the dialog active so focus and key events go to it.
    QApplication::setActiveWindow(&add);
    QStringList chain;
    QWidget *focus = part(add, "txtStart");
    // Collects five focus stops, skipping widgets that take no Tab focus, such as labels and
    // lines.
    for (int i = 0; i < 5; ++i) {
        chain.append(focus->objectName());
        focus = focus->nextInFocusChain();
        while (!(focus->focusPolicy() & Qt::TabFocus))
            focus = focus->nextInFocusChain();
    }
    QCOMPARE(chain,
        QStringList({ "txtStart", "txtEnd", "txtDescription", "cmdButton(0)", "cmdButton(1)" }));
    QTest::keyClicks(part(add, "txtStart"), QStringLiteral("1"));
    QTest::keyClicks(part(add, "txtEnd"), QStringLiteral("2"));
    // Return in a line edit presses the default button, Ok. The empty description is accepted.
    QTest::keyClick(part(add, "txtEnd"), Qt::Key_Return);
    QVERIFY(!add.isVisible());
    QCOMPARE(add.result(), int(QDialog::Accepted));
    // Ben now holds the task.
    QCOMPARE(resources->Item(2)->Tasks()->Count(), 1);

    frmAddResource addResource(f->context);
    addResource.show();
    // Escape rejects Add Resource even from inside its text field.
    QTest::keyClick(part(addResource, "txtName"), Qt::Key_Escape);
    QVERIFY(!addResource.isVisible());
    QCOMPARE(addResource.result(), int(QDialog::Rejected));

    // The tree dialog: its Graph menu opens with Alt+G, Escape closes it.
    QVERIFY(part<QMenu>(*dialog, "mnuGraph")->menuAction()->text().contains(QLatin1String("&G")));
    // Escape on the tree closes the maintenance dialog itself.
    QTest::keyClick(tree(*dialog), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

void TestFrmResource::resourcesCommandMaintainsTheActiveChart()
{
    // Held for the whole test.
    const InstantFlash flash;
    // Drops the test's own dialog, so only the one the command opens is in play.
    dialog.reset();
    // With no chart open, the command shows no dialog.
    f->find(QStringLiteral("mnuGraphResources"))->trigger();
    QVERIFY(script->shown.isEmpty());

    // A new chart becomes the active one, with one resource to show.
    Vanechart::Plotvane &chart = *f->mdi().NewChart()->Plotvane1();
    chart.Resources()->Add(QStringLiteral("Eve"), 0);
    // Counts redraws of the chart around the maintenance dialog.
    QSignalSpy drawn(&chart, &Vanechart::Plotvane::DrawDone);
    script->expect(QStringLiteral("frmResource"), [&](QDialog &maintenance) {
        QCOMPARE(nodes(tree(maintenance)), QStringList { "Eve key=Eve tag=1" });
        // The chart must not redraw while the dialog is still open.
        QCOMPARE(drawn.size(), 0);
        click(maintenance, "cmdButton");
    });
    f->find(QStringLiteral("mnuGraphResources"))->trigger();
    QVERIFY(script->finished());
    // Closing the dialog redraws the chart exactly once.
    QCOMPARE(drawn.size(), 1);
}

// Generates main, creating the application object the widgets need before the tests run.
QTEST_MAIN(TestFrmResource)
#include "tst_frmresource.moc"
