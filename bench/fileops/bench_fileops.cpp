// Saving and loading a chart of 30 000 resources with 30 tasks each (900 000 tasks). Reports the
// file size and the process's peak resident memory; run one direction at a time
// (--benchmark_filter=Save or Load) to see each one's peak.
#include <Vanechart/ChartFont>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/RecordingUiServices>

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace Vanechart;

namespace {

// 30 000 × 30 gives 900 000 tasks.
constexpr int resourceCount = 30000;
constexpr int tasksPerResource = 30;

struct Chart
{
    std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();
    Chart() { resources->setFont(ChartFont::create()); }
};

// Resource names are zero-padded to five digits, so i = 42 gives "Resource 00042". Tasks sit at
// [2j, 2j + 1.5]. j = 0, 7, 14, 21 and 28 (five of the thirty) are Urgent. Events are turned back
// on before returning, so save and load see a chart in its usual state.
std::unique_ptr<Chart> bigChart()
{
    auto chart = std::make_unique<Chart>();
    chart->categories->Add(QStringLiteral("Urgent"), 0x0000FF);
    chart->resources->setSuppressEvents(true);
    for (int i = 0; i < resourceCount; ++i) {
        const auto tasks
            = chart->resources
                  ->Add(QStringLiteral("Resource %1").arg(i, 5, 10, QLatin1Char('0')), 0xFF8000)
                  ->Tasks();
        for (int j = 0; j < tasksPerResource; ++j) {
            tasks->Add(j * 2, j * 2 + 1.5, QStringLiteral("Task %1 of work item").arg(j, 2),
                j % 7 == 0 ? QStringLiteral("Urgent") : QString());
        }
    }
    chart->resources->setSuppressEvents(false);
    return chart;
}

void reportMemory(benchmark::State &state, const QString &file)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, hence the division by 1024. It is the peak of the whole
    // process, so the time spent building the chart is included.
    state.counters["peakRssMB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["fileMB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}

void BM_SaveFile(benchmark::State &state)
{
    RecordingUiServices ui;
    UiServicesScope scope(&ui);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.pvd"));
    const auto chart = bigChart();
    for (auto _ : state) {
        // Every iteration overwrites the same file. The count is fixed at three because each pass
        // writes the whole chart.
        if (!FileOps::SaveFile(file, *chart->resources, *chart->categories))
            state.SkipWithError("save failed");
    }
    reportMemory(state, file);
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadFile(benchmark::State &state)
{
    RecordingUiServices ui;
    UiServicesScope scope(&ui);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.pvd"));
    {
        // The chart lives only inside this block, so it is freed before the timed loads begin.
        const auto chart = bigChart();
        FileOps::SaveFile(file, *chart->resources, *chart->categories);
    }
    for (auto _ : state) {
        // A fresh empty chart on each pass, so a load never adds to the tasks of the previous one.
        auto chart = std::make_unique<Chart>();
        if (!FileOps::LoadFile(file, *chart->resources, *chart->categories))
            state.SkipWithError("load failed");
        // Freeing 900 000 tasks is not part of reading.
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
    reportMemory(state, file);
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
