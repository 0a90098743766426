// Tests of the widgets application's user services: the default registration, message boxes
// answered through the real dialog, and the busy pointer that does not stack.
#include <Vanechart/QtUiServices>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Vanechart;
using Answer = UiServices::Answer;
using Buttons = UiServices::Buttons;
// Lets the enum types travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(UiServices::Answer)
Q_DECLARE_METATYPE(UiServices::Buttons)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestQtUiServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgetsApplicationGetsQtServicesByDefault();
    void messageBoxShowsTextTitleAndAnswers_data();
    void messageBoxShowsTextTitleAndAnswers();
    void busyPointerDoesNotStack();
};

void TestQtUiServices::widgetsApplicationGetsQtServicesByDefault()
{
    // With a widgets application running, the current services must be the Qt ones, and the same
    // object that forApplication returns.
    QVERIFY(dynamic_cast<QtUiServices *>(UiServices::current()));
    QCOMPARE(UiServices::current(), QtUiServices::forApplication());
}

void TestQtUiServices::messageBoxShowsTextTitleAndAnswers_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("pressed");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("Ok") << Buttons::Ok << QMessageBox::Ok << Answer::Ok;
    QTest::newRow("Cancel of OkCancel")
        << Buttons::OkCancel << QMessageBox::Cancel << Answer::Cancel;
    QTest::newRow("No of YesNo") << Buttons::YesNo << QMessageBox::No << Answer::No;
    QTest::newRow("Yes of YesNoCancel") << Buttons::YesNoCancel << QMessageBox::Yes << Answer::Yes;
}

void TestQtUiServices::messageBoxShowsTextTitleAndAnswers()
{
    QFETCH(Buttons, buttons);
    QFETCH(QMessageBox::StandardButton, pressed);
    QFETCH(Answer, answer);

    QString seenTitle;
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // Presses the button as soon as the modal box is up; the test never waits on a person.
    QTimer presser;
    // messageBox blocks in the dialog's own event loop. This timer still fires inside that loop
    // and polls for the box every 10 ms.
    presser.setInterval(10);
    connect(&presser, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Until the box is shown, no modal widget is active, so the tick does nothing and the next
        // tick tries again.
        if (!box)
            return;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // If the box has no such button, it is rejected so the test fails on the answer instead of
        // hanging.
        if (QAbstractButton *button = box->button(pressed))
            button->click();
        else
            box->reject();
    });
    presser.start();

    QtUiServices services;
    const Answer result = services.messageBox(
        QStringLiteral("Check this"), UiServices::Icon::Warning, QStringLiteral("Error!"), buttons);
    presser.stop();

    QCOMPARE(result, answer);
    QCOMPARE(seenTitle, QStringLiteral("Error!"));
    QCOMPARE(seenText, QStringLiteral("Check this"));
    // The Warning icon requested through UiServices must appear as QMessageBox::Warning.
    QCOMPARE(seenIcon, QMessageBox::Warning);
}

void TestQtUiServices::busyPointerDoesNotStack()
{
    QtUiServices services;
    services.setBusyPointer(true);
    // The second true pushes no further override cursor, so the single false below removes the
    // pointer entirely.
    services.setBusyPointer(true);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    services.setBusyPointer(false);
    QVERIFY(!QGuiApplication::overrideCursor());
    // A false with no busy pointer set must not pop a cursor that someone else set.
    services.setBusyPointer(false);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The test needs a full QApplication for the dialogs and the cursor.
QTEST_MAIN(TestQtUiServices)
#include "tst_qtuiservices.moc"
