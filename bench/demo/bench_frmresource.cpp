// Benchmarks of "Resources Maintenance" on two large charts: opening it (with its first
// picture) and what its changes and cancels cost, with the memory an opening adds.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Each chart is built once; the counters
// peakMB (the process's peak rise while the dialog opens) and keptMB (resident memory still held
// after it has closed) come from the first opening on each chart, so run one chart per process
// (--benchmark_filter=BM_Open/chart:1) for memory figures that owe nothing to an earlier chart.
#include "frmresource.h"
#include "programcontext.h"
#include "qtprogramdialogs.h"
#include "settingsstore.h"

#include <Sheetcraft/DialogRunner>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>

namespace {

struct ChartSize
{
    int resources;
    int tasks;
};

// The two large charts, and a small one for what any opening costs.
const ChartSize Sizes[] = { { 100, 10000 }, { 30000, 30 }, { 50, 30 } };

// The chart of a size, built once and shared by the benchmarks.
std::shared_ptr<Vanechart::pvnRsrcCol> chart(int size)
{
    static std::map<int, std::shared_ptr<Vanechart::pvnRsrcCol>> charts;
    auto &resources = charts[size];
    if (!resources) {
        resources = Vanechart::pvnRsrcCol::create();
        resources->setSuppressEvents(true);
        for (int r = 0; r < Sizes[size].resources; ++r) {
            const auto tasks
                = resources->AddStored(QStringLiteral("Resource %1").arg(r + 1), 0x0000FF)->Tasks();
            for (int t = 0; t < Sizes[size].tasks; ++t)
                tasks->AddStored(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1));
        }
        resources->setSuppressEvents(false);
    }
    return resources;
}

// Resident and peak resident memory in MB, from /proc/self/status.
double statusMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Lets the peak start again from what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The program's services, answering every question with its first button (Yes).
struct Program
{
    QTemporaryDir folder;
    QtProgramDialogs dialogs;
    SettingsStore settings { folder.path(), QStringLiteral("Kestrova\\PlotvaneBench") };
    Vanechart::RecordingUiServices ui;
    ProgramContext context { dialogs, settings, ui };
};

// Shows the dialog and draws it once, as the user first sees it.
void draw(QDialog &dialog)
{
    dialog.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(dialog.grab());
}

QAbstractItemView *tree(QDialog &dialog)
{
    return dialog.findChild<QAbstractItemView *>(QStringLiteral("tvwResource"));
}

void selectNode(QDialog &dialog, int resource, int task)
{
    QAbstractItemView *view = tree(dialog);
    const QModelIndex resourceNode = view->model()->index(resource, 0);
    view->selectionModel()->setCurrentIndex(
        task < 0 ? resourceNode : view->model()->index(task, 0, resourceNode),
        QItemSelectionModel::ClearAndSelect);
}

void trigger(QDialog &dialog, const char *item)
{
    dialog.findChild<QAction *>(QLatin1String(item))->trigger();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(dialog.grab());
}

void BM_Open(benchmark::State &state)
{
    const auto resources = chart(int(state.range(0)));
    Program program;
    double peak = -1;
    double kept = 0;
    for (auto _ : state) {
        const double before = statusMB("VmRSS:");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        {
            frmResource dialog(program.context);
            dialog.setResources(resources);
            draw(dialog);
            state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
            if (peak < 0)
                peak = statusMB("VmHWM:") - before;
            dialog.accept();
        }
        QCoreApplication::processEvents();
        if (kept == 0)
            kept = statusMB("VmRSS:") - before;
    }
    state.counters["peakMB"] = peak;
    state.counters["keptMB"] = kept;
}

// Times the menu command `item` on the node (resource, task) of an open dialog, from the
// command to the tree drawn again; `answer` runs the small dialog the command opens, and
// `restore` puts the chart back as it was once the dialog has closed.
void timeCommand(benchmark::State &state, const char *item, int resource, int task,
    const Sheetcraft::DialogRunner::Hook &answer,
    const std::function<void(Vanechart::pvnRsrcCol &, int)> &restore)
{
    const auto resources = chart(int(state.range(0)));
    Program program;
    const Sheetcraft::DialogRunnerScope scope(answer);
    int runs = 0;
    {
        frmResource dialog(program.context);
        dialog.setResources(resources);
        draw(dialog);
        for (auto _ : state) {
            selectNode(dialog, resource, task);
            QElapsedTimer timer;
            timer.start();
            trigger(dialog, item);
            state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
            ++runs;
        }
    }
    restore(*resources, runs);
}

int cancel(QDialog &)
{
    return QDialog::Rejected;
}

// Fills the small dialog's text boxes and presses its Ok.
int pressOk(QDialog &dialog, const std::map<QString, QString> &texts)
{
    for (const auto &[name, text] : texts)
        dialog.findChild<QLineEdit *>(name)->setText(text);
    dialog.findChild<QPushButton *>(QStringLiteral("cmdButton(0)"))->click();
    return dialog.result();
}

void unchanged(Vanechart::pvnRsrcCol &, int) { }

void BM_AddResourceCancel(benchmark::State &state)
{
    timeCommand(state, "mnuAddResource", 0, -1, cancel, unchanged);
}

void BM_AddResource(benchmark::State &state)
{
    int added = 0;
    timeCommand(
        state, "mnuAddResource", 0, -1,
        [&added](QDialog &dialog) {
            return pressOk(
                dialog, { { QStringLiteral("txtName"), QStringLiteral("Added %1").arg(++added) } });
        },
        [](Vanechart::pvnRsrcCol &resources, int runs) {
            for (int i = 0; i < runs; ++i)
                resources.Remove(resources.Count());
        });
}

void BM_AddTaskCancel(benchmark::State &state)
{
    timeCommand(state, "mnuAddTask", 0, -1, cancel, unchanged);
}

void BM_AddTask(benchmark::State &state)
{
    int added = 0;
    timeCommand(
        state, "mnuAddTask", 0, -1,
        [&added](QDialog &dialog) {
            const double start = 1e6 + ++added;
            return pressOk(dialog,
                { { QStringLiteral("txtStart"), QString::number(start) },
                    { QStringLiteral("txtEnd"), QString::number(start + 0.5) } });
        },
        [](Vanechart::pvnRsrcCol &resources, int runs) {
            const auto tasks = resources.Item(1)->Tasks();
            for (int i = 0; i < runs; ++i)
                tasks->Remove(tasks->Count());
        });
}

void BM_RemoveTask(benchmark::State &state)
{
    timeCommand(
        state, "mnuRemoveTask", 0, 0, cancel, [](Vanechart::pvnRsrcCol &resources, int runs) {
            const auto tasks = resources.Item(1)->Tasks();
            for (int i = 0; i < runs; ++i)
                tasks->AddStored(2e6 + i, 2e6 + i + 0.5, QStringLiteral("Task"));
        });
}

// Argument: 0 for 100 resources x 10 000 tasks, 1 for 30 000 resources x 30 tasks, 2 for
// 50 resources x 30 tasks.
void charts(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("chart")->DenseRange(0, 2)->UseManualTime()->Iterations(5)->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_Open)->Apply(charts);
BENCHMARK(BM_AddResourceCancel)->Apply(charts);
BENCHMARK(BM_AddResource)->Apply(charts);
BENCHMARK(BM_AddTaskCancel)->Apply(charts);
BENCHMARK(BM_AddTask)->Apply(charts);
BENCHMARK(BM_RemoveTask)->Apply(charts);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
