// Cost of ChartItemModel on large charts: setting the chart on a model, reading a screen of rows
// (60 task rows of a resource in the middle, every column), a task changed through the API and a
// task added and removed, with the peak resident memory of the chart alone and with the model.
//
//   bench_itemmodel small|wide|tall [--runs N]
//
// small: 50 resources x 30 tasks; wide: 100 x 10 000; tall: 30 000 x 30. Prints the median of N
// runs (7 by default) of each step, in milliseconds.
#include <Vanechart/ChartItemModel>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Vanechart;

namespace {

std::shared_ptr<pvnRsrcCol> buildChart(int resourceCount, int taskCount)
{
    auto chart = pvnRsrcCol::create();
    chart->setSuppressEvents(true);
    for (int r = 0; r < resourceCount; ++r) {
        const auto tasks = chart->Add(QStringLiteral("Resource %1").arg(r + 1))->Tasks();
        for (int t = 0; t < taskCount; ++t)
            tasks->AddStored(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1));
    }
    chart->setSuppressEvents(false);
    return chart;
}

// The median of the runs and the peak resident memory in megabytes.
double middleOf(std::vector<double> runs)
{
    std::nth_element(runs.begin(), runs.begin() + std::ptrdiff_t(runs.size() / 2), runs.end());
    return runs[runs.size() / 2];
}

double peakResident()
{
    rusage usage {};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? double(usage.ru_maxrss) / 1024.0 : 0.0;
}

double timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // small: 50 resources x 30 tasks; wide: 100 x 10 000; tall: 30 000 x 30.
    const QStringList arguments = app.arguments();
    const QString name = arguments.value(1);
    const int resourceCount = name == QLatin1String("small") ? 50
        : name == QLatin1String("wide")                      ? 100
        : name == QLatin1String("tall")                      ? 30000
                                                             : 0;
    if (resourceCount == 0) {
        std::fprintf(stderr, "usage: bench_itemmodel small|wide|tall [--runs N]\n");
        return 2;
    }
    const int taskCount = resourceCount == 100 ? 10000 : 30;
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 7;

    const auto chart = buildChart(resourceCount, taskCount);
    const double chartPeak = peakResident();
    const int middle = resourceCount / 2;
    const auto tasks = chart->Item(middle + 1)->Tasks();
    std::vector<double> set, read, change, again, another, addRemove;
    double checksum = 0;
    for (int run = 0; run < runs; ++run) {
        std::unique_ptr<ChartItemModel> model;
        set.push_back(timed([&] { model = std::make_unique<ChartItemModel>(chart); }));
        read.push_back(timed([&] {
            const QModelIndex parent = model->index(middle, 0);
            const int rows = std::min(60, model->rowCount(parent));
            const int first = model->rowCount(parent) / 2 - rows / 2;
            for (int row = first; row < first + rows; ++row)
                for (int column = 0; column < ChartItemModel::ColumnCount; ++column)
                    checksum += model->index(row, column, parent).data().toString().size();
        }));
        // Another task each run, then the same task again (as a drag or an editor does).
        const auto task = tasks->Item(tasks->Count() / 2 - run);
        change.push_back(timed([&] { task->setDescription(QStringLiteral("Run %1").arg(run)); }));
        again.push_back(timed([&] { task->setCategory(QStringLiteral("Run %1").arg(run)); }));
        // A third task, with the order along the axis that the first change built still current.
        const auto other = tasks->Item(tasks->Count() / 3 + run);
        another.push_back(timed([&] { other->setDescription(QStringLiteral("Run %1").arg(run)); }));
        addRemove.push_back(timed([&] {
            const double end = taskCount + 10.0 + run;
            tasks->Add(end, end + 0.5);
            tasks->Remove(tasks->Count());
        }));
    }
    std::printf("%s (%d tasks): set the chart %.3f ms, read a screen %.3f ms, task changed "
                "%.3f ms, the same task again %.3f ms, another task %.3f ms, task added and "
                "removed %.3f ms; peak %.0f "
                "MB (chart alone %.0f MB)\n",
        qPrintable(name), resourceCount * taskCount, middleOf(set), middleOf(read),
        middleOf(change), middleOf(again), middleOf(another), middleOf(addRemove), peakResident(),
        chartPeak);
    return checksum > 0 ? 0 : 1;
}
