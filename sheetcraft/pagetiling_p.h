// Sheetcraft: how a picture is cut into pages.
#pragma once

#include "sheetcraftglobal.h"

#include <QList>
#include <QRect>
#include <QSizeF>

namespace Sheetcraft {

// A picture is laid out on paper at 15 twips per pixel times the zoom. When it is larger than
// the printable area it is cut into page-sized pieces, across and then down.
class PageTiling
{
public:
    // More pages than this are refused rather than sent to a printer.
    static constexpr int MaxPages = 1000;

    // The pieces of a picture of `picture` pixels, zoomed by `zoom` percent, on pages whose
    // printable area is `pageTwips`: one rectangle in picture pixels per page, in reading
    // order. Throws PrintError for an empty picture or page, a zoom below 1, or more than
    // MaxPages pages.
    static QList<QRect> pieces(const QSize &picture, qint32 zoom, const QSizeF &pageTwips);

    // Device pixels per picture pixel on a device of `dotsPerInch` at `zoom` percent.
    static double scale(int dotsPerInch, qint32 zoom);
};

} // namespace Sheetcraft
