// Test support: a printer service with scripted printers.
#pragma once

#include <Sheetcraft/PrinterService>

#include <QMap>

// Printers that exist only in the test: each with a printable page size in portrait. The first
// printer added is current unless the test says otherwise. Records every change made to it.
class FakePrinterService : public Sheetcraft::PrinterService
{
public:
    void addPrinter(const QString &name, const QSizeF &printableTwips = QSizeF(11520, 15120));
    // Takes a printer away, as when it is removed while a dialog is open.
    void removePrinter(const QString &name);

    QStringList printerNames() const override { return m_names; }
    QString currentPrinterName() const override;
    void setCurrentPrinter(const QString &name) override;
    qint16 orientation() const override { return m_orientation; }
    void setOrientation(qint16 orientation) override;
    QSizeF printableSizeTwips(const QString &printerName) const override;

    // "current <name>", "orientation <n>", in the order they happened.
    QStringList changes;

private:
    QStringList m_names;
    QMap<QString, QSizeF> m_sizes;
    QString m_current;
    qint16 m_orientation = Sheetcraft::Portrait;
};
