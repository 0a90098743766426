// Sheetcraft: pictures written as PNG files or Windows bitmaps.
#include "picturefile.h"

#include "pngstripwriter_p.h"

#include <QIODevice>
#include <QImage>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace Sheetcraft {

PictureStrips::~PictureStrips() = default;

namespace {

    // Bitmaps are written from a buffer of this size, reused, whole rows at a time.
    constexpr qsizetype BitmapPieceBytes = qsizetype(1) << 20;
    constexpr qsizetype BitmapHeaderBytes = 14 + 40;
    // Bands of a picture in memory: as many rows as fit in this many bytes.
    constexpr qsizetype ImageBandBytes = qsizetype(256) << 10;

    // The picture's pixels as 0xAARRGGBB words; other layouts are converted once.
    QImage wordPixels(const QImage &picture)
    {
        // RGB32 and ARGB32 already hold one 0xAARRGGBB word per pixel, so they are handed back as
        // they are. Any other format is converted to RGB32, which can fail and give a null image.
        if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
            return picture;
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    // A picture in memory handed out as bands of its own rows, without copying them.
    class ImageStrips : public PictureStrips
    {
    public:
        explicit ImageStrips(const QImage &pixels)
            : m_pixels(pixels)
        { }
        int width() const override { return m_pixels.width(); }
        int height() const override { return m_pixels.height(); }
        int dotsPerMeterX() const override { return m_pixels.dotsPerMeterX(); }
        int dotsPerMeterY() const override { return m_pixels.dotsPerMeterY(); }
        int stripRows() const override
        {
            // Rows per band come from the band budget divided by the row length, clamped to
            // 1..256. For example, 1000 pixels wide gives 4000 bytes a row, and 262144 / 4000
            // gives 65 rows; a row longer than the budget still gives 1.
            return int(std::clamp<qsizetype>(ImageBandBytes / m_pixels.bytesPerLine(), 1, 256));
        }
        const QRgb *strip(int top, int, QRgb *) override
        {
            // The image's own rows are returned and the buffer goes unused. A 32-bit row's
            // bytesPerLine is exactly width * 4, so the rows follow one another with no gap, as
            // strip() requires.
            return reinterpret_cast<const QRgb *>(m_pixels.constScanLine(top));
        }

    private:
        // A reference only: withImageStrips keeps the image it refers to alive for as long as this
        // object exists.
        const QImage &m_pixels;
    };

    // Hands the picture in memory to use as bands, or says why it cannot.
    template<typename Use> QString withImageStrips(const QImage &picture, Use use)
    {
        // The null check comes first, so a null picture reports no picture instead of a failed
        // conversion.
        if (picture.isNull())
            return QStringLiteral("There is no picture to write.");
        const QImage pixels = wordPixels(picture);
        if (pixels.isNull())
            return QStringLiteral("There is not enough memory to convert the picture.");
        ImageStrips strips(pixels);
        return use(strips);
    }

    // Stores the low `bytes` bytes of `value`, least significant first, and moves `out` past them.
    void putLittleEndian(uchar *&out, quint32 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i, value >>= 8)
            *out++ = uchar(value & 0xFF);
    }

    QString writeBmp(PictureStrips &pixels, QIODevice &device)
    {
        const qint64 width = pixels.width();
        const qint64 height = pixels.height();
        // Each bitmap row is padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15
        // + 3) / 4 * 4 gives 16.
        const qint64 rowBytes = (width * 3 + 3) / 4 * 4;
        const qint64 imageBytes = rowBytes * height;
        // The total size goes into a 32-bit header field, so anything past qint32 is refused
        // before any byte is written.
        if (BitmapHeaderBytes + imageBytes > std::numeric_limits<qint32>::max())
            return QStringLiteral("The picture is too large for a bitmap file.");

        // The buffer holds at least one whole row, so a row longer than 1 MiB still fits. The 54
        // header bytes always fit.
        std::vector<uchar> piece(std::size_t(std::max<qint64>(BitmapPieceBytes, rowBytes)));
        uchar *out = piece.data();
        *out++ = 'B';
        *out++ = 'M';
        putLittleEndian(out, quint32(BitmapHeaderBytes + imageBytes), 4);
        putLittleEndian(out, 0, 4);
        putLittleEndian(out, quint32(BitmapHeaderBytes), 4);
        putLittleEndian(out, 40, 4);
        putLittleEndian(out, quint32(width), 4);
        putLittleEndian(out, quint32(height), 4); // positive: the bottom row comes first
        putLittleEndian(out, 1, 2);
        putLittleEndian(out, 24, 2);
        putLittleEndian(out, 0, 4); // uncompressed
        putLittleEndian(out, quint32(imageBytes), 4);
        putLittleEndian(out, quint32(std::max(pixels.dotsPerMeterX(), 0)), 4);
        putLittleEndian(out, quint32(std::max(pixels.dotsPerMeterY(), 0)), 4);
        putLittleEndian(out, 0, 4);
        putLittleEndian(out, 0, 4);

        // Writes what has gathered in the buffer and rewinds `out`. It fails when the device takes
        // fewer bytes than were given.
        const auto flush = [&]() {
            const qint64 length = out - piece.data();
            out = piece.data();
            return device.write(reinterpret_cast<const char *>(piece.data()), length) == length;
        };
        const qsizetype pieceBytes = qsizetype(piece.size());
        // The bands from the bottom up, as the file stores the rows.
        const int bandRows = std::max(pixels.stripRows(), 1);
        std::vector<QRgb> band(std::size_t(width) * std::size_t(bandRows));
        // Starts at the top of the last band and walks up. With height 100 and 30-row bands, it
        // starts at 99 / 30 * 30 = 90, then goes to 60, 30 and 0. The band at 90 has min(30, 10) =
        // 10 rows.
        for (int top = int((height - 1) / bandRows * bandRows); top >= 0; top -= bandRows) {
            const int rows = int(std::min<qint64>(bandRows, height - top));
            const QRgb *bandPixels = pixels.strip(top, rows, band.data());
            // Within a band, rows go out from its bottom up, matching the file's bottom-first
            // order.
            for (int y = rows - 1; y >= 0; --y) {
                // Flushes only when the next row would overflow the buffer, so the header shares
                // its first write with the rows.
                if ((out - piece.data()) + rowBytes > pieceBytes && !flush())
                    return writeFailure(device);
                const QRgb *line = bandPixels + qsizetype(y) * width;
                uchar *end = out + rowBytes;
                for (qint64 x = 0; x < width; ++x) {
                    *out++ = uchar(qBlue(line[x]));
                    *out++ = uchar(qGreen(line[x]));
                    *out++ = uchar(qRed(line[x]));
                }
                // Zeroes the padding bytes between the row's last pixel and its 4-byte boundary.
                std::memset(out, 0, std::size_t(end - out));
                out = end;
            }
        }
        // The final flush writes the rows still in the buffer.
        if (!flush())
            return writeFailure(device);
        return QString();
    }

} // namespace

std::optional<PictureFile::Format> PictureFile::formatFor(const QString &fileName)
{
    // Only the ending is looked at, so a name such as "a.png.bmp" counts as a bitmap.
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return Format::Png;
    if (fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return Format::Bmp;
    return std::nullopt;
}

QString PictureFile::write(const QImage &picture, Format format, QIODevice &device)
{
    return withImageStrips(
        picture, [&](PictureStrips &strips) { return write(strips, format, device); });
}

QString PictureFile::write(PictureStrips &picture, Format format, QIODevice &device)
{
    if (picture.width() < 1 || picture.height() < 1)
        return QStringLiteral("There is no picture to write.");
    // Any format other than Png is written as a bitmap.
    return format == Format::Png ? writePngStrips(picture, device) : writeBmp(picture, device);
}

QString PictureFile::save(const QImage &picture, Format format, const QString &fileName)
{
    return withImageStrips(
        picture, [&](PictureStrips &strips) { return save(strips, format, fileName); });
}

QString PictureFile::save(PictureStrips &picture, Format format, const QString &fileName)
{
    QSaveFile file(fileName);
    // When the file cannot be opened, QSaveFile's own error text is returned.
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString failure = write(picture, format, file);
    if (!failure.isEmpty()) {
        // Cancelling keeps the target untouched, because the temporary file is discarded instead
        // of committed.
        file.cancelWriting();
        return failure;
    }
    // QSaveFile does not notice when the last buffered bytes fail to reach the disk.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = writeFailure(file);
        file.cancelWriting();
        return reason;
    }
    // Commit renames the temporary file over `fileName`. Its error text is returned if the rename
    // fails.
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace Sheetcraft
