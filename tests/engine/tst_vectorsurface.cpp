// Tests of the vector surface: SVG shapes cover exactly the image surface's pixels, a whole chart
// matches its raster picture apart from the texts, which stay real texts in SVG and PDF.
#include "chartfixture.h"
#include "chartpass_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ImageSurface>
#include <Vanechart/VectorSurface>

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace Vanechart;

namespace {

// The image surface, noting where texts were drawn.
class TextBoxSurface : public ImageSurface
{
public:
    using ImageSurface::ImageSurface;
    // Each text's rectangle, in the order drawn, so differences() can leave out the areas where
    // the SVG keeps real text instead of the raster's pixels.
    QList<QRect> boxes;

    void DrawTextA(const QString &text, int length, int left, int top, int right, int bottom,
        int flags) override
    {
        // The drawing calls give right and bottom one past the last pixel, so the box's inclusive
        // corners are one less: left 5 and right 60 give a box 55 pixels wide.
        boxes.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        // The text is still drawn, so the raster picture holds it as well.
        ImageSurface::DrawTextA(text, length, left, top, right, bottom, flags);
    }
};

// Drawing operations, one a line: "rect L T R B solid|hollow" or "line X0 Y0 X1 Y1".
void play(DrawingSurface &surface, const QStringList &operations)
{
    // Colours are set before Clear() so both surfaces start from the same white background; that
    // common start is what lets the pictures be compared pixel for pixel.
    surface.setBackColor(0xFFFFFF);
    surface.setPenColor(0x102030);
    surface.setFillColor(0x30C060);
    surface.Clear();
    for (const QString &operation : operations) {
        const QStringList part = operation.split(QLatin1Char(' '));
        // Every operation has four numbers after its name; only rect reads a sixth field, its fill
        // style.
        const int a = part.at(1).toInt(), b = part.at(2).toInt();
        const int c = part.at(3).toInt(), e = part.at(4).toInt();
        // Any name other than rect is taken as a line.
        if (part.at(0) == QLatin1String("rect")) {
            surface.setFillStyle(part.at(5) == QLatin1String("solid")
                    ? DrawingSurface::FillStyle::Solid
                    : DrawingSurface::FillStyle::Transparent);
            surface.Rectangle(a, b, c, e);
        } else {
            surface.MoveToEx(a, b);
            surface.LineTo(c, e);
        }
    }
    // Called on either kind of surface, so the raster and vector paths go through the same steps.
    surface.Present();
}

QImage rendered(const QByteArray &svg, QSize size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    // Magenta marks whatever the SVG leaves unpainted, so a gap shows as a difference from the
    // white background.
    image.fill(Qt::magenta);
    // An SVG the renderer cannot parse gives a null image, which the tests check for.
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&image);
    // Scaled to the image's own size so the rendered SVG and the raster picture line up pixel for
    // pixel.
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// Where two pictures differ outside the boxes, as "x,y" texts (at most a few).
QStringList differences(const QImage &a, const QImage &b, const QList<QRect> &boxes)
{
    QStringList out;
    // Both loops stop at five differences to keep failures short; the scan goes row by row, so the
    // topmost are listed first. The second image must be at least as large as the first.
    for (int y = 0; y < a.height() && out.size() < 5; ++y) {
        for (int x = 0; x < a.width() && out.size() < 5; ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            // Each box is grown by two pixels on every side, so pixels just outside a text's
            // rectangle are excused too; with no boxes nothing is excused.
            const bool inText = std::any_of(boxes.begin(), boxes.end(),
                [&](const QRect &box) { return box.adjusted(-2, -2, 2, 2).contains(x, y); });
            if (!inText)
                out << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    }
    return out;
}

// A chart of names that need escaping, categories and an axis, drawn in the given style.
struct VectorChart : ChartFixture
{
    // mode picks the chart style; the tests pass graph2d or graph3d.
    explicit VectorChart(qint32 mode)
    {
        props.Mode = mode;
        props.Font = ChartFont::create(QStringLiteral("DejaVu Sans"), 8);
        // The title, resource names and task texts hold &, <, > and quotes that the SVG must
        // escape; the test expects "&&" to come out as a single "&".
        props.GraphTitle = QStringLiteral("Harbour && <Yard>");
        props.XAxisName = QStringLiteral("Days\x01 on &quay");
        categories->Add(QStringLiteral("Hold"), 0xC06030);
        const QStringList names { QStringLiteral("Crane \"A\""), QStringLiteral("Berth <2>"),
            QStringLiteral("Tug && Pilot") };
        for (int r = 0; r < names.size(); ++r) {
            // Each resource gets its own colour: 0x0000FF with the bits of r * 0x204060 flipped.
            auto tasks = addResource(names.at(r), 0x0000FF ^ ColorValue(r * 0x204060))->Tasks();
            tasks->Add(5 + r * 7, 30 + r * 11, QStringLiteral("one"));
            tasks->Add(60, 70 + r * 9, QStringLiteral("two"), QStringLiteral("Hold"));
        }
        props.TextColor = TextInk;
        props.GridColor = GridInk;
        props.ShadowColor = ShadowInk;
    }

    void draw(DrawingSurface &target)
    {
        target.setBackColor(Paper);
        target.setFont(props.Font);
        // Added to rather than replaced, so a fault from either the raster or the vector drawing
        // remains for the check after both.
        errors += drawChart({ target, props, resources.get(), categories.get(), labels.get() });
    }
};

} // namespace

class tst_VectorSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapesCoverTheSamePixels_data();
    void shapesCoverTheSamePixels();
    void chartMatchesItsRasterPicture_data();
    void chartMatchesItsRasterPicture();
    void pdfTextsCanBeFound();
    void failedWriteIsReported();
};

void tst_VectorSurface::shapesCoverTheSamePixels_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::newRow("solid rectangle") << QStringList { "rect 3 4 20 15 solid" };
    QTest::newRow("hollow rectangle over another")
        << QStringList { "rect 3 4 20 15 solid", "rect 6 2 30 10 hollow" };
    QTest::newRow("rectangles one and two pixels wide")
        << QStringList { "rect 3 4 4 15 solid", "rect 8 4 10 15 solid", "rect 12 6 30 7 hollow" };
    // Corners in reverse order must give the same pixels as 3 4 20 15.
    QTest::newRow("corners given the other way round") << QStringList { "rect 20 15 3 4 solid" };
    // Past every edge of the 40 x 30 picture, so only the clipping is tested.
    QTest::newRow("rectangle reaching past the edges") << QStringList { "rect -5 -5 45 35 solid" };
    // The last line starts and ends at one point, a line of no length.
    QTest::newRow("lines along the axes, both ways, and of no length")
        << QStringList { "line 2 3 30 3", "line 30 6 2 6", "line 4 2 4 25", "line 8 25 8 2",
               "line 12 12 12 12" };
    QTest::newRow("diagonals") << QStringList { "line 2 2 20 20", "line 30 2 12 20",
        "line 5 25 15 15" };
    QTest::newRow("shallow and steep slopes, both ways")
        << QStringList { "line 1 1 38 9", "line 38 20 1 14", "line 3 2 9 28", "line 20 28 17 1" };
    // Endpoints far outside the picture: the clipped part must keep the raster's slope.
    QTest::newRow("lines from far outside")
        << QStringList { "line -100000 -3 100000 40", "line 20 -50000 -30 90000" };
}

void tst_VectorSurface::shapesCoverTheSamePixels()
{
    QFETCH(QStringList, operations);
    ImageSurface raster(40, 30);
    play(raster, operations);
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    // The same 40 x 30 size as the raster, so the rendered SVG maps pixel to pixel.
    VectorSurface vector(VectorSurface::Format::Svg, svg, 40, 30);
    play(vector, operations);
    // finish() returns an empty text when all was written; comparing it shows any failure text in
    // the test log.
    QCOMPARE(vector.finish(), QString());

    const QImage picture = rendered(svg.data(), QSize(40, 30));
    QVERIFY(!picture.isNull());
    // No boxes are passed, so every pixel of the shapes must match.
    QCOMPARE(differences(picture, raster.image(), {}), QStringList());
}

void tst_VectorSurface::chartMatchesItsRasterPicture_data()
{
    QTest::addColumn<qint32>("mode");
    QTest::newRow("flat") << qint32(graph2d);
    QTest::newRow("raised") << qint32(graph3d);
}

void tst_VectorSurface::chartMatchesItsRasterPicture()
{
    QFETCH(qint32, mode);
    VectorChart chart(mode);
    // TextBoxSurface notes the text rectangles so they can be left out of the comparison.
    TextBoxSurface raster(420, 260);
    chart.draw(raster);
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    VectorSurface vector(VectorSurface::Format::Svg, svg, 420, 260, chart.props.GraphTitle);
    chart.draw(vector);

    QCOMPARE(vector.finish(), QString());
    QCOMPARE(chart.reports(), QStringList());
    const QImage picture = rendered(svg.data(), QSize(420, 260));
    // On a failed render, the first 400 bytes of the SVG are shown.
    QVERIFY2(!picture.isNull(), svg.data().left(400).constData());
    // Texts must have been drawn, so excusing their boxes cannot hide an empty chart.
    QVERIFY(!raster.boxes.isEmpty());
    QCOMPARE(differences(picture, raster.image(), raster.boxes), QStringList());
    // Each text is matched between > and <, so it must be the whole text of an element, escaped,
    // with the title's "&&" as one "&amp;".
    for (const char *text : { ">Harbour &amp; &lt;Yard&gt;<", ">Crane &quot;A&quot;<",
             ">Berth &lt;2&gt;<", ">Tug &amp; Pilot<" })
        QVERIFY2(svg.data().contains(text), text);
}

void tst_VectorSurface::pdfTextsCanBeFound()
{
    // findExecutable searches the PATH; without pdftotext the test is skipped rather than failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    VectorChart chart(graph3d);
    {
        // The file and the surface live in an inner scope, so the file is closed before pdftotext
        // reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        VectorSurface vector(VectorSurface::Format::Pdf, file, 420, 260);
        chart.draw(vector);
        QCOMPARE(vector.finish(), QString());
    }

    QProcess process;
    // The arguments ask for UTF-8 and for the text on standard output ("-").
    process.start(
        pdftotext, { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    // Waits at most 30 seconds for the process.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Only "Days" of the axis name is looked for.
    for (const QString &expected :
        { QStringLiteral("Harbour & <Yard>"), QStringLiteral("Days"), QStringLiteral("Crane \"A\""),
            QStringLiteral("Berth <2>"), QStringLiteral("Tug & Pilot") })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

void tst_VectorSurface::failedWriteIsReported()
{
    // A device that has run out of space.
    QBuffer full;
    // Opened read-only, so every write the surface makes fails.
    full.open(QIODevice::ReadOnly);
    VectorChart chart(graph3d);
    VectorSurface vector(VectorSurface::Format::Svg, full, 420, 260);
    chart.draw(vector);
    // The failed writes must come back from finish() as a non-empty message.
    QVERIFY(!vector.finish().isEmpty());
}

QTEST_MAIN(tst_VectorSurface)
#include "tst_vectorsurface.moc"
