// Tests of the recorded picture: drawn a band of rows at a time, in either order, it has exactly
// the pixels of the whole picture, for charts of every size and for texts, bars and lines across
// bands.
#include "chartpass_p.h"
#include "picturerecording_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QTest>
#include <functional>

using namespace Vanechart;

namespace {

using Drawing = std::function<void(ImageSurface &)>;

// A chart of the given numbers of resources and tasks, as the drawing benchmarks use: every third
// task coloured by one of four categories.
struct Chart
{
    ChartProperties props;
    std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();
    std::shared_ptr<pvnTextCol> labels = pvnTextCol::create();

    Chart(int resourceCount, int taskCount)
    {
        const ColorValue colors[] = { 0x3060C0, 0x40A040, 0xC08030, 0x9050B0 };
        for (int c = 0; c < 4; ++c)
            categories->Add(QStringLiteral("Category %1").arg(c + 1), colors[c]);
        for (int r = 0; r < resourceCount; ++r) {
            const auto resource = resources->Add(
                QStringLiteral("Resource %1").arg(r + 1), 0x0000FF ^ ((r * 0x010203) & 0xFFFFFF));
            for (int t = 0; t < taskCount; ++t)
                resource->Tasks()->Add(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1),
                    t % 3 == 0 ? QStringLiteral("Category %1").arg((r + t) % 4 + 1) : QString());
        }
        props.MaxX = taskCount;
        props.IncrementHorz = taskCount / 10.0;
    }

    void draw(ImageSurface &surface)
    {
        surface.setBackColor(0x80000005);
        surface.setFont(ChartFont::create(QStringLiteral("DejaVu Sans"), 8.25));
        const ErrorReports errors
            = drawChart({ surface, props, resources.get(), categories.get(), labels.get() });
        QVERIFY(errors.isEmpty());
    }
};

// Texts, bars and lines placed across the edges of the bands of a picture `width` wide.
void drawAcrossBands(ImageSurface &surface)
{
    const int band = PictureRecording(surface.Width(), surface.Height()).stripRows();
    surface.setBackColor(0xF0F0F0);
    surface.setPenColor(0x202020);
    surface.setFillColor(0x3366CC);
    surface.setFont(ChartFont::create(QStringLiteral("DejaVu Sans"), 11));
    // Drawn before the clear: the picture takes the background first, as a whole picture does.
    surface.Rectangle(-5, band - 3, 30, band + 4);
    surface.setFillStyle(DrawingSurface::FillStyle::Solid);
    for (int k = 1; k <= 3; ++k) {
        const int edge = k * band;
        surface.Rectangle(10 * k, edge - 7, 10 * k + 90, edge + 6);
        surface.DrawTextA(QStringLiteral("&Across %1\nsecond line").arg(k), -1, 20 * k, edge - 9,
            20 * k + 150, edge + 30, k % 2);
        surface.DrawTextA(QStringLiteral("Clipped ygjq"), -1, 5, edge - 2, 60, edge + 3, 0);
        surface.MoveToEx(-40, edge - 50);
        surface.LineTo(surface.Width() + 40, edge + 45);
    }
    surface.setFillStyle(DrawingSurface::FillStyle::Transparent);
    surface.Rectangle(surface.Width() - 3, -10, 3, surface.Height() + 10);
    surface.MoveToEx(surface.Width() / 2, surface.Height() + 5);
    surface.LineTo(surface.Width() / 3, -5);
    surface.DrawTextA(QStringLiteral("At the bottom edge"), -1, 2, surface.Height() - 6,
        surface.Width(), surface.Height() + 20, 1);
}

QByteArray bandsHash(PictureRecording &recording, bool upwards, const QImage &whole, int &wrongTop)
{
    const int width = recording.width();
    const int height = recording.height();
    const int rows = recording.stripRows();
    std::vector<QRgb> band(std::size_t(width) * std::size_t(rows));
    std::vector<QByteArray> hashed((height + rows - 1) / rows);
    wrongTop = -1;
    const int last = (height - 1) / rows * rows;
    for (int i = 0; i <= last / rows; ++i) {
        const int top = upwards ? last - i * rows : i * rows;
        const int count = std::min(rows, height - top);
        recording.rasterise(top, count, band.data());
        const auto bytes = std::size_t(width) * std::size_t(count) * 4;
        if (wrongTop < 0 && std::memcmp(band.data(), whole.constScanLine(top), bytes) != 0)
            wrongTop = top;
        hashed[std::size_t(top / rows)]
            = QByteArray(reinterpret_cast<const char *>(band.data()), qsizetype(bytes));
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray &piece : hashed)
        hash.addData(piece);
    return hash.result().toHex();
}

QByteArray imageHash(const QImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(
            reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4));
    return hash.result().toHex();
}

} // namespace

class tst_PictureRecording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldDrawTheWholePicturesPixelsInBands_data();
    void shouldDrawTheWholePicturesPixelsInBands();
    void shouldKeepNothingButTheLastDrawing();
};

void tst_PictureRecording::shouldDrawTheWholePicturesPixelsInBands_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Drawing>("drawing");
    const auto chart = [](int resources, int tasks) {
        auto shared = std::make_shared<Chart>(resources, tasks);
        return Drawing([shared](ImageSurface &surface) { shared->draw(surface); });
    };
    QTest::newRow("S chart, 1600 x 1200") << QSize(1600, 1200) << chart(50, 30);
    QTest::newRow("L chart, 4000 x 6000") << QSize(4000, 6000) << chart(200, 150);
    QTest::newRow("M chart, 1600 x 24000") << QSize(1600, 24000) << chart(1000, 30);
    QTest::newRow("S chart, odd size 1601 x 1199") << QSize(1601, 1199) << chart(50, 30);
    QTest::newRow("S chart, one pixel wide") << QSize(1, 777) << chart(50, 30);
    QTest::newRow("S chart, one row") << QSize(900, 1) << chart(50, 30);
    QTest::newRow("texts, bars and lines across bands, 1000 x 333")
        << QSize(1000, 333) << Drawing(drawAcrossBands);
    QTest::newRow("texts, bars and lines across bands, 7 x 97")
        << QSize(7, 97) << Drawing(drawAcrossBands);
    QTest::newRow("texts, bars and lines across bands, 5000 x 211")
        << QSize(5000, 211) << Drawing(drawAcrossBands);
}

void tst_PictureRecording::shouldDrawTheWholePicturesPixelsInBands()
{
    QFETCH(QSize, size);
    QFETCH(Drawing, drawing);
    // Given the same drawing on a whole picture and on a recording of its size
    ImageSurface whole(size.width(), size.height());
    drawing(whole);
    ImageSurface recorded;
    recorded.setRecording(true);
    recorded.Move(0, 0, size.width(), size.height());
    drawing(recorded);
    QVERIFY(recorded.image().isNull());
    PictureRecording *recording = recorded.recording();
    QVERIFY(recording);
    QCOMPARE(recorded.Width(), size.width());
    QCOMPARE(recorded.Height(), size.height());

    // When it is drawn band by band, top down and bottom up
    const QByteArray expected = imageHash(whole.image());
    int wrongTop = 0;
    const QByteArray downwards = bandsHash(*recording, false, whole.image(), wrongTop);
    QCOMPARE(wrongTop, -1);
    const QByteArray upwards = bandsHash(*recording, true, whole.image(), wrongTop);
    QCOMPARE(wrongTop, -1);

    // Then every band holds the whole picture's rows
    QCOMPARE(downwards, expected);
    QCOMPARE(upwards, expected);
}

void tst_PictureRecording::shouldKeepNothingButTheLastDrawing()
{
    // Given a recording drawn on, then cleared and drawn on again
    ImageSurface recorded;
    recorded.setRecording(true);
    recorded.Move(0, 0, 300, 200);
    drawAcrossBands(recorded);
    recorded.setBackColor(0x00FF00);
    recorded.Clear();
    recorded.Rectangle(10, 10, 20, 20);
    ImageSurface whole(300, 200);
    drawAcrossBands(whole);
    whole.setBackColor(0x00FF00);
    whole.Clear();
    whole.Rectangle(10, 10, 20, 20);
    // Then its bands show the last drawing only
    int wrongTop = 0;
    QCOMPARE(
        bandsHash(*recorded.recording(), false, whole.image(), wrongTop), imageHash(whole.image()));
    QCOMPARE(wrongTop, -1);
    // And leaving recording gives back a surface that keeps pixels
    recorded.setRecording(false);
    QVERIFY(!recorded.recording());
    QCOMPARE(recorded.image().size(), QSize(300, 200));
}

QTEST_MAIN(tst_PictureRecording)
#include "tst_picturerecording.moc"
