// Plotvane chart files: bounds-checked little-endian field reader.
#pragma once

#include <QByteArray>
#include <QString>

namespace Vanechart {

// Reads the fields of a chart file held in memory. A read past the end, a negative length or
// count, or a count the remaining bytes cannot hold throws an Error before anything is built
// from it.
class ChartReader
{
public:
    explicit ChartReader(const QByteArray &bytes);

    qint16 readInt16();
    qint32 readInt32();
    float readFloat32();
    double readFloat64();
    // Any value other than 0 reads as true (the files write -1).
    bool readBool() { return readInt16() != 0; }
    quint32 readColor() { return quint32(readInt32()); }
    QString readText();
    // A count of records of at least minRecordSize bytes each.
    qint32 readCount(qint32 minRecordSize);

    qsizetype remaining() const { return m_size - m_pos; }

private:
    const char *take(qsizetype size);

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace Vanechart
