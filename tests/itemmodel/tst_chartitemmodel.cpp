// Tests of ChartItemModel: the chart's resources and tasks as an item model, edited from both
// sides.
#include <Vanechart/ChartItemModel>

#include <Vanechart/Error>
#include <Vanechart/Plotvane>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vanechart;

namespace {

// The model's structural and data signals as one line each: "inserted 0 2-2" (parent row, -1
// for the top level, then first-last), "changed 1/0 0-4" (row/parent row, columns), "reset".
class SignalLog : public QObject
{
public:
    // Connects to the model's signals for the log's lifetime; the log is the receiver, so its
    // handlers go when it does.
    explicit SignalLog(QAbstractItemModel *model)
    {
        // Builds one handler per structural signal so that inserted and removed lines share one
        // format, with a parent row of -1 for the top level.
        const auto range = [this](const char *what) {
            return [this, what](const QModelIndex &parent, int first, int last) {
                lines.append(QStringLiteral("%1 %2 %3-%4")
                                 .arg(QLatin1String(what))
                                 .arg(parent.isValid() ? parent.row() : -1)
                                 .arg(first)
                                 .arg(last));
            };
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, range("inserted"));
        connect(model, &QAbstractItemModel::rowsRemoved, this, range("removed"));
        // Only the first index's row is logged, with the column span; the last index's row is not.
        connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                lines.append(QStringLiteral("changed %1/%2 %3-%4")
                                 .arg(from.row())
                                 .arg(from.parent().isValid() ? from.parent().row() : -1)
                                 .arg(from.column())
                                 .arg(to.column()));
            });
        connect(model, &QAbstractItemModel::modelReset, this,
            [this] { lines.append(QStringLiteral("reset")); });
        // Layout changes are logged too, so any test expecting an exact list of lines fails if one
        // occurs.
        connect(model, &QAbstractItemModel::layoutChanged, this,
            [this] { lines.append(QStringLiteral("layout")); });
    }
    // Lines are kept in the order the signals arrive.
    QStringList lines;
};

// The chart as the collections hold it: "Ann[1-3 a;3-5 b] Bob[]".
QString chartText(const pvnRsrcCol &chart)
{
    QStringList resources;
    // The collections count from 1, unlike the model's rows.
    for (int r = 1; r <= chart.Count(); ++r) {
        const auto resource = chart.Item(r);
        QStringList tasks;
        for (int t = 1; t <= resource->Tasks()->Count(); ++t) {
            const auto task = resource->Tasks()->Item(t);
            // Description and category are printed without a separator, so "aRed" means
            // description a, category Red.
            tasks.append(QStringLiteral("%1-%2 %3%4")
                             .arg(task->XStart())
                             .arg(task->XEnd())
                             .arg(task->Description(), task->Category()));
        }
        // The colour value is printed in base 16: 0xFF prints as "ff".
        resources.append(QStringLiteral("%1#%2[%3]")
                             .arg(resource->Name())
                             .arg(resource->Color(), 0, 16)
                             .arg(tasks.join(QLatin1Char(';'))));
    }
    return resources.join(QLatin1Char(' '));
}

// The same, as the model shows it through its roles.
QString modelText(const QAbstractItemModel &model)
{
    // Reads everything through the model's roles with 0-based rows; when its text equals
    // chartText, the model and the collections agree.
    QStringList resources;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex resource = model.index(r, 0);
        QStringList tasks;
        for (int t = 0; t < model.rowCount(resource); ++t) {
            const QModelIndex task = model.index(t, 0, resource);
            tasks.append(QStringLiteral("%1-%2 %3%4")
                             .arg(task.data(ChartItemModel::XStartRole).toDouble())
                             .arg(task.data(ChartItemModel::XEndRole).toDouble())
                             .arg(task.data(ChartItemModel::DescriptionRole).toString(),
                                 task.data(ChartItemModel::CategoryRole).toString()));
        }
        resources.append(QStringLiteral("%1#%2[%3]")
                             .arg(resource.data(ChartItemModel::NameRole).toString())
                             .arg(resource.data(ChartItemModel::ColorValueRole).toUInt(), 0, 16)
                             .arg(tasks.join(QLatin1Char(';'))));
    }
    return resources.join(QLatin1Char(' '));
}

// Ann with tasks 1-3 "a" (category Red) and 3-5 "b", Bob without tasks.
std::shared_ptr<pvnRsrcCol> sampleChart()
{
    auto chart = pvnRsrcCol::create();
    // The colour value 0xFF reads back through the model as pure red.
    const auto ann = chart->Add(QStringLiteral("Ann"), 0xFF);
    ann->Tasks()->Add(1, 3, QStringLiteral("a"), QStringLiteral("Red"));
    ann->Tasks()->Add(3, 5, QStringLiteral("b"));
    chart->Add(QStringLiteral("Bob"), 0x80000008);
    // The chart is marked clean once it is built, so tests can tell whether an edit made it dirty.
    chart->setDirty(false);
    return chart;
}

// The sample chart, a model over it that Qt's model tester watches, and the model's refusals.
struct WatchedChart
{
    // Members are built in the order they are declared, so the chart exists before the model, and
    // the model exists before the tester and spy that watch it.
    std::shared_ptr<pvnRsrcCol> chart = sampleChart();
    ChartItemModel model { chart };
    // Fatal mode ends the test at the first inconsistency the tester finds in the model.
    QAbstractItemModelTester tester { &model,
        QAbstractItemModelTester::FailureReportingMode::Fatal };
    // Each refusal records the error number and then a message, as the checks in
    // setDataGoesThroughTheRules read them.
    QSignalSpy refused { &model, &ChartItemModel::editRefused };
};

} // namespace

class tst_ChartItemModel : public QObject
{
    Q_OBJECT

private:
    RecordingUiServices ui;
    // Holds a scope that sends UI requests to ui while it exists; it is rebuilt for each test.
    std::unique_ptr<UiServicesScope> scope;

private Q_SLOTS:
    void init()
    {
        // Clears any texts from the previous test before a new scope installs the recorder.
        ui.clear();
        scope = std::make_unique<UiServicesScope>(&ui);
    }
    void cleanup()
    {
        // No edit, refused or not, may bring up a message box.
        QCOMPARE(ui.texts(), QStringList());
        // The scope is ended only after the check, so texts recorded up to the end of the test are
        // seen.
        scope.reset();
    }

    void showsResourcesAndTasksByColumnAndRole()
    {
        WatchedChart watched;
        const auto &chart = watched.chart;
        ChartItemModel &model = watched.model;

        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), int(ChartItemModel::ColumnCount));
        const QModelIndex ann = model.index(0, 0);
        QCOMPARE(model.rowCount(ann), 2);
        QCOMPARE(model.rowCount(model.index(1, 0)), 0);
        QCOMPARE(ann.data().toString(), QStringLiteral("Ann"));
        // DecorationRole and ColorRole give the same QColor from the stored value 0xFF.
        QCOMPARE(ann.data(Qt::DecorationRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(ann.data(ChartItemModel::ColorRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(model.index(0, ChartItemModel::TaskCountColumn).data().toInt(), 2);
        // ColorValueRole returns the stored number as it is.
        QCOMPARE(model.index(1, 0).data(ChartItemModel::ColorValueRole).toUInt(), 0x80000008u);
        // Resource rows have no XStart, so that column gives an invalid QVariant.
        QCOMPARE(model.index(1, ChartItemModel::XStartColumn).data(), QVariant());

        const QModelIndex b = model.index(1, 0, ann);
        QCOMPARE(b.parent(), ann);
        QCOMPARE(b.data().toString(), QStringLiteral("b"));
        QCOMPARE(model.index(0, ChartItemModel::XStartColumn, ann).data().toDouble(), 1.0);
        QCOMPARE(model.index(0, ChartItemModel::XEndColumn, ann).data().toDouble(), 3.0);
        QCOMPARE(model.index(0, ChartItemModel::CategoryColumn, ann).data().toString(),
            QStringLiteral("Red"));
        QCOMPARE(b.data(ChartItemModel::IsTaskRole).toBool(), true);
        // Rows count from 0 and the index roles from 1: b is row 1 but task 2 of resource 1.
        QCOMPARE(b.data(ChartItemModel::ResourceIndexRole).toInt(), 1);
        QCOMPARE(b.data(ChartItemModel::TaskIndexRole).toInt(), 2);
        // Task rows have no name, so NameRole gives an invalid QVariant.
        QCOMPARE(b.data(ChartItemModel::NameRole), QVariant());
        QCOMPARE(model.index(0, ChartItemModel::TaskCountColumn, ann).data(), QVariant());

        QStringList headers;
        for (int c = 0; c < model.columnCount(); ++c)
            headers.append(model.headerData(c, Qt::Horizontal).toString());
        QCOMPARE(headers.join(QLatin1Char(',')), QStringLiteral("Name,Tasks,XStart,XEnd,Category"));
        QVERIFY(model.roleNames().value(ChartItemModel::XStartRole) == "xStart");

        // The name can be edited, but the task count in column 1 cannot.
        QVERIFY(model.flags(ann).testFlag(Qt::ItemIsEditable));
        QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, ChartItemModel::XEndColumn, ann))
                    .testFlag(Qt::ItemIsEditable));
        QVERIFY(!model.flags(model.index(0, ChartItemModel::TaskCountColumn, ann))
                     .testFlag(Qt::ItemIsEditable));
        // Task rows never have children.
        QVERIFY(model.flags(b).testFlag(Qt::ItemNeverHasChildren));
        // Reading through the model leaves the chart clean.
        QCOMPARE(chart->Dirty(), false);
    }

    void setDataGoesThroughTheRules_data()
    {
        QTest::addColumn<int>("task"); // 0 a resource row (Ann), n task n of Ann
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint32>("refusal"); // 0 accepted, -1 declined without error
        QTest::addColumn<QString>("after");

        // The sample chart as chartText prints it, expected after every refusal.
        const QString unchanged = QStringLiteral("Ann#ff[1-3 aRed;3-5 b] Bob#80000008[]");
        const int edit = Qt::EditRole;
        QTest::newRow("rename a resource")
            << 0 << 0 << edit << QVariant(QStringLiteral("Amy")) << 0
            << QStringLiteral("Amy#ff[1-3 aRed;3-5 b] Bob#80000008[]");
        // Names are compared without regard to case, so "BOB" clashes with Bob.
        QTest::newRow("another resource's name in other letters is refused")
            << 0 << 0 << edit << QVariant(QStringLiteral("BOB")) << qint32(Error::KeyAlreadyInUse)
            << unchanged;
        // Ann's own name in other letters is not treated as a clash.
        QTest::newRow("the own name in other letters is accepted")
            << 0 << 0 << int(ChartItemModel::NameRole) << QVariant(QStringLiteral("ANN")) << 0
            << QStringLiteral("ANN#ff[1-3 aRed;3-5 b] Bob#80000008[]");
        // Blue set as a QColor is stored as 0xff0000, with blue in the third byte from the bottom,
        // as red is in the lowest.
        QTest::newRow("a colour as QColor")
            << 0 << 0 << int(ChartItemModel::ColorRole) << QVariant(QColor(Qt::blue)) << 0
            << QStringLiteral("Ann#ff0000[1-3 aRed;3-5 b] Bob#80000008[]");
        // The role, not the column, decides what is set: column 3 with ColorValueRole sets the
        // colour value, and that value is stored as it is.
        QTest::newRow("a system colour value")
            << 0 << 3 << int(ChartItemModel::ColorValueRole) << QVariant(0x80000005u) << 0
            << QStringLiteral("Ann#80000005[1-3 aRed;3-5 b] Bob#80000008[]");
        QTest::newRow("a colour value out of range is refused")
            << 0 << 0 << int(ChartItemModel::ColorValueRole) << QVariant(0x01000000u)
            << qint32(Error::InvalidPropertyValue) << unchanged;
        // DecorationRole takes a colour as well, and an invalid QColor is refused.
        QTest::newRow("an invalid QColor is refused")
            << 0 << 0 << int(Qt::DecorationRole) << QVariant(QColor())
            << qint32(Error::InvalidPropertyValue) << unchanged;
        // A read-only cell is declined: setData returns false but editRefused is not emitted.
        QTest::newRow("the task count is read-only")
            << 0 << 1 << edit << QVariant(7) << -1 << unchanged;
        QTest::newRow("a task's description")
            << 2 << 0 << edit << QVariant(QStringLiteral("B")) << 0
            << QStringLiteral("Ann#ff[1-3 aRed;3-5 B] Bob#80000008[]");
        // Column 4 is the category; an empty string clears "Red".
        QTest::newRow("a task's category") << 1 << 4 << edit << QVariant(QString()) << 0
                                           << QStringLiteral("Ann#ff[1-3 a;3-5 b] Bob#80000008[]");
        // Column 2 is XStart: task a goes from 1-3 to 0-3.
        QTest::newRow("an end moved to touch the next task")
            << 1 << 2 << edit << QVariant(0) << 0
            << QStringLiteral("Ann#ff[0-3 aRed;3-5 b] Bob#80000008[]");
        // An XEnd of 4 for task a would overlap b at 3-5.
        QTest::newRow("an end moved into the next task is refused")
            << 1 << 3 << edit << QVariant(4) << qint32(Error::TasksOverlap) << unchanged;
        QTest::newRow("a start moved into the previous task is refused")
            << 2 << 0 << int(ChartItemModel::XStartRole) << QVariant(2.5)
            << qint32(Error::TasksOverlap) << unchanged;
        // The new span 3-4 lies inside b's old 3-5, so b is not checked against itself.
        QTest::newRow("a task moved over its own old place")
            << 2 << 0 << int(ChartItemModel::XEndRole) << QVariant(4) << 0
            << QStringLiteral("Ann#ff[1-3 aRed;3-4 b] Bob#80000008[]");
        // A numeric string is converted to a number, giving 9.5.
        QTest::newRow("a number as text")
            << 2 << 3 << edit << QVariant(QStringLiteral("9.5")) << 0
            << QStringLiteral("Ann#ff[1-3 aRed;3-9.5 b] Bob#80000008[]");
        QTest::newRow("a text that is no number is refused")
            << 2 << 3 << edit << QVariant(QStringLiteral("soon"))
            << qint32(Error::InvalidPropertyValue) << unchanged;
        QTest::newRow("infinity is refused") << 2 << 2 << edit << QVariant(qInf())
                                             << qint32(Error::InvalidPropertyValue) << unchanged;
        QTest::newRow("NaN is refused") << 2 << 3 << edit << QVariant(qQNaN())
                                        << qint32(Error::InvalidPropertyValue) << unchanged;
    }

    void setDataGoesThroughTheRules()
    {
        QFETCH(int, task);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(qint32, refusal);
        QFETCH(QString, after);

        WatchedChart watched;
        const auto &chart = watched.chart;
        ChartItemModel &model = watched.model;
        QSignalSpy &refused = watched.refused;
        QSignalSpy edited(chart.get(), &pvnRsrcCol::ChartEdited);
        SignalLog log(&model);
        const QModelIndex ann = model.index(0, 0);
        // Row 0 of the data means Ann herself; task n is row n - 1 under Ann.
        const QModelIndex at
            = task == 0 ? model.index(0, column) : model.index(task - 1, column, ann);

        // setData returns true only when the edit is taken.
        QCOMPARE(model.setData(at, value, role), refusal == 0);

        QCOMPARE(chartText(*chart), after);
        QCOMPARE(modelText(model), after);
        // Any error number counts as a refusal: one editRefused with that number and a non-empty
        // message, no model signals, and a chart that stays clean.
        if (refusal > 0 || refusal < -1) {
            QCOMPARE(refused.count(), 1);
            QCOMPARE(refused.at(0).at(0).toInt(), refusal);
            QVERIFY(!refused.at(0).at(1).toString().isEmpty());
            QCOMPARE(log.lines, QStringList());
            QCOMPARE(chart->Dirty(), false);
        } else if (refusal == -1) {
            QCOMPARE(refused.count(), 0);
            QCOMPARE(log.lines, QStringList());
        } else {
            QCOMPARE(refused.count(), 0);
            // An accepted edit emits ChartEdited once on the chart.
            QCOMPARE(edited.count(), 1);
            // One signal for the row that changed, nothing structural.
            QCOMPARE(log.lines.size(), 1);
            // The single dataChanged names the edited row: "0/-1" for Ann, "row/0" for one of her
            // tasks.
            QVERIFY2(log.lines.at(0).startsWith(task == 0
                             ? QStringLiteral("changed 0/-1")
                             : QStringLiteral("changed %1/0").arg(task - 1)),
                qPrintable(log.lines.at(0)));
        }
    }

    void changesElsewhereGiveExactSignals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("signals");

        const auto lines = [](const char *text) {
            // Splits a '|'-joined list into the expected lines, so an empty text gives no lines.
            return QString::fromLatin1(text).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        };
        // Adding task c under Ann inserts row 2 under her and updates her task count in column 1.
        QTest::newRow("a task added") << "addTask" << lines("inserted 0 2-2|changed 0/-1 1-1");
        QTest::newRow("a task removed") << "removeTask" << lines("removed 0 0-0|changed 0/-1 1-1");
        QTest::newRow("a resource added") << "addResource" << lines("inserted -1 2-2");
        QTest::newRow("a resource removed") << "removeResource" << lines("removed -1 0-0");
        QTest::newRow("a duplicate resource refused") << "addDuplicate" << QStringList();
        // Moving b's start refreshes all five columns of its row.
        QTest::newRow("a task's start moved") << "moveTask" << lines("changed 1/0 0-4");
        // Writing the value b already has emits nothing.
        QTest::newRow("the same start written again") << "sameStart" << QStringList();
        QTest::newRow("a task's description") << "describe" << lines("changed 0/0 0-4");
        QTest::newRow("a resource renamed") << "rename" << lines("changed 1/-1 0-0");
        QTest::newRow("a resource's colour") << "recolour" << lines("changed 0/-1 0-0");
        // Clear removes the tasks one at a time, each from row 0 and each followed by a count
        // update: two pairs for two tasks.
        QTest::newRow("tasks cleared")
            << "clearTasks"
            << lines("removed 0 0-0|changed 0/-1 1-1|removed 0 0-0|changed 0/-1 1-1");
        // The swap shows as the removal of Ann's two rows, the insertion of two new ones, and one
        // count update.
        QTest::newRow("another task collection put in place")
            << "replaceTasks" << lines("removed 0 0-1|inserted 0 0-1|changed 0/-1 1-1");
        // Once Ann is removed, changes to her tasks reach the model no more.
        QTest::newRow("a task of a removed resource") << "detachedTask" << lines("removed -1 0-0");
    }

    void changesElsewhereGiveExactSignals()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, signals);

        WatchedChart watched;
        const auto &chart = watched.chart;
        ChartItemModel &model = watched.model;
        SignalLog log(&model);
        const auto ann = chart->Item(1);
        const auto bob = chart->Item(2);

        if (change == QLatin1String("addTask")) {
            ann->Tasks()->Add(5, 6, QStringLiteral("c"));
        } else if (change == QLatin1String("removeTask")) {
            ann->Tasks()->Remove(1);
        } else if (change == QLatin1String("addResource")) {
            chart->Add(QStringLiteral("Cy"));
        } else if (change == QLatin1String("removeResource")) {
            chart->Remove(1);
        } else if (change == QLatin1String("addDuplicate")) {
            // The name "ann" clashes with Ann without regard to case, so Add returns nullptr.
            QCOMPARE(chart->Add(QStringLiteral("ann")), nullptr);
            // ui is cleared so that any text the refused Add records does not fail cleanup.
            ui.clear();
        } else if (change == QLatin1String("moveTask")) {
            ann->Tasks()->Item(2)->setXStart(4);
        } else if (change == QLatin1String("sameStart")) {
            ann->Tasks()->Item(2)->setXStart(3);
        } else if (change == QLatin1String("describe")) {
            ann->Tasks()->Item(1)->setDescription(QStringLiteral("A"));
        } else if (change == QLatin1String("rename")) {
            bob->setName(QStringLiteral("Rob"));
        } else if (change == QLatin1String("recolour")) {
            ann->setColor(0xFF00);
        } else if (change == QLatin1String("clearTasks")) {
            ann->Tasks()->Clear();
        } else if (change == QLatin1String("replaceTasks")) {
            const auto other = chart->Add(QStringLiteral("Cy"));
            other->Tasks()->Add(7, 8);
            other->Tasks()->Add(9, 10);
            chart->Remove(3);
            // Adding and removing Cy are logged too; clearing the log leaves only what setTasks
            // causes.
            log.lines.clear();
            ann->setTasks(other->Tasks());
        } else if (change == QLatin1String("detachedTask")) {
            chart->Remove(1);
            ann->Tasks()->Add(5, 6);
            ann->Tasks()->Item(1)->setXStart(0);
        }

        QCOMPARE(log.lines, signals);
        QCOMPARE(modelText(model), chartText(*chart));
    }

    // The model finds a changed task's row from the task alone, whatever the shape of its row:
    // the signal names exactly that row.
    void aChangedTaskNamesItsOwnRow_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("position");
        QTest::newRow("the first of a long row") << "long" << 1;
        QTest::newRow("in the middle of a long row") << "long" << 37;
        QTest::newRow("a task without length") << "point" << 3;
        QTest::newRow("among overlapping tasks read from a file") << "overlapping" << 4;
        QTest::newRow("a task ending before it starts") << "reversed" << 2;
        QTest::newRow("a task with a NaN end") << "nan" << 2;
        QTest::newRow("a task at an infinite end") << "infinite" << 3;
    }

    void aChangedTaskNamesItsOwnRow()
    {
        QFETCH(QString, shape);
        QFETCH(int, position);
        auto chart = pvnRsrcCol::create();
        chart->Add(QStringLiteral("Ann"))->Tasks()->Add(0, 1);
        const auto tasks = chart->Add(QStringLiteral("Bob"))->Tasks();
        // AddStored is used so that each shape below can be stored as given, including
        // overlapping, reversed and non-finite tasks of the kind a file can hold.
        const auto store = [&](double from, double to) { tasks->AddStored(from, to, QString()); };
        if (shape == QLatin1String("long")) {
            // The 80 tasks are stored from 80-80.5 down to 1-1.5, so their order in the collection
            // runs opposite to their order in x.
            for (int i = 0; i < 80; ++i)
                store(80 - i, 80.5 - i);
        } else if (shape == QLatin1String("point")) {
            for (const double x : { 1, 2, 3, 4 })
                store(x, x);
        } else if (shape == QLatin1String("overlapping")) {
            // Positions 3, 4 and 5 all start at 3, so position 4 shares its start with both
            // neighbours.
            for (const double x : { 1, 2, 3, 3, 3, 4 })
                store(x, x + 3);
        } else if (shape == QLatin1String("reversed")) {
            store(1, 2);
            store(6, 3);
            store(4, 5);
        } else if (shape == QLatin1String("nan")) {
            store(1, 2);
            store(qQNaN(), 3);
            store(3, 4);
        } else {
            // Puts a task at each infinite end, with a finite task between them.
            store(-qInf(), -qInf());
            store(1, 2);
            store(qInf(), qInf());
        }
        // The model is built only after the tasks are stored, so storing them logs nothing.
        ChartItemModel model(chart);
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        SignalLog log(&model);

        tasks->Item(position)->setDescription(QStringLiteral("changed"));
        tasks->Item(position)->setCategory(QStringLiteral("Red"));

        // Both changes name row position - 1 under Bob, parent row 1, across columns 0-4.
        const QString line = QStringLiteral("changed %1/1 0-4").arg(position - 1);
        QCOMPARE(log.lines, QStringList({ line, line }));
        QCOMPARE(model.index(position - 1, ChartItemModel::NameColumn, model.index(1, 0)).data(),
            QVariant(QStringLiteral("changed")));
    }

    void sharedTasksReachTheViewsWhileTheirResourceIsInTheChart_data()
    {
        QTest::addColumn<bool>("creatorLeaves");
        QTest::addColumn<QStringList>("signals");
        QTest::newRow("resource in the chart")
            << false
            << QStringList { "inserted 0 2-2", "changed 0/-1 1-1", "inserted 1 2-2",
                   "changed 1/-1 1-1", "removed 0 0-0", "changed 0/-1 1-1", "removed 1 0-0",
                   "changed 1/-1 1-1" };
        QTest::newRow("resource gone") << true << QStringList();
    }

    void sharedTasksReachTheViewsWhileTheirResourceIsInTheChart()
    {
        QFETCH(bool, creatorLeaves);
        QFETCH(QStringList, signals);
        // Given Ann's tasks shown by Bob too, and Ann perhaps gone from the chart
        WatchedChart watched;
        const auto &chart = watched.chart;
        const auto tasks = chart->Item(1)->Tasks();
        const auto bob = chart->Item(2);
        // Bob is given Ann's collection, so both resources show the same tasks.
        bob->setTasks(tasks);
        // With Ann removed, Bob moves up to row 0.
        if (creatorLeaves)
            chart->Remove(1);
        QCOMPARE(modelText(watched.model), chartText(*chart));
        SignalLog log(&watched.model);

        // When a task is added and one removed
        tasks->Add(5, 6, QStringLiteral("c"));
        QStringList seenWhileRemoving;
        // Captures the model as it stands just before the rows go, to show what a view can read at
        // that moment.
        connect(&watched.model, &QAbstractItemModel::rowsAboutToBeRemoved, &log,
            [&] { seenWhileRemoving.append(modelText(watched.model)); });
        tasks->Remove(1);

        // Then the views hear of it only while Ann is in the chart, every resource showing the
        // tasks keeping the gone row, empty, and the rows behind it until it hears of it
        QCOMPARE(log.lines, signals);
        // The first capture is taken while task a is already gone from the collection, so its row
        // reads as empty for Ann and for Bob.
        if (!creatorLeaves)
            QCOMPARE(seenWhileRemoving.value(0),
                QStringLiteral("Ann#ff[0-0 ;3-5 b;5-6 c] Bob#80000008[0-0 ;3-5 b;5-6 c]"));
        // And otherwise Bob keeps the rows he had, readable, the removed task's included
        const QModelIndex bobRow = watched.model.index(creatorLeaves ? 0 : 1, 0);
        // Either way Bob shows 2 rows: b and c after the add and the remove, or a and b when
        // neither change was signalled.
        QCOMPARE(watched.model.rowCount(bobRow), 2);
        QCOMPARE(watched.model.index(0, 0, bobRow).data().toString(),
            creatorLeaves ? QStringLiteral("a") : QStringLiteral("b"));
        // And putting the collection in place again brings the views up to date
        bob->setTasks(tasks);
        QCOMPARE(modelText(watched.model), chartText(*chart));
    }

    void editsReachEveryControlOnTheChart()
    {
        Plotvane first;
        Plotvane second;
        first.Resources()->Clear();
        first.Resources()->Add(QStringLiteral("Ann"))->Tasks()->Add(10, 20, QStringLiteral("a"));
        // Both controls share one collection, so an edit through the model must redraw both.
        second.setResources(first.Resources());
        ChartItemModel model(first.Resources());
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy firstDrawn(&first, &Plotvane::DrawDone);
        QSignalSpy secondDrawn(&second, &Plotvane::DrawDone);

        // Sets the XEnd of Ann's only task to 60.
        QVERIFY(model.setData(model.index(0, ChartItemModel::XEndColumn, model.index(0, 0)), 60));
        QCOMPARE(firstDrawn.count(), 1);
        QCOMPARE(secondDrawn.count(), 1);
        // Both controls draw the same image, and the chart becomes dirty.
        QCOMPARE(first.Image(), second.Image());
        QCOMPARE(first.Dirty(), true);

        // A refused edit draws nothing; a host changing a task draws nothing either, as before.
        QVERIFY(
            !model.setData(model.index(0, ChartItemModel::XEndColumn, model.index(0, 0)), qInf()));
        // A direct change to a task through the collection causes no redraw, which the unchanged
        // count of 1 shows.
        first.Resources()->Item(1)->Tasks()->Item(1)->setXStart(5);
        QCOMPARE(firstDrawn.count(), 1);

        // Appending a resource through the model redraws both controls again.
        QVERIFY(model.insertRows(1, 1));
        QCOMPARE(firstDrawn.count(), 2);
        QCOMPARE(secondDrawn.count(), 2);
    }

    void openFileIsOneReset()
    {
        // The temporary directory and its file are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chart.pvd"));
        {
            // The source control is destroyed at the closing brace, so the file is opened only
            // after the control that saved it is gone.
            Plotvane source;
            source.Resources()->Clear();
            source.Resources()
                ->Add(QStringLiteral("Zed"), 0xFF00)
                ->Tasks()
                ->Add(1, 2, QStringLiteral("z"));
            QVERIFY(source.Save(file));
        }
        Plotvane control;
        ChartItemModel model(control.Resources());
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        SignalLog log(&model);

        QVERIFY(control.OpenFile(file));

        // Opening a file shows up as a single reset rather than as per-row removals and inserts.
        QCOMPARE(log.lines, QStringList { QStringLiteral("reset") });
        QCOMPARE(modelText(model), QStringLiteral("Zed#ff00[1-2 z]"));
        // Afterwards the model follows changes one by one again.
        control.Resources()->Item(1)->Tasks()->Add(2, 3);
        QCOMPARE(log.lines.last(), QStringLiteral("changed 0/-1 1-1"));
    }

    void insertAndRemoveRows_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("parentRow"); // -1 top level
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("after");

        const QString unchanged = QStringLiteral("Ann#ff[1-3 aRed;3-5 b] Bob#80000008[]");
        // New resources are named by their position, "Resource 3" and "Resource 4", with colour 0.
        QTest::newRow("append two resources")
            << true << -1 << 2 << 2 << true
            << QStringLiteral(
                   "Ann#ff[1-3 aRed;3-5 b] Bob#80000008[] Resource 3#0[] Resource 4#0[]");
        // Inserting among existing resources returns false but emits no editRefused, as the check
        // on refused shows for every row.
        QTest::newRow("insert a resource in the middle")
            << true << -1 << 1 << 1 << false << unchanged;
        // A task appended after b gets no length and starts at b's end: 5-5.
        QTest::newRow("append a task after the last one")
            << true << 0 << 2 << 1 << true
            << QStringLiteral("Ann#ff[1-3 aRed;3-5 b;5-5 ] Bob#80000008[]");
        // Tasks added to a resource with none get 0-0.
        QTest::newRow("append tasks to an empty resource")
            << true << 1 << 0 << 2 << true
            << QStringLiteral("Ann#ff[1-3 aRed;3-5 b] Bob#80000008[0-0 ;0-0 ]");
        QTest::newRow("insert nothing") << true << -1 << 2 << 0 << false << unchanged;
        QTest::newRow("remove the first resource")
            << false << -1 << 0 << 1 << true << QStringLiteral("Bob#80000008[]");
        QTest::newRow("remove both tasks")
            << false << 0 << 0 << 2 << true << QStringLiteral("Ann#ff[] Bob#80000008[]");
        // Rows 1 and 2 would run past the last of the two resources, so nothing is removed.
        QTest::newRow("remove past the end") << false << -1 << 1 << 2 << false << unchanged;
        QTest::newRow("remove before the start") << false << 0 << -1 << 1 << false << unchanged;
    }

    void insertAndRemoveRows()
    {
        QFETCH(bool, insert);
        QFETCH(int, parentRow);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, result);
        QFETCH(QString, after);

        WatchedChart watched;
        const auto &chart = watched.chart;
        ChartItemModel &model = watched.model;
        QSignalSpy &refused = watched.refused;
        const QModelIndex parent = parentRow < 0 ? QModelIndex() : model.index(parentRow, 0);

        const bool done
            = insert ? model.insertRows(row, count, parent) : model.removeRows(row, count, parent);

        QCOMPARE(done, result);
        QCOMPARE(chartText(*chart), after);
        QCOMPARE(modelText(model), after);
        QCOMPARE(refused.count(), 0);
    }

    void aFullResourceRefusesTasks_data()
    {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("count");
        // A resource already holding 32767 tasks takes no more.
        QTest::newRow("one to a full resource") << 32767 << 1;
        QTest::newRow("two where one fits") << 32766 << 2;
    }
    // Rows that do not all fit are not added at all.
    void aFullResourceRefusesTasks()
    {
        QFETCH(int, tasks);
        QFETCH(int, count);
        auto chart = pvnRsrcCol::create();
        const auto ann = chart->Add(QStringLiteral("Ann"));
        // Each stored task ends where the next begins, so none overlap.
        for (int i = 0; i < tasks; ++i)
            ann->Tasks()->AddStored(i, i + 1, QString());
        ChartItemModel model(chart);
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy refused(&model, &ChartItemModel::editRefused);

        // The rows are appended at the end of the task list.
        QVERIFY(!model.insertRows(tasks, count, model.index(0, 0)));

        // Exactly one refusal, with Overflow; neither the model nor the collection grows.
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toInt(), int(Error::Overflow));
        QCOMPARE(model.rowCount(model.index(0, 0)), tasks);
        QCOMPARE(ann->Tasks()->Count(), tasks);
    }

    void randomEditsFromBothSides()
    {
        const auto chart = sampleChart();
        ChartItemModel model(chart);
        // A second model on the same chart checks that changes made through one model reach the
        // other.
        ChartItemModel second(chart);
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QAbstractItemModelTester secondTester(
            &second, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // A fixed seed makes every run draw the same 600 steps, so a failure can be repeated.
        QRandomGenerator random(19);

        for (int step = 0; step < 600; ++step) {
            const int resources = chart->Count();
            // r counts from 1 and t likewise; 0 means there is no resource or no task to pick.
            const int r = resources ? int(random.bounded(resources)) + 1 : 0;
            const auto resource = r ? chart->Item(r) : nullptr;
            const int tasks = resource ? resource->Tasks()->Count() : 0;
            const int t = tasks ? int(random.bounded(tasks)) + 1 : 0;
            const double x = random.bounded(40);
            // The index is taken before this step's change, matching the model's state at that
            // moment.
            const QModelIndex resourceIndex = r ? model.index(r - 1, 0) : QModelIndex();
            switch (random.bounded(12)) {
            case 0:
                // Exists keeps Add from being refused for a name the chart already holds.
                if (!chart->Exists(QString::number(step)))
                    chart->Add(QString::number(step), random.bounded(0x1000000));
                break;
            case 1:
                if (r)
                    chart->Remove(r);
                break;
            case 2:
                if (resource) {
                    // Add can throw, for instance when the new task overlaps another; such steps
                    // are skipped.
                    try {
                        resource->Tasks()->Add(x, x + random.bounded(5), QStringLiteral("h"));
                    } catch (const Error &) { }
                }
                break;
            case 3:
                if (t)
                    resource->Tasks()->Remove(t);
                break;
            case 4:
                if (t)
                    resource->Tasks()->Item(t)->setXEnd(x);
                break;
            case 5:
                if (resource)
                    resource->setName(QStringLiteral("n%1").arg(step));
                break;
            case 6:
                model.insertRows(model.rowCount(), 1);
                break;
            case 7:
                if (r)
                    model.insertRows(model.rowCount(resourceIndex), 1, resourceIndex);
                break;
            case 8:
                if (t)
                    model.removeRows(t - 1, 1, resourceIndex);
                break;
            case 9:
                if (t)
                    model.setData(model.index(t - 1, int(random.bounded(2)) + 2, resourceIndex), x);
                break;
            case 10:
                if (r)
                    model.setData(resourceIndex, QStringLiteral("m%1").arg(random.bounded(30)));
                break;
            case 11:
                // Only one time in eight does the second model remove a resource, so the chart
                // does not empty too fast.
                if (r && random.bounded(8) == 0)
                    second.removeRows(r - 1, 1);
                break;
            }
            // Both models must match the collections after every step, not just at the end.
            QCOMPARE(modelText(model), chartText(*chart));
            QCOMPARE(modelText(second), chartText(*chart));
        }
    }
};

QTEST_MAIN(tst_ChartItemModel)
#include "tst_chartitemmodel.moc"
