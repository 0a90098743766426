// Sheetcraft: the print settings and the print dialog that edits them.
#include "printoptions.h"

#include "dialogrunner.h"
#include "printerror.h"
#include "printoptionsdialog_p.h"
#include "settingchecks_p.h"

#include <QApplication>

namespace Sheetcraft {

// checkCopies throws before the assignment, so a refused count leaves m_copies as it was; the same
// holds for orientation, page units and zoom below.
void PrintOptions::setCopies(qint16 copies)
{
    checkCopies(copies);
    m_copies = copies;
}

void PrintOptions::setPrinterName(const QString &name)
{
    m_printerName = name;
}

void PrintOptions::setOrientation(qint32 orientation)
{
    checkOrientation(orientation);
    m_orientation = orientation;
}

void PrintOptions::setPageUnits(qint32 units)
{
    // Only the two PageUnit values pass. The dialog stores its combo box index here, and that
    // index is 0 or 1 in the same order.
    if (units != Millimetres && units != Inches)
        throw PrintError(QStringLiteral("The page units must be 0 (millimetres) or 1 (inches)."));
    m_pageUnits = units;
}

void PrintOptions::ShowDialog()
{
    PrintOptionsDialog dialog(*this, QApplication::activeWindow());
    // Any result other than Accepted, closing the window included, counts as cancelled. Only an
    // accepted dialog writes its choices back, so cancelling keeps every setting.
    m_cancelled = DialogRunner::exec(dialog) != QDialog::Accepted;
    if (!m_cancelled)
        dialog.applyTo(*this);
}

void PrintOptions::setZoom(qint32 zoom)
{
    checkZoom(zoom);
    m_zoom = zoom;
}

void PrintOptions::setShowCopies(bool show)
{
    m_showCopies = show;
}

void PrintOptions::setShowScaling(bool show)
{
    m_showScaling = show;
}

void PrintOptions::setFitToPage(bool fit)
{
    m_fitToPage = fit;
}

} // namespace Sheetcraft
