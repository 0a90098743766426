// Plotvane drawing engine: a drawing kept as operations and turned into pixels a band of rows at a
// time.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vanechart {

// A text as it lands on the picture: drawn into box with the alignment, font and pen, and of it
// the pixels inside region (picture coordinates, within box) blended onto the picture.
struct TextStamp
{
    QString shown;
    int alignment = 0;
    QRect box;
    QRect region;
    QRgb pen = 0;
    QFont font;
    int dotsPerMeter = 0;
};

// Draws a stamp's text into the top-left region-sized part of scratch (premultiplied ARGB, at
// least that large), which it clears first.
void drawTextStamp(QImage &scratch, const TextStamp &stamp);

// The operations of one drawing on a width x height picture, each with the rows it touches.
// rasterise() writes any band of stripRows() rows with exactly the pixels the whole picture would
// have there, visiting only the operations that touch the band, so a picture of any height is
// put out in the memory of one band.
class PictureRecording
{
public:
    PictureRecording(int width, int height);
    ~PictureRecording();
    PictureRecording(const PictureRecording &) = delete;
    PictureRecording &operator=(const PictureRecording &) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The rows of a band: a few hundred kilobytes of pixels, which stay in the processor's cache.
    int stripRows() const { return m_stripRows; }

    // The whole picture in one colour; what was recorded before is dropped.
    void fill(QRgb color);
    void rectangle(int left, int top, int right, int bottom, QRgb pen, const QRgb *fill);
    void line(int x0, int y0, int x1, int y1, QRgb pen);
    void text(TextStamp stamp);

    // Writes rows [top, top + rows) into bits, width() pixels a row with no gap between rows.
    // top is a multiple of stripRows() and rows at most stripRows(). Texts are kept drawn from one
    // band to the next while they reach into it, so bands go best in order, up or down.
    void rasterise(int top, int rows, QRgb *bits);

private:
    enum class Kind : quint8 { Fill, Rectangle, SolidRectangle, Line, Text };
    // Big charts record hundreds of thousands of these, so the rows an operation touches are
    // worked out again from its coordinates rather than kept.
    struct Operation
    {
        QRgb pen;
        QRgb fill;
        int a, b, c, d; // the corners, the end points, or the text's index
        Kind kind;
    };

    // The rows [top, bottom) the operation touches within the picture; empty when none.
    void rowSpan(const Operation &operation, qint64 &top, qint64 &bottom) const;
    void add(Operation operation);
    void indexBands();
    QImage &bandImage(QRgb *bits, int rows);
    const QImage &textPixels(quint32 index);

    int m_width;
    int m_height;
    int m_stripRows;
    // Operations in chunks of OperationsPerChunk: growing never copies them, and each page is
    // touched once.
    static constexpr std::size_t OperationsPerChunk = 8192;
    std::vector<std::unique_ptr<Operation[]>> m_chunks;
    std::size_t m_count = 0;
    const Operation &operation(std::size_t index) const
    {
        return m_chunks[index / OperationsPerChunk][index % OperationsPerChunk];
    }
    std::vector<TextStamp> m_texts;
    // The operations touching band b in drawing order: m_bandOperations[m_bandStart[b] ...
    // m_bandStart[b + 1]), built at the first band drawn after recording.
    std::vector<quint32> m_bandStart;
    std::vector<quint32> m_bandOperations;
    bool m_indexed = false;
    // Images over the buffers bands were drawn into, so that their paint engines are made once.
    std::vector<QImage> m_bandImages;
    // Texts drawn for the band before, by index.
    std::unordered_map<quint32, QImage> m_drawnTexts;
};

} // namespace Vanechart
