// Test support: a printer service with scripted printers.
#include "fakeprinterservice.h"

void FakePrinterService::addPrinter(const QString &name, const QSizeF &printableTwips)
{
    m_names.append(name);
    m_sizes.insert(name, printableTwips);
    // Only the first printer added becomes current; later additions leave the current printer
    // alone.
    if (m_current.isEmpty())
        m_current = name;
}

void FakePrinterService::removePrinter(const QString &name)
{
    m_names.removeAll(name);
    m_sizes.remove(name);
    // Falls back to the first remaining printer, or to an empty name when none remain. The change
    // is not written to `changes`.
    if (m_current == name)
        m_current = m_names.value(0);
}

QString FakePrinterService::currentPrinterName() const
{
    return m_current;
}

void FakePrinterService::setCurrentPrinter(const QString &name)
{
    // Unknown names are ignored and leave no entry in `changes`.
    if (!m_names.contains(name))
        return;
    m_current = name;
    changes.append(QStringLiteral("current ") + name);
}

void FakePrinterService::setOrientation(qint16 orientation)
{
    m_orientation = orientation;
    changes.append(QStringLiteral("orientation ") + QString::number(orientation));
}

QSizeF FakePrinterService::printableSizeTwips(const QString &printerName) const
{
    // An unknown printer gives a default-constructed QSizeF, which is invalid.
    return m_sizes.value(printerName);
}
