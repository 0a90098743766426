// Sheetcraft: the range checks that print options and print jobs share.
#pragma once

#include "printerror.h"
#include "sheetcraftglobal.h"

namespace Sheetcraft {

// Each check throws PrintError before its caller assigns anything, so a refused value leaves the
// stored one unchanged.
inline void checkCopies(qint16 copies)
{
    if (copies < 1 || copies > 9999)
        throw PrintError(QStringLiteral("The number of copies must lie between 1 and 9999."));
}

inline void checkOrientation(qint32 orientation)
{
    // Only the two Orientation enumerators pass; any other integer, 0 included, throws.
    if (orientation != Portrait && orientation != Landscape)
        throw PrintError(QStringLiteral("The orientation must be 1 (portrait) or 2 (landscape)."));
}

inline void checkZoom(qint32 zoom)
{
    if (zoom < 1 || zoom > 1000)
        throw PrintError(QStringLiteral("The zoom must lie between 1 and 1000 percent."));
}

} // namespace Sheetcraft
