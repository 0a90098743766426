// Tests of the image surface: exact pixels of rectangles and lines, clipping, text and colours.
#include "imagesurfacetext_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ImageSurface>
#include <Vanechart/SystemColors>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTest>

using namespace Vanechart;

namespace {

// Fully opaque white, the value pixel() reports for a cleared Canvas; every helper below treats
// any other value, even a near-white anti-aliased pixel, as ink.
constexpr QRgb White = 0xFFFFFFFF;

// A row of the image as characters: '.' white, '#' anything else.
QString row(const QImage &image, int y, int x0, int x1)
{
    // Builds one character per pixel for columns x0 up to but not including x1, so row(image, 1,
    // 0, 9) gives nine characters for columns 0 to 8.
    QString out;
    for (int x = x0; x < x1; ++x)
        out += image.pixel(x, y) == White ? QLatin1Char('.') : QLatin1Char('#');
    return out;
}

// The bounding box of everything not white.
QRect ink(const QImage &image)
{
    // Starts as a null rectangle, which the union below replaces with the first ink pixel; if the
    // whole image is white the result stays empty, which callers check with isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A rectangle, a line and two lines of text with a mnemonic, drawn with the text flags given.
void drawSample(ImageSurface &surface, int flags)
{
    // Clearing first makes the picture depend only on the calls below, so two surfaces given the
    // same settings can be compared pixel for pixel.
    surface.Clear();
    surface.Rectangle(3, 3, 60, 40);
    surface.MoveToEx(0, 50);
    surface.LineTo(100, 55);
    // A length of -1 draws the whole string; the box runs from (4, 4) to (110, 60), and flags is
    // passed through so callers can choose left (0) or centred (1) text.
    surface.DrawTextA(QStringLiteral("&Week 12\nBravo"), -1, 4, 4, 110, 60, flags);
}

// Test fixture: a surface of the given size with a white background, black pen and a 12-point
// font, cleared so that every pixel starts white.
struct Canvas
{
    ImageSurface surface;
    explicit Canvas(int width = 40, int height = 20)
        : surface(width, height)
    {
        surface.setBackColor(0xFFFFFF);
        surface.setPenColor(0x000000);
        surface.setFont(ChartFont::create(QStringLiteral("DejaVu Sans"), 12));
        surface.Clear();
    }
    // Returns the surface's own image by reference, so it shows every drawing call made after it
    // is taken.
    const QImage &image() const { return surface.image(); }
};

} // namespace

class tst_ImageSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rectangleEdgesAreExclusive();
    void transparentRectangleKeepsTheInterior();
    void degenerateRectangles();
    void lineEndPointIsNotDrawn_data();
    void lineEndPointIsNotDrawn();
    void clipping();
    void colours_data();
    void colours();
    void textExtents();
    void widestOfManyTexts_data();
    void widestOfManyTexts();
    void textIsClippedToItsBox();
    void textIsCentred();
    void mnemonics();
    void lineBreaks();
    void redrawnTextFollowsPenAndFont();
    void presentAndResize();
    void devicePixelRatioTakesFontsAtTheMatchingPixelSize_data();
    void devicePixelRatioTakesFontsAtTheMatchingPixelSize();
    void ratioOneKeepsThePicture();
    void resizedPictureShowsTheBackground_data();
    void resizedPictureShowsTheBackground();
    void largePictureOutlivesItsSurface();
};

// Rectangle(2, 1, 7, 5) covers columns 2 to 6 and rows 1 to 4: right and bottom are excluded, the
// outline takes the black pen, and the interior takes the fill colour.
void tst_ImageSurface::rectangleEdgesAreExclusive()
{
    Canvas c;
    // The low byte is red, so 0x0000FF fills with qRgb(255, 0, 0), as the interior pixels at (3,
    // 2) and (5, 3) confirm.
    c.surface.setFillColor(0x0000FF);
    c.surface.setFillStyle(DrawingSurface::FillStyle::Solid);
    c.surface.Rectangle(2, 1, 7, 5);
    const QImage &image = c.image();
    QCOMPARE(row(image, 0, 0, 9), QStringLiteral("........."));
    QCOMPARE(row(image, 1, 0, 9), QStringLiteral("..#####.."));
    QCOMPARE(row(image, 4, 0, 9), QStringLiteral("..#####.."));
    QCOMPARE(row(image, 5, 0, 9), QStringLiteral("........."));
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 0));
    // Column 3 is the first one inside the outline at column 2; column 6 is the last column the
    // outline covers.
    QCOMPARE(image.pixel(3, 2), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(5, 3), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(6, 3), qRgb(0, 0, 0));
}

void tst_ImageSurface::transparentRectangleKeepsTheInterior()
{
    Canvas c;
    c.surface.setFillColor(0x0000FF);
    c.surface.setFillStyle(DrawingSurface::FillStyle::Transparent);
    // With a transparent fill only the outline of columns 0 to 4 and rows 0 to 3 is drawn, leaving
    // the inside of row 1 white.
    c.surface.Rectangle(0, 0, 5, 4);
    QCOMPARE(row(c.image(), 0, 0, 6), QStringLiteral("#####."));
    QCOMPARE(row(c.image(), 1, 0, 6), QStringLiteral("#...#."));
    QCOMPARE(row(c.image(), 3, 0, 6), QStringLiteral("#####."));
}

void tst_ImageSurface::degenerateRectangles()
{
    Canvas c;
    c.surface.setFillStyle(DrawingSurface::FillStyle::Solid);
    c.surface.Rectangle(3, 3, 3, 9); // no width: nothing
    c.surface.Rectangle(5, 3, 6, 6); // one column
    c.surface.Rectangle(9, 5, 7, 3); // corners swapped: as (7, 3, 9, 5)
    // Columns 7 and 8 come from the swapped rectangle, whose rows 3 and 4 stop before its bottom
    // of 5; column 5 is the one-column rectangle over rows 3 to 5.
    QCOMPARE(row(c.image(), 3, 0, 11), QStringLiteral(".....#.##.."));
    QCOMPARE(row(c.image(), 4, 0, 11), QStringLiteral(".....#.##.."));
    QCOMPARE(row(c.image(), 5, 0, 11), QStringLiteral(".....#....."));
}

void tst_ImageSurface::lineEndPointIsNotDrawn_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Each row string covers columns 0 to 5, so a pixel at column 5 would show up as ink.
    QTest::addColumn<QStringList>("rows"); // rows 0 to 4, columns 0 to 5

    QTest::newRow("horizontal") << QPoint(1, 2) << QPoint(4, 2)
                                << QStringList { "......", "......", ".###..", "......", "......" };
    // Drawing leftwards from 4 to 1 colours columns 4, 3 and 2: the start point is drawn and the
    // end point is excluded in either direction.
    QTest::newRow("horizontal leftwards") << QPoint(
        4, 2) << QPoint(1, 2) << QStringList { "......", "......", "..###.", "......", "......" };
    QTest::newRow("vertical upwards") << QPoint(
        2, 4) << QPoint(2, 1) << QStringList { "......", "......", "..#...", "..#...", "..#..." };
    QTest::newRow("diagonal") << QPoint(0, 4) << QPoint(4, 0)
                              << QStringList { "......", "...#..", "..#...", ".#....", "#....." };
    // From (0, 0) to (5, 2) the drawn pixels are (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2); (5, 2)
    // is the excluded end.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(5, 2)
                             << QStringList { "##....", "..##..", "....#.", "......", "......" };
    // With start and end equal, excluding the end point leaves nothing to draw.
    QTest::newRow("single point is empty") << QPoint(
        2, 2) << QPoint(2, 2) << QStringList { "......", "......", "......", "......", "......" };
}

void tst_ImageSurface::lineEndPointIsNotDrawn()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, rows);
    Canvas c;
    // LineTo draws from the current position that MoveToEx sets.
    c.surface.MoveToEx(from.x(), from.y());
    c.surface.LineTo(to.x(), to.y());
    QStringList drawn;
    for (int y = 0; y < 5; ++y)
        drawn << row(c.image(), y, 0, 6);
    QCOMPARE(drawn, rows);
}

void tst_ImageSurface::clipping()
{
    Canvas c(10, 6);
    c.surface.setFillStyle(DrawingSurface::FillStyle::Solid);
    // Only columns 0 to 2 of rows 0 to 2 of this rectangle lie in the 10 by 6 picture, giving the
    // three '#' at the start of rows 0 to 2.
    c.surface.Rectangle(-5, -5, 3, 3);
    // Corners near the int limit must not overflow; only columns 8 and 9 of rows 4 and 5 are
    // inside, giving the "##" at the end of row 4.
    c.surface.Rectangle(8, 4, 2000000000, 2000000000);
    // A line between the extreme int values along y = 5 must still fill the whole of row 5.
    c.surface.MoveToEx(-2147483647, 5);
    c.surface.LineTo(2147483647, 5);
    c.surface.MoveToEx(-1000000000, -999999999);
    c.surface.LineTo(1000000000, 1000000001); // passes (9, 10) ... through the picture at y = x + 1
    const QImage &image = c.image();
    // The diagonal y = x + 1 enters at (0, 1) and then colours (1, 2), (2, 3), (3, 4) and (4, 5);
    // its first pixels are hidden by the rectangle, and (2, 3) and (3, 4) show on rows 3 and 4.
    QCOMPARE(row(image, 0, 0, 10), QStringLiteral("###......."));
    QCOMPARE(row(image, 1, 0, 10), QStringLiteral("###......."));
    QCOMPARE(row(image, 2, 0, 10), QStringLiteral("###......."));
    QCOMPARE(row(image, 3, 0, 10), QStringLiteral("..#......."));
    QCOMPARE(row(image, 4, 0, 10), QStringLiteral("...#....##"));
    QCOMPARE(row(image, 5, 0, 10), QStringLiteral("##########"));
}

void tst_ImageSurface::colours_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QRgb>("rgb");

    // Colour values hold red in the low byte and blue in the high byte, the reverse of QRgb's
    // order.
    QTest::newRow("red is the low byte") << 0x0000FFu << qRgb(255, 0, 0);
    QTest::newRow("blue is the high byte") << 0xFF0000u << qRgb(0, 0, 255);
    QTest::newRow("yellow") << 0x00FFFFu << qRgb(255, 255, 0);
    // As these rows show, values with the top bit set are looked up as system colours in the
    // application palette, so the expected colour depends on the platform's palette and is read at
    // run time.
    QTest::newRow("window background")
        << 0x80000005u << QGuiApplication::palette().color(QPalette::Base).rgb();
    QTest::newRow("window text") << 0x80000008u
                                 << QGuiApplication::palette().color(QPalette::Text).rgb();
    QTest::newRow("button shadow")
        << 0x80000010u << QGuiApplication::palette().color(QPalette::Dark).rgb();
    QTest::newRow("tooltip text") << 0x80000017u
                                  << QGuiApplication::palette().color(QPalette::ToolTipText).rgb();
    QTest::newRow("tooltip background")
        << 0x80000018u << QGuiApplication::palette().color(QPalette::ToolTipBase).rgb();
    // A system index with no palette entry resolves to black rather than failing.
    QTest::newRow("unknown system index") << 0x80000040u << qRgb(0, 0, 0);
}

void tst_ImageSurface::colours()
{
    QFETCH(uint, value);
    QFETCH(QRgb, rgb);
    // The lookup is checked both directly and through Clear, which paints the background colour.
    QCOMPARE(SystemColors::rgb(value), rgb);
    Canvas c;
    c.surface.setBackColor(value);
    c.surface.Clear();
    QCOMPARE(c.image().pixel(3, 3), rgb);
    // The surface keeps the value, not the colour.
    QCOMPARE(c.surface.BackColor(), ColorValue(value));
}

void tst_ImageSurface::textExtents()
{
    Canvas c;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    // A 1 by 1 image at 3780 dots per metre, about 96 dpi, stands in for the surface's resolution
    // so the metrics measure the font at the same pixel size.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    const QFontMetricsF metrics(font, &device);
    QCOMPARE(c.surface.TextWidth(QStringLiteral("Hello")),
        float(metrics.horizontalAdvance(QStringLiteral("Hello"))));
    QCOMPARE(c.surface.TextHeight(QStringLiteral("A")), float(metrics.height()));
    // 12 points at 96 dpi are 16 pixels: the line is a little higher.
    QVERIFY(c.surface.TextHeight(QStringLiteral("A")) >= 16);
    // Height counts lines, so three lines split by "\n" or "\r\n" are three font heights.
    QCOMPARE(c.surface.TextHeight(QStringLiteral("A\nB\r\nC")), float(3 * metrics.height()));
    // Width is that of the widest line, and a '&' mnemonic marker adds no width.
    QCOMPARE(c.surface.TextWidth(QStringLiteral("ab\nHello")),
        c.surface.TextWidth(QStringLiteral("Hello")));
    QCOMPARE(c.surface.TextWidth(QStringLiteral("&Hello")),
        c.surface.TextWidth(QStringLiteral("Hello")));
    // The font object is read when measuring, so changes to the shared object count.
    c.surface.Font()->setSize(24);
    QVERIFY(c.surface.TextHeight(QStringLiteral("A")) > 30);
}

void tst_ImageSurface::widestOfManyTexts_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("widestAt");
    // The widest text is placed at the end, in the middle and at the start so that each position
    // of the parallel split is covered.
    QTest::newRow("plain, widest last") << 1.0 << false << 8999;
    // Twice the pixels and a bold font check that the widest search uses the surface's current
    // ratio and font.
    QTest::newRow("bold at twice the pixels, widest in the middle") << 2.0 << true << 4500;
    QTest::newRow("plain, widest first") << 1.0 << false << 0;
}

// Thousands of texts, measured in parts on other threads: the widest is the widest TextWidth(),
// at the surface's resolution and font, for texts with mnemonics, breaks and other scripts.
void tst_ImageSurface::widestOfManyTexts()
{
    QFETCH(double, ratio);
    QFETCH(bool, bold);
    QFETCH(int, widestAt);
    Canvas c;
    c.surface.setDevicePixelRatio(ratio);
    c.surface.Font()->setBold(bold);
    const QString samples[] = { QStringLiteral("Resource %1"), QStringLiteral("&Team %1 AV To"),
        QStringLiteral("Line %1\nbreak"), QStringLiteral("Équipe %1 ﬁn"),
        QStringLiteral("チーム %1"), QStringLiteral("فريق %1") };
    std::vector<QString> texts;
    for (int i = 0; i < 9000; ++i)
        texts.push_back(i % 100 == 99 ? QString() : samples[i % std::size(samples)].arg(i));
    // Repeating "WAVE %1 W" three times makes this text clearly wider than any sample; at 8999 it
    // replaces one of the empty texts.
    texts[std::size_t(widestAt)] = QStringLiteral("WAVE %1 W").arg(widestAt).repeated(3);
    float expected = 0;
    for (const QString &text : texts)
        expected = std::max(expected, c.surface.TextWidth(text));
    // The expected maximum is found one text at a time on this thread, and this check makes sure
    // the planted text is really the widest.
    QCOMPARE(expected, c.surface.TextWidth(texts[std::size_t(widestAt)]));
    // Exactly: the legend's width is rounded from it.
    QVERIFY(ImageSurfaceText::widest(c.surface, texts) == expected);
    // Only some of the thousands: then the widest of those.
    const std::span<const QString> some(texts.data() + 1, 20);
    float someExpected = 0;
    for (const QString &text : some)
        someExpected = std::max(someExpected, c.surface.TextWidth(text));
    QVERIFY(ImageSurfaceText::widest(c.surface, some) == someExpected);
    // An empty range gives a width of 0.
    QCOMPARE(ImageSurfaceText::widest(c.surface, {}), 0.0F);
}

void tst_ImageSurface::textIsClippedToItsBox()
{
    Canvas c(100, 40);
    // The box runs from (10, 5) to (30, 12), so any ink outside QRect(10, 5, 20, 7) means the text
    // was not clipped.
    c.surface.DrawTextA(QStringLiteral("WWWWWWWW"), -1, 10, 5, 30, 12, 0);
    const QRect box = ink(c.image());
    QVERIFY(!box.isEmpty());
    QVERIFY(QRect(10, 5, 20, 7).contains(box));
    // length limits the characters drawn
    Canvas d(100, 40);
    d.surface.DrawTextA(QStringLiteral("WWWWWWWW"), 1, 0, 0, 100, 40, 0);
    // With length 1 only the first "W" is drawn; the extra pixel allows for anti-aliasing spilling
    // past the rounded-up advance.
    QVERIFY(ink(d.image()).width() <= qCeil(d.surface.TextWidth(QStringLiteral("W"))) + 1);
}

void tst_ImageSurface::textIsCentred()
{
    Canvas c(100, 30);
    // Flag 1 centres the text in the box from x 20 to 80, whose middle lies at 49.5 in pixel
    // terms; the check allows 1.5 pixels for glyph side bearings.
    c.surface.DrawTextA(QStringLiteral("HH"), -1, 20, 0, 80, 30, 1);
    const QRect centred = ink(c.image());
    QVERIFY(qAbs((centred.left() + centred.right()) / 2.0 - 49.5) <= 1.5);
    Canvas d(100, 30);
    d.surface.DrawTextA(QStringLiteral("HH"), -1, 20, 0, 80, 30, 0);
    // Flag 0 aligns left, so the ink starts within 2 pixels of the box's left edge.
    QVERIFY(qAbs(ink(d.image()).left() - 20) <= 2);
}

void tst_ImageSurface::mnemonics()
{
    // "&&" draws exactly what a plain "&" draws.
    Canvas amp(60, 30), reference(60, 30);
    amp.surface.DrawTextA(QStringLiteral("a&&b"), -1, 0, 0, 60, 30, 0);
    {
        // The painter draws straight into the reference surface's image, and the block ends it
        // before the images are compared.
        QPainter painter(const_cast<QImage *>(&reference.image()));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(12);
        // The font is resolved against the image so that 12 points give the same pixel size the
        // surface uses.
        painter.setFont(QFont(font, &reference.image()));
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 60, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("a&b"));
    }
    QCOMPARE(amp.image(), reference.image());

    // "&x" draws x underlined: everything of "x" and a line below it.
    Canvas plain(60, 30), marked(60, 30);
    plain.surface.DrawTextA(QStringLiteral("x"), -1, 0, 0, 60, 30, 0);
    marked.surface.DrawTextA(QStringLiteral("&x"), -1, 0, 0, 60, 30, 0);
    const QRect plainInk = ink(plain.image());
    const QRect markedInk = ink(marked.image());
    // The underline adds ink below the glyph without moving it, so every row from the glyph's top
    // to its bottom must match the plain drawing.
    QVERIFY(markedInk.bottom() > plainInk.bottom());
    QCOMPARE(markedInk.top(), plainInk.top());
    for (int y = plainInk.top(); y <= plainInk.bottom(); ++y)
        QCOMPARE(row(marked.image(), y, 0, 60), row(plain.image(), y, 0, 60));
}

void tst_ImageSurface::lineBreaks()
{
    Canvas one(80, 60), two(80, 60), crlf(80, 60);
    one.surface.DrawTextA(QStringLiteral("A"), -1, 0, 0, 80, 60, 0);
    two.surface.DrawTextA(QStringLiteral("A\nA"), -1, 0, 0, 80, 60, 0);
    crlf.surface.DrawTextA(QStringLiteral("A\r\nA"), -1, 0, 0, 80, 60, 0);
    // Two lines take more than twice the ink height of one, because the line spacing leaves a gap
    // between the glyphs.
    QVERIFY(ink(two.image()).height() > 2 * ink(one.image()).height());
    QCOMPARE(ink(two.image()).width(), ink(one.image()).width());
    // "\r\n" must give exactly the same pixels as "\n".
    QCOMPARE(crlf.image(), two.image());
}

void tst_ImageSurface::redrawnTextFollowsPenAndFont()
{
    // Given a text drawn once, when it is drawn again in the same box after the pen colour or
    // a font attribute changed, then the picture matches a surface that drew it fresh.
    const auto draw = [](ImageSurface &surface) {
        surface.Clear();
        surface.DrawTextA(QStringLiteral("&Week 12"), -1, 4, 4, 90, 30, 1);
    };
    const auto freshImage = [&](ColorValue pen, bool bold) {
        Canvas fresh(100, 40);
        fresh.surface.setPenColor(pen);
        fresh.surface.Font()->setBold(bold);
        draw(fresh.surface);
        return fresh.image();
    };
    Canvas drawn(100, 40);
    draw(drawn.surface);
    // Drawing the text again on one surface must give the same picture as a fresh surface with the
    // same settings, so nothing kept from an earlier drawing may go stale.
    QCOMPARE(drawn.image(), freshImage(0x000000, false));

    drawn.surface.setPenColor(0x0000FF);
    draw(drawn.surface);
    QCOMPARE(drawn.image(), freshImage(0x0000FF, false));

    drawn.surface.Font()->setBold(true);
    draw(drawn.surface);
    QCOMPARE(drawn.image(), freshImage(0x0000FF, true));
    // Checks that bold really changes the picture, so the equal comparison above does not pass
    // trivially.
    QVERIFY(drawn.image() != freshImage(0x0000FF, false));
}

void tst_ImageSurface::presentAndResize()
{
    ImageSurface surface(10, 10);
    int presented = 0;
    // Present() must call the handler once each time it is called.
    surface.setPresentHandler([&] { ++presented; });
    surface.Present();
    QCOMPARE(presented, 1);
    // Move resizes the surface's image while the resolution stays at 3780 dots per metre.
    surface.Move(0, 0, 30, 20);
    QCOMPARE(surface.Width(), 30);
    QCOMPARE(surface.Height(), 20);
    QCOMPARE(surface.image().size(), QSize(30, 20));
    QCOMPARE(surface.image().dotsPerMeterX(), 3780);
    QString tip;
    surface.setToolTipHandler([&](const QString &text) { tip = text; });
    // Setting the tooltip text passes it to the handler and also keeps it for ToolTipText().
    surface.setToolTipText(QStringLiteral("hint"));
    QCOMPARE(tip, QStringLiteral("hint"));
    QCOMPARE(surface.ToolTipText(), QStringLiteral("hint"));
}

void tst_ImageSurface::devicePixelRatioTakesFontsAtTheMatchingPixelSize_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("twice") << 2.0;
    QTest::newRow("one and a half") << 1.5;
}

void tst_ImageSurface::devicePixelRatioTakesFontsAtTheMatchingPixelSize()
{
    // Given a surface at a ratio and one at 1 whose font is that many times larger, when both
    // draw the same things, then their measures and pictures are the same.
    QFETCH(double, ratio);
    const auto draw = [](ImageSurface &surface) { drawSample(surface, 0); };
    Canvas scaled(120, 70);
    scaled.surface.setDevicePixelRatio(ratio);
    Canvas larger(120, 70);
    // At ratio 2 the larger surface uses a 24-point font, and at 1.5 an 18-point font.
    larger.surface.Font()->setSize(12 * ratio);

    draw(scaled.surface);
    draw(larger.surface);

    QCOMPARE(scaled.surface.devicePixelRatio(), ratio);
    QCOMPARE(scaled.surface.TextWidth(QStringLiteral("Alpha")),
        larger.surface.TextWidth(QStringLiteral("Alpha")));
    QCOMPARE(scaled.surface.TextHeight(QStringLiteral("A")),
        larger.surface.TextHeight(QStringLiteral("A")));
    QImage a = scaled.image();
    QImage b = larger.image();
    // The two images differ in resolution on purpose, so the scaled one takes the other's values
    // and only the pixels are compared.
    a.setDotsPerMeterX(b.dotsPerMeterX());
    a.setDotsPerMeterY(b.dotsPerMeterY());
    QCOMPARE(a, b);
    // The resolution scales with the ratio: 7560 dots per metre at 2 and 5670 at 1.5.
    QCOMPARE(scaled.image().dotsPerMeterX(), qRound(3780 * ratio));
    // A resized surface keeps the ratio.
    scaled.surface.Move(0, 0, 50, 50);
    QCOMPARE(scaled.image().dotsPerMeterX(), qRound(3780 * ratio));
}

void tst_ImageSurface::ratioOneKeepsThePicture()
{
    // The picture at ratio 1, byte for byte as it has always been drawn: pixels and resolution.
    const auto draw = [](ImageSurface &surface) { drawSample(surface, 1); };
    Canvas plain(120, 70);
    draw(plain.surface);
    // The raw pixel bytes of the whole image are hashed, so any change to a single pixel at ratio
    // 1 changes the digest.
    const QByteArray bytes(
        reinterpret_cast<const char *>(plain.image().constBits()), plain.image().sizeInBytes());
    QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
        QByteArray("6c082d98bf2e872e7a95a88ccabe3687ca3bbedb3e413cd0aac8cada3ab691dd"));
    QCOMPARE(plain.image().dotsPerMeterX(), 3780);

    // Back at 1 after another ratio, the surface draws exactly that again.
    Canvas returned(120, 70);
    returned.surface.setDevicePixelRatio(2);
    draw(returned.surface);
    // Returning to ratio 1 and drawing again must leave nothing of the scaled drawing in the
    // pixels or the resolution.
    returned.surface.setDevicePixelRatio(1);
    draw(returned.surface);
    QCOMPARE(returned.image(), plain.image());
    QCOMPARE(returned.image().dotsPerMeterX(), 3780);
}

void tst_ImageSurface::resizedPictureShowsTheBackground_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small picture") << QSize(30, 20);
    // A large size checks that the newly allocated area is also filled with the background colour.
    QTest::newRow("picture on huge pages") << QSize(2048, 1100);
}

void tst_ImageSurface::resizedPictureShowsTheBackground()
{
    QFETCH(QSize, size);
    Canvas canvas;
    // Move happens before drawing, so the line is drawn on the resized image.
    canvas.surface.Move(0, 0, size.width(), size.height());
    canvas.surface.setPenColor(0x0000FF);
    canvas.surface.MoveToEx(0, 1);
    canvas.surface.LineTo(5, 1);

    const QImage &image = canvas.image();
    QCOMPARE(image.size(), size);
    QCOMPARE(image.pixel(0, 0), White);
    QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), White);
    // The line from (0, 1) to (5, 1) leaves out its end point, giving five pixels, and a pen of
    // 0x0000FF is red.
    QCOMPARE(row(image, 1, 0, 6), QStringLiteral("#####."));
    QCOMPARE(image.pixel(0, 1), qRgb(255, 0, 0));
}

void tst_ImageSurface::largePictureOutlivesItsSurface()
{
    QImage kept;
    {
        // The size and rectangle match the large case above, with the rectangle reaching exactly
        // to the right and bottom edges.
        Canvas canvas(2048, 1100);
        canvas.surface.setFillColor(0x00FF00);
        canvas.surface.setFillStyle(DrawingSurface::FillStyle::Solid);
        canvas.surface.Rectangle(2000, 1000, 2048, 1100);
        // The copy must stay readable after the block ends and the surface is destroyed.
        kept = canvas.image();
    }
    // 0x00FF00 is green in either byte order, so the fill inside the rectangle reads as qRgb(0,
    // 255, 0).
    QCOMPARE(kept.pixel(2020, 1050), qRgb(0, 255, 0));
    QCOMPARE(kept.pixel(10, 10), White);
    QCOMPARE(kept.dotsPerMeterY(), 3780);
}

QTEST_MAIN(tst_ImageSurface)
#include "tst_imagesurface.moc"
