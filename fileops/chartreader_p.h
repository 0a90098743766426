// Plotvane chart files: bounds-checked little-endian field reader.
#pragma once

#include <QString>

#include <vector>

class QIODevice;

namespace Vanechart {

// Reads the fields of a chart file of the given size from a device, a block at a time, so that
// memory follows what the chart needs rather than the file's size. A read past the end, a
// negative length or count, or a count the remaining bytes cannot hold throws an Error before
// anything is built from it; so does a device that delivers less than it should.
class ChartReader
{
public:
    ChartReader(QIODevice &device, qint64 size);

    qint16 readInt16();
    qint32 readInt32();
    float readFloat32();
    double readFloat64();
    // Any value other than 0 reads as true (the files write -1).
    bool readBool() { return readInt16() != 0; }
    quint32 readColor() { return quint32(readInt32()); }
    // Equal short texts share one copy: charts repeat categories and descriptions across
    // resources, and a million tasks would otherwise hold a million copies of a few texts.
    QString readText();
    // A count of records of at least minRecordSize bytes each.
    qint32 readCount(qint32 minRecordSize);

    qint64 remaining() const { return m_size - m_pos; }

private:
    const char *take(qsizetype size);
    void refill(qsizetype size);

    QIODevice &m_device;
    qint64 m_size;
    qint64 m_pos = 0;
    // Bytes read from the device and not yet taken lie from m_windowPos to m_windowEnd.
    std::vector<char> m_window;
    qsizetype m_windowPos = 0;
    qsizetype m_windowEnd = 0;
    // Short texts read so far, each in the slot of its bytes' hash; a later text in the same slot
    // takes its place.
    std::vector<QString> m_texts;
};

} // namespace Vanechart
