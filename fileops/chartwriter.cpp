// Plotvane chart files: little-endian field writer.
#include "chartwriter_p.h"

#include "codepage_p.h"

#include <Vanechart/Error>

#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <utility>

namespace Vanechart {

namespace {
// The buffer is passed to the device once it holds 1 MiB.
constexpr qsizetype blockSize = 1 << 20;
// The largest length the qint16 length field can count.
constexpr qsizetype maxTextBytes = 32767;
} // namespace

ChartWriter::ChartWriter(QIODevice &device)
    : m_device(device)
{
    // A write can take the buffer past blockSize before the flush. The largest text adds 2 + 32767
    // bytes, so the extra 64 KiB keeps the buffer from reallocating.
    m_buffer.reserve(blockSize + 64 * 1024);
}

void ChartWriter::append(const char *data, qsizetype size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() >= blockSize)
        flush();
}

void ChartWriter::writeInt16(qint16 value)
{
    const qint16 le = qToLittleEndian(value);
    append(reinterpret_cast<const char *>(&le), sizeof le);
}

void ChartWriter::writeInt32(qint32 value)
{
    const qint32 le = qToLittleEndian(value);
    append(reinterpret_cast<const char *>(&le), sizeof le);
}

void ChartWriter::writeFloat32(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // writeInt32() puts the bits in little-endian order.
    writeInt32(qint32(bits));
}

void ChartWriter::writeFloat64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    const quint64 le = qToLittleEndian(bits);
    append(reinterpret_cast<const char *>(&le), sizeof le);
}

QString quotedText(const QString &text)
{
    constexpr qsizetype shown = 40;
    if (text.size() <= shown)
        return u'"' + text + u'"';
    // A cut between a surrogate pair would leave half a character, so a high surrogate at the 40th
    // position is dropped and 39 units come before the ellipsis.
    const qsizetype cut = text.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    return u'"' + text.left(cut) + QStringLiteral("\u2026\"");
}

QString unstorableText(const QString &text)
{
    // Replacing or cutting would store a different text and could make two names equal.
    if (const qsizetype at = CodePage::firstUnstorable(text); at >= 0) {
        // A character beyond the BMP is reported by its full code point, such as U+1F600, rather
        // than by its high surrogate.
        const char32_t c = text.at(at).isHighSurrogate() && at + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
            : text.at(at).unicode();
        // Short codes are padded to four digits, so 0x3B1 reads U+03B1.
        const QString code = QString::number(quint32(c), 16).toUpper().rightJustified(4, u'0');
        return QStringLiteral("the character U+%1 is not in the file's code page (Windows-1252)")
            .arg(code);
    }
    // Each storable character is one UTF-16 unit and one byte, so the text's size is also its byte
    // count.
    if (text.size() > maxTextBytes) {
        return QStringLiteral("it has %1 characters; a text in a chart file has at most %2")
            .arg(text.size())
            .arg(maxTextBytes);
    }
    return QString();
}

void ChartWriter::writeText(const QString &text)
{
    if (QString reason = unstorableText(text); !reason.isEmpty())
        throw TextRefused { std::move(reason) };
    // The character count equals the number of bytes appendEncoded() adds.
    writeInt16(qint16(text.size()));
    CodePage::appendEncoded(m_buffer, text);
    if (m_buffer.size() >= blockSize)
        flush();
}

void ChartWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    // A short write counts as a failure and is reported with the device's own message.
    if (m_device.write(m_buffer.constData(), m_buffer.size()) != m_buffer.size())
        throw Error(Error::DeviceIOError,
            QStringLiteral("Device I/O error (%1)").arg(m_device.errorString()));
    // Keeps the block's memory for the next one.
    m_buffer.resize(0);
}

} // namespace Vanechart
