// Plotvane chart files: little-endian field writer.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Vanechart {

// Collects the fields of a chart file and passes them to the device in large blocks.
// Throws Error 57 when the device refuses the bytes, and TextRefused for a text the file cannot
// hold.
// Why a text cannot be stored: a character outside the code page, or more bytes than the
// length field counts.
struct TextRefused
{
    QString reason;
};

// Why a chart file cannot hold the text, or an empty text when it can.
QString unstorableText(const QString &text);
// A text for a message: quoted, and cut short when long.
QString quotedText(const QString &text);

class ChartWriter
{
public:
    explicit ChartWriter(QIODevice &device);

    void writeInt16(qint16 value);
    void writeInt32(qint32 value);
    void writeFloat32(float value);
    void writeFloat64(double value);
    void writeBool(bool value) { writeInt16(value ? -1 : 0); }
    void writeColor(quint32 value) { writeInt32(qint32(value)); }
    void writeText(const QString &text);

    // Passes what is still buffered to the device.
    void flush();

private:
    void append(const char *data, qsizetype size);

    QIODevice &m_device;
    QByteArray m_buffer;
};

} // namespace Vanechart
