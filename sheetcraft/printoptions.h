// Sheetcraft: the print settings and the print dialog that edits them.
#pragma once

#include "sheetcraftglobal.h"

#include <QString>

namespace Sheetcraft {

/**
 * The settings of one print or preview, and the print dialog that edits them. A new object prints
 * one copy of the picture at 100 % in portrait on the current printer, without fitting it to the
 * page, and its dialog offers copies and scaling.
 *
 * Every setter refuses an out-of-range value with PrintError and keeps the old value.
 *
 * Plotvane holds one (Plotvane::PrintOptions(), shared: the host changes it in place).
 * Plotvane::GoPrint() and Plotvane::GoPreview() open their dialog on a copy of its zoom,
 * orientation, copies, page units and fit-to-page, on the current printer; the choices made
 * there serve that job only. Plotvane::GoPrint(true) prints with it as it is, no dialog shown,
 * its printer name included (empty: the default printer). With FitToPage() the control draws the
 * chart anew at the size of whole pages and prints it at 100 %, which also sets Zoom() to 100.
 * @code
 * auto options = chart->PrintOptions(); // shared with the chart: changed in place
 * options->setOrientation(Sheetcraft::Landscape);
 * options->setFitToPage(true);          // the chart is drawn anew to fill whole pages
 * chart->GoPreview();                   // its dialog starts in landscape, fitted
 *
 * options->setCopies(2);
 * options->setPrinterName(QStringLiteral("Office"));
 * bool printed = chart->GoPrint(true);  // two copies on "Office", no dialog
 * @endcode
 */
class SHEETCRAFT_EXPORT PrintOptions
{
public:
    /// How the print dialog states the size of the printable area.
    enum PageUnit : qint32 {
        Millimetres = 0, ///< millimetres (the default)
        Inches = 1 ///< inches
    };

    /// Number of copies, 1 to 9999; 1 by default.
    qint16 Copies() const { return m_copies; }
    /// Sets Copies(). @throws PrintError "The number of copies must lie between 1 and 9999."
    void setCopies(qint16 copies);

    /// Device name of the printer to use; empty (the default) means the current printer.
    QString PrinterName() const { return m_printerName; }
    /// Sets PrinterName(); any name is taken, a printer that is not installed is not used.
    void setPrinterName(const QString &name);

    /// True when the last ShowDialog() was cancelled.
    bool Cancelled() const { return m_cancelled; }

    /// Portrait (the default) or Landscape.
    qint32 Orientation() const { return m_orientation; }
    /// Sets Orientation().
    /// @throws PrintError "The orientation must be 1 (portrait) or 2 (landscape)."
    void setOrientation(qint32 orientation);

    /// The unit (PageUnit) in which the dialog states the printable area of the chosen
    /// printer's page. It affects only the dialog.
    qint32 PageUnits() const { return m_pageUnits; }
    /// Sets PageUnits().
    /// @throws PrintError "The page units must be 0 (millimetres) or 1 (inches)."
    void setPageUnits(qint32 units);

    /**
     * Shows the print dialog modally (through DialogRunner) and returns when it is closed. The
     * dialog offers the printer, orientation, page units, and as ShowCopies() and ShowScaling()
     * say the copies, zoom and fit-to-page. Accepting stores the choices here and clears
     * Cancelled(); cancelling keeps every setting and sets Cancelled().
     */
    void ShowDialog();

    /// Scale of the picture on paper in percent, 1 to 1000; 100 by default (15 twips a pixel).
    qint32 Zoom() const { return m_zoom; }
    /// Sets Zoom(). @throws PrintError "The zoom must lie between 1 and 1000 percent."
    void setZoom(qint32 zoom);

    /// Whether the dialog offers the number of copies and names its accept button "Print"; without
    /// it the dialog prepares a preview: no copies, the button reads "Preview". Default true.
    bool ShowCopies() const { return m_showCopies; }
    /// Sets ShowCopies() (Plotvane's print and preview set it themselves).
    void setShowCopies(bool show);

    /// Whether the dialog offers the zoom and the fit-to-page choice. Default true.
    bool ShowScaling() const { return m_showScaling; }
    /// Sets ShowScaling() (Plotvane's print and preview always offer scaling).
    void setShowScaling(bool show);

    /// Whether the picture is made to fill whole pages (the caller redraws it at page size).
    /// Default false.
    bool FitToPage() const { return m_fitToPage; }
    /// Sets FitToPage().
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
