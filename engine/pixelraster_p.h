// Plotvane drawing engine: GDI-exact rectangles and lines written straight into a pixel buffer.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vanechart {

// Narrows the steps [first, last) to those whose coordinate start + k sign lies in [0, size).
inline void keepSteps(qint64 &first, qint64 &last, qint64 start, int sign, qint64 size)
{
    if (sign > 0) {
        first = std::max<qint64>(first, -start);
        last = std::min<qint64>(last, size - start);
    } else {
        first = std::max<qint64>(first, start - size + 1);
        last = std::min<qint64>(last, start + 1);
    }
}

// Puts a rectangle's corners in order, as the classic Rectangle call takes them either way
// round; false when it is empty.
inline bool normaliseCorners(qint64 &left, qint64 &top, qint64 &right, qint64 &bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return left != right && top != bottom;
}

// The steps of a line from (x0, y0) towards (x1, y1), neither horizontal nor vertical, the end
// point not drawn, as the classic calls step them: step k lies at major coordinate
// majorStart + k majorSign and at minor offset floor((2 k minor + major) / (2 major)). Only the
// steps [first, last) whose major coordinate lies within [0, width or height) are visited; the
// quotient and remainder are carried from step to step instead of dividing for every pixel.
struct LineSteps
{
    bool xMajor;
    qint64 major;
    qint64 minor;
    qint64 majorStart;
    qint64 minorStart;
    int majorSign;
    int minorSign;
    qint64 first = 0;
    qint64 last;
    qint64 offset = 0; // of the current step
    qint64 remainder = 0;

    LineSteps(qint64 x0, qint64 y0, qint64 x1, qint64 y1, qint64 width, qint64 height)
    {
        const qint64 dx = x1 - x0;
        const qint64 dy = y1 - y0;
        xMajor = std::llabs(dx) >= std::llabs(dy);
        major = xMajor ? std::llabs(dx) : std::llabs(dy);
        minor = xMajor ? std::llabs(dy) : std::llabs(dx);
        majorStart = xMajor ? x0 : y0;
        minorStart = xMajor ? y0 : x0;
        majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
        minorSign = (xMajor ? dy : dx) > 0 ? 1 : -1;
        const qint64 majorLimit = xMajor ? width : height;
        last = major;
        keepSteps(first, last, majorStart, majorSign, majorLimit);
        if (first >= last)
            return;
        // The start needs 128 bits for lines spanning the whole int range, 64 for all others.
        const qint64 twoMajor = 2 * major;
        constexpr qint64 Small = qint64(1) << 30;
        if (first < Small && minor < Small && major < Small) {
            const qint64 start = 2 * first * minor + major;
            offset = start / twoMajor;
            remainder = start % twoMajor;
        } else {
            const __int128 start = __int128(2) * first * minor + major;
            offset = qint64(start / twoMajor);
            remainder = qint64(start % twoMajor);
        }
    }

    void advance()
    {
        remainder += 2 * minor;
        if (remainder >= 2 * major) {
            remainder -= 2 * major;
            ++offset;
        }
    }
};

// A view of width x height pixels, rows `stride` pixels apart. Every operation clips to it and
// does work in proportion to the visible pixels only, whatever the coordinates.
template<typename Pixel> struct PixelRaster
{
    Pixel *bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    // n pixels from p on, n > 0. Whole rows are written four pixels at a time; a short run
    // ends with a store overlapping the one before, which is cheaper than finishing one by one.
    static void run(Pixel *p, qint64 n, Pixel value)
    {
#if defined(__SSE2__)
        if constexpr (sizeof(Pixel) == 4) {
            if (n >= 4) {
                const __m128i four = _mm_set1_epi32(int(value));
                Pixel *const end = p + n;
                for (; p + 4 <= end; p += 4)
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), four);
                if (p < end)
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(end - 4), four);
                return;
            }
        }
#endif
        std::fill_n(p, n, value);
    }

    // Pixels [x0, x1) of row y.
    void span(qint64 y, qint64 x0, qint64 x1, Pixel p) const
    {
        if (y < 0 || y >= height)
            return;
        x0 = std::max<qint64>(x0, 0);
        x1 = std::min<qint64>(x1, width);
        if (x0 < x1)
            run(bits + y * stride + x0, x1 - x0, p);
    }

    // Pixels [y0, y1) of column x.
    void column(qint64 x, qint64 y0, qint64 y1, Pixel p) const
    {
        if (x < 0 || x >= width)
            return;
        y0 = std::max<qint64>(y0, 0);
        y1 = std::min<qint64>(y1, height);
        for (Pixel *q = bits + y0 * stride + x; y0 < y1; ++y0, q += stride)
            *q = p;
    }

    void fill(qint64 left, qint64 top, qint64 right, qint64 bottom, Pixel p) const
    {
        top = std::max<qint64>(top, 0);
        bottom = std::min<qint64>(bottom, height);
        for (qint64 y = top; y < bottom; ++y)
            span(y, left, right, p);
    }

    // Outline in pen, interior in *fill unless fill is null; right and bottom exclusive. The
    // corners are normalised first; an empty rectangle draws nothing.
    void rectangle(
        qint64 left, qint64 top, qint64 right, qint64 bottom, Pixel pen, const Pixel *fill) const
    {
        if (!normaliseCorners(left, top, right, bottom))
            return;
        const qint64 x0 = std::max<qint64>(left, 0);
        const qint64 x1 = std::min<qint64>(right, width);
        const qint64 y0 = std::max<qint64>(top, 0);
        const qint64 y1 = std::min<qint64>(bottom, height);
        if (x0 >= x1 || y0 >= y1)
            return;
        if (y0 == top)
            run(bits + y0 * stride + x0, x1 - x0, pen);
        if (y1 == bottom)
            run(bits + (y1 - 1) * stride + x0, x1 - x0, pen);
        const qint64 middle0 = std::max<qint64>(top + 1, y0);
        const qint64 middle1 = std::min<qint64>(bottom - 1, y1);
        if (!fill) {
            column(left, middle0, middle1, pen);
            column(right - 1, middle0, middle1, pen);
            return;
        }
        // Each row in one pass: the whole visible width in the interior colour, then the
        // outline pixels over its ends.
        const bool leftEdge = left >= 0;
        const bool rightEdge = right <= width;
        Pixel *row = bits + middle0 * stride;
        for (qint64 y = middle0; y < middle1; ++y, row += stride) {
            run(row + x0, x1 - x0, *fill);
            if (leftEdge)
                row[left] = pen;
            if (rightEdge)
                row[right - 1] = pen;
        }
    }

    // Steps k in [0, n) at (x + k sx, y + k sy): a Bresenham line whose sides are equal.
    void diagonal(qint64 x, qint64 y, qint64 n, int sx, int sy, Pixel p) const
    {
        // The steps with both coordinates on the raster form one run.
        qint64 first = 0;
        qint64 last = n;
        keepSteps(first, last, x, sx, width);
        keepSteps(first, last, y, sy, height);
        if (first >= last)
            return;
        const qsizetype step = sy * stride + sx;
        Pixel *q = bits + (y + sy * first) * stride + (x + sx * first);
        for (qint64 k = first; k < last; ++k, q += step)
            *q = p;
    }

    // A raised bar whose front face spans [left, right) x [top, bottom), with the pixels of its
    // parts drawn one after the other: the back face `depth` right and up (outline in pen,
    // interior in shadow), the shaded triangle and edge line above the top-left corner, the
    // shaded triangle and edge line right of the bottom-right corner, and the front face
    // (outline in pen, interior in face). The coordinates must stay far from the ends of the
    // 64-bit range, as no intermediate value is checked. Rows [gapTop, gapBottom), when not
    // empty, must lie within rows [top + 1, bottom - depth - 1), where every part of the bar
    // draws alike from row to row: a bar wholly on the raster leaves them out.
    void raisedBar(qint64 left, qint64 top, qint64 right, qint64 bottom, qint64 depth, Pixel pen,
        Pixel shadow, Pixel face, qint64 gapTop = 0, qint64 gapBottom = 0) const
    {
        // Rows from the back face's top (or the lower triangle's, on a flat band) to the
        // front face's bottom, columns from the front's left to the back's right.
        const bool inside = depth >= 0 && left <= right && top <= bottom && left >= 0
            && top - depth - 1 >= 0 && right + depth < width && bottom <= height
            && top < height;
        if (inside) {
            raisedBarInside(left, top, right, bottom, depth, pen, shadow, face, gapTop, gapBottom);
            return;
        }
        rectangle(left + depth, top - depth, right + depth, bottom - depth, pen, &shadow);
        for (qint64 k = 0; k < depth; ++k)
            span(top - k, left + k, left + depth + 1, shadow);
        line(left, top, left + depth, top - depth, pen);
        for (qint64 k = 0; k < depth; ++k)
            span(bottom - depth - 1 + k, right, right + depth - k, shadow);
        line(right, bottom - 2, right + depth, bottom - depth - 2, pen);
        rectangle(left, top, right, bottom, pen, &face);
    }

    // A block leaning right by a pixel a row: rows [top, bottom) over columns [first, last] and,
    // for k in [1, depth], row top - k over columns [first + k, last + k].
    void slantedBlock(
        qint64 first, qint64 last, qint64 top, qint64 bottom, qint64 depth, Pixel p) const
    {
        for (qint64 k = depth; k > 0; --k)
            span(top - k, first + k, last + k + 1, p);
        for (qint64 y = top; y < bottom; ++y)
            span(y, first, last + 1, p);
    }

    // Whether rows [top, bottom) hold the same pixels over columns [left, right), as far as
    // they lie on the raster.
    bool rowsAlike(qint64 left, qint64 top, qint64 right, qint64 bottom) const
    {
        left = std::max<qint64>(left, 0);
        right = std::min<qint64>(right, width);
        top = std::max<qint64>(top, 0);
        bottom = std::min<qint64>(bottom, height);
        if (left >= right)
            return true;
        const Pixel *const first = bits + top * stride + left;
        const std::size_t bytes = std::size_t(right - left) * sizeof(Pixel);
        for (qint64 y = top + 1; y < bottom; ++y) {
            if (std::memcmp(first, bits + y * stride + left, bytes) != 0)
                return false;
        }
        return true;
    }

    // Copies row `top` over columns [left, right) into rows (top, bottom), as far as they lie on
    // the raster.
    void repeatRow(qint64 left, qint64 top, qint64 right, qint64 bottom) const
    {
        left = std::max<qint64>(left, 0);
        right = std::min<qint64>(right, width);
        bottom = std::min<qint64>(bottom, height);
        if (left >= right || top < 0 || top >= height)
            return;
        const Pixel *const first = bits + top * stride + left;
        const std::size_t bytes = std::size_t(right - left) * sizeof(Pixel);
        for (qint64 y = top + 1; y < bottom; ++y)
            std::memcpy(bits + y * stride + left, first, bytes);
    }

    // Bresenham from (x0, y0) towards (x1, y1), the end point not drawn.
    void line(qint64 x0, qint64 y0, qint64 x1, qint64 y1, Pixel p) const
    {
        const qint64 dx = x1 - x0;
        const qint64 dy = y1 - y0;
        if (dy == 0) {
            if (dx > 0)
                span(y0, x0, x1, p);
            else
                span(y0, x1 + 1, x0 + 1, p);
            return;
        }
        if (dx == 0) {
            if (dy > 0)
                column(x0, y0, y1, p);
            else
                column(x0, y1 + 1, y0 + 1, p);
            return;
        }
        if (std::llabs(dx) == std::llabs(dy)) {
            diagonal(x0, y0, std::llabs(dx), dx > 0 ? 1 : -1, dy > 0 ? 1 : -1, p);
            return;
        }
        LineSteps steps(x0, y0, x1, y1, width, height);
        const qint64 minorLimit = steps.xMajor ? height : width;
        for (qint64 k = steps.first; k < steps.last; ++k, steps.advance()) {
            const qint64 m = steps.majorStart + steps.majorSign * k;
            const qint64 n = steps.minorStart + steps.minorSign * steps.offset;
            if (n >= 0 && n < minorLimit) {
                if (steps.xMajor)
                    bits[n * stride + m] = p;
                else
                    bits[m * stride + n] = p;
            }
        }
    }

private:
    // Calls row(p) with p at column `left` of rows [from, to), leaving out rows [gapTop,
    // gapBottom) when that is not empty.
    template<typename Row>
    Q_ALWAYS_INLINE void forRows(
        qint64 left, qint64 from, qint64 to, qint64 gapTop, qint64 gapBottom, Row row) const
    {
        Pixel *p = bits + from * stride + left;
        Pixel *const end = bits + to * stride + left;
        if (gapTop < gapBottom) {
            Pixel *const gapFrom = bits + std::clamp(gapTop, from, to) * stride + left;
            for (; p < gapFrom; p += stride)
                row(p);
            p = bits + std::clamp(gapBottom, from, to) * stride + left;
        }
        for (; p < end; p += stride)
            row(p);
    }

    // A rectangle wholly on the raster and not empty, as rectangle() draws it, but for rows
    // [gapTop, gapBottom), which must be middle rows. Two pixels wide or high, it is all outline.
    Q_ALWAYS_INLINE void boxInside(qint64 left, qint64 top, qint64 right, qint64 bottom,
        Pixel pen, Pixel fill, qint64 gapTop, qint64 gapBottom) const
    {
        const qint64 n = right - left;
        if (n <= 2) {
            forRows(left, top, bottom, gapTop, gapBottom, [&](Pixel *p) {
                p[0] = pen;
                p[n - 1] = pen;
            });
            return;
        }
        run(bits + top * stride + left, n, pen);
        if (bottom - top < 2)
            return;
        run(bits + (bottom - 1) * stride + left, n, pen);
        forRows(left, top + 1, bottom - 1, gapTop, gapBottom, [&](Pixel *p) {
            p[0] = pen;
            run(p + 1, n - 2, fill);
            p[n - 1] = pen;
        });
    }

    // The raised bar's two shaded triangles with their edge lines, for a bar wholly on the
    // raster. Each triangle row and the edge line's pixel in it are written together: nothing
    // else comes between them. `depth` may be a std::integral_constant, for loops the compiler
    // unrolls.
    template<typename Depth>
    void triangles(qint64 left, qint64 top, qint64 right, qint64 bottom, Depth depth, Pixel pen,
        Pixel shadow) const
    {
        // Row top - k: the edge line at left + k, shade to left + depth.
        Pixel *p = bits + top * stride + left;
        for (qint64 k = 0; k < depth; ++k, p += 1 - stride) {
            p[0] = pen;
            for (qint64 x = 1; x <= depth - k; ++x)
                p[x] = shadow;
        }
        // Row bottom - depth - 1 + k: shade from right, the edge line at right + depth - 1 - k.
        p = bits + (bottom - depth - 1) * stride + right;
        for (qint64 k = 0; k < depth; ++k, p += stride) {
            const qint64 end = depth - 1 - k;
            for (qint64 x = 0; x < end; ++x)
                p[x] = shadow;
            p[end] = pen;
        }
    }

    // raisedBar() for a bar whose pixels all lie on the raster, left <= right and top <= bottom.
    void raisedBarInside(qint64 left, qint64 top, qint64 right, qint64 bottom, qint64 depth,
        Pixel pen, Pixel shadow, Pixel face, qint64 gapTop, qint64 gapBottom) const
    {
        const bool hasFace = left < right && top < bottom;
        if (hasFace) {
            boxInside(left + depth, top - depth, right + depth, bottom - depth, pen, shadow,
                gapTop, gapBottom);
        }
        // The raised style's depth.
        if (depth == 4)
            triangles(left, top, right, bottom, std::integral_constant<qint64, 4>(), pen, shadow);
        else
            triangles(left, top, right, bottom, depth, pen, shadow);
        if (hasFace)
            boxInside(left, top, right, bottom, pen, face, gapTop, gapBottom);
    }
};

} // namespace Vanechart
