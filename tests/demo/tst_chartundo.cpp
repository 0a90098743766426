// Plotvane Test tests: the undo and redo keys on the active chart window: the chart comes back,
// the status line tells what was undone or redone, and the window's modified mark follows.
#include "dialogscript.h"
#include "frmchild.h"
#include "programfixture.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>

using Setup = std::function<void(ProgramFixture &)>;

Q_DECLARE_METATYPE(Setup)

namespace {

// What the commands below change, in one line.
QString describe(const Vanechart::Plotvane &chart)
{
    return QStringLiteral("'%1' axis text %2 back %3 legend %4")
        .arg(chart.GraphTitle())
        .arg(chart.UseAxisText())
        .arg(chart.BackColor(), 0, 16)
        .arg(chart.ShowLegend());
}

} // namespace

class TestChartUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<ProgramFixture>(); }
    void cleanup() { f.reset(); }
    void undoAndRedoKeys_data();
    void undoAndRedoKeys();
    void keysWithoutStepsLeaveTheStatusLine();

private:
    // Opens a small chart file in a new chart window and gives the main window the activation
    // back from the chart's about-box flash.
    frmChild *openChart()
    {
        const InstantFlash flash;
        if (!f->mdi().FileOpen(f->writeChart(QStringLiteral("plan.pvd"))))
            return nullptr;
        f->mdi().activateWindow();
        return QTest::qWaitForWindowActive(&f->mdi()) ? f->mdi().activeChild() : nullptr;
    }
    // Presses the keys where the user would: on the widget with the focus in the main window.
    void press(QKeySequence::StandardKey keys)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keySequence(target ? target : &f->mdi(), QKeySequence(keys));
    }
    QString statusLine() { return f->find<QLabel>(QStringLiteral("lblTip"))->text(); }

    std::unique_ptr<ProgramFixture> f;
};

void TestChartUndo::undoAndRedoKeys_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");
    QTest::newRow("title prompt") << "mnuGraphTitle" << Setup([](ProgramFixture &f) {
        f.dialogs.inputAnswers.enqueue(QStringLiteral("Spring plan"));
    }) << "Change title" << true;
    QTest::newRow("colour dialog") << "mnuColorSub(0)" << Setup([](ProgramFixture &f) {
        f.dialogs.colorAnswers.enqueue(Vanechart::ColorValue(0x00336699));
    }) << "Change background color" << true;
    QTest::newRow("legend toggle") << "mnuGraphSub(0)" << Setup() << "Change legend" << true;
    // Chart files leave the axis text switch out: the chart stays as opened.
    QTest::newRow("axis text toggle") << "mnuGraphSub(1)" << Setup() << "Change use of axis text"
                                      << false;
}

// Given a chart opened from a file, when a command changes it and the undo key is pressed in
// its window, then the chart is as opened, unmarked, and the status line says what was undone;
// the redo key puts the change back.
void TestChartUndo::undoAndRedoKeys()
{
    QFETCH(QString, command);
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(bool, marked);
    frmChild *child = openChart();
    QVERIFY(child);
    const Vanechart::Plotvane &chart = *child->Plotvane1();
    const QString opened = describe(chart);
    QVERIFY(!child->isWindowModified());

    if (setup)
        setup(*f);
    f->find(command)->trigger();
    const QString changed = describe(chart);
    QVERIFY(changed != opened);
    QCOMPARE(child->isWindowModified(), marked);

    press(QKeySequence::Undo);
    QCOMPARE(describe(chart), opened);
    QCOMPARE(statusLine(), QStringLiteral("Undo: ") + text);
    QVERIFY(!child->isWindowModified());
    QVERIFY(!chart.Dirty());

    press(QKeySequence::Redo);
    QCOMPARE(describe(chart), changed);
    QCOMPARE(statusLine(), QStringLiteral("Redo: ") + text);
    QCOMPARE(child->isWindowModified(), marked);
}

void TestChartUndo::keysWithoutStepsLeaveTheStatusLine()
{
    QVERIFY(openChart());
    f->mdi().DisplayMessage(QStringLiteral("Ready"), false);
    press(QKeySequence::Undo);
    press(QKeySequence::Redo);
    QCOMPARE(statusLine(), QStringLiteral("Ready"));
    QVERIFY(!f->mdi().activeChild()->isWindowModified());
}

QTEST_MAIN(TestChartUndo)
#include "tst_chartundo.moc"
