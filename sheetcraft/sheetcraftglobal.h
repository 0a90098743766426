// Sheetcraft: values shared by the print options, the print job and the printer service.
#pragma once

#include "sheetcraft_export.h"

#include <QtGlobal>

namespace Sheetcraft {

// Page orientation as the print options, the job and the printers carry it.
enum Orientation : qint32 { Portrait = 1, Landscape = 2 };

// Screen pixels are 15 twips (96 per inch); the print job lays pictures out at that size.
inline constexpr double TwipsPerPixel = 15.0;

} // namespace Sheetcraft
