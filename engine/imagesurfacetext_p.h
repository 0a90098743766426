// Plotvane drawing engine: many texts measured at once on an image surface.
#pragma once

#include <QString>

#include <span>

namespace Vanechart {

class DrawingSurface;
class ImageSurface;

// For layouts that need the widest of many texts (a legend of many thousand names): measured
// on several threads, each with fonts of its own, with the widths TextWidth() gives.
class ImageSurfaceText
{
public:
    // `surface` when it measures its texts itself: an ImageSurface, not a subclass (which may
    // measure otherwise); else nullptr.
    static const ImageSurface *of(const DrawingSurface &surface);
    // The largest TextWidth() of `texts`, 0 for none.
    static float widest(const ImageSurface &surface, std::span<const QString> texts);
};

} // namespace Vanechart
