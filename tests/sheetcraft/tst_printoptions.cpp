// Tests of the print settings and the print dialog.
#include "fakeprinterservice.h"
#include "printoptionsdialog_p.h"

#include <Sheetcraft/DialogRunner>
#include <Sheetcraft/PrintError>
#include <Sheetcraft/PrintOptions>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace Sheetcraft;

namespace {

template<typename Widget> Widget *field(QDialog &dialog, const char *name)
{
    // qFatal stops the run when a widget is missing, so a renamed field fails at once by name
    // instead of through a null pointer.
    auto *widget = dialog.findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("the print dialog has no field %s", name);
    return widget;
}

QPushButton *acceptButton(QDialog &dialog)
{
    // This assumes the dialog has a button box with an Ok button.
    return dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

QString describe(const PrintOptions &options)
{
    // Every compared setting goes into one string, so a single QCOMPARE checks them all and shows
    // all of them when it fails.
    return QStringLiteral("%1 copies on '%2', orientation %3, zoom %4, fit %5, units %6")
        .arg(options.Copies())
        .arg(options.PrinterName())
        .arg(options.Orientation())
        .arg(options.Zoom())
        .arg(options.FitToPage())
        .arg(options.PageUnits());
}

} // namespace

class TestPrintOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void newOptionsPrintOnePageAsIs();
    void settersRefuseOutOfRange_data();
    void settersRefuseOutOfRange();
    void acceptingStoresTheChoices();
    void cancellingKeepsEverything();
    void dialogPreselectsThePrinter_data();
    void dialogPreselectsThePrinter();
    void displaySettingsShapeTheDialog_data();
    void displaySettingsShapeTheDialog();
    void printableAreaFollowsPrinterOrientationAndUnits();
    void withoutPrintersAcceptingKeepsThePrinterName();
    void realDialogOpensAndEscapeCancels();

private:
    FakePrinterService m_printers;
};

void TestPrintOptions::init()
{
    // init runs before each test, so each test starts from the same two printers. Sizes are in
    // twips at 1440 per inch: 11520 × 15120 is 8 × 10.5 inches.
    m_printers = FakePrinterService();
    m_printers.addPrinter(QStringLiteral("Office"), QSizeF(11520, 15120));
    m_printers.addPrinter(QStringLiteral("PDF"), QSizeF(11900, 16840));
}

void TestPrintOptions::newOptionsPrintOnePageAsIs()
{
    const PrintOptions options;
    // Landscape gives orientation 2 in acceptingStoresTheChoices, and new options start at 1.
    QCOMPARE(describe(options), "1 copies on '', orientation 1, zoom 100, fit 0, units 0");
    QVERIFY(!options.Cancelled());
}

void TestPrintOptions::settersRefuseOutOfRange_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("value");
    QTest::newRow("no copies") << "Copies" << 0;
    QTest::newRow("negative copies") << "Copies" << -1;
    QTest::newRow("orientation 0") << "Orientation" << 0;
    QTest::newRow("orientation 3") << "Orientation" << 3;
    QTest::newRow("zoom 0") << "Zoom" << 0;
    QTest::newRow("zoom 1001") << "Zoom" << 1001;
    // Units 0 and 1 are accepted; 2 is not.
    QTest::newRow("unknown units") << "PageUnits" << 2;
}

void TestPrintOptions::settersRefuseOutOfRange()
{
    QFETCH(QString, setting);
    QFETCH(int, value);
    PrintOptions options;
    const QString before = describe(options);
    const auto set = [&] {
        if (setting == QLatin1String("Copies"))
            options.setCopies(static_cast<qint16>(value));
        else if (setting == QLatin1String("Orientation"))
            options.setOrientation(value);
        else if (setting == QLatin1String("Zoom"))
            options.setZoom(value);
        else
            options.setPageUnits(value);
    };
    // A refused value must leave all the settings unchanged, not just the one being set.
    QVERIFY_THROWS_EXCEPTION(PrintError, set());
    QCOMPARE(describe(options), before);
}

void TestPrintOptions::acceptingStoresTheChoices()
{
    PrinterServiceScope printers(&m_printers);
    DialogRunnerScope runner([](QDialog &dialog) {
        field<QComboBox>(dialog, "printer")->setCurrentText(QStringLiteral("PDF"));
        field<QRadioButton>(dialog, "landscape")->setChecked(true);
        field<QSpinBox>(dialog, "copies")->setValue(3);
        field<QSpinBox>(dialog, "zoom")->setValue(150);
        field<QCheckBox>(dialog, "fitToPage")->setChecked(true);
        // The combo box index is used as the units value, so Inches shows as units 1.
        field<QComboBox>(dialog, "pageUnits")->setCurrentIndex(PrintOptions::Inches);
        acceptButton(dialog)->click();
        return dialog.result();
    });
    PrintOptions options;
    options.ShowDialog();
    QVERIFY(!options.Cancelled());
    QCOMPARE(describe(options), "3 copies on 'PDF', orientation 2, zoom 150, fit 1, units 1");
}

void TestPrintOptions::cancellingKeepsEverything()
{
    PrinterServiceScope printers(&m_printers);
    DialogRunnerScope runner([](QDialog &dialog) {
        field<QSpinBox>(dialog, "copies")->setValue(7);
        field<QComboBox>(dialog, "printer")->setCurrentText(QStringLiteral("PDF"));
        // Changes made in the dialog before rejecting must not reach the options.
        dialog.reject();
        return dialog.result();
    });
    PrintOptions options;
    options.setPrinterName(QStringLiteral("Office"));
    options.setZoom(80);
    const QString before = describe(options);
    options.ShowDialog();
    QVERIFY(options.Cancelled());
    QCOMPARE(describe(options), before);
}

void TestPrintOptions::dialogPreselectsThePrinter_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("shown");
    // An empty or unknown name falls back to the service's current printer, and names match
    // regardless of letter case.
    QTest::newRow("empty name shows the current printer") << "PDF"
                                                          << ""
                                                          << "PDF";
    QTest::newRow("name in another letter case") << "Office"
                                                 << "pdf"
                                                 << "PDF";
    QTest::newRow("unknown name shows the current printer") << "PDF"
                                                            << "Gone"
                                                            << "PDF";
}

void TestPrintOptions::dialogPreselectsThePrinter()
{
    QFETCH(QString, current);
    QFETCH(QString, wanted);
    QFETCH(QString, shown);
    // The current printer is set on the fake before the scope installs it.
    m_printers.setCurrentPrinter(current);
    PrinterServiceScope printers(&m_printers);
    PrintOptions options;
    options.setPrinterName(wanted);
    PrintOptionsDialog dialog(options);
    QCOMPARE(field<QComboBox>(dialog, "printer")->currentText(), shown);
}

void TestPrintOptions::displaySettingsShapeTheDialog_data()
{
    QTest::addColumn<bool>("showCopies");
    QTest::addColumn<bool>("showScaling");
    QTest::addColumn<QString>("button");
    // Hiding the copies switches the button from "&Print" to "Pre&view"; the & marks the keyboard
    // shortcut letter.
    QTest::newRow("printing") << true << true << "&Print";
    QTest::newRow("preview") << false << true << "Pre&view";
    QTest::newRow("neither copies nor scaling") << false << false << "Pre&view";
}

void TestPrintOptions::displaySettingsShapeTheDialog()
{
    QFETCH(bool, showCopies);
    QFETCH(bool, showScaling);
    QFETCH(QString, button);
    PrinterServiceScope printers(&m_printers);
    PrintOptions options;
    options.setShowCopies(showCopies);
    options.setShowScaling(showScaling);
    PrintOptionsDialog dialog(options);
    // The dialog is shown because isVisible() is false for any widget whose window is hidden.
    dialog.show();
    QCOMPARE(field<QSpinBox>(dialog, "copies")->isVisible(), showCopies);
    QCOMPARE(field<QSpinBox>(dialog, "zoom")->isVisible(), showScaling);
    QCOMPARE(field<QCheckBox>(dialog, "fitToPage")->isVisible(), showScaling);
    QCOMPARE(acceptButton(dialog)->text(), button);
}

void TestPrintOptions::printableAreaFollowsPrinterOrientationAndUnits()
{
    PrinterServiceScope printers(&m_printers);
    PrintOptions options;
    options.setPrinterName(QStringLiteral("Office"));
    PrintOptionsDialog dialog(options);
    auto *area = field<QLabel>(dialog, "printableArea");
    // 11520 x 15120 twips are 8 x 10.5 inches.
    QCOMPARE(area->text(), "203 x 267 mm");
    field<QComboBox>(dialog, "pageUnits")->setCurrentIndex(PrintOptions::Inches);
    QCOMPARE(area->text(), "8.00 x 10.50 in");
    field<QRadioButton>(dialog, "landscape")->setChecked(true);
    // The label follows each change at once, with no reopening: landscape swaps the two sides.
    QCOMPARE(area->text(), "10.50 x 8.00 in");
    field<QComboBox>(dialog, "printer")->setCurrentText(QStringLiteral("PDF"));
    // PDF's 11900 / 1440 ≈ 8.26 and 16840 / 1440 ≈ 11.69 inches; landscape is still selected, so
    // the longer side comes first.
    QCOMPARE(area->text(), "11.69 x 8.26 in");
}

void TestPrintOptions::withoutPrintersAcceptingKeepsThePrinterName()
{
    FakePrinterService none;
    PrinterServiceScope printers(&none);
    bool choosable = true;
    DialogRunnerScope runner([&choosable](QDialog &dialog) {
        choosable = field<QComboBox>(dialog, "printer")->isEnabled();
        dialog.accept();
        return dialog.result();
    });
    PrintOptions options;
    options.setPrinterName(QStringLiteral("Office"));
    options.ShowDialog();
    QVERIFY2(!choosable, "there is no printer to choose");
    QVERIFY(!options.Cancelled());
    // The name is kept even though no printer of that name exists.
    QCOMPARE(options.PrinterName(), "Office");
}

void TestPrintOptions::realDialogOpensAndEscapeCancels()
{
    PrinterServiceScope printers(&m_printers);
    bool seen = false;
    // The dialog runs its own modal loop; a timer presses Escape in it.
    QTimer::singleShot(0, this, [&seen] {
        // The library's own dialog, not the copy compiled into this test: found by class name.
        QWidget *dialog = QApplication::activeModalWidget();
        // Other modal widgets are left alone, so seen stays false unless the print dialog itself
        // opened.
        if (!dialog || !dialog->inherits("Sheetcraft::PrintOptionsDialog"))
            return;
        seen = dialog->isVisible();
        // Escape rejects the dialog, which should mark the options as cancelled.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Should the dialog not open modally, the fallback ends the wait on it all the same.
    QTimer fallback;
    connect(&fallback, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // After 5 seconds any modal widget is closed, so a dialog that misses the Escape cannot hang
    // the run, and seen then stays false.
    fallback.start(5000);
    PrintOptions options;
    options.ShowDialog();
    QVERIFY(seen);
    QVERIFY(options.Cancelled());
}

QTEST_MAIN(TestPrintOptions)
#include "tst_printoptions.moc"
