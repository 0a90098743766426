// Tests of the resource collection: keys, positions, events, modified flags and shared lifetime.
#include "modeltest.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace Vanechart;

using SettingWrite = std::function<void(pvnRsrcCol &)>;
// Registers the std::function type so QTest data columns can carry one setter call per row.
Q_DECLARE_METATYPE(SettingWrite)

namespace {

// The current names of the resources, in order: "Ann,Bob,Cy".
QString names(const pvnRsrcCol &col)
{
    return listOf(col, [](const pvnRsrcEl &r) { return r.Name(); });
}

// Adds the resources in the given order with the default colour; Add's result is not checked.
std::shared_ptr<pvnRsrcCol> chartOf(const QStringList &resourceNames)
{
    auto col = pvnRsrcCol::create();
    for (const QString &name : resourceNames)
        col->Add(name);
    return col;
}

} // namespace

class TestPvnRsrcCol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Forgets the messages of earlier tests, so each test counts only the warnings it causes.
    void init() { m_ui.clear(); }

    void addsInOrderWithParentNameAndColor()
    {
        auto col = pvnRsrcCol::create();
        QSignalSpy added(col.get(), &pvnRsrcCol::ItemAdded);
        // Ann gets colour 0x0000FF while Bob's omitted colour defaults to 0, unlike a category's
        // default. Add marks the chart and the new resource and raises ItemAdded each time.
        auto ann = col->Add(QStringLiteral("Ann"), 0x0000FF);
        col->Add(QStringLiteral("Bob"));

        QCOMPARE(names(*col), QStringLiteral("Ann,Bob"));
        QCOMPARE(ann->Parent(), col.get());
        QCOMPARE(ann->Color(), 0x0000FFu);
        QCOMPARE(col->Item(2)->Color(), 0u);
        QCOMPARE(added.count(), 2);
        QVERIFY(col->Dirty());
        QVERIFY(ann->Dirty());
        QVERIFY(m_ui.messages.isEmpty());
    }

    void duplicateNameWarnsAndChangesNothing()
    {
        auto col = chartOf({ QStringLiteral("Ann") });
        col->setDirty(false);
        QSignalSpy added(col.get(), &pvnRsrcCol::ItemAdded);

        // A name that clashes in another case is refused with a null result and a warning shown
        // through UiServices; no exception is expected here.
        QVERIFY(!col->Add(QStringLiteral("ANN")));

        QCOMPARE(m_ui.messages.size(), 1);
        QCOMPARE(m_ui.messages[0].text,
            QStringLiteral("The element already exists in this collection."));
        QCOMPARE(m_ui.messages[0].icon, UiServices::Icon::Warning);
        QCOMPARE(m_ui.messages[0].title, QString());
        QCOMPARE(m_ui.messages[0].buttons, UiServices::Buttons::Ok);
        // The refused Add leaves the count, the events and the cleared flag as they were.
        QCOMPARE(col->Count(), qint16(1));
        QCOMPARE(added.count(), 0);
        QVERIFY(!col->Dirty());
    }

    void itemSelects_data()
    {
        QTest::addColumn<QVariant>("index");
        QTest::addColumn<QString>("expected"); // the resource's name, or "error <n>"

        QTest::newRow("position 1") << QVariant(1) << "Ann";
        QTest::newRow("last position") << QVariant(3) << "12";
        QTest::newRow("key in another case") << QVariant(QStringLiteral("bOB")) << "Bob";
        // Unlike categories, digit text here is only a key: "12" finds the resource named 12,
        // while "2" finds no key and is not tried as a position.
        QTest::newRow("digit text is a key") << QVariant(QStringLiteral("12")) << "12";
        QTest::newRow("digit text that is no key") << QVariant(QStringLiteral("2")) << "error 9";
        // Doubles round half to even, so 2.5 and 1.5 both select Bob at position 2.
        QTest::newRow("double rounds half to even down") << QVariant(2.5) << "Bob";
        QTest::newRow("double rounds half to even up") << QVariant(1.5) << "Bob";
        QTest::newRow("position 0") << QVariant(0) << "error 9";
        QTest::newRow("position -1") << QVariant(-1) << "error 9";
        QTest::newRow("count + 1") << QVariant(4) << "error 9";
        QTest::newRow("position 99999") << QVariant(99999) << "error 9";
        // 1e12 is beyond 32 bits and raises 6, while the int 99999 is merely out of range and
        // raises 9.
        QTest::newRow("beyond 32 bits") << QVariant(1e12) << "error 6";
        QTest::newRow("unknown key") << QVariant(QStringLiteral("Zed")) << "error 9";
        QTest::newRow("empty key") << QVariant(QString()) << "error 9";
        QTest::newRow("missing index") << QVariant() << "error 9";
    }

    void itemSelects()
    {
        QFETCH(QVariant, index);
        QFETCH(QString, expected);
        // The third resource is named 12, so position 3 and the key "12" reach the same element.
        auto col = chartOf({ QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("12") });

        QString got;
        const qint32 err = errorOf([&] { got = col->Item(index)->Name(); });
        QCOMPARE(err ? QStringLiteral("error %1").arg(err) : got, expected);
        // A 16-bit position selects alike without a variant.
        if (index.typeId() == QMetaType::Int && qAbs(index.toInt()) <= 32767) {
            QString atPosition;
            QCOMPARE(errorOf([&] { atPosition = col->ItemAt(index.toInt()).Name(); }), err);
            QCOMPARE(atPosition, err ? QString() : got);
        }

        // Remove selects alike; a failing one changes nothing.
        col->setDirty(false);
        QSignalSpy removed(col.get(), &pvnRsrcCol::ItemRemoved);
        QCOMPARE(errorOf([&] { col->Remove(index); }), err);
        QCOMPARE(col->Dirty(), !err);
        QCOMPARE(removed.count(), err ? 0 : 1);
        // For a failing row expected reads "error n", which matches no name, so removeOne leaves
        // all three.
        QStringList left { QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("12") };
        left.removeOne(expected);
        QCOMPARE(names(*col), left.join(QLatin1Char(',')));
    }

    void removeShiftsAndDetaches()
    {
        auto col = chartOf({ QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy") });
        col->setDirty(false);
        auto bob = col->Item(2);
        QSignalSpy removed(col.get(), &pvnRsrcCol::ItemRemoved);
        int countSeen = -1;
        // The handler records Count at the moment ItemRemoved arrives, for the check against 2
        // below.
        connect(col.get(), &pvnRsrcCol::ItemRemoved, this, [&] { countSeen = col->Count(); });

        col->Remove(2);

        QCOMPARE(names(*col), QStringLiteral("Ann,Cy"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(countSeen, 2); // raised after the change
        QVERIFY(col->Dirty());
        // The removed resource is detached from the chart yet stays usable through bob, and its
        // key is released.
        QCOMPARE(bob->Parent(), nullptr);
        QVERIFY(!col->Exists(QStringLiteral("Bob")));
        // The key is free again.
        QVERIFY(col->Add(QStringLiteral("bob")));
    }

    void clearRaisesOneEventPerResource_data()
    {
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<int>("resources");
        QTest::addColumn<int>("events");
        QTest::addColumn<bool>("dirty");

        // Suppression silences ItemRemoved but not the flag. An empty collection stays clean, so
        // Clear marks the chart only when it removes something.
        QTest::newRow("three resources") << false << 3 << 3 << true;
        QTest::newRow("three resources, suppressed") << true << 3 << 0 << true;
        QTest::newRow("empty collection keeps Dirty") << false << 0 << 0 << false;
    }

    void clearRaisesOneEventPerResource()
    {
        QFETCH(bool, suppress);
        QFETCH(int, resources);
        QFETCH(int, events);
        QFETCH(bool, dirty);
        auto col = pvnRsrcCol::create();
        for (int i = 0; i < resources; ++i)
            col->Add(QString::number(i));
        col->setDirty(false);
        // The adds happen before the flag is cleared and suppression is set, so only Clear can
        // mark the chart or raise events.
        col->setSuppressEvents(suppress);
        QSignalSpy removed(col.get(), &pvnRsrcCol::ItemRemoved);

        col->Clear();

        QCOMPARE(col->Count(), qint16(0));
        QCOMPARE(removed.count(), events);
        QCOMPARE(col->Dirty(), dirty);
    }

    void suppressedAddAndRemoveStillChangeTheList()
    {
        auto col = pvnRsrcCol::create();
        col->setSuppressEvents(true);
        QSignalSpy added(col.get(), &pvnRsrcCol::ItemAdded);
        QSignalSpy removed(col.get(), &pvnRsrcCol::ItemRemoved);

        // With events suppressed, adding a resource and one of its tasks and then removing the
        // resource still change the list and mark the chart, but raise nothing.
        auto ann = col->Add(QStringLiteral("Ann"));
        ann->Tasks()->Add(1, 2);
        col->setDirty(false);
        col->Remove(1);

        QCOMPARE(col->Count(), qint16(0));
        QVERIFY(col->Dirty());
        QCOMPARE(added.count(), 0);
        QCOMPARE(removed.count(), 0);
    }

    void taskChangesReachTheEvents()
    {
        auto col = chartOf({ QStringLiteral("Ann") });
        auto tasks = col->Item(1)->Tasks();
        QSignalSpy added(col.get(), &pvnRsrcCol::ItemAdded);
        QSignalSpy removed(col.get(), &pvnRsrcCol::ItemRemoved);

        // Task changes in a resource's collection surface as the chart's ItemAdded and
        // ItemRemoved: two adds and one removal give 2 and 1.
        tasks->Add(1, 3);
        tasks->Add(3, 5);
        tasks->Remove(1);
        QCOMPARE(added.count(), 2);
        QCOMPARE(removed.count(), 1);

        // Suppressing at the chart also silences task changes, while Clear still empties the
        // tasks.
        col->setSuppressEvents(true);
        tasks->Add(7, 8);
        tasks->Clear();
        QCOMPARE(added.count(), 2);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(tasks->Count(), qint16(0));
    }

    void renameKeepsTheKey()
    {
        auto col = chartOf({ QStringLiteral("Ann") });
        auto ann = col->Item(1);
        // Renaming changes what Exists sees but not the key. The new name exists in any case and
        // the old one no longer does, yet Item still finds the resource only by its old key, in
        // any case.
        ann->setName(QStringLiteral("Anna"));

        QVERIFY(col->Exists(QStringLiteral("ANNA")));
        QVERIFY(!col->Exists(QStringLiteral("Ann")));
        QCOMPARE(col->Item(QStringLiteral("ann")), ann);
        QCOMPARE(errorOf([&] { col->Item(QStringLiteral("Anna")); }),
            qint32(Error::SubscriptOutOfRange));

        // The old name passes the name test and then meets the taken key.
        col->setDirty(false);
        QSignalSpy added(col.get(), &pvnRsrcCol::ItemAdded);
        // A clash by key throws rather than warning, and it leaves the count, the flag and the
        // events unchanged.
        QCOMPARE(errorOf([&] { col->Add(QStringLiteral("Ann")); }), qint32(Error::KeyAlreadyInUse));
        QCOMPARE(col->Count(), qint16(1));
        QVERIFY(!col->Dirty());
        QCOMPARE(added.count(), 0);
        QVERIFY(m_ui.messages.isEmpty());

        // A detached resource's rename no longer counts.
        col->Remove(1);
        // Once removed, the resource's renames no longer reach the chart's lookups, and its last
        // name is gone from them too.
        ann->setName(QStringLiteral("Zed"));
        QVERIFY(!col->Exists(QStringLiteral("Zed")));
        QVERIFY(!col->Exists(QStringLiteral("Anna")));
    }

    void namesCompareUnicodeAware_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("exists");

        // Case folding covers letters beyond ASCII, such as Ä and Σ, while a leading blank is
        // kept, so " Ann" is another name.
        QTest::newRow("umlaut in another case") << "Ärger"
                                                << "ärger" << true;
        QTest::newRow("greek in another case") << "Σοφία"
                                               << "σοφία" << true;
        QTest::newRow("different letters") << "Ann"
                                           << "Anne" << false;
        QTest::newRow("blanks count") << "Ann"
                                      << " Ann" << false;
    }

    void namesCompareUnicodeAware()
    {
        QFETCH(QString, added);
        QFETCH(QString, probe);
        QFETCH(bool, exists);
        auto col = chartOf({ added });
        QCOMPARE(col->Exists(probe), exists);
        // Item throws 9 for each probe Exists rejects and nothing for each it accepts.
        QCOMPARE(errorOf([&] { col->Item(probe); }), exists ? 0 : 9);
    }

    void dirtyPropagates()
    {
        auto col = chartOf({ QStringLiteral("Ann"), QStringLiteral("Bob") });
        col->Item(1)->Tasks()->Add(1, 2);
        // Clearing the chart's flag clears the flags of its resources and tasks too, as the three
        // checks show.
        col->setDirty(false);
        auto task = col->Item(1)->Tasks()->Item(1);
        QVERIFY(!col->Dirty());
        QVERIFY(!col->Item(1)->Dirty());
        QVERIFY(!task->Dirty());

        // Moving a task's start from 1 to 0.5 marks the chart through its resource.
        task->setXStart(0.5);
        QVERIFY(col->Dirty());

        col->setDirty(false);
        col->setDirty(true); // marks the collection only
        QVERIFY(col->Dirty());
        QVERIFY(!col->Item(1)->Dirty());
        QVERIFY(!col->Item(2)->Dirty());
    }

    void settingsWritesMarkDirty_data()
    {
        QTest::addColumn<SettingWrite>("write");

        // Each row is a lambda that writes a setting back with the value just read from it.
        auto add = [](const char *name, SettingWrite f) { QTest::newRow(name) << f; };
        add("Title", [](pvnRsrcCol &c) { c.setTitle(c.Title()); });
        add("Subject", [](pvnRsrcCol &c) { c.setSubject(c.Subject()); });
        add("Creator", [](pvnRsrcCol &c) { c.setCreator(c.Creator()); });
        add("Description", [](pvnRsrcCol &c) { c.setDescription(c.Description()); });
        add("BackColor", [](pvnRsrcCol &c) { c.setBackColor(c.BackColor()); });
        add("DecimalPlaces", [](pvnRsrcCol &c) { c.setDecimalPlaces(c.DecimalPlaces()); });
        add("GraphTitle", [](pvnRsrcCol &c) { c.setGraphTitle(c.GraphTitle()); });
        add("GridColor", [](pvnRsrcCol &c) { c.setGridColor(c.GridColor()); });
        add("IncrementHorz", [](pvnRsrcCol &c) { c.setIncrementHorz(c.IncrementHorz()); });
        add("MaxX", [](pvnRsrcCol &c) { c.setMaxX(c.MaxX()); });
        add("MinX", [](pvnRsrcCol &c) { c.setMinX(c.MinX()); });
        add("Mode", [](pvnRsrcCol &c) { c.setMode(c.Mode()); });
        add("ShadowColor", [](pvnRsrcCol &c) { c.setShadowColor(c.ShadowColor()); });
        add("ShowLegend", [](pvnRsrcCol &c) { c.setShowLegend(c.ShowLegend()); });
        add("TextColor", [](pvnRsrcCol &c) { c.setTextColor(c.TextColor()); });
        add("XAxisName", [](pvnRsrcCol &c) { c.setXAxisName(c.XAxisName()); });
        add("ExtraText", [](pvnRsrcCol &c) { c.setExtraText(c.ExtraText()); });
        add("Font", [](pvnRsrcCol &c) { c.setFont(c.Font()); });
    }

    void settingsWritesMarkDirty()
    {
        QFETCH(SettingWrite, write);
        auto col = pvnRsrcCol::create();
        QVERIFY(!col->Dirty()); // the reads above the write change nothing
        // Writing a setting marks the chart even when the value is unchanged, unlike a task's
        // ends.
        write(*col);
        QVERIFY(col->Dirty());
    }

    void fontIsShared()
    {
        auto col = pvnRsrcCol::create();
        // A new chart holds no font. setFont keeps the given object, so a change made through
        // Font() shows in font; being made on the font, it leaves the chart clean.
        QCOMPARE(col->Font(), nullptr);
        auto font = ChartFont::create();
        col->setFont(font);
        col->setDirty(false);

        col->Font()->setBold(true);
        QVERIFY(font->Bold());
        QVERIFY(!col->Dirty());
    }

    void elementsOutliveTheirCollection()
    {
        auto col = chartOf({ QStringLiteral("Ann") });
        auto ann = col->Item(1);
        ann->Tasks()->Add(1, 2);
        QSignalSpy removed(col.get(), &pvnRsrcCol::ItemRemoved);
        int removedAtDeath = 0;
        connect(col.get(), &pvnRsrcCol::ItemRemoved, [&] { ++removedAtDeath; });

        // Unlike the category collection, a dying chart raises no ItemRemoved; its resources are
        // detached and keep their tasks.
        col.reset();

        QCOMPARE(removedAtDeath, 0);
        QCOMPARE(ann->Parent(), nullptr);
        ann->Tasks()->Add(3, 4); // notifies nobody
        ann->setName(QStringLiteral("Anna"));
        QCOMPARE(ann->Tasks()->Count(), qint16(2));
    }

    // Every position up to the last must stay countable, so the 32 768th resource is refused.
    void shouldRefuseTheResourceCountCannotHold()
    {
        auto col = pvnRsrcCol::create();
        // Suppression spares 32767 ItemAdded events; 32767 is the largest count a qint16 holds.
        col->setSuppressEvents(true);
        for (int i = 0; i < 32767; ++i)
            col->Add(QString::number(i));
        QCOMPARE(col->Count(), qint16(32767));
        col->setDirty(false);
        // At the limit the checked and the stored add both raise 6, add nothing and leave the
        // chart clean.
        QCOMPARE(errorOf([&] { col->Add(QStringLiteral("last")); }), 6);
        QCOMPARE(errorOf([&] { col->AddStored(QStringLiteral("last"), 0); }), 6);
        QCOMPARE(col->Count(), qint16(32767));
        QVERIFY(!col->Dirty());
        QVERIFY(!col->Exists(QStringLiteral("last")));
        col->Clear();
        QCOMPARE(col->Count(), qint16(0));
    }

    // A chart file may hold a name twice (a resource renamed to another's name): both come back.
    void storedResourcesGetKeysOfTheirOwn()
    {
        auto col = pvnRsrcCol::create();
        QSignalSpy added(col.get(), &pvnRsrcCol::ItemAdded);
        // AddStored takes names that differ only in case without a warning, each raising
        // ItemAdded, and a name lookup finds the first.
        auto ann = col->AddStored(QStringLiteral("Ann"), 1);
        auto again = col->AddStored(QStringLiteral("ANN"), 2);
        auto third = col->AddStored(QStringLiteral("ann"), 3);
        QVERIFY(again && third);
        QCOMPARE(m_ui.messages.size(), 0);
        QCOMPARE(added.count(), 3);
        QCOMPARE(col->Count(), qint16(3));
        QCOMPARE(again->Name(), QStringLiteral("ANN"));
        QCOMPARE(col->Item(QStringLiteral("Ann")), ann);
        QCOMPARE(col->Item(2), again);
        // Removing by position keeps the other keys; the first name's key is free again.
        col->Remove(1);
        // The second resource moves to position 1. The key the first one held is released, so no
        // resource answers to "ann" until a new stored Ann takes it, with colour 4.
        QCOMPARE(col->Item(1), again);
        QCOMPARE(errorOf([&] { col->Item(QStringLiteral("ann")); }), 9);
        QCOMPARE(col->AddStored(QStringLiteral("Ann"), 4)->Color(), ColorValue(4));
        QCOMPARE(col->Item(QStringLiteral("ann"))->Color(), ColorValue(4));
    }

private:
    RecordingUiServices m_ui;
    // Declared after m_ui, so the scope is built after the recorder it installs and destroyed
    // before it.
    UiServicesScope m_scope { &m_ui };
};

QTEST_GUILESS_MAIN(TestPvnRsrcCol)
#include "tst_pvnrsrccol.moc"
