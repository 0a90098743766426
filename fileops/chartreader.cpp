// Plotvane chart files: bounds-checked little-endian field reader.
#include "chartreader_p.h"

#include "codepage_p.h"
#include "error.h"

#include <QtEndian>

#include <cstring>

namespace Vanechart {

namespace {

Error pastEnd()
{
    return Error(62, QStringLiteral("Input past end of file"));
}

Error badLength()
{
    return Error(59, QStringLiteral("Bad record length"));
}

} // namespace

ChartReader::ChartReader(const QByteArray &bytes)
    : m_data(bytes.constData())
    , m_size(bytes.size())
{ }

const char *ChartReader::take(qsizetype size)
{
    if (size > remaining())
        throw pastEnd();
    const char *at = m_data + m_pos;
    m_pos += size;
    return at;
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
    return CodePage::toUnicode(bytes, length);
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
