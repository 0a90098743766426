// Tests of the categories: numeric and named indexes, CategoryIndex, events and flags.
#include "modeltest.h"

#include <Vanechart/Error>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace Vanechart;

namespace {

// Red and Blue, in that order, plus a category named 3 that only a name lookup could find.
std::shared_ptr<pvnCategoryCol> redBlueThree()
{
    auto col = pvnCategoryCol::create();
    // Red gets an explicit colour and Blue the collection's default, so the three sit at positions
    // 1, 2 and 3; the text 3 is thus both the third category's name and its position.
    col->Add(QStringLiteral("Red"), 0x0000FF);
    col->Add(QStringLiteral("Blue"));
    col->Add(QStringLiteral("3"), 0x00FF00);
    return col;
}

// Joins the category names in collection order with commas, the form the expected lists in
// itemAndExists are joined to.
QString names(const pvnCategoryCol &col)
{
    return listOf(col, [](const pvnCategoryEl &c) { return c.Name(); });
}

} // namespace

class TestPvnCategoryCol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoryIndex_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("expected"); // -99999 stands for Error 6

        // A name matches in any case. Text that is no name reads as a number, trimmed and rounded
        // half to even, so 2.4 and 2.5 both give 2.
        QTest::newRow("name in another case") << "blue" << 2;
        QTest::newRow("position text") << "2" << 2;
        QTest::newRow("fraction rounds") << "2.4" << 2;
        QTest::newRow("half rounds to even") << "2.5" << 2;
        QTest::newRow("blanks around a number") << " 2.4 " << 2;
        // Numbers are not checked against 1 or Count, so 7, 0 and -1 come back as they are; only
        // the 16-bit range is enforced.
        QTest::newRow("beyond Count comes back") << "7" << 7;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("name that reads as a number") << "3" << 3;
        // Empty text, blanks only, an unknown name and inf all give 0 without an error.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks only") << "   " << 0;
        QTest::newRow("unknown name") << "Green" << 0;
        QTest::newRow("infinity is a name") << "inf" << 0;
        QTest::newRow("16-bit top") << "32767" << 32767;
        QTest::newRow("16-bit bottom") << "-32768" << -32768;
        // 32767 and -32768 are the qint16 limits; one past the top, or 1e20, raises Overflow
        // rather than wrapping.
        QTest::newRow("beyond 16 bits") << "32768" << -99999;
        QTest::newRow("far beyond") << "1e20" << -99999;
    }

    void categoryIndex()
    {
        QFETCH(QString, category);
        QFETCH(int, expected);
        auto col = redBlueThree();
        int got = 0;
        // got stays 0 when the call throws, and errorOf then gives the error number; 0 means none.
        const qint32 err = errorOf([&] { got = col->CategoryIndex(category); });
        QCOMPARE(err ? -99999 : got, expected);
        if (err)
            QCOMPARE(err, qint32(Error::Overflow));
    }

    // Exists and Item read a double differently. Item rounds it half to even, while Exists tests
    // the unrounded value against 1 to Count, so 0.6 selects Red yet does not exist.
    void itemAndExists_data()
    {
        QTest::addColumn<QVariant>("index");
        QTest::addColumn<QString>("item"); // name selected, or empty for Error 9
        QTest::addColumn<bool>("exists");

        QTest::newRow("position") << QVariant(1) << "Red" << true;
        QTest::newRow("name") << QVariant(QStringLiteral("BLUE")) << "Blue" << true;
        // Numeric text selects by position: "3" reaches position 3, which is also the category
        // named 3, and "2" reaches Blue since no category is named 2.
        QTest::newRow("numeric text selects by position")
            << QVariant(QStringLiteral("3")) << "3" << true;
        QTest::newRow("text 2 is position 2") << QVariant(QStringLiteral("2")) << "Blue" << true;
        QTest::newRow("1.5 rounds to 2, exists unrounded") << QVariant(1.5) << "Blue" << true;
        QTest::newRow("2.5 rounds to 2") << QVariant(2.5) << "Blue" << true;
        QTest::newRow("0.6 rounds to 1, but below 1") << QVariant(0.6) << "Red" << false;
        QTest::newRow("3.4 rounds to 3, but above Count") << QVariant(3.4) << "3" << false;
        QTest::newRow("numeric text with blanks")
            << QVariant(QStringLiteral(" 2.4 ")) << "Blue" << true;
        // An empty name marks rows where Item must raise SubscriptOutOfRange: positions outside 1
        // to 3, an unknown name and a missing value.
        QTest::newRow("position 0") << QVariant(0) << "" << false;
        QTest::newRow("position -1") << QVariant(-1) << "" << false;
        QTest::newRow("count + 1") << QVariant(4) << "" << false;
        QTest::newRow("position 99999") << QVariant(99999) << "" << false;
        QTest::newRow("unknown name") << QVariant(QStringLiteral("Green")) << "" << false;
        QTest::newRow("missing") << QVariant() << "" << false;
    }

    void itemAndExists()
    {
        QFETCH(QVariant, index);
        QFETCH(QString, item);
        QFETCH(bool, exists);
        auto col = redBlueThree();
        QSignalSpy removed(col.get(), &pvnCategoryCol::Removed);

        // Exists is called outside errorOf, so it must answer every row without throwing, the
        // empty QVariant included.
        QCOMPARE(col->Exists(index), exists);
        QString got;
        const qint32 err = errorOf([&] { got = col->Item(index)->Name(); });
        QCOMPARE(err ? QString() : got, item);
        QCOMPARE(err, item.isEmpty() ? qint32(Error::SubscriptOutOfRange) : 0);

        // Remove selects alike; a failing one changes nothing.
        QCOMPARE(errorOf([&] { col->Remove(index); }), err);
        // For a failing row item is empty and removeOne finds nothing, so all three names must
        // remain.
        QStringList left { QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("3") };
        left.removeOne(item);
        QCOMPARE(names(*col), left.join(QLatin1Char(',')));
        QCOMPARE(removed.count(), err ? 0 : 1);
    }

    void systemLocaleNumbersAreNumbers()
    {
        // The test runs under a German locale (see CMakeLists.txt); the C form reads anywhere.
        auto col = redBlueThree();
        // The comma form reads as a number only where the system locale's decimal point is a
        // comma: 1,6 then rounds to 2, and elsewhere it is an unknown name and gives 0.
        const bool asGerman = QLocale::system().decimalPoint() == QLatin1Char(',');
        QCOMPARE(col->CategoryIndex(QStringLiteral("1.6")), qint16(2));
        QCOMPARE(col->CategoryIndex(QStringLiteral("1,6")), qint16(asGerman ? 2 : 0));
    }

    void addDefaultsAndFlags()
    {
        auto col = pvnCategoryCol::create();
        QSignalSpy added(col.get(), &pvnCategoryCol::Added);
        auto red = col->Add(QStringLiteral("Red"));
        QCOMPARE(red->Color(), 0xFF0000u);
        QCOMPARE(red->Name(), QStringLiteral("Red"));
        QVERIFY(red->Dirty());
        QCOMPARE(added.count(), 1);

        // Clearing the flag first shows that setColor marks the category again.
        red->SetDirty(false);
        red->setColor(0x00FFFF);
        QVERIFY(red->Dirty());
    }

    void duplicateNameFailsQuietly()
    {
        auto col = redBlueThree();
        QSignalSpy added(col.get(), &pvnCategoryCol::Added);
        // Names clash in any case, so RED meets Red; a clashing Add raises KeyAlreadyInUse, adds
        // nothing and raises no Added.
        QCOMPARE(errorOf([&] { col->Add(QStringLiteral("RED")); }), qint32(Error::KeyAlreadyInUse));
        QCOMPARE(errorOf([&] { col->Add(QStringLiteral("3")); }), qint32(Error::KeyAlreadyInUse));
        QCOMPARE(col->Count(), 3);
        QCOMPARE(added.count(), 0);
    }

    void removalKeepsNameLookupsRight()
    {
        auto col = redBlueThree();
        // Removing Red shifts Blue to position 1. The name lookups must follow the shift, and a
        // re-added red goes to the end at 3 yet answers to any case of its name.
        col->Remove(QStringLiteral("Red"));
        QCOMPARE(col->CategoryIndex(QStringLiteral("blue")), qint16(1));
        QVERIFY(!col->Exists(QStringLiteral("Red")));
        col->Add(QStringLiteral("red"));
        QCOMPARE(col->CategoryIndex(QStringLiteral("RED")), qint16(3));
        QCOMPARE(col->Item(QStringLiteral("Red"))->Name(), QStringLiteral("red"));
    }

    void categoryFlagsNeverReachTheChart()
    {
        auto chart = pvnRsrcCol::create();
        auto col = redBlueThree();
        // The chart is built apart from the collection. The category's colour change leaves the
        // chart clean, and clearing the chart's flag leaves the category marked.
        chart->setDirty(false);
        col->Item(1)->setColor(0);
        QVERIFY(!chart->Dirty());
        chart->setDirty(false);
        QVERIFY(col->Item(1)->Dirty());
    }

    void clearAndDestructionRaiseRemovedPerCategory()
    {
        auto col = redBlueThree();
        auto blue = col->Item(2);
        QSignalSpy removed(col.get(), &pvnCategoryCol::Removed);
        col->Clear();
        QCOMPARE(removed.count(), 3);
        QCOMPARE(col->Count(), 0);
        QCOMPARE(blue->Name(), QStringLiteral("Blue")); // survives its collection

        col = redBlueThree();
        int removedAtDeath = 0;
        // Without a context object the lambda stays connected until the collection dies;
        // col.reset() must destroy it, and dying raises Removed once per category.
        connect(col.get(), &pvnCategoryCol::Removed, [&] { ++removedAtDeath; });
        col.reset();
        QCOMPARE(removedAtDeath, 3);
    }
};

QTEST_GUILESS_MAIN(TestPvnCategoryCol)
#include "tst_pvncategorycol.moc"
