// Plotvane Test tests: the sorted, keyed name collection and its elements.
#include "namecollection.h"

#include <Vanechart/Error>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the collection from Item(1) to Item(Count()), as indexes start at 1, and joins the names
// with commas into the form the expected strings use.
QString names(const NameCollection &collection)
{
    QStringList list;
    for (qint16 i = 1; i <= collection.Count(); ++i)
        list.append(collection.Item(i)->Name());
    return list.join(QLatin1Char(','));
}

// Each name is added with no position, so the result is the collection's own sorted order;
// SkipEmptyParts makes "" give an empty collection.
NameCollection filled(const QString &csv)
{
    NameCollection collection;
    for (const QString &name : csv.split(QLatin1Char(','), Qt::SkipEmptyParts))
        collection.Add(name);
    return collection;
}

// Returns the number of the Vanechart::Error that the call throws, or 0 if it returns normally;
// any other exception passes through.
qint32 errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Vanechart::Error &error) {
        return error.number();
    }
    return 0;
}

} // namespace

class TestNameCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addWithoutPositionKeepsSortedOrder_data();
    void addWithoutPositionKeepsSortedOrder();
    void findPosition_data();
    void findPosition();
    void exists_data();
    void exists();
    void addWithPositions();
    void refusals_data();
    void refusals();
    void removeAndClear();
    void fileSizes();
};

void TestNameCollection::addWithoutPositionKeepsSortedOrder_data()
{
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected");
    // Sorting ignores letter case but keeps each name as written: "A" comes before "b" and is
    // still stored as "A".
    QTest::newRow("b, A, c sort without regard to case") << "b,A,c"
                                                         << "A,b,c";
    QTest::newRow("one name") << "x"
                              << "x";
    QTest::newRow("descending input") << "e,d,c,b,a"
                                      << "a,b,c,d,e";
    // Whole paths compare character by character without regard to case, so "/home" precedes
    // "/tmp" and "B.pvd" precedes "z.pvd".
    QTest::newRow("paths") << "/tmp/z.pvd,/home/a.pvd,/tmp/B.pvd"
                           << "/home/a.pvd,/tmp/B.pvd,/tmp/z.pvd";
    QTest::newRow("interleaved") << "m,c,x,a,p,e"
                                 << "a,c,e,m,p,x";
}

void TestNameCollection::addWithoutPositionKeepsSortedOrder()
{
    QFETCH(QString, added);
    QFETCH(QString, expected);
    QCOMPARE(names(filled(added)), expected);
}

void TestNameCollection::findPosition_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    // FindPosition gives the number of the last element that is less than or equal to the name,
    // ignoring case, and 0 when none is. In "b,d,f", "e" gives 2 (after d) and "a" gives 0.
    QTest::newRow("empty collection") << ""
                                      << "a" << 0;
    QTest::newRow("before the only one") << "m"
                                         << "a" << 0;
    QTest::newRow("equal to the only one") << "m"
                                           << "M" << 1;
    QTest::newRow("after the only one") << "m"
                                        << "z" << 1;
    QTest::newRow("before the first") << "b,d,f"
                                      << "a" << 0;
    QTest::newRow("equal in the middle") << "b,d,f"
                                         << "D" << 2;
    QTest::newRow("between") << "b,d,f"
                             << "e" << 2;
    QTest::newRow("after the last") << "b,d,f"
                                    << "g" << 3;
    QTest::newRow("equal to the last") << "b,d,f"
                                       << "f" << 3;
}

void TestNameCollection::findPosition()
{
    QFETCH(QString, content);
    QFETCH(QString, name);
    QFETCH(int, position);
    QCOMPARE(int(filled(content).FindPosition(name)), position);
}

void TestNameCollection::exists_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty") << ""
                           << "a" << false;
    // Exists matches whole names without regard to case, so "bb" is not found in "a,b,c".
    QTest::newRow("same case") << "a,b,c"
                               << "b" << true;
    QTest::newRow("other case") << "a,b,c"
                                << "B" << true;
    QTest::newRow("missing") << "a,b,c"
                             << "bb" << false;
    QTest::newRow("first") << "a,b,c"
                           << "A" << true;
    QTest::newRow("last") << "a,b,c"
                          << "C" << true;
}

void TestNameCollection::exists()
{
    QFETCH(QString, content);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(filled(content).Exists(name), exists);
}

void TestNameCollection::addWithPositions()
{
    // The second argument places the name before a position or key, and the third places it after
    // a key; keys are matched ignoring case. Traced: b,d, then z before 1 gives z,b,d; a after "D"
    // gives z,b,d,a; k before "b" gives z,k,b,d,a.
    NameCollection collection = filled(QStringLiteral("b,d"));
    collection.Add(QStringLiteral("z"), qint16(1));
    collection.Add(QStringLiteral("a"), std::nullopt, QStringLiteral("D"));
    collection.Add(QStringLiteral("k"), QStringLiteral("b"));
    QCOMPARE(names(collection), QStringLiteral("z,k,b,d,a"));
    QCOMPARE(collection.Item(QStringLiteral("K"))->Name(), QStringLiteral("k"));
    QCOMPARE(int(collection.indexOfKey(QStringLiteral("A"))), 5);
}

void TestNameCollection::refusals_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<std::function<void(NameCollection &)>>("call");
    using Call = std::function<void(NameCollection &)>;
    // Giving both a Before and an After position is refused with BothPositionsError, even when
    // both point at the same element.
    QTest::newRow("both Before and After")
        << NameCollection::BothPositionsError
        << Call([](NameCollection &c) { c.Add(QStringLiteral("x"), qint16(1), qint16(1)); });
    // Error 457 is a duplicate name, found ignoring case and also when a position is given. Error
    // 9 is an index outside 1..Count, an unknown key, or a Before position beyond the end.
    QTest::newRow("duplicate in other case")
        << 457 << Call([](NameCollection &c) { c.Add(QStringLiteral("B")); });
    QTest::newRow("duplicate with a position")
        << 457 << Call([](NameCollection &c) { c.Add(QStringLiteral("a"), qint16(1)); });
    QTest::newRow("item 0") << 9 << Call([](NameCollection &c) { c.Item(qint16(0)); });
    QTest::newRow("item count + 1") << 9 << Call([](NameCollection &c) { c.Item(qint16(3)); });
    QTest::newRow("unknown key") << 9
                                 << Call([](NameCollection &c) { c.Item(QStringLiteral("q")); });
    QTest::newRow("remove -1") << 9 << Call([](NameCollection &c) { c.Remove(qint16(-1)); });
    QTest::newRow("before 99") << 9 << Call([](NameCollection &c) {
        c.Add(QStringLiteral("x"), qint16(99));
    });
}

void TestNameCollection::refusals()
{
    QFETCH(int, number);
    QFETCH(std::function<void(NameCollection &)>, call);
    NameCollection collection = filled(QStringLiteral("a,b"));
    QCOMPARE(errorOf([&] { call(collection); }), number);
    // Every refused call must leave the collection exactly as it was, still "a,b".
    QCOMPARE(names(collection), QStringLiteral("a,b"));
}

void TestNameCollection::removeAndClear()
{
    NameCollection collection = filled(QStringLiteral("a,b,c,d"));
    // Removal works by key, ignoring case, and by index: a,b,c,d less "C" is a,b,d, and less item
    // 1 is b,d.
    collection.Remove(QStringLiteral("C"));
    collection.Remove(qint16(1));
    QCOMPARE(names(collection), QStringLiteral("b,d"));
    collection.Clear();
    QCOMPARE(int(collection.Count()), 0);
    // Clearing a collection that is already empty is allowed and leaves the count at 0.
    collection.Clear();
    QCOMPARE(int(collection.Count()), 0);
}

void TestNameCollection::fileSizes()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("seven.pvd"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("1234567");
    out.close();

    NameCollection collection;
    collection.Add(file);
    // An element's FileSize is the byte count of the file its name points to, 7 here, and the
    // collection's FileSize is the sum over its elements.
    QCOMPARE(collection.Item(qint16(1))->FileSize(), 7);
    QCOMPARE(collection.FileSize(), 7);
    collection.Add(dir.filePath(QStringLiteral("missing.pvd")));
    // A missing file gives -1, which is added into the total as it stands: 7 + (-1) = 6. A
    // directory also gives -1.
    QCOMPARE(collection.Item(dir.filePath(QStringLiteral("missing.pvd")))->FileSize(), -1);
    QCOMPARE(collection.FileSize(), 6);
    QCOMPARE(NameElement(dir.path()).FileSize(), -1);
}

QTEST_GUILESS_MAIN(TestNameCollection)
#include "tst_namecollection.moc"
