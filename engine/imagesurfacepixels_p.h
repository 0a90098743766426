// Plotvane drawing engine: shapes drawn straight into an image surface's pixels.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QRgb>

namespace Vanechart {

class DrawingSurface;
class ImageSurface;
template<typename Pixel> struct PixelRaster;

// For drawing that knows which of the surface's primitives a shape is made of: the shape goes
// into the pixels in one call, with the pixels and the surface state the primitives would leave,
// without a call through the surface for each of them.
class ImageSurfacePixels
{
public:
    // `surface` when it puts its own primitives into pixels: an ImageSurface itself (a subclass
    // may want to see each primitive) that is not recording; else nullptr.
    static ImageSurface *of(DrawingSurface &surface);

    // What these draw, and the state they leave: the pen in `edge`, Rectangle(left + depth,
    // top - depth, right + depth, bottom - depth) filled with `shadow`, the pen in `shadow`, the
    // lines from (left + k, top - k) to (left + depth + 1, top - k) and from (right,
    // bottom - depth - 1 + k) to (right + depth - k, bottom - depth - 1 + k) for k in [0, depth),
    // the pen in `edge`, the lines from (left, top) to (left + depth, top - depth) and from
    // (right, bottom - 2) to (right + depth, bottom - depth - 2), Rectangle(left, top, right,
    // bottom) filled with `face`, and a transparent fill style. Every coordinate must lie within
    // +-2^30 and depth within [0, 2^20], so that none of these overflows.
    static void raisedBar(ImageSurface &surface, int left, int top, int right, int bottom,
        int depth, ColorValue edge, ColorValue shadow, ColorValue face);
    // For shapes drawn many at a time: the surface's pixels, the pending clear done, to draw
    // into with colours from resolve(), and then the state raisedBar() leaves after its last bar.
    static const PixelRaster<QRgb> &pixels(ImageSurface &surface);
    static QRgb resolve(ImageSurface &surface, ColorValue colour);
    static void leaveAsRaisedBar(ImageSurface &surface, int right, int bottom, int depth,
        ColorValue edge, ColorValue face);
    // Whether raisedBar() takes these edges and depth: none of its steps can overflow.
    static bool takes(int left, int top, int right, int bottom, int depth)
    {
        constexpr int near = 1 << 30;
        const auto within = [](int v) { return v > -near && v < near; };
        return depth >= 0 && depth <= (1 << 20) && within(left) && within(top) && within(right)
            && within(bottom);
    }
};

} // namespace Vanechart
