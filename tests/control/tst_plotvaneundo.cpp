// Tests of the control's undo history: a drag, a keyboard move and the property window's OK are
// one step each, the undo keys, settings, the font and reads taken back, Dirty along the way, and
// the history off until a host asks for it.
#include "chartlayout_p.h"
#include "propertywindowdriver.h"
#include "shownchart.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ChartJson>
#include <Vanechart/pvnCategoryCol>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace Vanechart;

namespace {

// Exercises the control's undo history on a fresh ShownChart per test, whose first bar "First"
// spans 10 to 30 on a 0 to 100 axis. Calling UndoStack() is what turns recording on, so each test
// fetches the stack before the edits it expects to see. The helpers feed and read the control:
// drag drives the mouse across bar (1, 1), ends and windowFields turn state into strings for
// QCOMPARE, and savedBytes writes the chart to a file so an undone state can be compared byte for
// byte with a saved one.
QString ends(const pvnTaskEl &task)
{
    // A task from 10 to 30 reads "10-30", the form every expected value below uses.
    return QStringLiteral("%1-%2").arg(task.XStart()).arg(task.XEnd());
}

// Presses on bar (1, 1) at its middle (or near its end), moves by `units` in steps and releases.
void drag(ShownChart &chart, double units, bool end = false)
{
    Plotvane *control = chart.control;
    const pvnTaskEl &bar = chart.task(1, 1);
    const qreal ratio = control->devicePixelRatioF();
    // With end set, the press lands one pixel inside the right edge so it grabs the end and
    // resizes; otherwise it lands in the middle and moves the whole bar.
    const double x = end ? bar.BarRight() - 1 : (bar.BarLeft() + bar.BarRight()) / 2.0;
    // Bar edges are in device pixels; dividing by the ratio gives the widget coordinates that the
    // mouse events need.
    const QPointF from = QPointF(x, (bar.BarTop() + bar.BarBottom()) / 2.0) / ratio;
    // Axis units become widget pixels, e.g. 5 units at 4 pixels per unit and ratio 1 give a move
    // of 20 pixels.
    const double pixels
        = units * PlotLayout::measure(chart.d()->context()).pixelsPerUnit / ratio;
    const QPointF to = from + QPointF(pixels, 0);
    QTest::mousePress(control, Qt::LeftButton, {}, from.toPoint());
    // Four moves at a quarter, half, three quarters and all of the way, the last one exactly at
    // the release point.
    for (int step = 1; step <= 4; ++step) {
        const QPointF at = from + (to - from) * step / 4;
        // Button is NoButton while buttons holds LeftButton, marking a move with the left button
        // kept down, which is what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
    }
    QTest::mouseRelease(control, Qt::LeftButton, {}, to.toPoint());
}

// Every field the property window edits, as the control and its settings copy hold them.
QString windowFields(const Plotvane &c)
{
    // The same fields are read from the resource collection too, so a comparison catches an undo
    // that restores only one of the two copies.
    const pvnRsrcCol &r = *c.Resources();
    return QStringLiteral("%1..%2 %3 '%4' '%5' | copy %6..%7 %8 '%9' '%10' | '%11' '%12' '%13'")
        .arg(c.MinX())
        .arg(c.MaxX())
        .arg(c.ShowLegend() ? "legend" : "no legend")
        .arg(c.GraphTitle(), c.XAxisName())
        .arg(r.MinX())
        .arg(r.MaxX())
        .arg(r.ShowLegend() ? "legend" : "no legend")
        .arg(r.GraphTitle(), r.XAxisName(), r.Title(), r.Subject(), r.Creator());
}

QByteArray savedBytes(Plotvane &control, const QString &path)
{
    QFile file(path);
    // Save comes first; if it fails, the file is never opened and the marker returned cannot equal
    // real saved bytes.
    if (!control.Save(path) || !file.open(QIODevice::ReadOnly))
        return "<not saved>";
    return file.readAll();
}

} // namespace

class tst_PlotvaneUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offUntilAsked()
    {
        ShownChart chart;
        // Before UndoStack() is called nothing is recorded, so this first title change leaves the
        // stack empty.
        QVERIFY(!chart.control->UndoEnabled());
        chart.control->setGraphTitle(QStringLiteral("Not recorded"));
        QUndoStack *stack = chart.control->UndoStack();
        QVERIFY(chart.control->UndoEnabled());
        QCOMPARE(stack->count(), 0);
        chart.control->setGraphTitle(QStringLiteral("Recorded"));
        QCOMPARE(stack->count(), 1);
        chart.control->setUndoEnabled(false);
        // Turning the history off also clears it.
        QCOMPARE(stack->count(), 0);
    }

    void aDragIsOneStep_data()
    {
        QTest::addColumn<bool>("end");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("text");
        // Five units on the body move both ends, 10-30 to 15-35; on the end only the end moves, to
        // 10-35.
        QTest::newRow("body") << false << QStringLiteral("15-35") << QStringLiteral("Move task 'First'");
        QTest::newRow("end") << true << QStringLiteral("10-35") << QStringLiteral("Resize task 'First'");
    }
    void aDragIsOneStep()
    {
        QFETCH(bool, end);
        QFETCH(QString, moved);
        QFETCH(QString, text);
        ShownChart chart;
        chart.control->setAllowTaskEdit(true);
        // Starting clean lets the test see that undoing back to this point clears Dirty again.
        chart.control->setDirty(false);
        QUndoStack *stack = chart.control->UndoStack();
        QSignalSpy changed(chart.control, &Plotvane::TaskChanged);

        drag(chart, 5, end);
        QCOMPARE(ends(chart.task(1, 1)), moved);
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), text);
        QVERIFY(chart.control->Dirty());

        stack->undo();
        QCOMPARE(ends(chart.task(1, 1)), QStringLiteral("10-30"));
        QVERIFY(!chart.control->Dirty());
        stack->redo();
        QCOMPARE(ends(chart.task(1, 1)), moved);
        QVERIFY(chart.control->Dirty());
        // Only the drag itself emitted TaskChanged; the undo and the redo add none.
        QCOMPARE(changed.count(), 1);
    }

    // Given the focus on a bar, Shift+Right moves it one step, and the standard keys take the
    // step back and again.
    void keyboardMoveAndUndoKeys()
    {
        ShownChart chart;
        chart.control->setAllowTaskEdit(true);
        QUndoStack *stack = chart.control->UndoStack();
        QVERIFY(chart.tabIn());
        QTest::keyClick(chart.control, Qt::Key_Right, Qt::ShiftModifier);
        // One Shift+Right step moves the bar ten units, 10-30 to 20-40.
        QCOMPARE(ends(chart.task(1, 1)), QStringLiteral("20-40"));
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), QStringLiteral("Move task 'First'"));

        QTest::keySequence(chart.control, QKeySequence(QKeySequence::Undo));
        QCOMPARE(ends(chart.task(1, 1)), QStringLiteral("10-30"));
        QTest::keySequence(chart.control, QKeySequence(QKeySequence::Redo));
        QCOMPARE(ends(chart.task(1, 1)), QStringLiteral("20-40"));
    }

    void undoKeysNeedTaskEditing()
    {
        ShownChart chart;
        QUndoStack *stack = chart.control->UndoStack();
        // Recorded as one step, so the stack's index is 1 before the key press.
        chart.task(1, 1).setXStart(12);
        QVERIFY(chart.tabIn());
        QTest::keySequence(chart.control, QKeySequence(QKeySequence::Undo));
        // Without AllowTaskEdit the undo key is not handled and the index stays at 1.
        QCOMPARE(stack->index(), 1);
    }

    // Given a setting changed through the control, undo gives the control the old value back,
    // with the usual notification.
    void settingsComeBackThroughTheControl()
    {
        ShownChart chart;
        QUndoStack *stack = chart.control->UndoStack();
        const QString title = chart.control->GraphTitle();
        chart.control->setGraphTitle(QStringLiteral("Changed"));
        // The spy is created after the change, so it counts only what the undo emits.
        QSignalSpy notified(chart.control, &Plotvane::propertyChanged);
        stack->undo();
        QCOMPARE(chart.control->GraphTitle(), title);
        QCOMPARE(chart.control->Resources()->GraphTitle(), title);
        // At least one notification is required, since the undo may notify more than once.
        QVERIFY(notified.count() >= 1);
        stack->redo();
        QCOMPARE(chart.control->GraphTitle(), QStringLiteral("Changed"));
    }

    // Given a saved chart, when the property window's OK changes a field of each kind, then that
    // is one step, undone with one redraw back to the saved bytes and an unmodified chart.
    void thePropertyWindowsOkIsOneStep()
    {
        ShownChart chart;
        Plotvane &control = *chart.control;
        QUndoStack *stack = control.UndoStack();
        QTemporaryDir dir;
        // Saving comes before setDirty(false), so the bytes are those of the clean chart the undo
        // has to reproduce.
        const QByteArray saved = savedBytes(control, dir.filePath(QStringLiteral("a.pvd")));
        control.setDirty(false);
        const QString before = windowFields(control);

        // Each name=value sets a field, the "legend" step leaves the legend off as the expected
        // string shows, and "ok" applies all eight changes together.
        QVERIFY(PropertyWindow::display(control, false, [](QWidget *window) {
            PropertyWindow::play(window,
                QStringLiteral("txtTitle=Plan;txtSubject=Q4;txtCreator=Kim;txtMinX=20;"
                               "txtMaxX=80;legend;txtGraphTitle=Week;txtXAxisName=Days;ok"));
        }));
        const QString after = windowFields(control);
        QCOMPARE(after,
            QStringLiteral("20..80 no legend 'Week' 'Days' | copy 20..80 no legend 'Week' "
                           "'Days' | 'Plan' 'Q4' 'Kim'"));
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), QStringLiteral("Change properties"));
        QVERIFY(control.Dirty());

        QSignalSpy drawn(&control, &Plotvane::DrawDone);
        stack->undo();
        QCOMPARE(windowFields(control), before);
        QVERIFY(!control.Dirty());
        // Eight fields come back, yet the chart is drawn only once.
        QCOMPARE(drawn.count(), 1);
        // A second file is written after the undo so its bytes can be compared with the first.
        QCOMPARE(savedBytes(control, dir.filePath(QStringLiteral("b.pvd"))), saved);
        stack->redo();
        QCOMPARE(windowFields(control), after);
        QVERIFY(control.Dirty());
    }

    void aCancelledPropertyWindowIsNoStep()
    {
        ShownChart chart;
        QUndoStack *stack = chart.control->UndoStack();
        QVERIFY(PropertyWindow::display(*chart.control, false, [](QWidget *window) {
            PropertyWindow::play(window, QStringLiteral("txtGraphTitle=Week;cancel"));
        }));
        // Cancel pushes no step even though a field was typed.
        QCOMPARE(stack->count(), 0);
    }

    // Given the control's font object changed in place, the change is one step that undo takes
    // back and draws at once.
    void aChangeInsideTheFontIsTakenBack()
    {
        ShownChart chart;
        Plotvane &control = *chart.control;
        QUndoStack *stack = control.UndoStack();
        control.setDirty(false);
        const QImage before = control.Image();

        // The font object is changed in place, not through a control setter, and is still recorded
        // as one step.
        control.Font()->setSize(control.Font()->Size() * 2);
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), QStringLiteral("Change font"));
        QVERIFY(control.Dirty());
        // A Refresh is needed here to get the larger picture, whereas the undo below draws by
        // itself.
        control.Refresh();
        const QImage larger = control.Image();
        QVERIFY(larger != before);

        QSignalSpy drawn(&control, &Plotvane::DrawDone);
        stack->undo();
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(control.Image(), before);
        QVERIFY(!control.Dirty());
        stack->redo();
        QCOMPARE(control.Image(), larger);
        // After redo the control and the collection still share one font object.
        QCOMPARE(control.Font(), control.Resources()->Font());
    }

    // The settings chart files leave out come back through the control too, with their
    // notification and one redraw, and leave the chart as saved.
    void settingsFilesLeaveOutComeBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grid mode") << "GridMode" << QVariant(qint32(grdNone))
                                   << "Change grid mode";
        QTest::newRow("use of axis text") << "UseAxisText" << QVariant(true)
                                          << "Change use of axis text";
        QTest::newRow("date axis") << "DateAxis" << QVariant(true) << "Change date axis";
    }
    void settingsFilesLeaveOutComeBack()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        ShownChart chart;
        Plotvane &control = *chart.control;
        QUndoStack *stack = control.UndoStack();
        control.setDirty(false);
        // QObject::property takes the name as Latin-1 bytes.
        const QByteArray property = name.toLatin1();
        const QVariant old = control.property(property);
        const QImage before = control.Image();

        QVERIFY(control.setProperty(property, value));
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), text);
        // These settings change the picture and add a step but leave Dirty false.
        QVERIFY(!control.Dirty());
        const QImage changed = control.Image();

        QSignalSpy notified(&control, &Plotvane::propertyChanged);
        QSignalSpy drawn(&control, &Plotvane::DrawDone);
        stack->undo();
        QCOMPARE(control.property(property), old);
        QCOMPARE(notified.count(), 1);
        // Exactly one notification, and it carries the property's name.
        QCOMPARE(notified.at(0).at(0).toString(), name);
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(control.Image(), before);
        QVERIFY(!control.Dirty());
        stack->redo();
        QCOMPARE(control.property(property), value);
        QCOMPARE(control.Image(), changed);
        QVERIFY(!control.Dirty());
    }

    void bothEndsOfTheRangeAreOneStep()
    {
        ShownChart chart;
        QUndoStack *stack = chart.control->UndoStack();
        // Both ends set in one call make a single "Change range" step, and undo restores 0..100.
        chart.control->SetMinMaxX(-20, 40);
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), QStringLiteral("Change range"));
        stack->undo();
        QCOMPARE(chart.control->MinX(), 0.0);
        QCOMPARE(chart.control->MaxX(), 100.0);
    }

    void aHostGroupIsOneStep()
    {
        ShownChart chart;
        QUndoStack *stack = chart.control->UndoStack();
        // Between beginChange and endChange every edit joins one step named by the host.
        chart.control->beginChange(QStringLiteral("Plan week"));
        chart.control->Resources()->Add(QStringLiteral("Steel crew"));
        // Item 4 is the resource just added after the three from the fixture.
        chart.control->Resources()->Item(4)->Tasks()->Add(1, 2);
        chart.control->setMaxX(200);
        chart.control->endChange();
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), QStringLiteral("Plan week"));
        stack->undo();
        QCOMPARE(chart.control->Resources()->Count(), qint16(3));
        QCOMPARE(chart.control->MaxX(), 100.0);
    }

    void aReadIsOneStepAndOpeningStartsOver()
    {
        ShownChart chart;
        QUndoStack *stack = chart.control->UndoStack();
        chart.control->setGraphTitle(QStringLiteral("Before"));
        const QByteArray json = R"({"resources": [{"name": "Read", "tasks": [{"start": 1, "end": 2}]}]})";
        QVERIFY(chart.control->ReadChart([&](pvnRsrcCol &r, pvnCategoryCol &c) {
            return ChartJson::fromJson(json, r, c, nullptr);
        }));
        QCOMPARE(chart.control->Resources()->Count(), qint16(1));
        // Two steps: the title change, then the read.
        QCOMPARE(stack->count(), 2);
        QCOMPARE(stack->undoText(), QStringLiteral("Read chart"));
        stack->undo();
        QCOMPARE(chart.control->Resources()->Count(), qint16(3));
        // Undoing the read restores the three resources and keeps the title from the step before
        // it.
        QCOMPARE(chart.control->GraphTitle(), QStringLiteral("Before"));
        QCOMPARE(chart.control->Resources()->Item(1)->Name(), QStringLiteral("Alpha"));
    }
};

QTEST_MAIN(tst_PlotvaneUndo)
#include "tst_plotvaneundo.moc"
