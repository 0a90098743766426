// Plotvane Test tests: chart windows made, opened, saved and closed, and the control's events in
// the status line.
#include "frmchild.h"
#include "programfixture.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

using Answer = Vanechart::UiServices::Answer;
using Kind = ScriptedDialogs::Kind;

namespace {

// The caption as the window shows it: the mark only while modified.
QString caption(const frmChild *child)
{
    // Mimics Qt's "[*]" placeholder: a title such as "<New Graph>[*]" reads "<New Graph>*" while
    // the window is modified, and "<New Graph>" otherwise.
    return QString(child->windowTitle())
        .replace(
            QStringLiteral("[*]"), child->isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace

class TestChartDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newChartStartsModified();
    void closingANewChartAsksAndYesShowsSaveAs();
    void saveQuestionAnswers_data();
    void saveQuestionAnswers();
    void fileDialogsAskForChartFiles_data();
    void fileDialogsAskForChartFiles();
    void openReadsTheFileAndRemembersIt();
    void cancelledOpenIsSilent();
    void unreadableFileClosesItsWindow();
    void saveWritesToTheSamePathWithoutDialog();
    void saveAsChangesTheName();
    void failedSaveKeepsTheChartModified();
    void failedSaveAsKeepsTheNameAndCaption_data();
    void failedSaveAsKeepsTheNameAndCaption();
    void saveAndSaveAsWithoutChartDoNothing();
    void openingTwiceMakesTwoWindows();
    void controlEventsInTheStatusLine_data();
    void controlEventsInTheStatusLine();
    void rightButtonShowsTheGraphMenu();
    void windowMarkFollowsDirty();
    void droppedFilesOpen();
    void openedChartShowsInTheFirstFrame();

private:
    // Each test gets a new fixture in init, so the temporary folder, the settings and the scripted
    // queues all start empty.
    std::unique_ptr<ProgramFixture> f;
};

void TestChartDocuments::init()
{
    f = std::make_unique<ProgramFixture>();
}

void TestChartDocuments::cleanup()
{
    f.reset();
}

void TestChartDocuments::newChartStartsModified()
{
    f->find(QStringLiteral("mnuFileNew"))->trigger();
    frmChild *child = f->mdi().activeChild();
    QVERIFY(child);
    QCOMPARE(child->FileName(), QString());
    // A new chart has no file name and starts modified, so its caption carries the mark.
    QCOMPARE(caption(child), QStringLiteral("<New Graph>*"));
    QVERIFY(child->Dirty());
    QCOMPARE(child->Plotvane1()->objectName(), QStringLiteral("Plotvane1"));
    // The control fills the whole client area of its window.
    QCOMPARE(child->Plotvane1()->geometry(), child->rect());
}

void TestChartDocuments::closingANewChartAsksAndYesShowsSaveAs()
{
    frmChild *child = f->mdi().NewChart();
    // The chart is cleared and then set dirty again, so the close below meets a chart modified
    // through the control's setter.
    child->Plotvane1()->setDirty(false);
    child->Plotvane1()->setDirty(true);
    // Yes to the save question leads to Save As; no file name is queued, so that dialog is
    // cancelled and the close is refused.
    f->ui.scriptAnswer(Answer::Yes);
    QVERIFY(!child->parentWidget()->close());
    QCOMPARE(f->ui.texts(),
        QStringList { QStringLiteral("This graph has been modified. Do you wish to save it?") });
    QCOMPARE(f->dialogs.requests.size(), 1);
    QCOMPARE(f->dialogs.requests.at(0).kind, Kind::Save);
    // The refused close leaves the same single window.
    QCOMPARE(f->mdi().children(), QList<frmChild *> { child });
}

void TestChartDocuments::saveQuestionAnswers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("saveName");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    // Only Yes with a queued name writes the file; Yes with a cancelled Save As, like Cancel,
    // keeps the window.
    QTest::newRow("Yes, saved under a name") << Answer::Yes << true << true << true;
    QTest::newRow("Yes, Save As cancelled") << Answer::Yes << false << false << false;
    QTest::newRow("No closes without saving") << Answer::No << false << true << false;
    QTest::newRow("Cancel keeps it open") << Answer::Cancel << false << false << false;
}

void TestChartDocuments::saveQuestionAnswers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, saveName);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    const QString file = f->path(QStringLiteral("answered.pvd"));
    f->mdi().NewChart();
    f->ui.scriptAnswer(answer);
    if (saveName)
        f->dialogs.saveAnswers.enqueue(file);
    // The subwindow is the chart's parent, so closing it is what raises the save question.
    f->mdi().activeChild()->parentWidget()->close();
    // Waited for, since the close and the removal of the child are processed after the call
    // returns.
    QTRY_COMPARE(f->mdi().children().isEmpty(), closed);
    QCOMPARE(QFile::exists(file), written);
    QCOMPARE(f->mdi().activeChild() == nullptr, closed);
}

void TestChartDocuments::fileDialogsAskForChartFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("Open") << "mnuFileOpen" << Kind::Open << "Open Chart";
    // A chart that was never saved has no path, so Save falls through to the Save As dialog and
    // shares its title.
    QTest::newRow("Save on a new chart") << "mnuFileSave" << Kind::Save << "Save As";
    QTest::newRow("Save As") << "mnuFileSaveAs" << Kind::Save << "Save As";
}

void TestChartDocuments::fileDialogsAskForChartFiles()
{
    QFETCH(QString, command);
    QFETCH(Kind, kind);
    QFETCH(QString, title);
    f->mdi().NewChart();
    // Nothing is queued, so the file dialog is cancelled.
    f->find(command)->trigger();
    QCOMPARE(f->dialogs.requests.size(), 1);
    const ScriptedDialogs::Request &request = f->dialogs.requests.at(0);
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.file.title, title);
    QCOMPARE(request.file.filter, QStringLiteral("Plotvane Files (*.pvd)|*.pvd"));
    QCOMPARE(request.file.defaultSuffix, QStringLiteral("pvd"));
    QCOMPARE(request.file.initialName, QString());
    QCOMPARE(request.file.maxFileNameLength, 255);
    QVERIFY(request.file.pathMustExist);
    QVERIFY(request.file.hideReadOnly);
    QVERIFY(request.file.overwritePrompt);
    // Cancelled: nothing said, nothing changed.
    QVERIFY(f->ui.messages.isEmpty());
    QCOMPARE(f->mdi().children().size(), 1);
    // After the cancel the chart is still modified.
    QVERIFY(f->mdi().activeChild()->Dirty());
}

void TestChartDocuments::openReadsTheFileAndRemembersIt()
{
    const QString file = f->writeChart(QStringLiteral("crane.pvd"));
    f->dialogs.openAnswers.enqueue(file);
    f->find(QStringLiteral("mnuFileOpen"))->trigger();
    frmChild *child = f->mdi().activeChild();
    QVERIFY(child);
    QCOMPARE(child->FileName(), file);
    QCOMPARE(caption(child), file);
    QVERIFY(!child->Dirty());
    QCOMPARE(child->Plotvane1()->Resources()->Count(), qint16(1));
    // The opened path heads the recent list and is stored with the path as both key and value.
    QCOMPARE(f->mdi().recentFiles(), QStringList { file });
    QCOMPARE(f->storedRecentFiles(), QStringList { file % QLatin1Char('=') % file });
    // The hourglass was shown and taken away again.
    QCOMPARE(f->ui.pointerChanges.constFirst(), true);
    QVERIFY(!f->ui.busy);
    QVERIFY(f->ui.messages.isEmpty());
}

void TestChartDocuments::cancelledOpenIsSilent()
{
    // An empty name counts as a cancelled open: it returns false, opens no window, says nothing
    // and never touches the pointer.
    QVERIFY(!f->mdi().FileOpen(QString()));
    QVERIFY(f->mdi().children().isEmpty());
    QVERIFY(f->ui.messages.isEmpty());
    QVERIFY(f->ui.pointerChanges.isEmpty());
}

void TestChartDocuments::unreadableFileClosesItsWindow()
{
    const QString file = f->path(QStringLiteral("damaged.pvd"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("not a chart at all, not even close");
    out.close();
    // Seeded before the main window is made on the next line, so the window starts with this
    // stored list.
    f->storeRecentFiles({ f->path(QStringLiteral("kept.pvd")) });
    f->mdi();

    QVERIFY(!f->mdi().FileOpen(file));
    QCOMPARE(f->ui.messages.size(), 1);
    QVERIFY(f->mdi().children().isEmpty());
    // A failed open leaves the recent list as it was.
    QCOMPARE(f->mdi().recentFiles(), QStringList { f->path(QStringLiteral("kept.pvd")) });
    QVERIFY(!f->ui.busy);

    f->ui.clear();
    // A missing file gets one message, just as an unreadable one does.
    QVERIFY(!f->mdi().FileOpen(f->path(QStringLiteral("missing.pvd"))));
    QCOMPARE(f->ui.messages.size(), 1);
    QVERIFY(f->mdi().children().isEmpty());
}

void TestChartDocuments::saveWritesToTheSamePathWithoutDialog()
{
    const QString file = f->writeChart(QStringLiteral("crane.pvd"));
    QVERIFY(f->mdi().FileOpen(file));
    frmChild *child = f->mdi().activeChild();
    child->Plotvane1()->setGraphTitle(QStringLiteral("Changed"));
    QVERIFY(child->Dirty());
    // The file is removed, so finding it again proves Save wrote back to the same path.
    QVERIFY(QFile::remove(file));

    f->find(QStringLiteral("mnuFileSave"))->trigger();
    // No dialog was asked, since the chart already has a path.
    QVERIFY(f->dialogs.requests.isEmpty());
    QVERIFY(QFile::exists(file));
    QVERIFY(!child->Dirty());
    QVERIFY(!child->isWindowModified());
}

void TestChartDocuments::saveAsChangesTheName()
{
    const QString first = f->writeChart(QStringLiteral("first.pvd"));
    const QString second = f->path(QStringLiteral("second.pvd"));
    QVERIFY(f->mdi().FileOpen(first));
    f->dialogs.saveAnswers.enqueue(second);
    f->find(QStringLiteral("mnuFileSaveAs"))->trigger();
    frmChild *child = f->mdi().activeChild();
    QCOMPARE(child->FileName(), second);
    QCOMPARE(caption(child), second);
    QVERIFY(QFile::exists(second));
    // Newest first: the Save As name goes ahead of the file that was opened.
    QCOMPARE(f->mdi().recentFiles(), (QStringList { second, first }));
}

void TestChartDocuments::failedSaveKeepsTheChartModified()
{
    frmChild *child = f->mdi().NewChart();
    // The folder does not exist, so writing there fails.
    const QString unwritable = f->path(QStringLiteral("no-such-folder/chart.pvd"));
    f->dialogs.saveAnswers.enqueue(unwritable);
    QVERIFY(!f->mdi().SaveFile(child, false));
    // The writer reported it; the chart is neither taken for saved nor remembered.
    QCOMPARE(f->ui.messages.size(), 1);
    QVERIFY(child->Dirty());
    QVERIFY(child->isWindowModified());
    QVERIFY(f->mdi().recentFiles().isEmpty());

    // Closing still asks, and a second failure keeps the window.
    f->ui.clear();
    // Yes leads to a Save As again; this time no name is queued, so the save does not happen and
    // close returns false.
    f->ui.scriptAnswer(Answer::Yes);
    QVERIFY(!child->parentWidget()->close());
    QCOMPARE(f->mdi().children().size(), 1);
}

void TestChartDocuments::failedSaveAsKeepsTheNameAndCaption_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("new chart") << false;
    QTest::newRow("chart from a file") << true;
}

void TestChartDocuments::failedSaveAsKeepsTheNameAndCaption()
{
    QFETCH(bool, opened);
    // A new chart has an empty file name, which FileName must still return after the failed Save
    // As.
    const QString file = opened ? f->writeChart(QStringLiteral("crane.pvd")) : QString();
    if (opened)
        QVERIFY(f->mdi().FileOpen(file));
    else
        f->mdi().NewChart();
    frmChild *child = f->mdi().activeChild();
    child->Plotvane1()->setGraphTitle(QStringLiteral("Changed"));
    const QString captionBefore = caption(child);

    const QString unwritable = f->path(QStringLiteral("no-such-folder/chart.pvd"));
    f->dialogs.saveAnswers.enqueue(unwritable);
    f->find(QStringLiteral("mnuFileSaveAs"))->trigger();
    QCOMPARE(f->ui.messages.size(), 1);
    QCOMPARE(child->FileName(), file);
    QCOMPARE(caption(child), captionBefore);

    // The next Save goes where the chart was before: its own file, or a question for a name.
    f->dialogs.requests.clear();
    // For an opened chart the file is removed, so its return shows where the next Save wrote.
    if (opened)
        QVERIFY(QFile::remove(file));
    f->find(QStringLiteral("mnuFileSave"))->trigger();
    // Opened chart: no dialog, the file is back and the chart is clean. New chart: one Save As
    // request that nothing answers, so no file is written and the chart stays modified.
    QCOMPARE(f->dialogs.requests.size(), opened ? 0 : 1);
    QCOMPARE(QFile::exists(file), opened);
    QCOMPARE(child->Dirty(), !opened);
}

void TestChartDocuments::saveAndSaveAsWithoutChartDoNothing()
{
    f->find(QStringLiteral("mnuFileSave"))->trigger();
    f->find(QStringLiteral("mnuFileSaveAs"))->trigger();
    // With no chart given, SaveFile returns false without asking anything.
    QVERIFY(!f->mdi().SaveFile(nullptr, true));
    QVERIFY(f->dialogs.requests.isEmpty());
    QVERIFY(f->ui.messages.isEmpty());
}

void TestChartDocuments::openingTwiceMakesTwoWindows()
{
    const QString file = f->writeChart(QStringLiteral("crane.pvd"));
    f->dialogs.openAnswers.enqueue(file);
    f->dialogs.openAnswers.enqueue(file);
    f->find(QStringLiteral("mnuFileOpen"))->trigger();
    f->find(QStringLiteral("mnuFileOpen"))->trigger();
    QCOMPARE(f->mdi().children().size(), 2);
    // Two windows, but the path appears only once in the recent list.
    QCOMPARE(f->mdi().recentFiles(), QStringList { file });
}

void TestChartDocuments::controlEventsInTheStatusLine_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("erase");
    // Each event writes its text to lblTip; the erase column says whether Timer1 is running
    // afterwards, and only DrawStart leaves it stopped.
    QTest::newRow("BarClick") << "BarClick"
                              << "Bar Click" << true;
    QTest::newRow("Click") << "Click"
                           << "Graph Click" << true;
    QTest::newRow("DrawDone") << "DrawDone"
                              << "Drawing Done" << true;
    QTest::newRow("DrawStart") << "DrawStart"
                               << "Draw Start" << false;
    QTest::newRow("ItemAdded") << "ItemAdded"
                               << "Item Added" << true;
    QTest::newRow("ItemRemoved") << "ItemRemoved"
                                 << "Item Removed" << true;
    // The legend index, 3, is part of the text.
    QTest::newRow("LegendClick") << "LegendClick"
                                 << "Legend Click: 3" << true;
    QTest::newRow("MarginClick") << "MarginClick"
                                 << "Margin Click" << true;
}

void TestChartDocuments::controlEventsInTheStatusLine()
{
    QFETCH(QString, event);
    QFETCH(QString, text);
    QFETCH(bool, erase);
    Vanechart::Plotvane *control = f->mdi().NewChart()->Plotvane1();
    QTimer *timer = f->find<QTimer>(QStringLiteral("Timer1"));
    // The new chart raises events of its own, so the test waits for their timer to stop; isActive
    // at the end then reflects only the event emitted here.
    QTRY_VERIFY(!timer->isActive());
    qint16 button = 1, shift = 0;
    float x = 10, y = 10;
    if (event == QLatin1String("BarClick"))
        Q_EMIT control->BarClick(1, 1);
    else if (event == QLatin1String("Click"))
        Q_EMIT control->Click(button, shift, x, y);
    else if (event == QLatin1String("DrawDone"))
        Q_EMIT control->DrawDone();
    else if (event == QLatin1String("DrawStart"))
        Q_EMIT control->DrawStart();
    else if (event == QLatin1String("ItemAdded"))
        Q_EMIT control->ItemAdded();
    else if (event == QLatin1String("ItemRemoved"))
        Q_EMIT control->ItemRemoved();
    else if (event == QLatin1String("LegendClick"))
        Q_EMIT control->LegendClick(3);
    else
        Q_EMIT control->MarginClick(button, shift, x, y);
    QCOMPARE(f->find<QLabel>(QStringLiteral("lblTip"))->text(), text);
    QCOMPARE(timer->isActive(), erase);
}

void TestChartDocuments::rightButtonShowsTheGraphMenu()
{
    Vanechart::Plotvane *control = f->mdi().NewChart()->Plotvane1();
    QMenu *graph = f->find<QMenu>(QStringLiteral("mnuGraph"));
    qint16 button = 1, shift = 0;
    float x = 5, y = 5;
    // Button 1 does not open the Graph menu.
    Q_EMIT control->MouseDown(button, shift, x, y);
    QVERIFY(!graph->isVisible());

    control->setShowLegend(false);
    button = 2;
    Q_EMIT control->MouseDown(button, shift, x, y);
    // Button 2 opens the menu as a popup that appears later, hence the wait.
    QTRY_VERIFY(graph->isVisible());
    QVERIFY(f->find(QStringLiteral("mnuGraphResources"))->isEnabled());
    // With the legend turned off, the Show Legend item is unchecked when the menu opens.
    QVERIFY(!f->find(QStringLiteral("mnuGraphSub(0)"))->isChecked());
    // Closed so that no popup is left open into the next test.
    graph->close();
}

void TestChartDocuments::windowMarkFollowsDirty()
{
    const QString file = f->writeChart(QStringLiteral("crane.pvd"));
    QVERIFY(f->mdi().FileOpen(file));
    frmChild *child = f->mdi().activeChild();
    QVERIFY(!child->isWindowModified());
    // Adding a resource marks the chart modified, and the window mark follows.
    child->Plotvane1()->Resources()->Add(QStringLiteral("Barge"), 0xFF0000);
    QVERIFY(child->isWindowModified());
    QCOMPARE(caption(child), file % QLatin1Char('*'));
    // The main window's caption carries no mark.
    QCOMPARE(f->mdi().windowTitle(), QStringLiteral("Kestrova Plotvane Test"));
}

void TestChartDocuments::droppedFilesOpen()
{
    const QString first = f->writeChart(QStringLiteral("first.pvd"));
    const QString second = f->writeChart(QStringLiteral("second.pvd"));
    QMimeData data;
    // The https address is skipped; only the two local files are opened.
    data.setUrls({ QUrl::fromLocalFile(first), QUrl(QStringLiteral("https://example.org/x.pvd")),
        QUrl::fromLocalFile(second) });
    frmMDI &mdi = f->mdi();
    const QPoint centre = mdi.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&mdi, &enter);
    // The drag must be accepted on enter, or the drop event would not open anything.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&mdi, &drop);
    QCOMPARE(mdi.children().size(), 2);
    // Opened in order, so the second file, opened last, heads the recent list.
    QCOMPARE(mdi.recentFiles(), (QStringList { second, first }));
}

// The control of a chart window opened from a file has its size, its picture and its scroll bar
// when the window first shows: the first frame shows the chart, not a blank surface.
void TestChartDocuments::openedChartShowsInTheFirstFrame()
{
    // Enough resources for the bands to scroll in the window.
    Vanechart::Plotvane tall;
    // Forty resources make a chart tall enough for its bands to need the scroll bar.
    for (int r = 1; r <= 40; ++r)
        tall.Resources()->Add(QStringLiteral("R%1").arg(r), 0xFF)->Tasks()->Add(10, 20);
    const QString file = f->path(QStringLiteral("tall.pvd"));
    QVERIFY(tall.Save(file));
    f->mdi();
    // FirstShow records the control's size, picture and scroll bar geometry at its first Show
    // event; it returns false, so the event still reaches the control.
    struct FirstShow : QObject
    {
        bool seen = false;
        QSize size;
        QImage picture;
        QRect bar;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // seen stops later Show events from overwriting the first record.
            if (seen || event->type() != QEvent::Show
                || watched->objectName() != QLatin1String("Plotvane1"))
                return false;
            const auto *control = static_cast<Vanechart::Plotvane *>(watched);
            seen = true;
            size = control->size();
            picture = control->Image();
            const auto *scroll = control->findChild<QScrollBar *>(QStringLiteral("bandScrollBar"));
            // While the scroll bar is hidden, bar stays an empty rectangle, which the comparison
            // below would then catch.
            if (!scroll->isHidden())
                bar = scroll->geometry();
            return false;
        }
    } first;
    // Installed application-wide, but only around the open, so only the new chart window's Show
    // events are watched.
    qApp->installEventFilter(&first);
    const bool opened = f->mdi().FileOpen(file);
    qApp->removeEventFilter(&first);
    QVERIFY(opened);
    QVERIFY(first.seen);

    Vanechart::Plotvane *control = f->mdi().activeChild()->Plotvane1();
    QCOMPARE(first.size, control->size());
    // Refresh redraws, so the picture from the first frame is compared with a fresh drawing of the
    // same chart.
    control->Refresh();
    QCOMPARE(first.picture, control->Image());
    const auto *scroll = control->findChild<QScrollBar *>(QStringLiteral("bandScrollBar"));
    QVERIFY(scroll->isVisible());
    QCOMPARE(first.bar, scroll->geometry());
}

QTEST_MAIN(TestChartDocuments)
#include "tst_chartdocuments.moc"
