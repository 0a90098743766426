// Sheetcraft: pictures written as PNG files or Windows bitmaps.
#pragma once

#include "sheetcraftglobal.h"

#include <QString>
#include <optional>

class QImage;
class QIODevice;

namespace Sheetcraft {

// Writes a picture with exactly its pixels, 24 bits each (alpha is dropped), and its resolution:
// PNG rows filtered by the row above and compressed fast, or an uncompressed bottom-up bitmap
// with the 40-byte header that every Windows reader takes. Both go out a row or a small piece at
// a time, so no second copy of a large picture is made.
class SHEETCRAFT_EXPORT PictureFile
{
public:
    enum class Format { Png, Bmp };

    // The format a file name's ending names (".png" or ".bmp", any letter case), if any.
    static std::optional<Format> formatFor(const QString &fileName);

    // Writes to an open device. Returns an empty text on success, else what went wrong.
    static QString write(const QImage &picture, Format format, QIODevice &device);

    // Writes to a new file next to fileName and renames it over fileName once every byte has
    // been written, so that a failure (a full disk, say) leaves an existing file as it was and
    // no partial file behind. Returns an empty text on success, else what went wrong.
    static QString save(const QImage &picture, Format format, const QString &fileName);
};

} // namespace Sheetcraft
