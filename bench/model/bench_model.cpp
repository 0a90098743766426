// Benchmarks of the chart model on a chart of 1 000 resources with 30 tasks each.
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QObject>
#include <benchmark/benchmark.h>

using namespace Vanechart;

namespace {

// 30 000 tasks in all.
constexpr int Resources = 1000;
constexpr int TasksPerResource = 30;

// Every Add raises an event for each listener, unless events are suppressed on the chart.
void fill(pvnRsrcCol &chart)
{
    for (int r = 0; r < Resources; ++r) {
        const auto tasks = chart.Add(QStringLiteral("Resource %1").arg(r))->Tasks();
        for (int t = 0; t < TasksPerResource; ++t)
            tasks->Add(t * 2, t * 2 + 1.5, QStringLiteral("Task"));
    }
}

// A listener as the control has one, so that raising the events costs what it costs there.
std::shared_ptr<pvnRsrcCol> listenedChart(int &events)
{
    auto chart = pvnRsrcCol::create();
    // The lambdas hold events by reference, so the counter must outlive the chart. In BM_Fill it
    // spans every iteration.
    QObject::connect(chart.get(), &pvnRsrcCol::ItemAdded, [&events] { ++events; });
    QObject::connect(chart.get(), &pvnRsrcCol::ItemRemoved, [&events] { ++events; });
    return chart;
}

void BM_Fill(benchmark::State &state)
{
    // Argument 0 fills with the listener notified; argument 1 fills with events suppressed.
    const bool suppress = state.range(0) != 0;
    int events = 0;
    for (auto _ : state) {
        // Building the chart and freeing it are paused, so only fill is timed.
        state.PauseTiming();
        auto chart = listenedChart(events);
        chart->setSuppressEvents(suppress);
        state.ResumeTiming();
        fill(*chart);
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the iteration count, giving the events raised per fill.
    state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Fill)->ArgName("suppressEvents")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadDirty(benchmark::State &state)
{
    auto chart = pvnRsrcCol::create();
    fill(*chart);
    chart->setDirty(false); // nothing modified: the read visits every task
    for (auto _ : state)
        benchmark::DoNotOptimize(chart->Dirty());
}
BENCHMARK(BM_ReadDirty)->Unit(benchmark::kMicrosecond);

void BM_ClearDirty(benchmark::State &state)
{
    // Every iteration clears the same chart, which was marked dirty only by its fill.
    auto chart = pvnRsrcCol::create();
    fill(*chart);
    for (auto _ : state)
        chart->setDirty(false);
}
BENCHMARK(BM_ClearDirty)->Unit(benchmark::kMicrosecond);

void BM_Clear(benchmark::State &state)
{
    int events = 0;
    for (auto _ : state) {
        // A listened chart is rebuilt outside the timing on each pass, so only Clear is measured.
        state.PauseTiming();
        auto chart = listenedChart(events);
        fill(*chart);
        state.ResumeTiming();
        chart->Clear();
    }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
