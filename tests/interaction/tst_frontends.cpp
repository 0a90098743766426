// The widget and the Qt Quick item given the same input: the same view, bands, marked bar, task
// ends and events.
#include "chartlayout_p.h"
#include "plotvane_p.h"

#include <Vanechart/Plotvane>
#include "plotvanechart.h"
#include <Vanechart/RecordingUiServices>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtQuickTest/quicktest.h>
#include <memory>

using namespace Vanechart;

namespace {

// Both front ends get this same size, so points measured on the widget's picture land on the same
// bars and legend entries in the Qt Quick item.
constexpr QSize chartSize(500, 360);

// One front end of the chart, driven by logical points and keys.
class FrontEnd
{
public:
    virtual ~FrontEnd() = default;
    virtual QString name() const = 0;
    // Applies zoom permission, minimum band height and task editing, then has the chart redraw
    // with them.
    virtual void setSwitches(bool zoom, int minBandHeight, bool edit) = 0;
    // Returns once the chart has caught up with pending redraws, so state() and the next step see
    // the current layout.
    virtual void settle() = 0;
    // The object that wheel and pinch events are sent to directly, bypassing the window.
    virtual QObject *target() = 0;
    virtual QWindow *window() = 0;
    // A point of the chart in its window's coordinates.
    virtual QPointF windowPoint(QPointF at) const = 0;
    virtual void key(int key, Qt::KeyboardModifiers modifiers) = 0;
    // Gives the chart keyboard focus with the Tab reason, which makes it mark a bar.
    virtual void tabIn() = 0;
    virtual void setViewRange(double from, double to) = 0;
    virtual void resetView() = 0;
    virtual void scrollTo(int resource) = 0;
    // Visible range, first shown resource and marked bar, in one text format for both ends so the
    // two results can be compared as strings.
    virtual QString state() const = 0;
    // The start and end of a task as "start-end"; resource and task are 1-based.
    virtual QString ends(int resource, int task) const = 0;

    // Signals in the order they arrived, as "bar r t", "legend r", "plot" or "task r t"; both ends
    // use the same wording so the joined lists compare equal.
    QStringList events;
};

class WidgetEnd : public FrontEnd
{
public:
    // The control fills the host widget exactly, so control coordinates match the chart size used
    // by QuickEnd.
    explicit WidgetEnd(const QString &file)
    {
        host.resize(chartSize);
        control->setGeometry(QRect(QPoint(), chartSize));
        control->OpenFile(file);
        control->setDirty(false);
        host.show();
        QObject::connect(control, &Plotvane::BarClick, [this](qint16 r, qint16 t) {
            events << QStringLiteral("bar %1 %2").arg(r).arg(t);
        });
        QObject::connect(control, &Plotvane::LegendClick,
            [this](qint16 r) { events << QStringLiteral("legend %1").arg(r); });
        QObject::connect(control, &Plotvane::Click,
            [this](qint16 &, qint16 &, float &, float &) { events << QStringLiteral("plot"); });
        QObject::connect(control, &Plotvane::TaskChanged, [this](qint16 r, qint16 t) {
            events << QStringLiteral("task %1 %2").arg(r).arg(t);
        });
    }

    QString name() const override { return QStringLiteral("widget"); }
    void setSwitches(bool zoom, int minBandHeight, bool edit) override
    {
        control->setAllowZoom(zoom);
        control->setMinBandHeight(minBandHeight);
        control->setAllowTaskEdit(edit);
        // The widget takes the new switches on this explicit Refresh; QuickEnd polishes instead.
        control->Refresh();
    }
    void settle() override
    {
        // The view's redraws wait for the next turn of the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QObject *target() override { return control; }
    QWindow *window() override { return host.windowHandle(); }
    QPointF windowPoint(QPointF at) const override { return control->mapTo(&host, at); }
    void key(int key, Qt::KeyboardModifiers modifiers) override
    {
        QTest::keyClick(control, Qt::Key(key), modifiers);
    }
    void tabIn() override
    {
        // An active window hands its only focusable widget the focus on its own.
        control->clearFocus();
        control->setFocus(Qt::TabFocusReason);
    }
    void setViewRange(double from, double to) override { control->SetViewRange(from, to); }
    void resetView() override { control->ResetView(); }
    void scrollTo(int resource) override { control->ScrollToResource(qint16(resource)); }
    QString state() const override
    {
        // The widget does not expose its marked bar, so it is read from the private object;
        // QuickEnd derives it from bars() instead.
        const PlotvanePrivate *d = PlotvanePrivate::get(control);
        return QStringLiteral("view %1..%2 first %3 focus %4 %5")
            .arg(control->ViewMinX())
            .arg(control->ViewMaxX())
            .arg(control->FirstVisibleResource())
            .arg(d->FocusResource)
            .arg(d->FocusTask);
    }
    QString ends(int resource, int task) const override
    {
        const auto t = control->Resources()->Item(resource)->Tasks()->Item(task);
        return QStringLiteral("%1-%2").arg(t->XStart()).arg(t->XEnd());
    }

    // The layout as the widget's last pass measured it, for finding points.
    PlotLayout layout() const { return PlotLayout::measure(PlotvanePrivate::get(control)->context()); }
    QRect bar(int resource, int task) const
    {
        const auto t = control->Resources()->Item(resource)->Tasks()->Item(task);
        // The Bar edges are exclusive on the right and bottom, while QRect's corner constructor is
        // inclusive, hence the minus one: BarLeft 10 and BarRight 50 give a rect of width 40 whose
        // right() is 49.
        return QRect(QPoint(t->BarLeft(), t->BarTop()), QPoint(t->BarRight() - 1, t->BarBottom() - 1));
    }

private:
    QWidget host;
    // Initialised after host, which is declared first, so &host already refers to a constructed
    // widget; the host deletes the control.
    Plotvane *const control = new Plotvane(&host);
};

class QuickEnd : public FrontEnd
{
public:
    explicit QuickEnd(const QString &file)
    {
        view.resize(chartSize);
        chart->setSize(QSizeF(chartSize));
        chart->openFile(QUrl::fromLocalFile(file));
        view.show();
        QObject::connect(chart, &PlotvaneChart::barClicked,
            [this](int r, int t) { events << QStringLiteral("bar %1 %2").arg(r).arg(t); });
        QObject::connect(chart, &PlotvaneChart::legendClicked,
            [this](int r) { events << QStringLiteral("legend %1").arg(r); });
        QObject::connect(
            chart, &PlotvaneChart::clicked, [this] { events << QStringLiteral("plot"); });
        QObject::connect(chart, &PlotvaneChart::taskChanged,
            [this](int r, int t) { events << QStringLiteral("task %1 %2").arg(r).arg(t); });
    }

    QString name() const override { return QStringLiteral("quick"); }
    // polish() schedules a relayout with the new switches, and settle() waits until it has run.
    void setSwitches(bool zoom, int minBandHeight, bool edit) override
    {
        chart->setAllowZoom(zoom);
        chart->setMinBandHeight(minBandHeight);
        chart->setAllowTaskEdit(edit);
        chart->polish();
        settle();
    }
    void settle() override
    {
        QCoreApplication::processEvents();
        // QVERIFY inside this void function only returns from settle on failure, but it still
        // marks the test row as failed.
        if (QQuickTest::qIsPolishScheduled(chart))
            QVERIFY(QQuickTest::qWaitForPolish(chart));
    }
    QObject *target() override { return chart; }
    QWindow *window() override { return &view; }
    // The item is placed in the window's content item, so scene coordinates are window
    // coordinates.
    QPointF windowPoint(QPointF at) const override { return chart->mapToScene(at); }
    void key(int key, Qt::KeyboardModifiers modifiers) override
    {
        // The widget takes keys sent to it without the focus; the item needs it.
        if (!chart->hasActiveFocus())
            chart->forceActiveFocus(Qt::OtherFocusReason);
        // The key goes to the window, which delivers it to the item holding active focus.
        QTest::keyClick(&view, Qt::Key(key), modifiers);
    }
    void tabIn() override { chart->forceActiveFocus(Qt::TabFocusReason); }
    void setViewRange(double from, double to) override { chart->setViewRange(from, to); }
    void resetView() override { chart->resetView(); }
    void scrollTo(int resource) override { chart->scrollToResource(resource); }
    QString state() const override
    {
        int resource = 0;
        int task = 0;
        // With no focused bar this stays at 0 0; when several are flagged, the last one wins.
        for (const QVariant &entry : chart->bars()) {
            const QVariantMap bar = entry.toMap();
            if (bar.value(QStringLiteral("focused")).toBool()) {
                resource = bar.value(QStringLiteral("resourceIndex")).toInt();
                task = bar.value(QStringLiteral("taskIndex")).toInt();
            }
        }
        return QStringLiteral("view %1..%2 first %3 focus %4 %5")
            .arg(chart->viewMinX())
            .arg(chart->viewMaxX())
            .arg(chart->firstVisibleResource())
            .arg(resource)
            .arg(task);
    }
    QString ends(int resource, int task) const override
    {
        // The model is 0-based: the resource is a top-level row and the task a child row under it;
        // role ids are looked up by role name.
        const QModelIndex row = chart->itemModel()->index(resource - 1, 0);
        const QModelIndex cell = chart->itemModel()->index(task - 1, 0, row);
        return QStringLiteral("%1-%2")
            .arg(cell.data(chart->itemModel()->roleNames().key("xStart")).toDouble())
            .arg(cell.data(chart->itemModel()->roleNames().key("xEnd")).toDouble());
    }

private:
    QQuickWindow view;
    // Parented to the window's content item and destroyed with it; view is declared first, so it
    // exists here.
    PlotvaneChart *const chart = new PlotvaneChart(view.contentItem());
};

// Writes a chart of `resources` resources, axis 0 to 100: each resource has two tasks, at
// 10-30 and 40-60 shifted right by the resource's position modulo 3, described "r.t".
QString writeChart(const QTemporaryDir &dir, int resources)
{
    Plotvane maker;
    for (int r = 1; r <= resources; ++r) {
        // The colour cycles by r % 3: 0xFF00 for 1, 0xFF0000 for 2, 0xFF for 3; the shift is 5,
        // 10, then 0.
        const auto resource = maker.Resources()->Add(QStringLiteral("R%1").arg(r), 0xFF << (r % 3 * 8));
        const int shift = r % 3 * 5;
        // The later task is added first and described r.2, the earlier one r.1.
        resource->Tasks()->Add(40 + shift, 60 + shift, QStringLiteral("%1.2").arg(r));
        resource->Tasks()->Add(10 + shift, 30 + shift, QStringLiteral("%1.1").arg(r));
    }
    const QString file = dir.filePath(QStringLiteral("chart%1.pvd").arg(resources));
    // Each front end then opens this file on its own, so both start from identical data.
    maker.Save(file);
    return file;
}

} // namespace

class tst_FrontEnds : public QObject
{
    Q_OBJECT

    RecordingUiServices ui;
    // Created in initTestCase and kept for all rows, so every message box of the run goes to ui.
    std::unique_ptr<UiServicesScope> scope;
    // Files are named by resource count, so rows with the same count rewrite the same file.
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() { scope = std::make_unique<UiServicesScope>(&ui); }
    void sameInputSameResult_data();
    void sameInputSameResult();
};

void tst_FrontEnds::sameInputSameResult_data()
{
    QTest::addColumn<int>("resources");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<int>("minBandHeight");
    QTest::addColumn<bool>("edit");
    // Steps separated by ";": "wheel <angle> [ctrl|shift]" over the plot's middle, "pinch
    // <growth>", "key <name> [shift|ctrl]", "tab", "click bar <r> <t>", "click legend <r>",
    // "click plot", "drag <r> <t> <body|start|end> <pixels>", "view <from> <to>", "reset",
    // "scroll <resource>".
    QTest::addColumn<QString>("steps");
    // What the widget's result has to hold, so that a step that does nothing in both fails.
    QTest::addColumn<QString>("expected");

    // One notch with Ctrl narrows 0..100 to 10..90, keeping the middle fixed.
    QTest::newRow("ctrl+wheel zooms in") << 3 << true << 0 << false << "wheel 120 ctrl"
                                         << "view 10..90";
    QTest::newRow("two notches out again") << 3 << true << 0 << false
                                           << "wheel 240 ctrl;wheel -240 ctrl" << "view 0..100";
    QTest::newRow("ctrl+wheel without zoom leaves the view") << 3 << false << 0 << false
                                                             << "wheel 120 ctrl" << "view 0..100";
    // Panning the 40-wide view 20..60 back one notch moves it by 4, to 24..64.
    QTest::newRow("shift+wheel pans") << 3 << true << 0 << false
                                      << "view 20 60;wheel -120 shift" << "view 24..64";
    QTest::newRow("pinch zooms") << 3 << true << 0 << false << "pinch 0.25" << "view 10..90";
    QTest::newRow("ctrl+plus, ctrl+minus, ctrl+0")
        << 3 << true << 0 << false << "key plus ctrl;key plus ctrl;key minus ctrl"
        << "view 25..75";
    QTest::newRow("ctrl+0 shows the whole axis") << 3 << true << 0 << false
                                                 << "key plus ctrl;key 0 ctrl" << "view 0..100";
    QTest::newRow("setViewRange and resetView") << 3 << true << 0 << false << "view 30 45"
                                                << "view 30..45";
    QTest::newRow("resetView") << 3 << true << 0 << false << "view 30 45;reset" << "view 0..100";
    QTest::newRow("wheel scrolls three bands") << 30 << false << 40 << false << "wheel -120"
                                               << "first 4";
    // With 30 bands, two notches down scroll six bands from first 1 to 7, one notch up returns
    // three, giving 4.
    QTest::newRow("wheel back to the top") << 30 << false << 40 << false
                                           << "wheel -240;wheel 120" << "first 4";
    QTest::newRow("page down") << 30 << false << 40 << false << "key pagedown" << "first";
    QTest::newRow("scrollToResource") << 30 << false << 40 << false << "scroll 12" << "first 12";
    QTest::newRow("scrollToResource past the end") << 30 << false << 40 << false << "scroll 99"
                                                   << "first";
    QTest::newRow("arrows walk the bars in x order")
        << 3 << false << 0 << false << "tab;key right;key down;key left;key up" << "focus";
    // Six Downs move the mark to resource 7, which lies below the first shown bands, so the view
    // has to scroll to it.
    QTest::newRow("down scrolls to the marked band")
        << 30 << false << 40 << false << "tab;key down;key down;key down;key down;key down;key down"
        << "focus 7";
    QTest::newRow("enter clicks the marked bar") << 3 << false << 0 << false
                                                 << "tab;key right;key enter" << "bar 1 1";
    QTest::newRow("shift+right moves the marked task")
        << 3 << false << 0 << true << "tab;key right shift" << "task";
    QTest::newRow("ctrl+shift+left moves its end")
        << 3 << false << 0 << true << "tab;key left ctrl+shift" << "task";
    QTest::newRow("shift+right without editing moves nothing")
        << 3 << false << 0 << false << "tab;key right shift" << "focus";
    QTest::newRow("click a bar") << 3 << false << 0 << false << "click bar 2 1" << "bar 2 1";
    QTest::newRow("click a legend entry") << 3 << false << 0 << false << "click legend 3"
                                          << "legend 3";
    QTest::newRow("click the plot") << 3 << false << 0 << false << "click plot" << "plot";
    QTest::newRow("drag a bar") << 3 << false << 0 << true << "drag 1 2 body 30" << "task 1 2";
    QTest::newRow("drag an end") << 3 << false << 0 << true << "drag 2 1 end 25" << "task 2 1";
    QTest::newRow("drag a start") << 3 << false << 0 << true << "drag 3 2 start -20" << "task 3 2";
    // Three pixels are too few to count as a drag, so the press and release report a bar click.
    QTest::newRow("drag without editing is a click") << 3 << false << 0 << false
                                                     << "drag 1 2 body 3" << "bar 1 2";
    QTest::newRow("drag in a zoomed view") << 3 << true << 0 << true
                                           << "view 0 50;drag 1 2 body -40" << "task 1 2";
}

void tst_FrontEnds::sameInputSameResult()
{
    QFETCH(int, resources);
    QFETCH(bool, zoom);
    QFETCH(int, minBandHeight);
    QFETCH(bool, edit);
    QFETCH(QString, steps);
    QFETCH(QString, expected);

    const QString file = writeChart(dir, resources);
    WidgetEnd widget(file);
    QuickEnd quick(file);
    // Every step is run on the widget and then on the item, in that order.
    const std::initializer_list<FrontEnd *> ends { &widget, &quick };
    for (FrontEnd *end : ends) {
        QVERIFY(QTest::qWaitForWindowExposed(end->window()));
        end->setSwitches(zoom, minBandHeight, edit);
        end->settle();
    }
    // Points come from the widget's picture before each step: both draw the same picture at
    // the same size.
    const PlotLayout layout = widget.layout();
    const QPointF middle(
        layout.plotLeft + layout.plotWidth / 2.0, layout.plotTop + layout.plotHeight / 2.0);
    for (const QString &step : steps.split(QLatin1Char(';'))) {
        const QStringList word = step.split(QLatin1Char(' '));
        const QString verb = word.at(0);
        Qt::KeyboardModifiers modifiers;
        // Modifiers come from the last word only, so "ctrl+shift" sets both, and a number in that
        // place sets none.
        if (word.last().contains(QLatin1String("ctrl")))
            modifiers |= Qt::ControlModifier;
        if (word.last().contains(QLatin1String("shift")))
            modifiers |= Qt::ShiftModifier;
        QPointF from = middle;
        int pixels = 0;
        if (verb == QLatin1String("click") || verb == QLatin1String("drag")) {
            // A drag reads "drag r t part pixels", with its indices from word 1, while "click bar
            // r t" starts at word 2. For a click, word 3 is the task number, so it never matches
            // start or end and the point stays at the centre.
            const QString what = verb == QLatin1String("drag") ? QStringLiteral("bar") : word.at(1);
            const int at = verb == QLatin1String("drag") ? 1 : 2;
            if (what == QLatin1String("legend")) {
                // Five pixels in from the left and one below the top of the entry's text.
                from = QPointF(5, layout.legendTextTop(word.at(2).toInt()) + 1);
            } else if (what == QLatin1String("plot")) {
                // Three pixels inside the plot's top-right corner, away from any bar.
                from = QPointF(layout.plotLeft + layout.plotWidth - 3, layout.plotTop + 3);
            } else {
                const QRect bar = widget.bar(word.at(at).toInt(), word.at(at + 1).toInt());
                from = QRectF(bar).center();
                // One pixel inside the bar's edge; since right() is already BarRight - 1, the end
                // point is BarRight - 2.
                if (word.value(3) == QLatin1String("start"))
                    from.setX(bar.left() + 1);
                else if (word.value(3) == QLatin1String("end"))
                    from.setX(bar.right() - 1);
            }
            pixels = verb == QLatin1String("drag") ? word.at(4).toInt() : 0;
        }
        for (FrontEnd *end : ends) {
            // Both windows are on screen, so the one being driven must be active for key, focus
            // and mouse input to reach it.
            end->window()->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(end->window()));
            const QPointF global = end->window()->mapToGlobal(from.toPoint());
            if (verb == QLatin1String("wheel")) {
                // The notch value goes in the vertical angle delta; the pixel delta is zero, so
                // the chart reacts to angle alone.
                QWheelEvent wheel(from, global, QPoint(), QPoint(0, word.at(1).toInt()),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
                QApplication::sendEvent(end->target(), &wheel);
            } else if (verb == QLatin1String("pinch")) {
                // The gesture's value is the zoom growth; 0.25 gives the same 10..90 view as one
                // Ctrl notch.
                QNativeGestureEvent pinch(Qt::ZoomNativeGesture,
                    QPointingDevice::primaryPointingDevice(), 2, from, from, global,
                    word.at(1).toDouble(), QPointF());
                QApplication::sendEvent(end->target(), &pinch);
            } else if (verb == QLatin1String("key")) {
                static const QHash<QString, int> keys { { QStringLiteral("right"), Qt::Key_Right },
                    { QStringLiteral("left"), Qt::Key_Left }, { QStringLiteral("up"), Qt::Key_Up },
                    { QStringLiteral("down"), Qt::Key_Down },
                    { QStringLiteral("enter"), Qt::Key_Return },
                    { QStringLiteral("pagedown"), Qt::Key_PageDown },
                    { QStringLiteral("plus"), Qt::Key_Plus },
                    { QStringLiteral("minus"), Qt::Key_Minus }, { QStringLiteral("0"), Qt::Key_0 } };
                // An unknown key name looks up as 0 and sends no named key.
                end->key(keys.value(word.at(1)), modifiers);
            } else if (verb == QLatin1String("tab")) {
                end->tabIn();
            } else if (verb == QLatin1String("view")) {
                end->setViewRange(word.at(1).toDouble(), word.at(2).toDouble());
            } else if (verb == QLatin1String("reset")) {
                end->resetView();
            } else if (verb == QLatin1String("scroll")) {
                end->scrollTo(word.at(1).toInt());
            } else {
                // Both click and drag land here: press, four moves that each add a quarter of the
                // distance, then release. For 30 pixels the moves are at 7, 15, 22 and 30; for a
                // click all of them stay at the press point.
                QWindow *window = end->window();
                const QPoint start = end->windowPoint(from).toPoint();
                QTest::mousePress(window, Qt::LeftButton, {}, start);
                for (int part = 1; part <= 4; ++part)
                    QTest::mouseMove(window, start + QPoint(pixels * part / 4, 0));
                QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(pixels, 0));
            }
            // Settling after each end lets that end's signals and redraw finish before the other
            // end is driven.
            end->settle();
        }
    }
    QStringList results;
    for (FrontEnd *end : ends) {
        QString tasks;
        // Only the first three resources are listed, which covers every task the rows drag or
        // move.
        for (int r = 1; r <= std::min(resources, 3); ++r)
            tasks += QLatin1Char(' ') + end->ends(r, 1) + QLatin1Char('/') + end->ends(r, 2);
        results << end->state() + QLatin1String(" tasks") + tasks + QLatin1String(" events ")
                + end->events.join(QLatin1Char(','));
    }
    QVERIFY2(results.at(0).contains(expected), qPrintable(results.at(0)));
    // The item's full result must equal the widget's, including view, marked bar, task ends and
    // the order of events.
    QCOMPARE(results.at(1), results.at(0));
}

QTEST_MAIN(tst_FrontEnds)
#include "tst_frontends.moc"
