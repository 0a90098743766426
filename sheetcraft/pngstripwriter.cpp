// Sheetcraft: PNG files written a band of rows at a time, compressed on every core.
#include "pngstripwriter_p.h"

#include "picturefile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Sheetcraft {

namespace {

constexpr int MaxPaletteColors = 256;
// The deflate window: how far back a band's compressor may refer.
constexpr std::size_t WindowBytes = 32768;
// Still zlib's fast matching, which charts' long runs suit; on them it compresses a fifth
// smaller than level 1 in the same time. Higher levels cost far more time than they save bytes.
constexpr int CompressionLevel = 3;
// Filtered bytes compressed as one piece of the stream, at least.
constexpr std::size_t PieceBytes = std::size_t(256) << 10;

// The distinct colours of a picture up to 256, in the order they first appear. An open
// addressing table: a chart's few colours are found in a probe or two, and runs of one
// colour not at all.
class Palette
{
public:
    // False once a colour beyond the 256th is met.
    bool add(QRgb color)
    {
        color &= 0xFFFFFFu;
        std::size_t slot = hash(color);
        while (m_keys[slot] != Empty) {
            if (m_keys[slot] == color)
                return true;
            slot = (slot + 1) & Mask;
        }
        if (m_colors.size() == MaxPaletteColors)
            return false;
        m_keys[slot] = color;
        m_indexes[slot] = quint8(m_colors.size());
        m_colors.push_back(color);
        return true;
    }

    // The index of a colour the palette holds.
    quint8 index(QRgb color) const
    {
        color &= 0xFFFFFFu;
        std::size_t slot = hash(color);
        while (m_keys[slot] != color)
            slot = (slot + 1) & Mask;
        return m_indexes[slot];
    }

    const std::vector<QRgb> &colors() const { return m_colors; }

private:
    static constexpr std::size_t Slots = 1024;
    static constexpr std::size_t Mask = Slots - 1;
    static constexpr QRgb Empty = 0xFFFFFFFFu;

    static std::size_t hash(QRgb color) { return (color * 2654435761u) >> 22; }

    std::array<QRgb, Slots> m_keys = [] {
        std::array<QRgb, Slots> keys;
        keys.fill(Empty);
        return keys;
    }();
    std::array<quint8, Slots> m_indexes {};
    std::vector<QRgb> m_colors;
};

// Whether the picture has at most 256 colours, and which. Stops at the 257th.
bool collectPalette(PictureStrips &picture, Palette &palette, std::vector<QRgb> &buffer)
{
    const int width = picture.width();
    const int height = picture.height();
    const int bandRows = picture.stripRows();
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        const QRgb *pixels = picture.strip(top, rows, buffer.data());
        const QRgb *const end = pixels + qsizetype(width) * rows;
        QRgb last = ~*pixels;
        for (const QRgb *p = pixels; p != end; ++p) {
            if (*p == last)
                continue;
            last = *p;
            if (!palette.add(last))
                return false;
        }
    }
    return true;
}

void putBigEndian(uchar *out, quint32 value)
{
    out[0] = uchar(value >> 24);
    out[1] = uchar(value >> 16);
    out[2] = uchar(value >> 8);
    out[3] = uchar(value);
}

// Rows on their way to the file, a few of the picture's bands together: their pixels, the rows
// above them, and the rows filtered and compressed.
struct Band
{
    enum class State { Free, Queued, Done };
    State state = State::Free;
    int rows = 0;
    bool last = false;
    // The band's own copy of its rows: the workers read them while the picture hands out the
    // next ones, and a picture's rows need only last until then.
    std::vector<QRgb> pixels;
    // The rows above the band, up to a deflate window's worth, the nearest last; none for the
    // first band.
    std::vector<QRgb> context;
    std::vector<uchar> compressed;
    uLong adler = 1;
    uLong filteredBytes = 0;
    bool failed = false;
};

class Encoder
{
public:
    Encoder(int width, const Palette *palette)
        : m_width(width)
        , m_palette(palette)
    { }

    // Filters the band's rows by the rows above them and compresses them as one piece of the
    // file's zlib stream. The rows above, filtered the same way, prime the compressor, so the
    // band compresses as well as it would within one stream.
    void encode(Band &band)
    {
        const std::size_t pixelBytes = m_palette ? 1 : 3;
        const std::size_t rowBytes = std::size_t(m_width) * pixelBytes;
        m_previous.assign(rowBytes, 0);
        m_current.resize(rowBytes);
        const int contextRows = int(band.context.size() / std::size_t(m_width));
        if (contextRows > 0)
            convert(band.context.data(), m_previous.data());
        m_dictionary.resize((rowBytes + 1) * std::size_t(std::max(contextRows - 1, 0)));
        if (contextRows > 1)
            filter(band.context.data() + m_width, contextRows - 1, m_dictionary.data());
        m_filtered.resize((rowBytes + 1) * std::size_t(band.rows));
        filter(band.pixels.data(), band.rows, m_filtered.data());
        band.filteredBytes = uLong(m_filtered.size());
        band.adler = adler32(adler32(0, nullptr, 0), m_filtered.data(), uInt(m_filtered.size()));
        band.failed = !compress(band);
    }

    ~Encoder()
    {
        if (m_started)
            deflateEnd(&m_stream);
    }

private:
    // Rows as palette indexes or RGB bytes, each after its filter type and made the difference
    // to the row before, which m_previous holds and which it holds afterwards.
    void filter(const QRgb *pixels, int rows, uchar *out)
    {
        const std::size_t rowBytes = m_current.size();
        for (int y = 0; y < rows; ++y) {
            convert(pixels + qsizetype(y) * m_width, m_current.data());
            *out++ = 2; // Up: a chart's flat areas and bars repeat the row above
            for (std::size_t x = 0; x < rowBytes; ++x)
                out[x] = uchar(m_current[x] - m_previous[x]);
            out += rowBytes;
            std::swap(m_current, m_previous);
        }
    }

    void convert(const QRgb *pixels, uchar *out) const
    {
        if (m_palette) {
            QRgb last = ~pixels[0];
            quint8 index = 0;
            for (int x = 0; x < m_width; ++x) {
                if (pixels[x] != last) {
                    last = pixels[x];
                    index = m_palette->index(last);
                }
                out[x] = index;
            }
            return;
        }
        for (int x = 0; x < m_width; ++x, out += 3) {
            out[0] = uchar(qRed(pixels[x]));
            out[1] = uchar(qGreen(pixels[x]));
            out[2] = uchar(qBlue(pixels[x]));
        }
    }

    bool compress(Band &band)
    {
        if (!m_started) {
            std::memset(&m_stream, 0, sizeof m_stream);
            if (deflateInit2(&m_stream, CompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY)
                != Z_OK)
                return false;
            m_started = true;
        } else if (deflateReset(&m_stream) != Z_OK) {
            return false;
        }
        const std::size_t window = std::min<std::size_t>(m_dictionary.size(), WindowBytes);
        if (window > 0
            && deflateSetDictionary(
                   &m_stream, m_dictionary.data() + m_dictionary.size() - window, uInt(window))
                != Z_OK)
            return false;
        // Charts shrink to a small part of their filtered bytes; the room grows when it is short.
        band.compressed.resize(m_filtered.size() / 8 + 1024);
        m_stream.next_in = m_filtered.data();
        m_stream.avail_in = uInt(m_filtered.size());
        std::size_t produced = 0;
        const int flush = band.last ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            m_stream.next_out = band.compressed.data() + produced;
            m_stream.avail_out = uInt(band.compressed.size() - produced);
            const int result = deflate(&m_stream, flush);
            produced = band.compressed.size() - m_stream.avail_out;
            if (result == Z_STREAM_ERROR)
                return false;
            const bool finished = band.last ? result == Z_STREAM_END
                                            : m_stream.avail_in == 0 && m_stream.avail_out > 0;
            if (finished)
                break;
            band.compressed.resize(band.compressed.size() * 2);
        }
        band.compressed.resize(produced);
        return true;
    }

    int m_width;
    const Palette *m_palette;
    z_stream m_stream;
    bool m_started = false;
    std::vector<uchar> m_dictionary;
    std::vector<uchar> m_filtered;
    std::vector<uchar> m_previous;
    std::vector<uchar> m_current;
};

// Bands handed to a worker per core in order; the writer takes them back in the same order.
class BandQueue
{
public:
    BandQueue(int workers, int width, const Palette *palette)
    {
        for (int i = 0; i < workers; ++i)
            m_workers.emplace_back([this, width, palette] {
                Encoder encoder(width, palette);
                work(encoder);
            });
    }

    ~BandQueue()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
    }

    void push(Band &band)
    {
        {
            const std::lock_guard lock(m_mutex);
            band.state = Band::State::Queued;
            m_queued.push_back(&band);
        }
        m_wake.notify_one();
    }

    void waitFor(const Band &band)
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return band.state == Band::State::Done; });
    }

private:
    void work(Encoder &encoder)
    {
        for (;;) {
            Band *band = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queued.empty(); });
                if (m_queued.empty())
                    return;
                band = m_queued.front();
                m_queued.pop_front();
            }
            encoder.encode(*band);
            {
                const std::lock_guard lock(m_mutex);
                band->state = Band::State::Done;
            }
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Band *> m_queued;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

class ChunkWriter
{
public:
    explicit ChunkWriter(QIODevice &device)
        : m_device(device)
    { }

    bool raw(const void *data, qint64 length)
    {
        return m_device.write(static_cast<const char *>(data), length) == length;
    }

    // One chunk whose data are the given pieces one after the other.
    bool chunk(const char *type, std::initializer_list<std::pair<const uchar *, std::size_t>> data)
    {
        std::size_t length = 0;
        for (const auto &piece : data)
            length += piece.second;
        uchar head[8];
        putBigEndian(head, quint32(length));
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(crc32(0, nullptr, 0), head + 4, 4);
        if (!raw(head, 8))
            return false;
        for (const auto &piece : data) {
            crc = crc32(crc, piece.first, uInt(piece.second));
            if (!raw(piece.first, qint64(piece.second)))
                return false;
        }
        uchar tail[4];
        putBigEndian(tail, quint32(crc));
        return raw(tail, 4);
    }

private:
    QIODevice &m_device;
};

bool writeHeader(ChunkWriter &out, PictureStrips &picture, const Palette *palette)
{
    static const uchar signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    uchar header[13];
    putBigEndian(header, quint32(picture.width()));
    putBigEndian(header + 4, quint32(picture.height()));
    header[8] = 8; // bits per sample or index
    header[9] = palette ? 3 : 2;
    header[10] = header[11] = header[12] = 0; // deflate, adaptive filters, no interlace
    if (!out.raw(signature, 8) || !out.chunk("IHDR", { { header, 13 } }))
        return false;
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0) {
        uchar resolution[9];
        putBigEndian(resolution, quint32(picture.dotsPerMeterX()));
        putBigEndian(resolution + 4, quint32(picture.dotsPerMeterY()));
        resolution[8] = 1; // per meter
        if (!out.chunk("pHYs", { { resolution, 9 } }))
            return false;
    }
    if (!palette)
        return true;
    std::vector<uchar> entries;
    for (const QRgb color : palette->colors()) {
        entries.push_back(uchar(qRed(color)));
        entries.push_back(uchar(qGreen(color)));
        entries.push_back(uchar(qBlue(color)));
    }
    return out.chunk("PLTE", { { entries.data(), entries.size() } });
}

} // namespace

QString writePngStrips(PictureStrips &picture, QIODevice &device)
{
    const int width = picture.width();
    const int height = picture.height();
    const int bandRows = std::max(picture.stripRows(), 1);
    std::vector<QRgb> scratch(std::size_t(width) * std::size_t(bandRows));
    Palette palette;
    const Palette *const indexed = collectPalette(picture, palette, scratch) ? &palette : nullptr;
    scratch = {};

    ChunkWriter out(device);
    if (!writeHeader(out, picture, indexed))
        return writeFailure(device);

    // Each piece of the stream ends a deflate block and starts the next afresh: pieces of a
    // quarter megabyte cost about one byte in a hundred, and hold little memory.
    const std::size_t filteredRowBytes = std::size_t(width) * (indexed ? 1 : 3) + 1;
    const std::size_t pieceBands
        = std::max<std::size_t>(1, PieceBytes / (filteredRowBytes * std::size_t(bandRows)));
    const int pieceRows = int(std::min<std::size_t>(pieceBands * std::size_t(bandRows), height));
    const std::size_t piecePixels = std::size_t(width) * std::size_t(pieceRows);
    // Two pieces per worker keep every core busy while the next piece is drawn and the last one
    // written; more would only hold more memory.
    const int workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<Band> bands(std::size_t(2 * workers));
    const int count = (height + pieceRows - 1) / pieceRows;
    uLong adler = adler32(0, nullptr, 0);
    // The rows the next piece's context is taken from: the row above it and enough filtered rows
    // before that to fill the deflate window.
    const std::size_t contextRows = (WindowBytes + filteredRowBytes - 1) / filteredRowBytes + 1;
    std::vector<QRgb> history;
    BandQueue queue(workers, width, indexed);
    int next = 0;
    for (int written = 0; written < count; ++written) {
        for (; next < count && next - written < int(bands.size()); ++next) {
            Band &band = bands[std::size_t(next) % bands.size()];
            const int top = next * pieceRows;
            band.rows = std::min(pieceRows, height - top);
            band.last = next == count - 1;
            band.context = history;
            if (band.pixels.size() != piecePixels)
                band.pixels.resize(piecePixels);
            for (int done = 0; done < band.rows; done += bandRows) {
                const int rows = std::min(bandRows, band.rows - done);
                const std::size_t words = std::size_t(rows) * std::size_t(width);
                QRgb *const slot = band.pixels.data() + std::size_t(done) * std::size_t(width);
                // Rows handed out of the picture's own memory expire at the next call.
                const QRgb *const pixels = picture.strip(top + done, rows, slot);
                if (pixels != slot)
                    std::copy_n(pixels, words, slot);
                const std::size_t kept = std::min(contextRows, std::size_t(rows));
                history.insert(
                    history.end(), slot + (rows - kept) * std::size_t(width), slot + words);
            }
            if (history.size() > contextRows * std::size_t(width))
                history.erase(
                    history.begin(), history.end() - qsizetype(contextRows * std::size_t(width)));
            queue.push(band);
        }
        Band &band = bands[std::size_t(written) % bands.size()];
        queue.waitFor(band);
        band.state = Band::State::Free;
        if (band.failed)
            return QStringLiteral("The picture could not be compressed.");
        static const uchar zlibHeader[2] = { 0x78, 0x5E }; // deflate, 32 KiB window, fast
        const bool first = written == 0;
        if (!out.chunk("IDAT",
                { { zlibHeader, first ? 2u : 0u },
                    { band.compressed.data(), band.compressed.size() } }))
            return writeFailure(device);
        adler = adler32_combine(adler, band.adler, z_off_t(band.filteredBytes));
    }
    uchar check[4];
    putBigEndian(check, quint32(adler));
    if (!out.chunk("IDAT", { { check, 4 } }) || !out.chunk("IEND", {}))
        return writeFailure(device);
    return QString();
}

} // namespace Sheetcraft
