// Sheetcraft: access to the installed printers, replaceable for tests.
#include "printerservice.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace Sheetcraft {

namespace {

    // The print system's printers. The current printer is remembered by name; when it has gone
    // away since, the system's default printer takes its place.
    class SystemPrinterService : public PrinterService
    {
    public:
        // Asked of the print system afresh on every call, so a printer added or removed since the
        // last call shows at once.
        QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }

        QString currentPrinterName() const override
        {
            // The remembered name counts only while it is still installed; otherwise the system
            // default if installed, otherwise the first installed name, and an empty name when
            // none is installed, since value(0) on an empty list gives an empty string.
            const QStringList names = printerNames();
            if (!m_current.isEmpty() && names.contains(m_current))
                return m_current;
            const QString fallback = QPrinterInfo::defaultPrinterName();
            if (!fallback.isEmpty() && names.contains(fallback))
                return fallback;
            return names.value(0);
        }

        void setCurrentPrinter(const QString &name) override
        {
            // An unknown name keeps the remembered one, and since m_current starts empty, the
            // default printer is followed until a valid name is set.
            if (printerNames().contains(name))
                m_current = name;
        }

        qint16 orientation() const override { return m_orientation; }

        void setOrientation(qint16 orientation) override
        {
            // Other values are dropped, so m_orientation holds only Portrait or Landscape; the one
            // value applies to whichever printer is current.
            if (orientation == Portrait || orientation == Landscape)
                m_orientation = orientation;
        }

        QSizeF printableSizeTwips(const QString &printerName) const override
        {
            const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
            if (info.isNull())
                return {};
            // The page is read in portrait whatever m_orientation says; currentPrintableSize turns
            // it for landscape.
            QPrinter printer(info, QPrinter::HighResolution);
            printer.setPageOrientation(QPageLayout::Portrait);
            // A point is 20 twips.
            return printer.pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
        }

    private:
        QString m_current;
        qint16 m_orientation = Portrait;
    };

    // The service set by install or a PrinterServiceScope, not owned; null means the print
    // system's service.
    PrinterService *g_installed = nullptr;

} // namespace

PrinterService::~PrinterService() = default;

QSizeF PrinterService::currentPrintableSize() const
{
    const QSizeF portrait = printableSizeTwips(currentPrinterName());
    // Landscape swaps the portrait sides: a printable area of 11520 by 15840 twips becomes 15840
    // by 11520. An empty size stays empty either way.
    return orientation() == Landscape ? portrait.transposed() : portrait;
}

double PrinterService::printableWidthTwips() const
{
    return currentPrintableSize().width();
}

double PrinterService::printableHeightTwips() const
{
    return currentPrintableSize().height();
}

PrinterService *PrinterService::current()
{
    if (g_installed)
        return g_installed;
    // Made on first use and kept for the rest of the run, so its remembered printer and
    // orientation last across calls.
    static SystemPrinterService system;
    return &system;
}

void PrinterService::install(PrinterService *service)
{
    g_installed = service;
}

PrinterServiceScope::PrinterServiceScope(PrinterService *service)
    : m_previous(g_installed)
{
    g_installed = service;
}

PrinterServiceScope::~PrinterServiceScope()
{
    g_installed = m_previous;
}

} // namespace Sheetcraft
