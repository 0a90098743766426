// Sheetcraft: access to the installed printers, replaceable for tests.
#pragma once

#include "sheetcraftglobal.h"

#include <QSizeF>
#include <QStringList>

namespace Sheetcraft {

/**
 * The installed printers and the current printer: the one whose orientation and printable size
 * the caller reads and sets (Plotvane fits its chart to that page). The real service asks the
 * print system; tests install a fake with the printers they need (PrinterServiceScope), so that
 * no real printer is touched.
 */
class SHEETCRAFT_EXPORT PrinterService
{
public:
    virtual ~PrinterService();

    /// Device names of the installed printers, in the print system's order; empty without any.
    virtual QStringList printerNames() const = 0;

    /**
     * The current printer's device name; empty when there is no printer. The print system's
     * service starts on its default printer, and falls back to it when the current one has
     * gone.
     */
    virtual QString currentPrinterName() const = 0;

    /// Makes the named printer current; a name that is not installed changes nothing.
    virtual void setCurrentPrinter(const QString &name) = 0;

    /// The current printer's orientation (Portrait or Landscape; the print system's service
    /// starts in Portrait).
    virtual qint16 orientation() const = 0;
    /// Sets the current printer's orientation; the print system's service ignores other values.
    virtual void setOrientation(qint16 orientation) = 0;

    /// Printable area of the named printer's page in portrait, in twips (1440 an inch); empty
    /// when the printer is not installed.
    virtual QSizeF printableSizeTwips(const QString &printerName) const = 0;

    /// Printable width of the current printer's page in its current orientation, in twips.
    double printableWidthTwips() const;
    /// Printable height of the current printer's page in its current orientation, in twips.
    double printableHeightTwips() const;

    /// The service in use; never null. Without an installed one, the print system's.
    static PrinterService *current();

    /// Installs a service that the caller keeps alive; nullptr returns to the print system's.
    static void install(PrinterService *service);

private:
    QSizeF currentPrintableSize() const;
};

/// Installs a printer service for the lifetime of the scope and restores the previous one.
class SHEETCRAFT_EXPORT PrinterServiceScope
{
public:
    /// Installs `service` (not owned; it must outlive the scope).
    explicit PrinterServiceScope(PrinterService *service);
    /// Puts the previous service back.
    ~PrinterServiceScope();
    PrinterServiceScope(const PrinterServiceScope &) = delete;
    PrinterServiceScope &operator=(const PrinterServiceScope &) = delete;

private:
    PrinterService *m_previous;
};

} // namespace Sheetcraft
