// Plotvane Test tests: the chart settings and output commands of the main window's menus, with
// scripted prompts, colour and file dialogs, printers and print jobs.
#include "dialogscript.h"
#include "fakeprinterservice.h"
#include "frmchild.h"
#include "programfixture.h"
#include "recordingprintjob.h"

#include <Sheetcraft/PrintOptions>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTimer>

using Vanechart::UiServices;
using Kind = ScriptedDialogs::Kind;
using Answer = std::optional<QString>;

// Lets std::optional<QString> be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(Answer)

class TestChartCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void promptsAsked_data();
    void promptsAsked();
    void decimalPlaces_data();
    void decimalPlaces();
    void graphTitle_data();
    void graphTitle();
    void incrementHorz_data();
    void incrementHorz();
    void acceptedDefaultKeepsTheIncrement_data();
    void acceptedDefaultKeepsTheIncrement();
    void togglesTwiceComeBack_data();
    void togglesTwiceComeBack();
    void colors_data();
    void colors();
    void savePicture_data();
    void savePicture();
    void print_data();
    void print();
    void printFullPageKeepsItsSettings();
    void previewAndProperties();
    void withoutChartNothingHappens();

private:
    // Resolved through the active child on each call, so it is only usable while a chart window is
    // active, as init makes sure.
    Vanechart::Plotvane &chart() { return *f->mdi().activeChild()->Plotvane1(); }
    // A default-constructed Answer queues a cancel.
    void answer(const Answer &text) { f->dialogs.inputAnswers.enqueue(text); }
    // The action is looked up by object name in the main window on every call, so rows can name
    // commands as plain strings.
    void trigger(const QString &name) { f->find(name)->trigger(); }

    std::unique_ptr<InstantFlash> flash;
    std::unique_ptr<ProgramFixture> f;
    std::unique_ptr<DialogScript> script;
    // A member of the test object, so it outlives every chart that init points at it, even while
    // cleanup destroys the windows.
    SteppingClock clock;
};

void TestChartCommands::init()
{
    // Made before any chart control exists, so the about box that a showing control flashes
    // already runs on the stepping clock and closes at once.
    flash = std::make_unique<InstantFlash>();
    f = std::make_unique<ProgramFixture>();
    script = std::make_unique<DialogScript>();
    // The new chart's control reads time from the stepping clock, which moves a second per
    // reading, so its deferred redraw ends at once.
    f->mdi().NewChart()->Plotvane1()->setClock(&clock);
    // Anything recorded while the window and chart were made is dropped, so checks such as
    // messages.isEmpty() only see the command under test.
    f->ui.clear();
}

void TestChartCommands::cleanup()
{
    // Torn down in reverse order of creation: the dialog runner scope goes first, then the
    // windows, and the about box platform is restored only once no chart remains.
    script.reset();
    f.reset();
    flash.reset();
}

void TestChartCommands::promptsAsked_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("defaultText");
    QTest::newRow("decimal places") << "mnuDecimalPlaces"
                                    << "Enter the decimal places you wish to display."
                                    << "Decimal Places"
                                    << "3";
    QTest::newRow("graph title") << "mnuGraphTitle"
                                 << "Enter the Graph Title."
                                 << "Graph Title"
                                 << "Plan";
    QTest::newRow("increment") << "mnuIncrementHorz"
                               << "Enter the Horizontal Increment."
                               << "Horizontal Increment"
                               << "2.5";
}

void TestChartCommands::promptsAsked()
{
    QFETCH(QString, command);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QString, defaultText);
    // Each prompt must offer the current value as its default, so these three values become the
    // rows' expected defaults: 3, "Plan" and 2.5.
    chart().setDecimalPlaces(3);
    chart().setGraphTitle(QStringLiteral("Plan"));
    chart().setIncrementHorz(2.5);
    // No answer is queued, so the input box is cancelled and only the recorded request is checked.
    trigger(command);
    QCOMPARE(f->dialogs.requests.size(), 1);
    const ScriptedDialogs::Request &request = f->dialogs.requests.first();
    QCOMPARE(request.kind, Kind::Input);
    QCOMPARE(request.prompt, prompt);
    QCOMPARE(request.title, title);
    QCOMPARE(request.defaultText, defaultText);
}

void TestChartCommands::decimalPlaces_data()
{
    QTest::addColumn<Answer>("text");
    QTest::addColumn<int>("places");
    QTest::newRow("0") << Answer("0") << 0;
    QTest::newRow("4") << Answer("4") << 4;
    // Halves round to the even neighbour: 4.5 gives 4 and 2.5 gives 2, while 4.6 gives 5.
    QTest::newRow("4.6 rounds to 5") << Answer("4.6") << 5;
    QTest::newRow("4.5 rounds to the even 4") << Answer("4.5") << 4;
    QTest::newRow("2.5 rounds to the even 2") << Answer("2.5") << 2;
    QTest::newRow("minus zero") << Answer("-0") << 0;
    QTest::newRow("blanks around") << Answer(" 3 ") << 3;
    // Only 0 to 4 are taken; any other value, text that does not parse, an empty answer or a
    // cancel leaves the 1 set beforehand.
    QTest::newRow("5 is too many") << Answer("5") << 1;
    QTest::newRow("-1") << Answer("-1") << 1;
    QTest::newRow("letters") << Answer("abc") << 1;
    QTest::newRow("empty") << Answer("") << 1;
    QTest::newRow("cancelled") << Answer() << 1;
    // 1e400 overflows a double, while 99999999999999999999 parses as about 1e20 but is far outside
    // 0 to 4; both leave the 1.
    QTest::newRow("beyond a double") << Answer("1e400") << 1;
    QTest::newRow("huge") << Answer("99999999999999999999") << 1;
}

void TestChartCommands::decimalPlaces()
{
    QFETCH(Answer, text);
    QFETCH(int, places);
    chart().setDecimalPlaces(1);
    answer(text);
    trigger(QStringLiteral("mnuDecimalPlaces"));
    QCOMPARE(int(chart().DecimalPlaces()), places);
    // No row, not even a rejected one, produces a message box.
    QVERIFY(f->ui.messages.isEmpty());
}

void TestChartCommands::graphTitle_data()
{
    QTest::addColumn<Answer>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("new title") << Answer("Spring plan") << "Spring plan";
    // Only the empty string keeps the old title; blanks alone count as a title and are stored as
    // given.
    QTest::newRow("blanks are a title") << Answer("  ") << "  ";
    QTest::newRow("empty keeps the old one") << Answer("") << "Old";
    QTest::newRow("cancelled") << Answer() << "Old";
}

void TestChartCommands::graphTitle()
{
    QFETCH(Answer, text);
    QFETCH(QString, title);
    chart().setGraphTitle(QStringLiteral("Old"));
    answer(text);
    trigger(QStringLiteral("mnuGraphTitle"));
    QCOMPARE(chart().GraphTitle(), title);
}

void TestChartCommands::incrementHorz_data()
{
    QTest::addColumn<Answer>("text");
    QTest::addColumn<double>("increment");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // The text the control itself reports for a zero increment; it is the only rejection in these
    // rows that says anything.
    const QStringList zero { "The property 'IncrementHorz' can not be zero!" };
    QTest::newRow("2.5") << Answer("2.5") << 2.5 << none;
    // A negative increment is accepted as it is.
    QTest::newRow("negative is taken") << Answer("-20") << -20.0 << none;
    QTest::newRow("exponent") << Answer("2.5e1") << 25.0 << none;
    QTest::newRow("large") << Answer("1e6") << 1e6 << none;
    // The rejected rows keep 10, the increment a new chart starts with, since this test sets none
    // beforehand.
    QTest::newRow("zero: the control's message") << Answer("0") << 10.0 << zero;
    QTest::newRow("minus zero too") << Answer("-0") << 10.0 << zero;
    QTest::newRow("letters") << Answer("ten") << 10.0 << none;
    QTest::newRow("empty") << Answer("") << 10.0 << none;
    QTest::newRow("cancelled") << Answer() << 10.0 << none;
    // Overflow and infinity are refused silently, unlike zero.
    QTest::newRow("beyond a double") << Answer("1e400") << 10.0 << none;
    QTest::newRow("infinity") << Answer("inf") << 10.0 << none;
}

void TestChartCommands::incrementHorz()
{
    QFETCH(Answer, text);
    QFETCH(double, increment);
    QFETCH(QStringList, messages);
    answer(text);
    trigger(QStringLiteral("mnuIncrementHorz"));
    QCOMPARE(chart().IncrementHorz(), increment);
    QCOMPARE(f->ui.texts(), messages);
}

void TestChartCommands::acceptedDefaultKeepsTheIncrement_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("increment");
    QTest::addColumn<QString>("defaultText");
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("eighth") << QLocale::c() << 0.125 << "0.125";
    QTest::newRow("German eighth") << german << 0.125 << "0,125";
    QTest::newRow("German two and a half") << german << 2.5 << "2,5";
    QTest::newRow("large") << QLocale::c() << 1e5 << "100000";
    QTest::newRow("German, small") << german << 1e-4 << "0,0001";
}

void TestChartCommands::acceptedDefaultKeepsTheIncrement()
{
    QFETCH(QLocale, locale);
    QFETCH(double, increment);
    QFETCH(QString, defaultText);
    // A default-constructed QLocale is the current default, kept here so it can be put back.
    const QLocale before;
    QLocale::setDefault(locale);
    chart().setIncrementHorz(increment);
    // This first run is cancelled only to read the default text the prompt offers in the row's
    // locale.
    answer(Answer());
    trigger(QStringLiteral("mnuIncrementHorz"));
    const QString shown = f->dialogs.requests.constLast().defaultText;
    // OK on the text as offered.
    answer(shown);
    trigger(QStringLiteral("mnuIncrementHorz"));
    // Restored before any comparison, because a failing QCOMPARE returns at once and would leave
    // the locale changed for later rows and tests.
    QLocale::setDefault(before);
    // For example, in German 0.125 is offered as "0,125" and 1e-4 as "0,0001" rather than in
    // exponent form, and reading that text back must give exactly the same double.
    QCOMPARE(shown, defaultText);
    QCOMPARE(chart().IncrementHorz(), increment);
}

void TestChartCommands::togglesTwiceComeBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("property");
    // The "(0)" and "(1)" suffixes are part of the actions' object names, one per item of the
    // Graph submenu.
    QTest::newRow("Show Legned") << "mnuGraphSub(0)"
                                 << "ShowLegend";
    QTest::newRow("Use AxisText") << "mnuGraphSub(1)"
                                  << "UseAxisText";
}

void TestChartCommands::togglesTwiceComeBack()
{
    QFETCH(QString, command);
    QFETCH(QString, property);
    // Read through the Qt property system by name, so one test body serves both toggles.
    const QByteArray name = property.toLatin1();
    const bool before = chart().property(name).toBool();
    trigger(command);
    QCOMPARE(chart().property(name).toBool(), !before);
    trigger(command);
    QCOMPARE(chart().property(name).toBool(), before);
}

void TestChartCommands::colors_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("chosen");
    // In submenu order: mnuColorSub(0) sets BackColor, up to mnuColorSub(3), which sets
    // ShadowColor.
    const char *const properties[] = { "BackColor", "TextColor", "GridColor", "ShadowColor" };
    for (int i = 0; i < 4; ++i) {
        const QString command = QStringLiteral("mnuColorSub(%1)").arg(i);
        // Each property gets two rows, named such as "BackColor chosen" and "BackColor dialog
        // dismissed".
        QTest::addRow("%s chosen", properties[i]) << command << properties[i] << true;
        QTest::addRow("%s dialog dismissed", properties[i]) << command << properties[i] << false;
    }
}

void TestChartCommands::colors()
{
    QFETCH(QString, command);
    QFETCH(QString, property);
    QFETCH(bool, chosen);
    const QByteArray name = property.toLatin1();
    const quint32 before = chart().property(name).toUInt();
    // A dismissed colour dialog is queued as std::nullopt.
    f->dialogs.colorAnswers.enqueue(
        chosen ? std::optional<Vanechart::ColorValue>(0x00336699) : std::nullopt);
    trigger(command);
    QCOMPARE(f->dialogs.requests.size(), 1);
    QCOMPARE(f->dialogs.requests.first().kind, Kind::Color);
    // The property takes the chosen 0x00336699, or keeps its earlier value when the dialog was
    // dismissed.
    QCOMPARE(chart().property(name).toUInt(), chosen ? 0x00336699u : before);
}

void TestChartCommands::savePicture_data()
{
    QTest::addColumn<bool>("chooseName");
    QTest::newRow("saved") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TestChartCommands::savePicture()
{
    QFETCH(bool, chooseName);
    const QString file = f->path(QStringLiteral("chart.bmp"));
    // With nothing queued, the save dialog is cancelled.
    if (chooseName)
        f->dialogs.saveAnswers.enqueue(file);
    trigger(QStringLiteral("mnuFileSavePicture"));

    QCOMPARE(f->dialogs.requests.size(), 1);
    const FileDialogOptions &options = f->dialogs.requests.first().file;
    QCOMPARE(f->dialogs.requests.first().kind, Kind::Save);
    QCOMPARE(options.title, QStringLiteral("Save Picture"));
    QCOMPARE(options.filter, QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    QCOMPARE(options.defaultSuffix, QStringLiteral("bmp"));
    QCOMPARE(options.initialName, QString());
    QCOMPARE(options.maxFileNameLength, 255);
    QVERIFY(options.pathMustExist && options.hideReadOnly && options.overwritePrompt);
    // The folder is new for each test, so the file exists only if this command wrote it.
    QCOMPARE(QFile::exists(file), chooseName);
    if (chooseName) {
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // A Windows bitmap file starts with the two bytes "BM".
        QCOMPARE(written.read(2), QByteArray("BM"));
    }
    QVERIFY(f->ui.messages.isEmpty());
}

void TestChartCommands::print_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("printed") << true << "Printing Complete!";
    QTest::newRow("print dialog cancelled") << false << "Printing Canceled!";
}

void TestChartCommands::print()
{
    QFETCH(bool, accept);
    QFETCH(QString, outcome);
    FakePrinterService printers;
    printers.addPrinter(QStringLiteral("Laser"));
    const Sheetcraft::PrinterServiceScope printerScope(&printers);
    const RecordingPrintJob::Scope jobs;
    // The dialog has no object name, so DialogScript matches it by its class name; when the step
    // leaves it open, the script rejects it.
    script->expect(QStringLiteral("Sheetcraft::PrintOptionsDialog"), [&](QDialog &dialog) {
        if (accept)
            dialog.accept();
    });
    trigger(QStringLiteral("mnuFilePrint"));

    // The queue is empty, so the print dialog was shown and its step ran.
    QVERIFY(script->finished());
    // The recording print job logs "print" only when the dialog was accepted.
    QCOMPARE(jobs.log->calls.contains(QStringLiteral("print")), accept);
    // Both outcomes end in one Information box with an OK button, titled with the program's name.
    QCOMPARE(f->ui.texts(), QStringList { outcome });
    QCOMPARE(f->ui.messages.first().icon, UiServices::Icon::Information);
    QCOMPARE(f->ui.messages.first().title, QStringLiteral("Plotvane Test"));
    QCOMPARE(f->ui.messages.first().buttons, UiServices::Buttons::Ok);
}

void TestChartCommands::printFullPageKeepsItsSettings()
{
    FakePrinterService printers;
    printers.addPrinter(QStringLiteral("Laser"));
    const Sheetcraft::PrinterServiceScope printerScope(&printers);
    const RecordingPrintJob::Scope jobs;
    // A reference to the chart's own options, so the values read after the command are what the
    // command left there.
    Sheetcraft::PrintOptions &options = *chart().PrintOptions();
    options.setCopies(3);
    options.setZoom(50);
    options.setOrientation(Sheetcraft::Landscape);
    options.setFitToPage(false);
    trigger(QStringLiteral("mnuFilePrintFullPage"));

    // Full-page printing shows no print dialog.
    QVERIFY(script->shown.isEmpty());
    // After the command the options read one copy, zoom 100, orientation 1 and fit-to-page,
    // whatever was set before it.
    QCOMPARE(options.Copies(), 1);
    QCOMPARE(options.Zoom(), 100);
    QCOMPARE(options.Orientation(), 1);
    QVERIFY(options.FitToPage());
    QVERIFY(jobs.log->calls.contains(QStringLiteral("print")));
    QCOMPARE(f->ui.texts(), QStringList { "Printing Complete!" });

    // Without a printer nothing is printed, and that is said in the same words as a cancel.
    printers.removePrinter(QStringLiteral("Laser"));
    // Cleared so that the last text can only come from the second run.
    f->ui.clear();
    trigger(QStringLiteral("mnuFilePrintFullPage"));
    QCOMPARE(f->ui.texts().last(), QStringLiteral("Printing Canceled!"));
}

void TestChartCommands::previewAndProperties()
{
    FakePrinterService printers;
    printers.addPrinter(QStringLiteral("Laser"));
    const Sheetcraft::PrinterServiceScope printerScope(&printers);
    const RecordingPrintJob::Scope jobs;
    trigger(QStringLiteral("mnuFilePreview"));
    QCOMPARE(script->shown, QStringList { "Sheetcraft::PrintOptionsDialog" });
    QVERIFY(f->ui.messages.isEmpty());

    // The library runs its property window itself: it is closed as soon as it is up.
    QString shownWindow;
    // A zero-delay single shot fires once the modal loop that the library starts is processing
    // events; it records the modal widget's class and closes it, so trigger can return.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shownWindow = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    trigger(QStringLiteral("mnuFileProperties"));
    QCOMPARE(shownWindow, QStringLiteral("Vanechart::frmGeneralProperties"));
}

void TestChartCommands::withoutChartNothingHappens()
{
    // Marked clean so closing the window asks no question.
    f->mdi().activeChild()->Plotvane1()->setDirty(false);
    f->mdi().activeChild()->parentWidget()->close();
    // Waited for rather than checked at once, since the active child only goes away once the close
    // has been processed.
    QTRY_VERIFY(!f->mdi().activeChild());
    // Every chart command is tried with no chart window open.
    for (const char *command : { "mnuGraphResources", "mnuDecimalPlaces", "mnuGraphTitle",
             "mnuIncrementHorz", "mnuGraphSub(0)", "mnuColorSub(2)", "mnuFileSavePicture",
             "mnuFilePrint", "mnuFilePrintFullPage", "mnuFilePreview", "mnuFileProperties" })
        trigger(QLatin1String(command));
    // None of them asked a question, showed a dialog or reported anything.
    QVERIFY(f->dialogs.requests.isEmpty());
    QVERIFY(script->shown.isEmpty());
    QVERIFY(f->ui.messages.isEmpty());
}

QTEST_MAIN(TestChartCommands)
#include "tst_chartcommands.moc"
