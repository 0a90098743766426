// Benchmark of a full chart drawing on the image surface, beside one plain fill of that surface.
#include "chartcontext_p.h"
#include "chartengine_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/UiServices>

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace Vanechart;

namespace {

// Stands in for the user interface while drawing. Each message box is counted rather than shown,
// and is answered Ok so the drawing goes on; redraw and viewStep read the count after their loops
// and mark the run failed if any box was raised.
class QuietUi : public UiServices
{
public:
    Answer messageBox(const QString &, Icon, const QString &, Buttons) override
    {
        ++messages;
        return Answer::Ok;
    }
    void setBusyPointer(bool) override { }
    int messages = 0;
};

// The number of resource rows, the number of tasks in each row, and the surface size in pixels.
struct ChartSize
{
    int resources;
    int tasks;
    int width;
    int height;
};

// Raised style, tasks on every row, one task in three coloured by one of four categories.
struct BenchChart
{
    ImageSurface surface;
    ChartProperties props;
    std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();

    // The data is built once per benchmark, outside the timed loop. The axis runs from 0 to the
    // task count with a gridline every tenth, so 30 tasks give IncrementHorz 3.0.
    explicit BenchChart(const ChartSize &size)
        : surface(size.width, size.height)
    {
        props.Font = ChartFont::create();
        props.Mode = graph3d;
        props.MinX = 0;
        props.MaxX = size.tasks;
        props.IncrementHorz = size.tasks / 10.0;
        // The surface takes its font and background from props, so the engine and the surface
        // agree.
        surface.setFont(props.Font);
        surface.setBackColor(props.BackColor);
        // These are the same four values that render/cairo_chart.c uses for its categories.
        const ColorValue colours[] = { 0x3060C0, 0x40A040, 0xC08030, 0x9050B0 };
        for (int c = 0; c < 4; ++c)
            categories->Add(QStringLiteral("Category %1").arg(c + 1), colours[c]);
        // Events stay suppressed for the chart's whole life, so adding tasks raises none.
        resources->setSuppressEvents(true);
        for (int r = 0; r < size.resources; ++r) {
            auto resource = resources->Add(
                QStringLiteral("Resource %1").arg(r + 1), 0x0000FF ^ ColorValue(r * 0x010203));
            auto tasks = resource->Tasks();
            for (int t = 0; t < size.tasks; ++t) {
                // Every third task takes a category that shifts with the row: r = 2, t = 3 gives
                // (5 % 4) + 1, which is Category 2. The other tasks get an empty category.
                const QString category
                    = t % 3 == 0 ? QStringLiteral("Category %1").arg((r + t) % 4 + 1) : QString();
                tasks->Add(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1), category);
            }
        }
    }

    // Builds a new context on each call from raw pointers into the shared collections. These stay
    // valid only as long as this BenchChart lives.
    ChartContext ctx() { return { surface, props, resources.get(), categories.get(), nullptr }; }
};

const ChartSize Small { 50, 30, 1600, 1200 };
const ChartSize Large { 200, 150, 4000, 6000 };
const ChartSize Many { 1000, 30, 1600, 24000 };
// The data of Large drawn on the surface size of Small.
const ChartSize LargeOnScreen { 200, 150, 1600, 1200 };

void redraw(benchmark::State &state, const ChartSize &size)
{
    QuietUi ui;
    UiServicesScope scope(&ui);
    BenchChart chart(size);
    bool failed = false;
    for (auto _ : state) {
        // A non-empty result from Draw counts as an error, and the OR keeps one failure from any
        // iteration.
        failed = !ChartEngine::Draw(chart.ctx()).isEmpty() || failed;
        // Touching the pixels keeps the drawing from being treated as unused work.
        benchmark::DoNotOptimize(chart.surface.image().constBits());
    }
    if (failed || ui.messages)
        state.SkipWithError("the drawing reported an error");
    // The bar count, for example 50 × 30 = 1500 for Small.
    state.counters["bars"] = double(size.resources) * size.tasks;
}

// One step of zooming or panning on screen: the pass the widget runs for a view of part of the
// axis, with bands of at least 16 pixels scrolled to the top. Steps take turns between two views
// of a fifth of the axis, as a pan does.
void viewStep(benchmark::State &state, const ChartSize &size)
{
    QuietUi ui;
    UiServicesScope scope(&ui);
    BenchChart chart(size);
    // A copy, so moving the view leaves chart.props as it was.
    ChartProperties view = chart.props;
    bool failed = false;
    int step = 0;
    for (auto _ : state) {
        // from alternates between 0 and tasks/10. With 150 tasks the view takes turns between
        // 0..30 and 15..45.
        const double from = (step++ % 2) * size.tasks / 10.0;
        view.MinX = from;
        view.MaxX = from + size.tasks / 5.0;
        ChartContext ctx { chart.surface, view, chart.resources.get(), chart.categories.get(),
            nullptr };
        ctx.cutBarsAtPlot = true;
        ctx.minBandHeight = 16;
        failed = !ChartEngine::Draw(ctx).isEmpty() || failed;
        benchmark::DoNotOptimize(chart.surface.image().constBits());
    }
    if (failed || ui.messages)
        state.SkipWithError("the drawing reported an error");
}

// The baseline: clearing a surface of the same size to white, with no chart at all.
void fill(benchmark::State &state, const ChartSize &size)
{
    ImageSurface surface(size.width, size.height);
    surface.setBackColor(0xFFFFFF);
    for (auto _ : state) {
        surface.Clear();
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

} // namespace

BENCHMARK_CAPTURE(redraw, S_50x30_1600x1200, Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, S_1600x1200, Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, L_200x150_4000x6000, Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, L_4000x6000, Large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, M_1000x30_1600x24000, Many)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, M_1600x24000, Many)->Unit(benchmark::kMillisecond);
// Five repetitions are run, and only their mean, median and deviation are reported.
BENCHMARK_CAPTURE(viewStep, L_200x150_1600x1200_zoomed, LargeOnScreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform, so the benchmark runs without a display unless another
    // platform is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
