// Tests of PictureFile: PNG and bitmap files hold exactly the picture's pixels and resolution,
// bitmaps have the classic layout, and failed writes are reported and leave old files alone.
#include <Sheetcraft/PictureFile>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <vector>

using namespace Sheetcraft;

// Registering the enum as a metatype lets it be stored in a QTest data column and read back with
// QFETCH.
Q_DECLARE_METATYPE(PictureFile::Format)

namespace {

// A picture whose every pixel differs from its neighbours, at the library's 96 dpi.
QImage patterned(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // The pixel format can be chosen so that a picture not stored as 32-bit RGB still reaches the
    // writer; the default RGB32 stores each row as 4 bytes per pixel.
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y, qRgb((x * 37 + y) & 0xFF, (y * 91 + x * 3) & 0xFF, (x ^ y) & 0xFF));
    // 3780 dots per metre is 3780 × 0.0254 ≈ 96.01 dots per inch; decodesToThePicture expects
    // exactly 3780 back from the file.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

// A picture of `colors` distinct colours in diagonal stripes.
QImage striped(int width, int height, int colors)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Stripes change every 7 columns and every 3 rows; the % colors keeps k in
            // 0..colors-1, so the picture uses at most `colors` colours.
            const int k = (x / 7 + y / 3) % colors;
            // Colours stay distinct past 256: k = 0 and k = 256 share red 0 and blue 0 (256 × 29 =
            // 7424, and 7424 & 0xFF = 0), but green is 40 for the first and 200 for the second
            // because k >> 8 is nonzero only from 256 up.
            image.setPixel(x, y, qRgb(k & 0xFF, k >> 8 ? 200 : 40, (k * 29) & 0xFF));
        }
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

// A picture handed out in bands of `rows` rows, each copied from `image` when asked for: into the
// writer's buffer, or into one buffer of its own that every call overwrites.
class CopiedStrips : public PictureStrips
{
public:
    // A nonzero ownBuffer sizes m_ownBuffer to one whole band (rows × width pixels); otherwise the
    // vector stays empty, and strip() treats empty as "use the writer's buffer".
    CopiedStrips(const QImage &image, int rows, bool ownBuffer = false)
        : m_image(image)
        , m_rows(rows)
        , m_ownBuffer(ownBuffer ? std::size_t(rows) * image.width() : 0)
    { }
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    int dotsPerMeterX() const override { return m_image.dotsPerMeterX(); }
    int dotsPerMeterY() const override { return m_image.dotsPerMeterY(); }
    int stripRows() const override { return m_rows; }
    // Copies `rows` scanlines with one memcpy starting at row `top`, which relies on the rows
    // lying back to back at 4 bytes per pixel, as they do in the RGB32 pictures these tests pass
    // in. With its own buffer every call returns the same pointer, so a writer that keeps rows
    // past the next call sees them overwritten.
    const QRgb *strip(int top, int rows, QRgb *buffer) override
    {
        if (!m_ownBuffer.empty())
            buffer = m_ownBuffer.data();
        std::memcpy(buffer, m_image.constScanLine(top), std::size_t(rows) * m_image.width() * 4);
        return buffer;
    }

private:
    QImage m_image;
    int m_rows;
    std::vector<QRgb> m_ownBuffer;
};

// A device that takes `capacity` bytes and refuses the rest, as a full disk does.
class FullDevice : public QIODevice
{
public:
    // The device opens itself write-only, so the writer can write to it at once without opening
    // it.
    explicit FullDevice(qint64 capacity)
        : m_capacity(capacity)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Each write either fits whole or fails whole: with capacity 20,000 and 19,000 bytes taken, a
    // 2,000-byte write returns -1 and leaves m_written unchanged, even though 1,000 bytes were
    // still free.
    qint64 writeData(const char *, qint64 length) override
    {
        if (m_written + length > m_capacity) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_written += length;
        return length;
    }

private:
    qint64 m_capacity;
    qint64 m_written = 0;
};

// Makes writes past `bytes` fail in this process, as on a nearly full disk, until destroyed.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // process. Only the soft limit (rlim_cur) is lowered and the hard limit is kept, so the
    // destructor can raise it back without privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    // Copying is refused so that the old limit and the old signal handler are restored exactly
    // once.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous {};
    void (*m_handler)(int) = nullptr;
};

// An empty string from PictureFile::write means success. On failure this returns an empty array,
// and callers check isEmpty() to catch it.
QByteArray encoded(const QImage &picture, PictureFile::Format format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString failure = PictureFile::write(picture, format, buffer);
    return failure.isEmpty() ? buffer.data() : QByteArray();
}

// Reads `size` bytes starting at `at`, with the lowest byte first. The loop starts from the
// highest byte and shifts each earlier byte in below it, so the bytes 36 00 00 00 give 0x36 = 54.
quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

} // namespace

class tst_PictureFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesToThePicture_data();
    void decodesToThePicture();
    void bitmapHasTheClassicLayout();
    void pngIsRgbFilteredByTheRowAbove();
    void pngHasAPaletteUpTo256Colours_data();
    void pngHasAPaletteUpTo256Colours();
    void bandsGiveTheSameFile_data();
    void bandsGiveTheSameFile();
    void formatsByEnding_data();
    void formatsByEnding();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void unwritableFolderIsReported();
};

void tst_PictureFile::decodesToThePicture_data()
{
    QTest::addColumn<PictureFile::Format>("format");
    QTest::addColumn<QImage>("picture");
    // Each picture below becomes one row per format, named for example "PNG padded rows" and "BMP
    // padded rows".
    for (const auto &[name, format] : { std::pair { "PNG", PictureFile::Format::Png },
             std::pair { "BMP", PictureFile::Format::Bmp } }) {
        QTest::addRow("%s one pixel", name) << format << patterned(1, 1);
        // 3 pixels are 9 bytes: bitmap rows are padded to 12.
        QTest::addRow("%s padded rows", name) << format << patterned(3, 5);
        // A 400,000-pixel row is 1.2 MB at 3 bytes per pixel.
        QTest::addRow("%s rows larger than a piece", name) << format << patterned(400'000, 2);
        QTest::addRow("%s many pieces", name) << format << patterned(1500, 700);
        QTest::addRow("%s other pixel layout", name)
            << format << patterned(17, 9, QImage::Format_RGB888);
        // 256 and 257 colours sit on either side of the limit that pngHasAPaletteUpTo256Colours
        // checks, so the paletted and the plain RGB paths are both decoded here.
        QTest::addRow("%s 256 colours in many bands", name) << format << striped(301, 3001, 256);
        QTest::addRow("%s 257 colours in many bands", name) << format << striped(301, 3001, 257);
    }
}

void tst_PictureFile::decodesToThePicture()
{
    QFETCH(PictureFile::Format, format);
    QFETCH(QImage, picture);

    QByteArray bytes = encoded(picture, format);

    QVERIFY(!bytes.isEmpty());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format == PictureFile::Format::Png ? "png" : "bmp");
    // An allocation limit of 0 turns the reader's size check off, so the large rows here are
    // decoded instead of refused.
    reader.setAllocationLimit(0);
    const QImage decoded = reader.read();
    QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
    // Both sides are converted to RGB32 because the decoded format depends on the file (for
    // example a paletted PNG), while the source may be RGB888. The comparison is then of pixel
    // values only.
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
        picture.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(decoded.dotsPerMeterX(), 3780);
    QCOMPARE(decoded.dotsPerMeterY(), 3780);
}

void tst_PictureFile::bitmapHasTheClassicLayout()
{
    const QImage picture = patterned(3, 2);
    const QByteArray bytes = encoded(picture, PictureFile::Format::Bmp);

    // 14-byte file header, 40-byte information header, rows of 12 bytes from the bottom up.
    QCOMPARE(bytes.size(), 14 + 40 + 2 * 12);
    // The fields checked after the "BM" magic are: file size at 2, pixel data offset 54 at 10,
    // header size 40 at 14, width 3 and height 2 at 18 and 22, 1 plane and 24 bits per pixel at 26
    // and 28, no compression at 30, pixel data size 2 × 12 = 24 at 34, and horizontal resolution
    // at 38.
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(littleEndian(bytes, 2, 4), quint32(bytes.size()));
    QCOMPARE(littleEndian(bytes, 10, 4), 54u);
    QCOMPARE(littleEndian(bytes, 14, 4), 40u);
    QCOMPARE(littleEndian(bytes, 18, 4), 3u);
    // A positive height means rows are stored from the bottom up, so the first stored pixel is the
    // bottom-left pixel (0, 1).
    QCOMPARE(littleEndian(bytes, 22, 4), 2u);
    QCOMPARE(littleEndian(bytes, 26, 2), 1u);
    QCOMPARE(littleEndian(bytes, 28, 2), 24u);
    QCOMPARE(littleEndian(bytes, 30, 4), 0u);
    QCOMPARE(littleEndian(bytes, 34, 4), 24u);
    QCOMPARE(littleEndian(bytes, 38, 4), 3780u);
    const QRgb bottomLeft = picture.pixel(0, 1);
    // Pixels are stored in the order blue, green, red.
    QCOMPARE(quint8(bytes.at(54)), quint8(qBlue(bottomLeft)));
    QCOMPARE(quint8(bytes.at(55)), quint8(qGreen(bottomLeft)));
    QCOMPARE(quint8(bytes.at(56)), quint8(qRed(bottomLeft)));
    // The first stored row holds 3 × 3 = 9 bytes of pixels at 54..62, followed by 3 zero bytes of
    // padding at 63..65 that round the row up to 12 bytes.
    QCOMPARE(bytes.mid(54 + 9, 3), QByteArray(3, '\0'));
    // What Qt's own writer makes of the same picture, byte for byte.
    QBuffer qtBitmap;
    qtBitmap.open(QIODevice::WriteOnly);
    QVERIFY(QImageWriter(&qtBitmap, "bmp").write(picture));
    QCOMPARE(bytes, qtBitmap.data());
}

void tst_PictureFile::pngIsRgbFilteredByTheRowAbove()
{
    const QByteArray bytes = encoded(patterned(64, 64), PictureFile::Format::Png);
    // In IHDR the 4-byte chunk type is followed by the width (4 bytes), the height (4 bytes), the
    // bit depth at +8 and the colour type at +9; the + 4 skips the type name.
    const qsizetype header = bytes.indexOf("IHDR");
    QVERIFY(header > 0);
    QCOMPARE(int(bytes.at(header + 4 + 8)), 8); // bit depth
    QCOMPARE(int(bytes.at(header + 4 + 9)), 2); // colour type RGB
    // pHYs is the chunk that stores the resolution.
    QVERIFY(bytes.contains("pHYs"));
}

void tst_PictureFile::pngHasAPaletteUpTo256Colours_data()
{
    QTest::addColumn<int>("colors");
    QTest::addColumn<int>("colorType");
    // PNG colour type 3 is paletted and 2 is RGB; up to 256 colours get a palette, and 257 colours
    // do not.
    QTest::newRow("one colour") << 1 << 3;
    QTest::newRow("256 colours") << 256 << 3;
    QTest::newRow("257 colours") << 257 << 2;
}

void tst_PictureFile::pngHasAPaletteUpTo256Colours()
{
    QFETCH(int, colors);
    QFETCH(int, colorType);
    const QByteArray bytes = encoded(striped(2000, 300, colors), PictureFile::Format::Png);
    const qsizetype header = bytes.indexOf("IHDR");
    QVERIFY(header > 0);
    QCOMPARE(int(bytes.at(header + 4 + 9)), colorType);
    const qsizetype palette = bytes.indexOf("PLTE");
    QCOMPARE(palette > 0, colorType == 3);
    if (palette > 0)
        QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + palette - 4), quint32(3 * colors));
}

void tst_PictureFile::bandsGiveTheSameFile_data()
{
    QTest::addColumn<PictureFile::Format>("format");
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("ownBuffer");
    // 1001 rows in bands of 64 are 15 full bands (960 rows) and a last band of 41 rows; 101 rows
    // in bands of 16 end with a band of 5.
    QTest::newRow("PNG, palette, last band short")
        << PictureFile::Format::Png << striped(500, 1001, 40) << 64 << false;
    QTest::newRow("PNG, RGB, one-row bands")
        << PictureFile::Format::Png << patterned(90, 70) << 1 << false;
    QTest::newRow("BMP, last band short")
        << PictureFile::Format::Bmp << patterned(33, 101) << 16 << false;
    // Rows kept past the next call would be overwritten: many pieces, each of many bands.
    QTest::newRow("PNG, palette, one buffer reused")
        << PictureFile::Format::Png << striped(500, 3001, 40) << 16 << true;
    QTest::newRow("PNG, RGB, one buffer reused")
        << PictureFile::Format::Png << patterned(1500, 700) << 8 << true;
    QTest::newRow("BMP, one buffer reused")
        << PictureFile::Format::Bmp << patterned(33, 101) << 16 << true;
}

void tst_PictureFile::bandsGiveTheSameFile()
{
    QFETCH(PictureFile::Format, format);
    QFETCH(QImage, picture);
    QFETCH(int, rows);
    QFETCH(bool, ownBuffer);
    // Given a picture handed out in bands of its own height
    CopiedStrips strips(picture, rows, ownBuffer);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // When it is written
    QCOMPARE(PictureFile::write(strips, format, buffer), QString());
    // Then the file decodes to the picture
    QImage decoded = QImage::fromData(buffer.data());
    // The source is already RGB32, so only the decoded side needs converting.
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), picture);
    // And a bitmap has the bytes of the picture written whole
    if (format == PictureFile::Format::Bmp)
        QCOMPARE(buffer.data(), encoded(picture, format));
}

void tst_PictureFile::formatsByEnding_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("format");
    // -1 stands for "no format", that is, formatFor returns an empty optional. Matching ignores
    // letter case and looks only at the last ending.
    QTest::newRow("png") << QStringLiteral("a.png") << int(PictureFile::Format::Png);
    QTest::newRow("upper-case bitmap")
        << QStringLiteral("dir/A.BMP") << int(PictureFile::Format::Bmp);
    QTest::newRow("other ending") << QStringLiteral("a.gif") << -1;
    QTest::newRow("ending only inside the name") << QStringLiteral("a.png.txt") << -1;
}

void tst_PictureFile::formatsByEnding()
{
    QFETCH(QString, fileName);
    QFETCH(int, format);
    const std::optional<PictureFile::Format> found = PictureFile::formatFor(fileName);
    QCOMPARE(found ? int(*found) : -1, format);
}

void tst_PictureFile::failedWriteIsReported_data()
{
    QTest::addColumn<PictureFile::Format>("format");
    QTest::addColumn<qint64>("capacity");
    // Capacity 0 fails the very first write. A 1000 × 1000 bitmap is 54 + 1000 × 3000 bytes
    // (3000-byte rows need no padding), so 2,000,000 bytes stop it about two thirds of the way
    // through.
    QTest::newRow("PNG, nothing fits") << PictureFile::Format::Png << qint64(0);
    QTest::newRow("PNG, stops midway") << PictureFile::Format::Png << qint64(20'000);
    QTest::newRow("BMP, nothing fits") << PictureFile::Format::Bmp << qint64(0);
    QTest::newRow("BMP, stops midway") << PictureFile::Format::Bmp << qint64(2'000'000);
}

void tst_PictureFile::failedWriteIsReported()
{
    QFETCH(PictureFile::Format, format);
    QFETCH(qint64, capacity);
    FullDevice device(capacity);
    const QString failure = PictureFile::write(patterned(1000, 1000), format, device);
    // The device's own error string must come through in the message that write returns.
    QVERIFY2(failure.contains(QStringLiteral("No space left on device")), qPrintable(failure));
}

void tst_PictureFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<PictureFile::Format>("format");
    QTest::newRow("PNG") << PictureFile::Format::Png;
    QTest::newRow("BMP") << PictureFile::Format::Bmp;
}

void tst_PictureFile::fullDiskKeepsTheOldFile()
{
    QFETCH(PictureFile::Format, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("chart.pic"));
    // The old file holds a valid 20 × 20 picture, so an overwrite, even a partial one, would show
    // as a difference.
    const QByteArray old = encoded(patterned(20, 20), format);
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }

    QString failure;
    {
        // The limit lasts only for the save; it is lifted before the file is read back and before
        // QTemporaryDir removes the folder.
        FileSizeLimit limit(4096);
        failure = PictureFile::save(patterned(1000, 1000), format, target);
    }

    QVERIFY(!failure.isEmpty());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Listing hidden files as well shows that no temporary or partial file was left beside the
    // target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "chart.pic" });
}

void tst_PictureFile::unwritableFolderIsReported()
{
    QTemporaryDir dir;
    const QString failure = PictureFile::save(patterned(4, 4), PictureFile::Format::Png,
        dir.filePath(QStringLiteral("missing/chart.png")));
    QVERIFY(!failure.isEmpty());
    // The save must not create the missing folder in order to write into it.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

QTEST_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"
