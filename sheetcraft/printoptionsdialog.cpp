// Sheetcraft: the print dialog over a PrintOptions object.
#include "printoptionsdialog_p.h"

#include "printerservice.h"
#include "printoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace Sheetcraft {

// Holds the dialog's widgets, which are created with the dialog as their Qt parent, plus the
// printer name the dialog started with. The constructor fills these fields and applyTo and
// showPrintableArea read them.
class PrintOptionsDialogPrivate
{
public:
    QComboBox *printer = nullptr;
    QRadioButton *portrait = nullptr;
    QRadioButton *landscape = nullptr;
    QSpinBox *copies = nullptr;
    QSpinBox *zoom = nullptr;
    QCheckBox *fitToPage = nullptr;
    QComboBox *pageUnits = nullptr;
    QLabel *printableArea = nullptr;
    // Kept when the system has no printer to choose, so that accepting loses nothing.
    QString printerName;

    void showPrintableArea();
};

namespace {
    // Gives the widget the object name that tests look it up by and returns it, so creating,
    // naming and storing a widget fit in one expression.
    template<typename Widget> Widget *named(Widget *widget, const char *name)
    {
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
} // namespace

void PrintOptionsDialogPrivate::showPrintableArea()
{
    // The printer service reports the chosen printer's printable size in twips. A size with no
    // positive width or height (QSizeF::isEmpty) is shown as unknown.
    QSizeF twips = PrinterService::current()->printableSizeTwips(printer->currentText());
    if (twips.isEmpty()) {
        printableArea->setText(PrintOptionsDialog::tr("unknown"));
        return;
    }
    // Swapping width and height makes the figures follow the page as it is turned for landscape.
    if (landscape->isChecked())
        twips.transpose();
    const bool inches = pageUnits->currentIndex() == PrintOptions::Inches;
    // Twips per unit are 1440 per inch or 1440/25.4 (about 56.69) per millimetre. For example,
    // 11906 x 16838 twips shows as 210 x 297 mm with no decimals, or 8.27 x 11.69 in with two.
    const double perUnit = inches ? 1440.0 : 1440.0 / 25.4;
    printableArea->setText(QStringLiteral("%1 x %2 %3")
                               .arg(twips.width() / perUnit, 0, 'f', inches ? 2 : 0)
                               .arg(twips.height() / perUnit, 0, 'f', inches ? 2 : 0)
                               .arg(inches ? QStringLiteral("in") : QStringLiteral("mm")));
}

PrintOptionsDialog::PrintOptionsDialog(const PrintOptions &options, QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<PrintOptionsDialogPrivate>())
{
    setWindowTitle(options.ShowCopies() ? tr("Print") : tr("Print Preview"));
    auto *form = new QFormLayout;

    PrinterService *printers = PrinterService::current();
    // The name is remembered so that applyTo can hand it back unchanged when no printer is listed
    // and the combo box is disabled.
    d->printerName = options.PrinterName();
    d->printer = named(new QComboBox(this), "printer");
    d->printer->addItems(printers->printerNames());
    // An empty configured name means the current printer. MatchFixedString compares without regard
    // to case. An unlisted name falls back to the current printer, and failing that to the first
    // entry.
    const QString wanted
        = options.PrinterName().isEmpty() ? printers->currentPrinterName() : options.PrinterName();
    int index = d->printer->findText(wanted, Qt::MatchFixedString);
    if (index < 0)
        index = d->printer->findText(printers->currentPrinterName(), Qt::MatchFixedString);
    d->printer->setCurrentIndex(qMax(index, 0));
    d->printer->setEnabled(d->printer->count() > 0);
    form->addRow(tr("&Printer:"), d->printer);

    d->printableArea = named(new QLabel(this), "printableArea");
    d->pageUnits = named(new QComboBox(this), "pageUnits");
    d->pageUnits->addItems({ tr("Millimetres"), tr("Inches") });
    // PageUnit values double as combo box indexes, so the items must stay in Millimetres, Inches
    // order. applyTo writes the index straight back through setPageUnits.
    d->pageUnits->setCurrentIndex(options.PageUnits());
    auto *area = new QHBoxLayout;
    area->addWidget(d->printableArea, 1);
    area->addWidget(d->pageUnits);
    form->addRow(tr("Printable area:"), area);

    d->portrait = named(new QRadioButton(tr("P&ortrait"), this), "portrait");
    d->landscape = named(new QRadioButton(tr("&Landscape"), this), "landscape");
    // The group makes the two buttons exclusive, so an unchecked landscape button means portrait,
    // which is how showPrintableArea and applyTo read it.
    auto *orientationGroup = new QButtonGroup(this);
    orientationGroup->addButton(d->portrait);
    orientationGroup->addButton(d->landscape);
    (options.Orientation() == Landscape ? d->landscape : d->portrait)->setChecked(true);
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(d->portrait);
    orientation->addWidget(d->landscape);
    form->addRow(tr("Orientation:"), orientation);

    d->copies = named(new QSpinBox(this), "copies");
    // This is the same range as checkCopies. The value applyTo narrows to qint16 therefore fits
    // and is accepted.
    d->copies->setRange(1, 9999);
    d->copies->setValue(options.Copies());
    form->addRow(tr("&Copies:"), d->copies);
    // Hiding the row keeps the spin box, so applyTo still writes back the count that was loaded
    // from options.
    if (!options.ShowCopies())
        form->setRowVisible(d->copies, false);

    d->zoom = named(new QSpinBox(this), "zoom");
    // This is the same range as checkZoom, so setZoom in applyTo accepts any value the spin box
    // holds.
    d->zoom->setRange(1, 1000);
    d->zoom->setSuffix(QStringLiteral(" %"));
    d->zoom->setValue(options.Zoom());
    d->fitToPage = named(new QCheckBox(tr("&Fit to page"), this), "fitToPage");
    d->fitToPage->setChecked(options.FitToPage());
    // Fitting prints at 100 %, so the zoom has nothing to say then.
    d->zoom->setEnabled(!options.FitToPage());
    // Zoom and fit-to-page share one form row. Putting them in one container widget lets
    // setRowVisible hide both together.
    auto *scaling = new QWidget(this);
    auto *scalingLayout = new QHBoxLayout(scaling);
    scalingLayout->setContentsMargins(0, 0, 0, 0);
    scalingLayout->addWidget(d->zoom);
    scalingLayout->addWidget(d->fitToPage);
    form->addRow(tr("&Zoom:"), scaling);
    if (!options.ShowScaling())
        form->setRowVisible(scaling, false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *accept = buttons->button(QDialogButtonBox::Ok);
    accept->setText(options.ShowCopies() ? tr("&Print") : tr("Pre&view"));
    accept->setDefault(true);
    form->addRow(buttons);
    setLayout(form);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This keeps the zoom disabled while fit-to-page is checked, continuing the starting state set
    // above.
    connect(d->fitToPage, &QCheckBox::toggled, d->zoom, &QWidget::setDisabled);
    const auto refresh = [this] { d->showPrintableArea(); };
    // The printable area depends on printer, unit and orientation, so a change to any of them
    // redraws it. Connecting only the landscape button is enough, because in the exclusive group
    // it toggles whenever portrait does.
    connect(d->printer, &QComboBox::currentIndexChanged, this, refresh);
    connect(d->pageUnits, &QComboBox::currentIndexChanged, this, refresh);
    connect(d->landscape, &QRadioButton::toggled, this, refresh);
    // The widgets were given their starting values before these connections were made, so no
    // signal fired for them. The label is filled in once here.
    d->showPrintableArea();
}

PrintOptionsDialog::~PrintOptionsDialog() = default;

void PrintOptionsDialog::applyTo(PrintOptions &options) const
{
    // With no printer listed, the combo box text is empty, so the name the dialog started with is
    // stored instead.
    options.setPrinterName(d->printer->count() > 0 ? d->printer->currentText() : d->printerName);
    options.setOrientation(d->landscape->isChecked() ? Landscape : Portrait);
    options.setCopies(static_cast<qint16>(d->copies->value()));
    options.setZoom(d->zoom->value());
    options.setFitToPage(d->fitToPage->isChecked());
    options.setPageUnits(d->pageUnits->currentIndex());
}

} // namespace Sheetcraft
