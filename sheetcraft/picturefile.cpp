// Sheetcraft: pictures written as PNG files or Windows bitmaps.
#include "picturefile.h"

#include <QImage>
#include <QIODevice>
#include <QSaveFile>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

namespace Sheetcraft {

namespace {

    // Bitmaps are written from a buffer of this size, reused, whole rows at a time.
    constexpr qsizetype BitmapPieceBytes = qsizetype(1) << 20;
    constexpr qsizetype BitmapHeaderBytes = 14 + 40;

    // The picture's pixels as 0xAARRGGBB words; other layouts are converted once.
    QImage wordPixels(const QImage &picture)
    {
        if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
            return picture;
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    // A short write need not set the device's error: the text says what happened either way.
    QString writeFailure(const QIODevice &device)
    {
        return QStringLiteral("Not every byte could be written (%1).").arg(device.errorString());
    }

    struct PngTarget
    {
        QIODevice *device;
        QString failure;
    };

    void fail(PngTarget &target, const QString &reason)
    {
        if (target.failure.isEmpty())
            target.failure = reason;
    }

    // libpng's callbacks return to the encoder by longjmp: no object with a destructor may be
    // alive in them when they call png_error.
    void writePngData(png_structp png, png_bytep data, std::size_t length)
    {
        auto *target = static_cast<PngTarget *>(png_get_io_ptr(png));
        if (target->device->write(reinterpret_cast<const char *>(data), qint64(length))
            != qint64(length)) {
            fail(*target, writeFailure(*target->device));
            png_error(png, "write failed");
        }
    }

    void flushPngData(png_structp) { }

    void pngError(png_structp png, png_const_charp message)
    {
        fail(*static_cast<PngTarget *>(png_get_error_ptr(png)), QString::fromLatin1(message));
        png_longjmp(png, 1);
    }

    void pngWarning(png_structp, png_const_charp) { }

    // The row's pixels as R, G, B bytes.
    void toRgb(const uchar *line, png_bytep out, int width)
    {
        const auto *pixels = reinterpret_cast<const QRgb *>(line);
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = png_byte(qRed(pixels[x]));
            out[1] = png_byte(qGreen(pixels[x]));
            out[2] = png_byte(qBlue(pixels[x]));
        }
    }

    // Encodes between setjmp and the longjmp of a failure; everything with a destructor is made
    // by the caller before.
    bool encodePng(const QImage &pixels, PngTarget &target, std::vector<png_byte> &row)
    {
        png_structp png
            = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, pngError, pngWarning);
        if (!png)
            return false;
        png_infop info = png_create_info_struct(png);
        if (!info) {
            png_destroy_write_struct(&png, nullptr);
            return false;
        }
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
        png_set_write_fn(png, &target, writePngData, flushPngData);
        png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8,
            PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0)
            png_set_pHYs(png, info, png_uint_32(pixels.dotsPerMeterX()),
                png_uint_32(pixels.dotsPerMeterY()), PNG_RESOLUTION_METER);
        // Charts are large flat areas: the row above predicts them well, and choosing a filter
        // per row or compressing harder costs far more time than the bytes it saves.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        const int height = pixels.height();
        for (int y = 0; y < height; ++y) {
            toRgb(pixels.constScanLine(y), row.data(), pixels.width());
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        return true;
    }

    QString writePng(const QImage &pixels, QIODevice &device)
    {
        PngTarget target { &device, QString() };
        std::vector<png_byte> row(std::size_t(pixels.width()) * 3);
        if (encodePng(pixels, target, row))
            return QString();
        return target.failure.isEmpty() ? QStringLiteral("The PNG encoder could not be started.")
                                        : target.failure;
    }

    void putLittleEndian(uchar *&out, quint32 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i, value >>= 8)
            *out++ = uchar(value & 0xFF);
    }

    QString writeBmp(const QImage &pixels, QIODevice &device)
    {
        const qint64 width = pixels.width();
        const qint64 height = pixels.height();
        const qint64 rowBytes = (width * 3 + 3) / 4 * 4;
        const qint64 imageBytes = rowBytes * height;
        if (BitmapHeaderBytes + imageBytes > std::numeric_limits<qint32>::max())
            return QStringLiteral("The picture is too large for a bitmap file.");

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

        const auto flush = [&]() {
            const qint64 length = out - piece.data();
            out = piece.data();
            return device.write(reinterpret_cast<const char *>(piece.data()), length) == length;
        };
        const qsizetype pieceBytes = qsizetype(piece.size());
        for (qint64 y = height - 1; y >= 0; --y) {
            if ((out - piece.data()) + rowBytes > pieceBytes && !flush())
                return writeFailure(device);
            const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(int(y)));
            uchar *end = out + rowBytes;
            for (qint64 x = 0; x < width; ++x) {
                *out++ = uchar(qBlue(line[x]));
                *out++ = uchar(qGreen(line[x]));
                *out++ = uchar(qRed(line[x]));
            }
            std::memset(out, 0, std::size_t(end - out));
            out = end;
        }
        if (!flush())
            return writeFailure(device);
        return QString();
    }

} // namespace

std::optional<PictureFile::Format> PictureFile::formatFor(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return Format::Png;
    if (fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return Format::Bmp;
    return std::nullopt;
}

QString PictureFile::write(const QImage &picture, Format format, QIODevice &device)
{
    if (picture.isNull())
        return QStringLiteral("There is no picture to write.");
    const QImage pixels = wordPixels(picture);
    if (pixels.isNull())
        return QStringLiteral("There is not enough memory to convert the picture.");
    return format == Format::Png ? writePng(pixels, device) : writeBmp(pixels, device);
}

QString PictureFile::save(const QImage &picture, Format format, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString failure = write(picture, format, file);
    if (!failure.isEmpty()) {
        file.cancelWriting();
        return failure;
    }
    // QSaveFile does not notice when the last buffered bytes fail to reach the disk.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = writeFailure(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace Sheetcraft
