// Plotvane chart files: bounds-checked little-endian field reader.
#include "chartreader_p.h"

#include "codepage_p.h"

#include <Vanechart/Error>

#include <QHashFunctions>
#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace Vanechart {

namespace {

Error pastEnd()
{
    return Error(Error::InputPastEndOfFile, QStringLiteral("Input past end of file"));
}

Error badLength()
{
    return Error(Error::BadRecordLength, QStringLiteral("Bad record length"));
}

constexpr qsizetype blockSize = 256 * 1024;
// Enough slots that the few thousand distinct texts of a row mostly keep theirs until the next
// row repeats them; longer texts seldom repeat.
constexpr std::size_t sharedTextSlots = 1 << 15;
constexpr qint16 sharedTextMax = 64;

} // namespace

ChartReader::ChartReader(QIODevice &device, qint64 size)
    : m_device(device)
    , m_size(size)
{ }

const char *ChartReader::take(qsizetype size)
{
    if (size > remaining())
        throw pastEnd();
    if (m_windowEnd - m_windowPos < size)
        refill(size);
    const char *at = m_window.data() + m_windowPos;
    m_windowPos += size;
    m_pos += size;
    return at;
}

// Moves the bytes not taken yet to the front and reads at least size more than that from the
// device, a block where the file has one; never past the size the file had when it was opened.
// The window keeps its memory from one block to the next.
void ChartReader::refill(qsizetype size)
{
    const qsizetype kept = m_windowEnd - m_windowPos;
    const qint64 unread = m_size - m_pos - kept;
    const qsizetype wanted = qsizetype(qMin<qint64>(qMax(blockSize, size), unread));
    if (kept > 0)
        std::memmove(m_window.data(), m_window.data() + m_windowPos, std::size_t(kept));
    if (m_window.size() < std::size_t(kept + wanted))
        m_window.resize(std::size_t(kept + wanted));
    m_windowPos = 0;
    const qint64 got = m_device.read(m_window.data() + kept, wanted);
    m_windowEnd = kept + qsizetype(qMax<qint64>(got, 0));
    if (m_windowEnd < size)
        throw Error(Error::DeviceIOError,
            QStringLiteral("Device I/O error (the file ended early: %1)")
                .arg(m_device.errorString()));
}

qint16 ChartReader::readInt16()
{
    return qFromLittleEndian<qint16>(take(2));
}

qint32 ChartReader::readInt32()
{
    return qFromLittleEndian<qint32>(take(4));
}

float ChartReader::readFloat32()
{
    const quint32 bits = qFromLittleEndian<quint32>(take(4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ChartReader::readFloat64()
{
    const quint64 bits = qFromLittleEndian<quint64>(take(8));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString ChartReader::readText()
{
    const qint16 length = readInt16();
    if (length < 0)
        throw badLength();
    const char *bytes = take(length);
    if (length == 0 || length > sharedTextMax)
        return CodePage::toUnicode(bytes, length);
    if (m_texts.empty())
        m_texts.resize(sharedTextSlots);
    QString &slot = m_texts[qHashBits(bytes, size_t(length)) & (sharedTextSlots - 1)];
    if (!CodePage::equals(slot, bytes, length))
        slot = CodePage::toUnicode(bytes, length);
    return slot;
}

qint32 ChartReader::readCount(qint32 minRecordSize)
{
    const qint32 count = readInt32();
    if (count < 0)
        throw badLength();
    if (qint64(count) * minRecordSize > remaining())
        throw pastEnd();
    return count;
}

} // namespace Vanechart
