// Plotvane chart model: rounding to whole numbers, halves to the even neighbour.
#pragma once

#include "vanecharterror.h"

#include <cmath>
#include <limits>

namespace Vanechart {

/** The nearest whole number to `v`, halves to the even neighbour (2.5 gives 2, 3.5 gives 4). */
inline double roundHalfEven(double v)
{
    // Adding 2^52 to a magnitude below it leaves no fraction bits, so the sum itself is rounded,
    // halves to even as the hardware's default mode does. Whole numbers, NaN and infinities come
    // back unchanged, and the sign comes back too (-0.3 gives -0.0).
    constexpr double wholeFrom = 4503599627370496.0; // 2^52
    const double magnitude = std::fabs(v);
    if (!(magnitude < wholeFrom))
        return v;
    return std::copysign((magnitude + wholeFrom) - wholeFrom, v);
}

/**
 * roundHalfEven() into a 32-bit integer.
 * @throws Error 6 "Overflow" when the result does not fit or `v` is not a number.
 */
inline qint32 roundToInt32(double v)
{
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw Error::overflow();
    return static_cast<qint32>(r);
}

/**
 * roundHalfEven() into a 16-bit integer.
 * @throws Error 6 "Overflow" when the result does not fit or `v` is not a number.
 */
inline qint16 roundToInt16(double v)
{
    const double r = roundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw Error::overflow();
    return static_cast<qint16>(r);
}

/** Half of a pixel value, truncated towards zero (-3 gives -1). */
constexpr qint32 halved(qint32 v)
{
    return v / 2;
}

} // namespace Vanechart
