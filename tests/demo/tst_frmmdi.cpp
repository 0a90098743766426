// Plotvane Test tests: the main window's menus, enabled states, status line and leaving.
#include "dialogscript.h"
#include "frmchild.h"
#include "programfixture.h"
#include "showerror.h"

#include <Vanechart/Plotvane>

#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using Answer = Vanechart::UiServices::Answer;

namespace {

// The visible entries of a menu as "name:caption", separators as "name:-".
QStringList entries(const QMenu *menu)
{
    // Hidden actions are skipped, so the hidden recent-file template and its separator never
    // appear in the lists below.
    QStringList list;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            list.append(action->objectName() % QLatin1Char(':')
                % (action->isSeparator() ? QStringLiteral("-") : action->text()));
    }
    return list;
}

} // namespace

class TestFrmMdi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menuTree_data();
    void menuTree();
    void captionsShortcutsAndInitialStates_data();
    void captionsShortcutsAndInitialStates();
    void windowCaptionAndSize();
    void saveAndPrintShortcutsWithoutChartDoNothing();
    void fileMenuFollowsTheActiveChart();
    void graphMenuFollowsTheActiveChart();
    void statusLineReadsReadyAfterStart();
    void statusMessagesAndTheTimer();
    void windowArrangementsAndList();
    void exitAsksEachModifiedChartAndStopsAtCancel();
    void exitClosesEverythingWhenAnswered();
    void exitAsksAboutMinimisedCharts_data();
    void exitAsksAboutMinimisedCharts();
    void shortcutsFollowTheActiveChartWithoutOpeningTheMenu();
    void errorReport();

private:
    std::unique_ptr<ProgramFixture> f;
};

void TestFrmMdi::init()
{
    f = std::make_unique<ProgramFixture>();
}

void TestFrmMdi::cleanup()
{
    f.reset();
}

void TestFrmMdi::menuTree_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("File") << "mnuFile"
                          << QStringList { "mnuFileNew:&New", "mnuFileOpen:&Open",
                                 "mnuFileSave:&Save", "mnuFileSaveAs:Save &As",
                                 "mnuFileSavePicture:Save &Picture", "mnuSep1:-",
                                 "mnuFilePrint:&Print", "mnuFilePrintFullPage:Print &Full Page",
                                 "mnuFilePreview:Pre&view", "mnuSep5:-",
                                 "mnuFileProperties:P&roperties", "mnuSep6:-", "mnuExit:E&xit" };
    QTest::newRow("Graph") << "mnuGraph"
                           << QStringList { "mnuGraphResources:Resources...", "mnuSep4:-",
                                  "mnuDecimalPlaces:Decimal Places...",
                                  "mnuGraphTitle:Graph Title...",
                                  "mnuIncrementHorz:Increment Horizontal...", "mnuSep3:-",
                                  "mnuGraphSub(0):Show Legned", "mnuGraphSub(1):Use AxisText",
                                  "mnuSep9:-", "mnuColor:&Colors" };
    QTest::newRow("Colors") << "mnuColor"
                            << QStringList { "mnuColorSub(0):&Back Color",
                                   "mnuColorSub(1):&Fore Color", "mnuColorSub(2):&Grid Color",
                                   "mnuColorSub(3):&Shadow Color" };
    QTest::newRow("Test") << "mnuTest"
                          << QStringList { "mnuTest1:Test &1", "mnuSep7:-",
                                 "mnuTest3:&Category Test 1", "mnuTest4:Category Test 2" };
    QTest::newRow("Window") << "mnuWindow"
                            << QStringList { "mnuWindowSub(0):&Cascade",
                                   "mnuWindowSub(1):Tile &Horizontally",
                                   "mnuWindowSub(2):Tile &Vertically",
                                   "mnuWindowSub(3):&Arrange Icons", "mnuWindowSub(4):-",
                                   "mnuWindowSub(5):Windows" };
    QTest::newRow("Help") << "mnuHelp"
                          << QStringList { "mnuHelpContents:&Contents", "mnuHelpSearch:&Search",
                                 "mnuSep2:-", "mnuHelpAbout:&About" };
}

void TestFrmMdi::menuTree()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, expected);
    // Order, object names and captions must match exactly, separators included.
    QCOMPARE(entries(f->find<QMenu>(menu)), expected);
}

void TestFrmMdi::captionsShortcutsAndInitialStates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::newRow("New") << "mnuFileNew"
                         << "Ctrl+N" << true << true;
    QTest::newRow("Open") << "mnuFileOpen"
                          << "Ctrl+O" << true << true;
    // fileMenuFollowsTheActiveChart shows that opening the File menu with no chart turns Save off.
    QTest::newRow("Save, enabled until the menu opens") << "mnuFileSave"
                                                        << "Ctrl+S" << true << true;
    QTest::newRow("Print") << "mnuFilePrint"
                           << "Ctrl+P" << true << true;
    QTest::newRow("Exit is Ctrl+X") << "mnuExit"
                                    << "Ctrl+X" << true << true;
    QTest::newRow("Contents disabled") << "mnuHelpContents"
                                       << "" << false << true;
    QTest::newRow("Search disabled") << "mnuHelpSearch"
                                     << "" << false << true;
    // The recent-file template stays hidden and disabled until there are recent files to show.
    QTest::newRow("recent-file template hidden") << "mnuFileCache(0)"
                                                 << "" << false << false;
    QTest::newRow("recent separator hidden without files") << "mnuSepRecentFiles"
                                                           << "" << false << false;
    QTest::newRow("About") << "mnuHelpAbout"
                           << "" << true << true;
}

void TestFrmMdi::captionsShortcutsAndInitialStates()
{
    QFETCH(QString, name);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QAction *action = f->find(name);
    QVERIFY(action);
    // An empty string means the action has no shortcut.
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isVisible(), visible);
}

void TestFrmMdi::windowCaptionAndSize()
{
    frmMDI &mdi = f->mdi();
    QCOMPARE(mdi.windowTitle(), QStringLiteral("Kestrova Plotvane Test"));
    QVERIFY(!mdi.windowIcon().isNull());
    const QSize screen = mdi.screen()->size();
    // Both sizes are 60 % of the screen, truncated by the int conversion. On a 1920x1080 screen
    // that gives 1152x648.
    QCOMPARE(mdi.width(), int(screen.width() * 0.6));
    QCOMPARE(mdi.height(), int(screen.height() * 0.6));
    const QWidget *picture = f->find<QWidget>(QStringLiteral("Picture1"));
    // The picture strip is 285 twips high, scaled by the vertical DPI. At 96 dpi that is 285 * 96
    // / 1440 = 19 pixels.
    QCOMPARE(picture->height(), qRound(285 * picture->logicalDpiY() / 1440.0));
    // The strip sits at the bottom edge of the main window.
    QCOMPARE(picture->geometry().bottom(), mdi.rect().bottom());
}

void TestFrmMdi::saveAndPrintShortcutsWithoutChartDoNothing()
{
    frmMDI &mdi = f->mdi();
    QVERIFY(QTest::qWaitForWindowActive(&mdi));
    // The spies show the shortcuts reached the actions. The checks after them show that nothing
    // came of it.
    QSignalSpy saves(f->find(QStringLiteral("mnuFileSave")), &QAction::triggered);
    QSignalSpy prints(f->find(QStringLiteral("mnuFilePrint")), &QAction::triggered);
    QTest::keyClick(&mdi, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&mdi, Qt::Key_P, Qt::ControlModifier);
    // The shortcuts arrive, and find nothing to act on.
    QCOMPARE(saves.count(), 1);
    QCOMPARE(prints.count(), 1);
    QVERIFY(f->dialogs.requests.isEmpty());
    QVERIFY(f->ui.messages.isEmpty());
    QVERIFY(mdi.isVisible());
    // No chart exists afterwards, so neither key made one.
    QVERIFY(mdi.children().isEmpty());
}

void TestFrmMdi::fileMenuFollowsTheActiveChart()
{
    const QStringList chartItems { "mnuFileSave", "mnuFileSaveAs", "mnuFileSavePicture",
        "mnuFilePrintFullPage", "mnuFileProperties", "mnuFilePrint", "mnuFilePreview" };
    // One character per item, in list order: '1' for enabled and '0' for disabled. "0000000" means
    // all seven are off.
    const auto states = [&] {
        QString s;
        for (const QString &name : chartItems)
            s += f->find(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QMenu *file = f->find<QMenu>(QStringLiteral("mnuFile"));
    // Emitting aboutToShow runs the menu's update code without showing the popup.
    Q_EMIT file->aboutToShow();
    QCOMPARE(states(), QStringLiteral("0000000"));
    QVERIFY(f->find(QStringLiteral("mnuFileNew"))->isEnabled());
    QVERIFY(f->find(QStringLiteral("mnuFileOpen"))->isEnabled());
    QVERIFY(f->find(QStringLiteral("mnuExit"))->isEnabled());

    // NewChart leaves a chart active, so the next update turns all seven items on.
    f->mdi().NewChart();
    Q_EMIT file->aboutToShow();
    QCOMPARE(states(), QStringLiteral("1111111"));
}

void TestFrmMdi::graphMenuFollowsTheActiveChart()
{
    const QStringList chartItems { "mnuGraphResources", "mnuDecimalPlaces", "mnuGraphTitle",
        "mnuIncrementHorz", "mnuColor", "mnuGraphSub(0)", "mnuGraphSub(1)" };
    const auto states = [&] {
        QString s;
        for (const QString &name : chartItems)
            s += f->find(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QMenu *graph = f->find<QMenu>(QStringLiteral("mnuGraph"));
    Q_EMIT graph->aboutToShow();
    QCOMPARE(states(), QStringLiteral("0000000"));

    frmChild *child = f->mdi().NewChart();
    // Legend off and axis text on are the reverse of what a default would give. The check marks
    // below must therefore come from this chart.
    child->Plotvane1()->setShowLegend(false);
    child->Plotvane1()->setUseAxisText(true);
    Q_EMIT graph->aboutToShow();
    QCOMPARE(states(), QStringLiteral("1111111"));
    QVERIFY(!f->find(QStringLiteral("mnuGraphSub(0)"))->isChecked());
    QVERIFY(f->find(QStringLiteral("mnuGraphSub(1)"))->isChecked());

    // Without a chart the check marks stay as they were.
    child->Plotvane1()->setDirty(false);
    // Clearing the dirty flag first lets the window close without the save question.
    child->parentWidget()->close();
    Q_EMIT graph->aboutToShow();
    QCOMPARE(states(), QStringLiteral("0000000"));
    QVERIFY(f->find(QStringLiteral("mnuGraphSub(1)"))->isChecked());
}

void TestFrmMdi::statusLineReadsReadyAfterStart()
{
    const QLabel *tip = f->find<QLabel>(QStringLiteral("lblTip"));
    QTimer *timer = f->find<QTimer>(QStringLiteral("Timer1"));
    // The status line stays empty until the timer first goes off.
    QCOMPARE(tip->text(), QString());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), int(f->context.statusInterval().count()));
    fire(timer);
    // After one timeout the line reads "Ready" and the timer has stopped, so it runs once per
    // message.
    QCOMPARE(tip->text(), QStringLiteral("Ready"));
    QVERIFY(!timer->isActive());
}

void TestFrmMdi::statusMessagesAndTheTimer()
{
    frmMDI &mdi = f->mdi();
    const QLabel *tip = f->find<QLabel>(QStringLiteral("lblTip"));
    QTimer *timer = f->find<QTimer>(QStringLiteral("Timer1"));
    fire(timer);
    QVERIFY(!timer->isActive());

    // Without erase nothing is left to replace the text.
    mdi.DisplayMessage(QStringLiteral("Draw Start"), false);
    QCOMPARE(tip->text(), QStringLiteral("Draw Start"));
    QVERIFY(!timer->isActive());

    // With erase set, the timer starts again at the same interval. Its timeout then replaces the
    // message with "Ready".
    mdi.DisplayMessage(QStringLiteral("Drawing Done"), true);
    QCOMPARE(tip->text(), QStringLiteral("Drawing Done"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), int(f->context.statusInterval().count()));
    fire(timer);
    QCOMPARE(tip->text(), QStringLiteral("Ready"));
    QVERIFY(!timer->isActive());
}

void TestFrmMdi::windowArrangementsAndList()
{
    frmMDI &mdi = f->mdi();
    frmChild *first = mdi.NewChart();
    frmChild *second = mdi.NewChart();
    // The viewport is the space the arrangements divide between the charts.
    const QRect space = mdi.mdiArea()->viewport()->rect();

    f->find(QStringLiteral("mnuWindowSub(1)"))->trigger();
    // Tile Horizontally stacks the two charts. In an 800x600 viewport the first gets
    // (0,0,800,300), and the second starts at y 300.
    QCOMPARE(first->parentWidget()->geometry(), QRect(0, 0, space.width(), space.height() / 2));
    QCOMPARE(second->parentWidget()->y(), space.height() / 2);

    f->find(QStringLiteral("mnuWindowSub(2)"))->trigger();
    // Tile Vertically puts them side by side. In the same 800x600 viewport the first gets
    // (0,0,400,600), and the second starts at x 400.
    QCOMPARE(first->parentWidget()->geometry(), QRect(0, 0, space.width() / 2, space.height()));
    QCOMPARE(second->parentWidget()->x(), space.width() / 2);

    QMenu *window = f->find<QMenu>(QStringLiteral("mnuWindow"));
    Q_EMIT window->aboutToShow();
    const QList<QAction *> actions = window->actions();
    // Six fixed entries plus one per chart make 8 with two charts. Index 6 is the first chart and
    // index 7 is the second, which is checked as the active one.
    QCOMPARE(actions.size(), 8);
    QCOMPARE(actions.at(6)->text(), QStringLiteral("&1 <New Graph>"));
    QVERIFY(actions.at(7)->isChecked());
    // Triggering a window entry makes that chart the active one.
    actions.at(6)->trigger();
    QCOMPARE(mdi.activeChild(), first);
    // Opening the menu again lists the windows once.
    Q_EMIT window->aboutToShow();
    // Still 8 after reopening, so the earlier window entries are replaced rather than added to.
    QCOMPARE(window->actions().size(), 8);
    QVERIFY(window->actions().at(6)->isChecked());
}

void TestFrmMdi::exitAsksEachModifiedChartAndStopsAtCancel()
{
    frmMDI &mdi = f->mdi();
    mdi.NewChart();
    mdi.NewChart();
    // Answers are used in the order asked. One chart gets No and the other Cancel, so both
    // questions are shown, with the same text.
    f->ui.scriptAnswer(Answer::No);
    f->ui.scriptAnswer(Answer::Cancel);
    f->find(QStringLiteral("mnuExit"))->trigger();
    QCOMPARE(f->ui.texts(),
        QStringList(2, QStringLiteral("This graph has been modified. Do you wish to save it?")));
    QCOMPARE(f->ui.messages.at(0).title, QStringLiteral("Save?"));
    QCOMPARE(f->ui.messages.at(0).icon, Vanechart::UiServices::Icon::Question);
    QCOMPARE(f->ui.messages.at(0).buttons, Vanechart::UiServices::Buttons::YesNoCancel);
    QVERIFY(mdi.isVisible());
    // Cancel stops the exit before anything closes. The chart answered No therefore stays open as
    // well.
    QCOMPARE(mdi.children().size(), 2);

    // The chart answered No before is asked again the next time.
    f->ui.clear();
    f->ui.scriptAnswer(Answer::Cancel);
    // Closing one chart on its own asks its question again and, on Cancel, keeps it.
    mdi.children().constFirst()->parentWidget()->close();
    QCOMPARE(f->ui.messages.size(), 1);
    QCOMPARE(mdi.children().size(), 2);
}

void TestFrmMdi::exitClosesEverythingWhenAnswered()
{
    frmMDI &mdi = f->mdi();
    mdi.NewChart();
    mdi.NewChart();
    f->ui.scriptAnswer(Answer::No);
    f->ui.scriptAnswer(Answer::No);
    // close() returns true once every question got an answer that lets the exit go on.
    QVERIFY(mdi.close());
    QCOMPARE(f->ui.messages.size(), 2);
    QVERIFY(!mdi.isVisible());
    // Closed charts are deleted later. Flushing the deferred deletes lets the chart list empty
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(mdi.children().isEmpty());
}

void TestFrmMdi::exitAsksAboutMinimisedCharts_data()
{
    QTest::addColumn<bool>("maximisedOther");
    QTest::newRow("one minimised chart") << false;
    QTest::newRow("minimised beside a maximised one") << true;
}

void TestFrmMdi::exitAsksAboutMinimisedCharts()
{
    QFETCH(bool, maximisedOther);
    frmMDI &mdi = f->mdi();
    // The main window has to be on screen so the minimise and maximise calls below take effect.
    QVERIFY(QTest::qWaitForWindowExposed(&mdi));
    frmChild *minimised = mdi.NewChart();
    minimised->parentWidget()->showMinimized();
    if (maximisedOther) {
        mdi.NewChart()->parentWidget()->showMaximized();
        // The extra No is queued ahead of the Cancel. With two charts, one gets No and the other
        // Cancel.
        f->ui.scriptAnswer(Answer::No);
    }
    // The minimised chart's widget is hidden, yet the exit below must still ask about it.
    QVERIFY(minimised->isHidden());

    f->ui.scriptAnswer(Answer::Cancel);
    f->find(QStringLiteral("mnuExit"))->trigger();
    QCOMPARE(f->ui.messages.size(), maximisedOther ? 2 : 1);
    QVERIFY(mdi.isVisible());
    // The exit stopped at Cancel, so every chart is still open.
    QCOMPARE(mdi.children().size(), maximisedOther ? 2 : 1);

    f->ui.clear();
    f->ui.scriptAnswer(Answer::No);
    f->ui.scriptAnswer(Answer::No);
    f->find(QStringLiteral("mnuExit"))->trigger();
    // Two No answers are queued, but with one chart only one is used. Either way each chart is
    // asked once and the main window then hides.
    QCOMPARE(f->ui.messages.size(), maximisedOther ? 2 : 1);
    QVERIFY(!mdi.isVisible());
}

void TestFrmMdi::shortcutsFollowTheActiveChartWithoutOpeningTheMenu()
{
    frmMDI &mdi = f->mdi();
    QVERIFY(QTest::qWaitForWindowActive(&mdi));
    // The File menu opened once with no chart.
    Q_EMIT f->find<QMenu>(QStringLiteral("mnuFile"))->aboutToShow();
    QVERIFY(!f->find(QStringLiteral("mnuFileSave"))->isEnabled());

    // Held for the rest of the test, covering both NewChart calls below.
    const InstantFlash flash;
    frmChild *first = mdi.NewChart();
    // The chart's about-box flash took the activation for its moment.
    mdi.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mdi));
    // The File menu was last updated with no chart, yet Ctrl+S now reaches a Save that asks for a
    // file name. The enabled states follow the active chart without the menu opening.
    QTest::keyClick(&mdi, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f->dialogs.requests.size(), 1);
    QCOMPARE(f->dialogs.requests.at(0).kind, ScriptedDialogs::Kind::Save);
    // Print is not pressed here: it would print.
    QVERIFY(f->find(QStringLiteral("mnuFilePrint"))->isEnabled());

    // Closed: the items go off again, and a second window made and closed leaves them so.
    first->Plotvane1()->setDirty(false);
    first->parentWidget()->close();
    // Closing the only chart turns the items off again at once, with no menu opened.
    QVERIFY(!f->find(QStringLiteral("mnuFileSave"))->isEnabled());
    frmChild *second = mdi.NewChart();
    QVERIFY(f->find(QStringLiteral("mnuFilePrint"))->isEnabled());
    second->Plotvane1()->setDirty(false);
    second->parentWidget()->close();
    QVERIFY(!f->find(QStringLiteral("mnuFilePrint"))->isEnabled());
}

void TestFrmMdi::errorReport()
{
    // The report goes to the fixture's recording services as one message with three lines joined
    // by CRLF: the number, the text and the procedure name.
    ShowError(
        -2147221504, QStringLiteral("Tasks can not overlap."), QStringLiteral("frmMDI.SaveFile"));
    QCOMPARE(f->ui.messages.size(), 1);
    const Vanechart::RecordingUiServices::Message &report = f->ui.messages.at(0);
    QCOMPARE(report.text.split(QStringLiteral("\r\n")),
        (QStringList { QStringLiteral("Error: -2147221504"),
            QStringLiteral("Tasks can not overlap."),
            QStringLiteral("ProcName: frmMDI.SaveFile") }));
    QCOMPARE(report.title, QStringLiteral("Plotvane Test - Error!"));
    QCOMPARE(report.icon, Vanechart::UiServices::Icon::Warning);
    QCOMPARE(report.buttons, Vanechart::UiServices::Buttons::Ok);
}

QTEST_MAIN(TestFrmMdi)
#include "tst_frmmdi.moc"
