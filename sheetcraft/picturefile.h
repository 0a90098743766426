// Sheetcraft: pictures written as PNG files or Windows bitmaps.
#pragma once

#include "sheetcraftglobal.h"

#include <QRgb>
#include <QString>
#include <optional>

class QImage;
class QIODevice;

namespace Sheetcraft {

/**
 * A picture handed out a band of rows at a time, so that one of any height is written in the
 * memory of a band (PictureFile). The caller implements it over its own pixels or drawing.
 */
class SHEETCRAFT_EXPORT PictureStrips
{
public:
    virtual ~PictureStrips();
    /** Width in pixels; a picture less than 1 wide is refused as no picture. */
    virtual int width() const = 0;
    /** Height in pixels; a picture less than 1 high is refused as no picture. */
    virtual int height() const = 0;
    /** Horizontal resolution in dots per meter (0 when unknown). */
    virtual int dotsPerMeterX() const = 0;
    /** Vertical resolution in dots per meter (0 when unknown). */
    virtual int dotsPerMeterY() const = 0;
    /** The rows of a band, at least 1. */
    virtual int stripRows() const = 0;
    /**
     * Rows [top, top + rows) as 0xAARRGGBB words (alpha is ignored), width() of them a row with no
     * gap between rows: either buffer, which has room for stripRows() rows, filled with them or
     * the picture's own rows. top is a multiple of stripRows() and rows at most stripRows(). The
     * rows need stay valid only until the next call, which may overwrite them: PictureFile copies
     * what it keeps longer.
     */
    virtual const QRgb *strip(int top, int rows, QRgb *buffer) = 0;
};

/**
 * Writes a picture with exactly its pixels (alpha is dropped) and its resolution: a PNG file,
 * 8-bit palette when the picture has at most 256 colours and 24-bit RGB otherwise, its rows
 * filtered by the row above and compressed fast on every core; or an uncompressed 24-bit
 * bottom-up bitmap with the 40-byte header that every Windows reader takes. Both go out a band of
 * rows at a time, so no second copy of a large picture is made.
 *
 * Failures are returned as a text for the user (an empty picture, one too large for a bitmap,
 * a device or file that cannot be written), never thrown.
 */
class SHEETCRAFT_EXPORT PictureFile
{
public:
    /// The kind of file written.
    enum class Format {
        Png, ///< PNG
        Bmp ///< Windows bitmap, 24 bits a pixel, uncompressed
    };

    /// The format a file name's ending names (".png" or ".bmp", any letter case), if any.
    static std::optional<Format> formatFor(const QString &fileName);

    /// Writes to an open device. Returns an empty text on success, else what went wrong.
    static QString write(const QImage &picture, Format format, QIODevice &device);

    /**
     * Writes to a new file next to `fileName` and renames it over `fileName` once every byte has
     * been written, so that a failure (a full disk, say) leaves an existing file as it was and
     * no partial file behind. Returns an empty text on success, else what went wrong.
     */
    static QString save(const QImage &picture, Format format, const QString &fileName);

    /// write() for a picture handed out in bands.
    static QString write(PictureStrips &picture, Format format, QIODevice &device);
    /// save() for a picture handed out in bands.
    static QString save(PictureStrips &picture, Format format, const QString &fileName);
};

} // namespace Sheetcraft
