// Tests of resources and their tasks: the overlap rule, modified flags, events and lifetime.
#include "modeltest.h"

#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Vanechart;

namespace {

// The tasks as "start-end" pairs: "1-3,3-5".
QString spans(const pvnTaskCol &tasks)
{
    // QString::arg prints each double in 'g' form, so whole numbers lose their fraction: a task
    // from 1 to 3 shows as 1-3.
    return listOf(tasks,
        [](const pvnTaskEl &t) { return QStringLiteral("%1-%2").arg(t.XStart()).arg(t.XEnd()); });
}

} // namespace

class TestPvnTaskCol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with a fresh chart holding one resource, Ann, and works on Ann's task
    // collection.
    void init()
    {
        m_chart = pvnRsrcCol::create();
        m_resource = m_chart->Add(QStringLiteral("Ann"));
        m_tasks = m_resource->Tasks();
    }

    void overlapRule_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("accepted");

        // Against a task from 1 to 3.
        QTest::newRow("touching end") << 3.0 << 5.0 << true;
        QTest::newRow("touching start") << 0.0 << 1.0 << true;
        // A new task is refused when either end lies strictly inside an existing task. 2 to 4
        // starts inside 1 to 3, while 0 to 4 and 1 to 3 itself have neither end strictly inside
        // and pass.
        QTest::newRow("start inside") << 2.0 << 4.0 << false;
        QTest::newRow("end inside") << 0.0 << 2.0 << false;
        QTest::newRow("encloses it") << 0.0 << 4.0 << true;
        QTest::newRow("same interval") << 1.0 << 3.0 << true;
        QTest::newRow("inside it") << 1.5 << 2.5 << false;
        // Reversed tasks are tested end by end: 5 to 2 ends at 2, which is inside, while 5 to 0
        // has neither end inside. A zero-length task at 2 lies inside with both ends.
        QTest::newRow("reversed, end inside") << 5.0 << 2.0 << false;
        QTest::newRow("reversed, around it") << 5.0 << 0.0 << true;
        QTest::newRow("zero length inside") << 2.0 << 2.0 << false;
    }

    void overlapRule()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(bool, accepted);
        m_tasks->Add(1, 3);
        m_chart->setDirty(false);
        QSignalSpy added(m_chart.get(), &pvnRsrcCol::ItemAdded);

        try {
            // The refusal is an Error exception with its own number and description; the test
            // catches it itself to check both.
            m_tasks->Add(start, end, QStringLiteral("d"), QStringLiteral("c"));
            QVERIFY(accepted);
        } catch (const Error &e) {
            QVERIFY(!accepted);
            QCOMPARE(e.number(), qint32(-2147221504));
            QCOMPARE(e.description(), QStringLiteral("Tasks can not overlap."));
        }
        // A refused add leaves the count, the flag and the events untouched, and an accepted one
        // changes all three.
        QCOMPARE(m_tasks->Count(), qint16(accepted ? 2 : 1));
        QCOMPARE(m_chart->Dirty(), accepted);
        QCOMPARE(added.count(), accepted ? 1 : 0);
    }

    void reversedTaskIsStoredAndComparedAsIs()
    {
        m_tasks->Add(5, 2);
        QCOMPARE(spans(*m_tasks), QStringLiteral("5-2"));
        // No number lies strictly between 5 and 2, so nothing can overlap the stored pair.
        m_tasks->Add(3, 4);
        // Neither end of 2 to 5 lies strictly inside 3 to 4, so it too is accepted.
        m_tasks->Add(2, 5);
        QCOMPARE(spans(*m_tasks), QStringLiteral("5-2,3-4,2-5"));
        // Tested against the current ends of each task.
        m_tasks->Item(2)->setXEnd(10);
        // Widening 3-4 to 3-10 makes 6 fall inside it.
        QCOMPARE(errorOf([&] { m_tasks->Add(6, 7); }), qint32(Error::TasksOverlap));
    }

    void tasksOfOtherResourcesAreNotCompared()
    {
        m_tasks->Add(1, 3);
        // Bob's 2 to 4 would overlap Ann's 1 to 3, yet it is accepted, because the test looks only
        // at the collection's own tasks.
        m_chart->Add(QStringLiteral("Bob"))->Tasks()->Add(2, 4);
        QCOMPARE(m_chart->Item(2)->Tasks()->Count(), qint16(1));
    }

    void addSetsFieldsAndFlags()
    {
        m_chart->setDirty(false);
        m_tasks->Add(1.5, 2.5, QStringLiteral("Write"), QStringLiteral("Red"));
        auto task = m_tasks->Item(1);
        QCOMPARE(task->XStart(), 1.5);
        QCOMPARE(task->XEnd(), 2.5);
        QCOMPARE(task->Description(), QStringLiteral("Write"));
        QCOMPARE(task->Category(), QStringLiteral("Red"));
        QVERIFY(task->Dirty());
        QVERIFY(m_tasks->Dirty());
        QCOMPARE(task->BarLeft(), 0);
        QCOMPARE(task->BarTop(), 0);
        QCOMPARE(task->BarRight(), 0);
        QCOMPARE(task->BarBottom(), 0);

        // Plain add at 0 to 0 still marks the new task.
        m_tasks->Add(0, 0);
        QVERIFY(m_tasks->Item(2)->Dirty());
    }

    void taskWritesAndDirty_data()
    {
        QTest::addColumn<int>("field"); // 0 XStart, 1 XEnd, 2 Description, 3 Category, 4 bar
        QTest::addColumn<bool>("sameValue");
        QTest::addColumn<bool>("dirty");

        // Only a change of XStart or XEnd marks the task and the chart, and only when the value
        // differs from the current 1 or 3; the texts and the bar sides never mark.
        QTest::newRow("XStart, same value") << 0 << true << false;
        QTest::newRow("XStart, other value") << 0 << false << true;
        QTest::newRow("XEnd, same value") << 1 << true << false;
        QTest::newRow("XEnd, other value") << 1 << false << true;
        QTest::newRow("Description") << 2 << false << false;
        QTest::newRow("Category") << 3 << false << false;
        QTest::newRow("bar rectangle") << 4 << false << false;
    }

    void taskWritesAndDirty()
    {
        QFETCH(int, field);
        QFETCH(bool, sameValue);
        QFETCH(bool, dirty);
        m_tasks->Add(1, 3);
        m_chart->setDirty(false);
        auto task = m_tasks->Item(1);

        switch (field) {
        case 0:
            // The task runs 1 to 3, so 1 and 3 rewrite the current ends and 2 and 4 move them.
            task->setXStart(sameValue ? 1 : 2);
            break;
        case 1:
            task->setXEnd(sameValue ? 3 : 4);
            break;
        case 2:
            task->setDescription(QStringLiteral("x"));
            break;
        case 3:
            task->setCategory(QStringLiteral("x"));
            break;
        default:
            task->setBarLeft(1);
            task->setBarTop(2);
            task->setBarRight(3);
            task->setBarBottom(4);
        }
        QCOMPARE(task->Dirty(), dirty);
        QCOMPARE(m_chart->Dirty(), dirty);
    }

    void resourceDirtyPassesDown()
    {
        m_tasks->Add(1, 2);
        m_tasks->Add(2, 3);

        // Clearing the resource clears its collection and every task in it. Marking it again sets
        // the collection's flag but not the tasks' flags.
        m_resource->setDirty(false);
        QVERIFY(!m_tasks->Dirty());
        QVERIFY(!m_tasks->Item(1)->Dirty());
        QVERIFY(!m_tasks->Item(2)->Dirty());

        m_resource->setDirty(true);
        QVERIFY(m_resource->Dirty());
        QVERIFY(m_tasks->Dirty());
        QVERIFY(!m_tasks->Item(1)->Dirty());

        // The collection's own flag alone makes the resource modified.
        m_resource->setDirty(false);
        m_tasks->setDirty(true);
        QVERIFY(m_resource->Dirty());
        QVERIFY(!m_tasks->Item(2)->Dirty());

        m_resource->setDirty(false);
        // A rename marks the resource but not its task collection; a colour change marks the
        // resource too.
        m_resource->setName(QStringLiteral("Anna"));
        QVERIFY(m_resource->Dirty());
        QVERIFY(!m_tasks->Dirty());
        m_resource->setDirty(false);
        m_resource->setColor(0xFF);
        QVERIFY(m_resource->Dirty());
    }

    void removeShiftsAndNotifies()
    {
        m_tasks->Add(1, 2);
        m_tasks->Add(2, 3);
        m_tasks->Add(3, 4);
        auto middle = m_tasks->Item(2);
        m_chart->setDirty(false);
        QSignalSpy removed(m_chart.get(), &pvnRsrcCol::ItemRemoved);
        // Starts true so that a handler that never ran could not pass. The handler writes false
        // unless it sees both the shorter list and a marked chart.
        bool dirtyInHandler = true;
        connect(m_chart.get(), &pvnRsrcCol::ItemRemoved, this,
            [&] { dirtyInHandler = m_tasks->Count() == 2 && m_chart->Dirty(); });

        m_tasks->Remove(2);

        QCOMPARE(spans(*m_tasks), QStringLiteral("1-2,3-4"));
        QCOMPARE(removed.count(), 1);
        QVERIFY(m_tasks->Dirty());
        // The event comes before the collection marks itself.
        QVERIFY(!dirtyInHandler);
        QCOMPARE(middle->XStart(), 2.0); // still usable
    }

    void badPositions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint32>("error");

        QTest::newRow("0") << 0 << qint32(Error::SubscriptOutOfRange);
        QTest::newRow("-1") << -1 << qint32(Error::SubscriptOutOfRange);
        // With two tasks, 3 is one past the end. 32767 still fits 16 bits and is merely out of
        // range, while 99999 and -40000 do not fit and raise Overflow, unlike resource positions,
        // where 99999 is out of range.
        QTest::newRow("count + 1") << 3 << qint32(Error::SubscriptOutOfRange);
        QTest::newRow("32767") << 32767 << qint32(Error::SubscriptOutOfRange);
        QTest::newRow("beyond 16 bits") << 99999 << qint32(Error::Overflow);
        QTest::newRow("below 16 bits") << -40000 << qint32(Error::Overflow);
    }

    void badPositions()
    {
        QFETCH(int, index);
        QFETCH(qint32, error);
        m_tasks->Add(1, 2);
        m_tasks->Add(2, 3);
        m_chart->setDirty(false);
        QSignalSpy removed(m_chart.get(), &pvnRsrcCol::ItemRemoved);

        // Item and Remove reject alike, and a rejected Remove changes neither the list, the flag
        // nor the events.
        QCOMPARE(errorOf([&] { m_tasks->Item(index); }), error);
        QCOMPARE(errorOf([&] { m_tasks->Remove(index); }), error);
        QCOMPARE(spans(*m_tasks), QStringLiteral("1-2,2-3"));
        QVERIFY(!m_chart->Dirty());
        QCOMPARE(removed.count(), 0);
    }

    void clearRemovesOneByOne()
    {
        m_tasks->Add(1, 2);
        m_tasks->Add(2, 3);
        m_tasks->Add(3, 4);
        QSignalSpy removed(m_chart.get(), &pvnRsrcCol::ItemRemoved);
        // Clear removes the tasks one at a time, each raising the chart's ItemRemoved.
        m_tasks->Clear();
        QCOMPARE(m_tasks->Count(), qint16(0));
        QCOMPARE(removed.count(), 3);
    }

    void detachedResourceNotifiesNobody()
    {
        auto tasks = m_tasks;
        // Removing Ann detaches it from the chart, yet its collection still names Ann as parent
        // and marks itself; the chart just hears nothing.
        m_chart->Remove(1);
        QSignalSpy added(m_chart.get(), &pvnRsrcCol::ItemAdded);
        QSignalSpy removed(m_chart.get(), &pvnRsrcCol::ItemRemoved);

        tasks->Add(1, 2);
        tasks->Remove(1);

        QCOMPARE(added.count(), 0);
        QCOMPARE(removed.count(), 0);
        QVERIFY(tasks->Dirty());
        QCOMPARE(tasks->Parent(), m_resource.get());
    }

    void taskCollectionOutlivesItsResource()
    {
        auto tasks = m_tasks;
        // The comma operator adds a task and then takes it, so task holds the first task.
        auto task = (tasks->Add(1, 2), tasks->Item(1));
        // Removing Ann from the chart and dropping the fixture's handles lets Ann be destroyed,
        // which the null Parent then shows; the collection keeps working on its own.
        m_chart->Remove(1);
        m_resource.reset();
        m_tasks.reset();

        QCOMPARE(tasks->Parent(), nullptr);
        tasks->Add(2, 3);
        tasks->Remove(1);
        QCOMPARE(tasks->Count(), qint16(1));
        QCOMPARE(task->XEnd(), 2.0);
    }

    void replacedTaskCollectionKeepsItsParent()
    {
        auto bob = m_chart->Add(QStringLiteral("Bob"));
        auto annTasks = m_tasks;
        // Bob takes Ann's collection itself, not a copy, and its parent stays Ann. A null
        // collection is refused and the old one kept.
        bob->setTasks(annTasks);
        QCOMPARE(bob->Tasks(), annTasks);
        QCOMPARE(annTasks->Parent(), m_resource.get());
        QCOMPARE(errorOf([&] { bob->setTasks(nullptr); }), qint32(Error::InvalidPropertyValue));
        QCOMPARE(bob->Tasks(), annTasks);

        // Its first owner goes; the collection must not reach it any more.
        m_chart->Remove(QStringLiteral("Ann"));
        m_resource.reset();
        m_tasks.reset();
        QCOMPARE(annTasks->Parent(), nullptr);
        annTasks->Add(1, 2);
        QVERIFY(bob->Dirty());
    }

    // Every position up to the last must stay countable, so the 32 768th task is refused.
    void shouldRefuseTheTaskCountCannotHold()
    {
        // Events are suppressed to skip 32767 notifications. Zero-length points never have an end
        // strictly inside another, so every one is accepted.
        m_chart->setSuppressEvents(true);
        for (int i = 0; i < 32767; ++i)
            m_tasks->Add(-i, -i);
        m_chart->setDirty(false);
        // At the limit the checked and the stored add both raise Overflow, add nothing and leave
        // the chart clean.
        QCOMPARE(errorOf([&] { m_tasks->Add(1, 1); }), qint32(Error::Overflow));
        QCOMPARE(errorOf([&] { m_tasks->AddStored(1, 1, QString()); }), qint32(Error::Overflow));
        QCOMPARE(m_tasks->Count(), qint16(32767));
        // The last task was added with i = 32766, so position 32767 starts at -32766.
        QCOMPARE(m_tasks->Item(32767)->XStart(), -32766.0);
        QVERIFY(!m_chart->Dirty());
        m_tasks->Clear();
        QCOMPARE(m_tasks->Count(), qint16(0));
    }

    // The indexed overlap test against the rule read literally, over adds, moves and removals
    // with repeated, reversed, infinite and NaN ends.
    void shouldDecideOverlapsLikeAScanOverEveryTask()
    {
        // -0.0 compares equal to 0. Every comparison with NaN is false, so a NaN end never falls
        // inside a task, and a task with a NaN end holds nothing.
        const double ends[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -0.0, qInf(), -qInf(), qQNaN() };
        const auto endAt = [&](quint32 r) { return ends[r % (sizeof ends / sizeof *ends)]; };
        // The reference applies the strict rule literally to every task by position, as the
        // overlapRule rows trace it.
        const auto scanRefuses = [&](double s, double e) {
            for (int i = 1; i <= m_tasks->Count(); ++i) {
                const auto t = m_tasks->Item(i);
                if ((s > t->XStart() && s < t->XEnd()) || (e > t->XStart() && e < t->XEnd()))
                    return true;
            }
            return false;
        };
        // A fixed seed makes every run draw the same steps; next keeps the high bits of the
        // updated seed.
        quint32 seed = 12345;
        const auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        int longest = 0;
        for (int step = 0; step < 4000; ++step) {
            // Points first, which rarely overlap, so that the row grows long.
            const quint32 what = step < 100 ? 11 : next() % 12;
            const int count = m_tasks->Count();
            longest = qMax(longest, count);
            if (what == 0 && count > 0) {
                m_tasks->Remove(1 + int(next() % quint32(count)));
            } else if (what == 1 && count > 0) {
                const auto task = m_tasks->Item(1 + int(next() % quint32(count)));
                if (next() % 2)
                    task->setXStart(endAt(next()));
                else
                    task->setXEnd(endAt(next()));
            } else {
                const double s = endAt(next());
                const double e = step < 100 ? s : endAt(next());
                const bool refused = scanRefuses(s, e);
                QCOMPARE(errorOf([&] { m_tasks->Add(s, e); }),
                    refused ? qint32(Error::TasksOverlap) : 0);
                QCOMPARE(m_tasks->Count(), qint16(count + (refused ? 0 : 1)));
            }
        }
        // Short rows are scanned and long ones indexed: both were tried.
        QVERIFY2(longest > 64, qPrintable(QString::number(longest)));
    }

    void storedTasksSkipTheOverlapTest()
    {
        m_tasks->Add(1, 3);
        // AddStored accepts 2 to 4 though 2 lies inside 1 to 3, and it still marks the new task.
        m_tasks->AddStored(2, 4, QStringLiteral("d"), QStringLiteral("c"));
        QCOMPARE(spans(*m_tasks), QStringLiteral("1-3,2-4"));
        QVERIFY(m_tasks->Item(2)->Dirty());
        QCOMPARE(m_tasks->Item(2)->Category(), QStringLiteral("c"));
        // The stored task counts for later additions like any other.
        QCOMPARE(errorOf([&] { m_tasks->Add(3.5, 5); }), qint32(Error::TasksOverlap));
    }

    // Stored tasks made together in one reserve are tasks like any other: the overlap test
    // counts them, and one held outlives the others, its row, the chart and the unused reserve.
    void reservedStoredTasksLiveOnTheirOwn()
    {
        // The reserve is for four stored tasks, but only two stored ones and a plain Add follow.
        // 1.5 to 5 is refused because 1.5 lies inside the stored 1 to 2.
        m_tasks->ReserveStored(4);
        m_tasks->AddStored(1, 2, QStringLiteral("a"));
        m_tasks->Add(2, 3, QStringLiteral("b"));
        m_tasks->AddStored(3, 4, QStringLiteral("c"), QStringLiteral("k"));
        QCOMPARE(spans(*m_tasks), QStringLiteral("1-2,2-3,3-4"));
        QCOMPARE(errorOf([&] { m_tasks->Add(1.5, 5); }), qint32(Error::TasksOverlap));
        // held keeps the stored 3 to 4 alive after task 1 is removed and the fixture drops the
        // resource, the chart and the collection.
        const std::shared_ptr<pvnTaskEl> held = m_tasks->Item(3);
        m_tasks->Remove(1);
        m_resource.reset();
        m_chart.reset();
        m_tasks.reset();
        QCOMPARE(held->Description(), QStringLiteral("c"));
        QCOMPARE(held->Category(), QStringLiteral("k"));
        held->setXEnd(6);
        QCOMPARE(held->XEnd(), 6.0);
    }

    // The tasks a stretch of the axis meets, and the groups wholly below and above it, against a
    // scan of every task, for tasks in any order, enclosing, reversed and not a number, also
    // after positions shift on Remove and an end moves.
    void tasksMeetingAStretch_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("middle") << 4.0 << 6.0;
        QTest::newRow("at task ends") << 3.0 << 7.0;
        QTest::newRow("left of all") << -50.0 << -40.0;
        QTest::newRow("right of all") << 40.0 << 50.0;
        QTest::newRow("inside the enclosed one") << 11.0 << 11.5;
    }

    void tasksMeetingAStretch()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        // By position: 5-8, 1-3, 9-20, 10-12, 7-4, 3-3, -30 to -20, 25-30, NaN-2, 0-100, 14-15.
        // For 4 to 6 the scan puts positions 2, 6 and 7 below, giving first 2 and last 7, and
        // positions 3, 4, 8 and 11 above, giving 3 and 11; 5-8, 7-4, the NaN task and 0-100 meet.
        const double spans[][2] = { { 5, 8 }, { 1, 3 }, { 9, 20 }, { 10, 12 }, { 7, 4 },
            { 3, 3 }, { -30, -20 }, { 25, 30 }, { std::nan(""), 2 }, { 0, 100 }, { 14, 15 } };
        for (const auto &span : spans)
            m_tasks->AddStored(span[0], span[1], QString());
        const auto check = [&] {
            QList<int> meeting;
            // below and above hold the first and last positions of their group, and stay 0 when
            // the group is empty.
            std::array<int, 2> below {};
            std::array<int, 2> above {};
            m_tasks->TasksMeeting(from, to, meeting, below, above);
            // Sorted because TasksMeeting may list the meeting positions in any order.
            std::sort(meeting.begin(), meeting.end());
            QList<int> expectedMeeting;
            std::array<int, 2> expectedBelow {};
            std::array<int, 2> expectedAbove {};
            const auto widen = [](std::array<int, 2> &group, int position) {
                // Positions start at 1, so a first entry of 0 means nothing has been seen yet.
                group[0] = group[0] ? group[0] : position;
                group[1] = position;
            };
            for (int i = 1; i <= m_tasks->Count(); ++i) {
                const double s = m_tasks->Item(i)->XStart();
                const double e = m_tasks->Item(i)->XEnd();
                // A task with a NaN end is never wholly below or above, so it always counts as
                // meeting.
                if (!std::isnan(s) && !std::isnan(e) && std::max(s, e) <= from)
                    widen(expectedBelow, i);
                else if (!std::isnan(s) && !std::isnan(e) && std::min(s, e) >= to)
                    widen(expectedAbove, i);
                else
                    expectedMeeting << i;
            }
            QCOMPARE(meeting, expectedMeeting);
            QCOMPARE(below, expectedBelow);
            QCOMPARE(above, expectedAbove);
        };
        check();
        // Removing position 2 shifts every later task down by one, and moving the end of what is
        // then 10-12 to 5.5 reverses that task; each state is checked anew.
        m_tasks->Remove(2);
        check();
        m_tasks->Item(3)->setXEnd(5.5);
        check();
        QVERIFY(!m_tasks->TasksInOrder());
    }

    // Searching forward from a count known to start below answers as from the first task;
    // a count too large comes back.
    void tasksStartingBelowSearchesForward()
    {
        for (int t = 0; t < 100; ++t)
            m_tasks->Add(t, t + 0.5);
        // Starts run 0 to 99 with ends half a step later. For x = 37, all is 37, so from = 10
        // gives 37, from = 50 gives 50, and from = 101 is capped at 100.
        for (const double x : { -1.0, 0.0, 0.5, 1.0, 37.0, 37.5, 98.9, 99.0, 99.5, 1000.0 }) {
            const int all = m_tasks->TasksStartingBelow(x);
            for (int from = 0; from <= 101; ++from)
                QCOMPARE(m_tasks->TasksStartingBelow(x, from), std::max(all, std::min(from, 100)));
        }
    }

    void tasksInOrder()
    {
        m_tasks->Add(1, 2);
        m_tasks->Add(2, 4);
        m_tasks->Add(5, 6);
        QVERIFY(m_tasks->TasksInOrder());
        // StartsInOrder holds the starts sorted, so its second entry is 2, and only the starts 1
        // and 2 lie below 5.
        QCOMPARE(m_tasks->StartsInOrder().size(), std::size_t(3));
        QCOMPARE(m_tasks->StartsInOrder()[1], 2.0);
        QCOMPARE(m_tasks->TasksStartingBelow(5), 2);
        // A start before the others breaks the order and removing that task restores it. An end
        // moved below its start breaks it again, so the order takes ends into account.
        m_tasks->Add(0, 0.5); // added last, starts first
        QVERIFY(!m_tasks->TasksInOrder());
        m_tasks->Remove(4);
        QVERIFY(m_tasks->TasksInOrder());
        m_tasks->Item(2)->setXEnd(1.5); // now ends before it starts
        QVERIFY(!m_tasks->TasksInOrder());
    }

    // Assigning another task's fields to a member moves it along the axis as its setters do:
    // the order kept along the axis and the overlap test follow.
    void assigningAMemberMovesItsEnds()
    {
        for (int t = 0; t < 40; ++t)
            m_tasks->Add(t, t + 0.5);
        QVERIFY(m_tasks->TasksInOrder());
        // A free-standing task assigned onto the first member moves that member from 0 to 0.5 to
        // 100 to 101, out of order; only the 39 starts 1 to 39 then lie below 50.
        pvnTaskEl later;
        later.setXStart(100);
        later.setXEnd(101);
        *m_tasks->Item(1) = later;
        QVERIFY(!m_tasks->TasksInOrder());
        QCOMPARE(m_tasks->TasksStartingBelow(50), 39);
        // The overlap test sees the new ends and forgets the old: 100.5 lies inside 100 to 101,
        // and nothing holds 0.1 any more.
        QVERIFY(m_tasks->Overlaps(100.5, 100.6));
        QVERIFY(!m_tasks->Overlaps(0.1, 0.2));
    }

    // Each category text once, the tasks pointing at theirs; a change of a category, an
    // assignment or a new task reads anew.
    void categoryIndexes()
    {
        m_tasks->Add(1, 2, QString(), QStringLiteral("A"));
        m_tasks->Add(2, 3);
        m_tasks->Add(3, 4, QString(), QStringLiteral("A"));
        m_tasks->Add(4, 5, QString(), QStringLiteral("B"));
        const auto read = [this] {
            std::span<const QString> texts;
            std::span<const quint16> indexes;
            // CategoryIndexes gives each distinct category text once and, for each task in
            // position order, the index of its text, so mapping back yields each task's category.
            m_tasks->CategoryIndexes(texts, indexes);
            QStringList byTask;
            for (const quint16 index : indexes)
                byTask << texts[index];
            return std::pair { qsizetype(texts.size()), byTask };
        };
        // The task without a category counts as the empty text, giving three texts; changing its
        // category to B leaves two.
        QCOMPARE(read(), std::pair(qsizetype(3), QStringList { "A", "", "A", "B" }));
        m_tasks->Item(2)->setCategory(QStringLiteral("B"));
        QCOMPARE(read(), std::pair(qsizetype(2), QStringList { "A", "B", "A", "B" }));
        pvnTaskEl other;
        other.setXStart(3);
        other.setXEnd(4);
        other.setCategory(QStringLiteral("C"));
        *m_tasks->Item(3) = other;
        QCOMPARE(read().second, QStringList({ "A", "B", "C", "B" }));
        m_tasks->Add(5, 6, QString(), QStringLiteral("A"));
        QCOMPARE(read().second, QStringList({ "A", "B", "C", "B", "A" }));
        // The ends sorted are 2, 3, 4, 5 and 6, so the third is 4.
        QCOMPARE(m_tasks->EndsInOrder()[2], 4.0);
    }

    void cleanup()
    {
        m_tasks.reset();
        m_resource.reset();
        m_chart.reset();
    }

private:
    RecordingUiServices m_ui;
    UiServicesScope m_scope { &m_ui };
    std::shared_ptr<pvnRsrcCol> m_chart;
    std::shared_ptr<pvnRsrcEl> m_resource;
    std::shared_ptr<pvnTaskCol> m_tasks;
};

QTEST_GUILESS_MAIN(TestPvnTaskCol)
#include "tst_pvntaskcol.moc"
