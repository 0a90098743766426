// Sheetcraft: PNG files written a band of rows at a time, compressed on every core.
#pragma once

#include <QIODevice>
#include <QString>

namespace Sheetcraft {

class PictureStrips;

// A short write need not set the device's error: the text says what happened either way.
inline QString writeFailure(const QIODevice &device)
{
    return QStringLiteral("Not every byte could be written (%1).").arg(device.errorString());
}

// Writes the picture as one PNG file: 8-bit palette when it has at most 256 colours, else 24-bit
// RGB. Every row is filtered by the row above; the bands are compressed in parallel, each ending
// on a byte boundary, into one zlib stream. Returns an empty text on success, else what went
// wrong.
QString writePngStrips(PictureStrips &picture, QIODevice &device);

} // namespace Sheetcraft
