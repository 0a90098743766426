// Tests of the control's property window: what confirming, cancelling and refusing do to the
// control, driven through the real window offscreen.
#include "modesite.h"
#include "propertywindowdriver.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/RecordingUiServices>

#include <QLineEdit>
#include <QSignalSpy>

using namespace Vanechart;
using namespace Vanechart::PropertyWindow;

namespace {

// One site shared by every control these tests build; it outlives each control because it lives
// for the whole run.
ModeSite site(true);

// Packs MinX, MaxX, the legend flag, graph title, x-axis name and the resources' title into one
// string, so a single QCOMPARE checks all six; a fresh control gives the `unchanged` string of
// outcome_data.
QString settings(const Plotvane &c)
{
    return QStringLiteral("%1|%2|%3|%4|%5|title %6")
        .arg(c.MinX())
        .arg(c.MaxX())
        .arg(c.ShowLegend() ? "legend" : "no legend")
        .arg(c.GraphTitle(), c.XAxisName(), c.Resources()->Title());
}

} // namespace

// Each test opens the real window through display and drives it with play, while a
// RecordingUiServices catches the messages the control would show, so tests can assert on their
// text.
class tst_PlotvanePropertyWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void outcome_data();
    void outcome();
    void maxBelowMinIsRefusedAndTheWindowStays();
    void equalEndsPassTheWindowAndFailInTheTransfer();
    void readOnlyWindowChangesNothing();

private:
    RecordingUiServices ui;
    // Installs ui for one test; cleanup resets it before the next init makes a new one.
    std::unique_ptr<UiServicesScope> scope;
};

void tst_PlotvanePropertyWindow::init()
{
    // Cleared first, so messages from an earlier test never count in this one.
    ui.clear();
    scope = std::make_unique<UiServicesScope>(&ui);
}

void tst_PlotvanePropertyWindow::cleanup()
{
    scope.reset();
}

// Each row is a step script for play, the expected settings string, the DrawDone count and Dirty
// afterwards; OK marks the control dirty even with no edit, but redraws only when a plot setting
// changed.
void tst_PlotvanePropertyWindow::outcome_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("redraws");
    QTest::addColumn<bool>("dirty");
    const QString unchanged = QStringLiteral("0|100|legend|Graph Title|X-Axis|title ");
    QTest::newRow("graph title, ok") << "txtGraphTitle=Plan;ok"
                                     << "0|100|legend|Plan|X-Axis|title " << 1 << true;
    QTest::newRow("legend, ok") << "legend;ok"
                                << "0|100|no legend|Graph Title|X-Axis|title " << 1 << true;
    QTest::newRow("range and axis name, ok") << "txtMinX=20;txtMaxX=80;txtXAxisName=Days;ok"
                                             << "20|80|legend|Graph Title|Days|title " << 1 << true;
    // Letters in MinX become 0 without any message: outcome also checks that ui recorded nothing.
    QTest::newRow("letters in MinX give 0") << "txtMinX=abc;txtMaxX=50;ok"
                                            << "0|50|legend|Graph Title|X-Axis|title " << 1 << true;
    // The general page changes only the resources' title, so Dirty turns true with no redraw.
    QTest::newRow("general page only, ok")
        << "txtTitle=Plan;ok"
        << "0|100|legend|Graph Title|X-Axis|title Plan" << 0 << true;
    QTest::newRow("no edit, ok") << "ok" << unchanged << 0 << true;
    QTest::newRow("graph title, cancel") << "txtGraphTitle=Plan;cancel" << unchanged << 0 << false;
    QTest::newRow("graph title, escape") << "txtGraphTitle=Plan;escape" << unchanged << 0 << false;
}

void tst_PlotvanePropertyWindow::outcome()
{
    QFETCH(QString, steps);
    QFETCH(QString, settings);
    QFETCH(int, redraws);
    QFETCH(bool, dirty);
    Plotvane control(nullptr, &site);
    // Dirty starts false so the dirty column measures only what the window did.
    control.setDirty(false);
    QSignalSpy drawn(&control, &Plotvane::DrawDone);

    // The false argument is the read-only flag; readOnlyWindowChangesNothing passes true.
    QVERIFY(display(control, false, [&steps](QWidget *window) { play(window, steps); }));

    // The `::` reaches the helper, which the fetched QString named settings hides here.
    QCOMPARE(::settings(control), settings);
    QCOMPARE(drawn.count(), redraws);
    QCOMPARE(control.Dirty(), dirty);
    QVERIFY(ui.messages.isEmpty());
}

void tst_PlotvanePropertyWindow::maxBelowMinIsRefusedAndTheWindowStays()
{
    Plotvane control(nullptr, &site);
    const QString before = settings(control);
    bool stayed = false;

    // The check runs inside the callback while the window is still up; the refused OK must leave
    // it open with the typed 20, and cancel then closes it.
    QVERIFY(display(control, false, [&stayed](QWidget *window) {
        play(window, QStringLiteral("txtMinX=20;txtMaxX=10;ok"));
        stayed = window->isVisible()
            && child<QLineEdit>(window, QStringLiteral("txtMinX"))->text() == QLatin1String("20");
        play(window, QStringLiteral("cancel"));
    }));

    QVERIFY(stayed);
    QCOMPARE(ui.texts(), QStringList { QStringLiteral("MaxX can not be less that MinX") });
    QCOMPARE(settings(control), before);
}

// Equal ends pass the window's own check but the transfer reports error 380 from ResetSeriesProps;
// the control then keeps a working range and redraws once.
void tst_PlotvanePropertyWindow::equalEndsPassTheWindowAndFailInTheTransfer()
{
    Plotvane control(nullptr, &site);
    QSignalSpy drawn(&control, &Plotvane::DrawDone);

    QVERIFY(display(control, false,
        [](QWidget *window) { play(window, QStringLiteral("txtMinX=10;txtMaxX=10;ok")); }));

    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.at(0).text,
        errorReportText(380, QStringLiteral("MaxX must be greater than MinX"),
            QStringLiteral("ResetSeriesProps")));
    // The settings copy keeps what the window wrote; the control keeps a valid range, redraws
    // and stays usable.
    QCOMPARE(control.Resources()->MinX(), 10.0);
    QCOMPARE(control.Resources()->MaxX(), 10.0);
    QVERIFY(control.MinX() < control.MaxX());
    QCOMPARE(drawn.count(), 1);
    // After the failed transfer, SetMinMaxX still reaches the settings copy, so the control is
    // usable again.
    control.SetMinMaxX(5, 50);
    QCOMPARE(control.Resources()->MaxX(), 50.0);
}

void tst_PlotvanePropertyWindow::readOnlyWindowChangesNothing()
{
    Plotvane control(nullptr, &site);
    control.setDirty(false);
    const QString before = settings(control);
    QString seen;

    // Read-only mode relabels Cancel as Close and hides OK; the typed title is dropped on escape
    // and Dirty stays false.
    QVERIFY(display(control, true, [&seen](QWidget *window) {
        auto *ok = child<QPushButton>(window, QStringLiteral("cmdOk"));
        auto *close = child<QPushButton>(window, QStringLiteral("cmdCancel"));
        seen = QStringLiteral("%1 ok %2").arg(close->text(), ok->isVisible() ? "shown" : "hidden");
        play(window, QStringLiteral("txtGraphTitle=Plan;escape"));
    }));

    QCOMPARE(seen, QStringLiteral("Close ok hidden"));
    QCOMPARE(settings(control), before);
    QCOMPARE(control.Resources()->GraphTitle(), QStringLiteral("Graph Title"));
    QVERIFY(!control.Dirty());
}

QTEST_MAIN(tst_PlotvanePropertyWindow)
#include "tst_plotvanepropertywindow.moc"
