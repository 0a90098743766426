// Sheetcraft: the print dialog over a PrintOptions object.
#pragma once

#include <QDialog>
#include <memory>

namespace Sheetcraft {

class PrintOptions;
class PrintOptionsDialogPrivate;

// Shows the installed printers (from PrinterService::current()), the orientation, the
// copies, the zoom with fit-to-page, and the printable area of the chosen printer's page.
// Its fields carry object names so that tests can drive them: "printer", "portrait",
// "landscape", "copies", "zoom", "fitToPage", "pageUnits", "printableArea"; the accept
// button is the dialog's default button.
class PrintOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintOptionsDialog(const PrintOptions &options, QWidget *parent = nullptr);
    ~PrintOptionsDialog() override;

    // Stores the choices shown in the dialog into options.
    void applyTo(PrintOptions &options) const;

private:
    std::unique_ptr<PrintOptionsDialogPrivate> const d;
};

} // namespace Sheetcraft
