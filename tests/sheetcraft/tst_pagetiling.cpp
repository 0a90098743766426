// Tests of how pictures are cut into pages.
#include "pagetiling_p.h"

#include <Sheetcraft/PrintError>

#include <QTest>

using Sheetcraft::PageTiling;
using Sheetcraft::PrintError;

namespace {
// Writes each piece as "x,y wxh" and joins the pieces with "; " in list order, so each expected
// string also checks the order of the pieces.
QString describe(const QList<QRect> &pieces)
{
    QStringList parts;
    for (const QRect &piece : pieces)
        parts.append(QStringLiteral("%1,%2 %3x%4")
                         .arg(piece.x())
                         .arg(piece.y())
                         .arg(piece.width())
                         .arg(piece.height()));
    return parts.join(QStringLiteral("; "));
}
} // namespace

class TestPageTiling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void piecesInReadingOrder_data();
    void piecesInReadingOrder();
    void refusals_data();
    void refusals();
    void deviceScale();
};

void TestPageTiling::piecesInReadingOrder_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSizeF>("pageTwips");
    QTest::addColumn<QString>("expected");

    // 11520 x 15120 twips is 768 x 1008 screen pixels.
    const QSizeF page(11520, 15120);
    // Each pixel is 15 twips at 100 %, so a picture no larger than 768 x 1008 comes back as a
    // single piece of its own size.
    QTest::newRow("smaller than a page") << QSize(300, 200) << 100 << page << "0,0 300x200";
    QTest::newRow("exactly one fitted page") << QSize(768, 1008) << 100 << page << "0,0 768x1008";
    QTest::newRow("two fitted pages across")
        << QSize(1536, 1008) << 100 << page << "0,0 768x1008; 768,0 768x1008";
    // The 1000-pixel width splits into 768 and 232, and the 1100-pixel height into 1008 and 92;
    // the whole top row comes before the row below it.
    QTest::newRow("across, then down") << QSize(1000,
        1100) << 100 << page << "0,0 768x1008; 768,0 232x1008; 0,1008 768x92; 768,1008 232x92";
    // At 200 % each pixel takes twice the twips, so a page holds 384 x 504 pixels and 768 pixels
    // across need two pages.
    QTest::newRow("zoom 200 halves each piece")
        << QSize(768, 504) << 200 << page << "0,0 384x504; 384,0 384x504";
    // At 50 % a page holds 1536 x 2016 pixels, exactly this picture.
    QTest::newRow("zoom 50 fits twice as much")
        << QSize(1536, 2016) << 50 << page << "0,0 1536x2016";
    // 11900 twips is 793.33 pixels: the 794th pixel needs a second page.
    QTest::newRow("fraction of a pixel stays on the page")
        << QSize(793, 10) << 100 << QSizeF(11900, 16840) << "0,0 793x10";
    QTest::newRow("one pixel more needs a page")
        << QSize(794, 10) << 100 << QSizeF(11900, 16840) << "0,0 793x10; 793,0 1x10";
    // 60 twips at 300 % hold 1 1/3 pixels: the pieces are 1, 1 and 2 pixels wide.
    QTest::newRow("uneven piece widths leave no gap")
        << QSize(4, 1) << 300 << QSizeF(60, 60) << "0,0 1x1; 1,0 1x1; 2,0 2x1";
}

void TestPageTiling::piecesInReadingOrder()
{
    QFETCH(QSize, picture);
    QFETCH(int, zoom);
    QFETCH(QSizeF, pageTwips);
    QFETCH(QString, expected);
    QCOMPARE(describe(PageTiling::pieces(picture, zoom, pageTwips)), expected);
}

void TestPageTiling::refusals_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSizeF>("pageTwips");

    const QSizeF page(11520, 15120);
    QTest::newRow("empty picture") << QSize(0, 200) << 100 << page;
    QTest::newRow("zoom 0") << QSize(300, 200) << 0 << page;
    QTest::newRow("negative zoom") << QSize(300, 200) << -100 << page;
    QTest::newRow("no printable area") << QSize(300, 200) << 100 << QSizeF(0, 0);
    // At 1000 % one pixel takes 150 twips, more than the 100-twip page, so not even one pixel
    // fits.
    QTest::newRow("page smaller than a zoomed pixel")
        << QSize(300, 200) << 1000 << QSizeF(100, 100);
    // 1500 twips hold 100 pixels at 100 %, so this picture would need 20000 pages across.
    QTest::newRow("too many pages across") << QSize(2000000, 1) << 100 << QSizeF(1500, 1500);
    // Here the picture needs 32 pages across and 32 down, 1024 in all.
    QTest::newRow("too many pages in all") << QSize(3200, 3200) << 100 << QSizeF(1500, 1500);
}

void TestPageTiling::refusals()
{
    QFETCH(QSize, picture);
    QFETCH(int, zoom);
    QFETCH(QSizeF, pageTwips);
    // Each row must throw PrintError instead of returning pieces.
    QVERIFY_THROWS_EXCEPTION(PrintError, PageTiling::pieces(picture, zoom, pageTwips));
}

void TestPageTiling::deviceScale()
{
    // A screen pixel is 1/96 inch: 6.25 dots at 600 dpi, twice that at 200 %.
    QCOMPARE(PageTiling::scale(600, 100), 6.25);
    QCOMPARE(PageTiling::scale(600, 200), 12.5);
    // At 96 dpi and 100 % a screen pixel is exactly one device dot.
    QCOMPARE(PageTiling::scale(96, 100), 1.0);
}

QTEST_GUILESS_MAIN(TestPageTiling)
#include "tst_pagetiling.moc"
