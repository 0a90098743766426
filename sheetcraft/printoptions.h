// Sheetcraft: the print settings and the print dialog that edits them.
#pragma once

#include "sheetcraftglobal.h"

#include <QString>

namespace Sheetcraft {

// The settings of one print or preview. A new object prints one copy of the picture at
// 100 % in portrait on the current printer, without fitting it to the page.
//
// Every setter refuses an out-of-range value with PrintError and keeps the old value.
class SHEETCRAFT_EXPORT PrintOptions
{
public:
    // How the print dialog shows the size of the printable area.
    enum PageUnit : qint32 { Millimetres = 0, Inches = 1 };

    // Number of copies, 1 to 9999.
    qint16 Copies() const { return m_copies; }
    void setCopies(qint16 copies);

    // Device name of the printer to use; empty means the current printer.
    QString PrinterName() const { return m_printerName; }
    void setPrinterName(const QString &name);

    // True when the last ShowDialog() was cancelled.
    bool Cancelled() const { return m_cancelled; }

    // Portrait or Landscape.
    qint32 Orientation() const { return m_orientation; }
    void setOrientation(qint32 orientation);

    // The unit (PageUnit) in which the dialog states the printable area of the chosen
    // printer's page. It affects only the dialog.
    qint32 PageUnits() const { return m_pageUnits; }
    void setPageUnits(qint32 units);

    // Shows the print dialog modally (through DialogRunner) and returns when it is closed.
    // Accepting stores the choices here; cancelling keeps every setting and sets Cancelled.
    void ShowDialog();

    // Scale of the picture on paper in percent, 1 to 1000.
    qint32 Zoom() const { return m_zoom; }
    void setZoom(qint32 zoom);

    // Whether the dialog offers the number of copies and names its accept button "Print";
    // without it the dialog prepares a preview: no copies, and the button reads "Preview".
    bool ShowCopies() const { return m_showCopies; }
    void setShowCopies(bool show);

    // Whether the dialog offers the zoom and the fit-to-page choice.
    bool ShowScaling() const { return m_showScaling; }
    void setShowScaling(bool show);

    // Whether the picture is made to fill whole pages (the caller redraws it at page size).
    bool FitToPage() const { return m_fitToPage; }
    void setFitToPage(bool fit);

private:
    qint16 m_copies = 1;
    QString m_printerName;
    bool m_cancelled = false;
    qint32 m_orientation = Portrait;
    qint32 m_pageUnits = Millimetres;
    qint32 m_zoom = 100;
    bool m_showCopies = true;
    bool m_showScaling = true;
    bool m_fitToPage = false;
};

} // namespace Sheetcraft
