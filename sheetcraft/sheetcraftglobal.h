// Sheetcraft: values shared by the print options, the print job and the printer service.
#pragma once

#include "sheetcraft_export.h"

#include <QtGlobal>

/**
 * The print component: print settings and the print dialog (PrintOptions), printing, previewing
 * and saving a picture (PrintJob), picture files (PictureFile), and the seams through which tests
 * replace the printers (PrinterService) and the modal dialogs (DialogRunner). Failures are
 * raised as PrintError.
 */
namespace Sheetcraft {

/// Page orientation as the print options, the job and the printers carry it.
enum Orientation : qint32 {
    Portrait = 1, ///< the page's long side upright
    Landscape = 2 ///< the page's long side across
};

/// Screen pixels are 15 twips (96 per inch); the print job lays pictures out at that size.
inline constexpr double TwipsPerPixel = 15.0;

} // namespace Sheetcraft
