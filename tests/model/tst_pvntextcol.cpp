// Tests of the axis-label collection: positions, removal and the 16-bit count.
#include "modeltest.h"

#include <Vanechart/Error>
#include <Vanechart/pvnTextCol>
#include <Vanechart/pvnTextEl>

#include <QTest>

using namespace Vanechart;

namespace {

// The expected strings below are the element texts joined with commas in collection order, so an
// empty text shows as nothing between commas, as in "a,b,".
QString texts(const pvnTextCol &col)
{
    return listOf(col, [](const pvnTextEl &t) { return t.Text(); });
}

} // namespace

class TestPvnTextCol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addRemoveAndClear()
    {
        auto col = pvnTextCol::create();
        col->Add(QStringLiteral("a"));
        auto b = col->Add(QStringLiteral("b"));
        col->Add(QString());
        QCOMPARE(texts(*col), QStringLiteral("a,b,"));

        // Positions count from 1: Item(3) is the empty third element and Remove(2) takes out "b",
        // which leaves "a,c".
        col->Item(3)->setText(QStringLiteral("c"));
        col->Remove(2);
        QCOMPARE(texts(*col), QStringLiteral("a,c"));
        // The handle that Add returned still reads its text after Remove has taken the element out
        // of the collection.
        QCOMPARE(b->Text(), QStringLiteral("b")); // survives its collection

        col->Clear();
        QCOMPARE(col->Count(), qint16(0));
    }

    void badPositions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint32>("error");

        // With two elements the valid positions are 1 and 2; 0, -1 and 3 fall outside them, while
        // 99999 cannot be held in 16 bits and is reported as an overflow instead.
        QTest::newRow("0") << 0 << qint32(Error::SubscriptOutOfRange);
        QTest::newRow("-1") << -1 << qint32(Error::SubscriptOutOfRange);
        QTest::newRow("count + 1") << 3 << qint32(Error::SubscriptOutOfRange);
        QTest::newRow("beyond 16 bits") << 99999 << qint32(Error::Overflow);
    }

    void badPositions()
    {
        QFETCH(int, index);
        QFETCH(qint32, error);
        auto col = pvnTextCol::create();
        col->Add(QStringLiteral("a"));
        col->Add(QStringLiteral("b"));
        QCOMPARE(errorOf([&] { col->Item(index); }), error);
        QCOMPARE(errorOf([&] { col->Remove(index); }), error);
        // Both failed calls leave the contents as they were.
        QCOMPARE(texts(*col), QStringLiteral("a,b"));
    }

    void countOverflowsPast16Bits()
    {
        auto col = pvnTextCol::create();
        for (int i = 0; i < 32768; ++i)
            col->Add(QString());
        QCOMPARE(errorOf([&] { col->Count(); }), qint32(Error::Overflow));
        // Clear is refused too and removes nothing: one Remove later the count is 32767, the
        // largest qint16.
        QCOMPARE(errorOf([&] { col->Clear(); }), qint32(Error::Overflow));
        col->Remove(1);
        QCOMPARE(col->Count(), qint16(32767));
    }
};

QTEST_GUILESS_MAIN(TestPvnTextCol)
#include "tst_pvntextcol.moc"
