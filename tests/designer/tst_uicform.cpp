// Tests that a form made with Qt Designer, compiled by uic, builds the control as designed.
#include "ui_plotvaneform.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/RecordingUiServices>

#include <QTest>

using namespace Vanechart;

class tst_UicForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formBuildsTheControlWithItsProperties();
};

void tst_UicForm::formBuildsTheControlWithItsProperties()
{
    RecordingUiServices ui;
    const UiServicesScope scope(&ui);
    QWidget form;
    Ui::RotaForm rotaForm;

    rotaForm.setupUi(&form);

    Plotvane *rota = form.findChild<Plotvane *>(QStringLiteral("rota"));
    QVERIFY(rota);
    QCOMPARE(rota, rotaForm.rota);
    QCOMPARE(rota->BackColor(), ColorValue(0x00FFFF));
    QCOMPARE(rota->GraphTitle(), QStringLiteral("Crew rota"));
    QCOMPARE(rota->XAxisName(), QStringLiteral("Week"));
    QCOMPARE(rota->MinX(), 1.0);
    QCOMPARE(rota->MaxX(), 52.0);
    QCOMPARE(rota->IncrementHorz(), 4.0);
    QCOMPARE(rota->ShowLegend(), false);
    QCOMPARE(rota->Mode(), 0);
    // Properties the form leaves alone keep their defaults.
    QCOMPARE(rota->GridColor(), ColorValue(0x80000010));
    // The settings copy, which chart files store, follows the form.
    QCOMPARE(rota->Resources()->GraphTitle(), QStringLiteral("Crew rota"));
    QCOMPARE(rota->Resources()->MaxX(), 52.0);
    // A running form's control starts with an empty chart and nothing to complain about.
    QCOMPARE(rota->Resources()->Count(), qint16(0));
    QVERIFY(ui.messages.isEmpty());
}

QTEST_MAIN(tst_UicForm)
#include "tst_uicform.moc"
