// The charts the widget and command benchmarks open, and what those benchmarks measure with.
#include "benchcharts.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace Vanechart;

namespace BenchCharts {

namespace {

// Builds the benchmark charts, reads a benchmark's arguments and supplies its timing helpers.
// prepare looks the shape up in the shapes table through shapeNamed. For `--make FILE` it writes
// the chart with write and returns at once; otherwise, when the chart file is missing, it runs the
// same program as a child with `--make` to write it. The benchmark then times its steps with timed
// or processorMilliseconds and reduces its runs with median.
const Shape shapes[] = {
    { "small", 50, 30 },
    { "wide", 100, 10000 },
    { "tall", 30000, 30 },
};

} // namespace

// Exact, case-sensitive match against the three table names; an empty or unknown name yields null,
// which prepare answers with the usage text.
const Shape *shapeNamed(const QString &name)
{
    for (const Shape &s : shapes) {
        if (name == QLatin1String(s.name))
            return &s;
    }
    return nullptr;
}

bool write(const Shape &shape, const QString &file)
{
    Plotvane chart;
    chart.setDoUpdate(false);
    chart.setMaxX(shape.tasks);
    chart.setMinX(0);
    // Ten horizontal steps across the axis: for wide, 10000 tasks give an increment of 1000.
    chart.setIncrementHorz(shape.tasks / 10.0);
    chart.setGraphTitle(QStringLiteral("Benchmark"));
    const ColorValue colours[] = { 0x3060C0, 0x40A040, 0xC08030, 0x9050B0 };
    for (int c = 0; c < 4; ++c)
        chart.Categories()->Add(QStringLiteral("Category %1").arg(c + 1), colours[c]);
    const auto resources = chart.Resources();
    resources->setSuppressEvents(true);
    for (int r = 0; r < shape.resources; ++r) {
        // Resource colours: r * 0x010203, kept to 24 bits, XORed with 0x0000FF; for r = 1 that is
        // 0x0102FC.
        const auto tasks = resources
                               ->Add(QStringLiteral("Resource %1").arg(r + 1),
                                   0x0000FF ^ ColorValue(r * 0x010203 & 0xFFFFFF))
                               ->Tasks();
        for (int t = 0; t < shape.tasks; ++t) {
            // Only tasks with t divisible by 3 get a category, (r + t) % 4 + 1, so r = 1 and t = 3
            // give Category 1; the rest get an empty one.
            const QString category
                = t % 3 == 0 ? QStringLiteral("Category %1").arg((r + t) % 4 + 1) : QString();
            // Each task spans t + 0.1 to t + 0.9, so neighbouring bars never touch.
            tasks->Add(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1), category);
        }
    }
    resources->setSuppressEvents(false);
    return chart.Save(file);
}

void offscreenUnlessAsked()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int prepare(const QString &usage, int defaultRuns, Arguments &arguments)
{
    QStringList args = QCoreApplication::arguments();
    const QString program = args.takeFirst();
    arguments.runs = defaultRuns;
    arguments.dir = QDir::tempPath();
    QString chartName;
    // An argument starting with `--` takes the next one as its value. Any other argument, or a
    // final `--NAME` with nothing after it, becomes the chart name, and the last such argument
    // wins.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1String("--")) && i + 1 < args.size()) {
            arguments.options.insert(args[i].mid(2), args[i + 1]);
            ++i;
        } else {
            chartName = args[i];
        }
    }
    arguments.shape = shapeNamed(chartName);
    if (!arguments.shape) {
        std::fprintf(stderr, "usage: %s\n", qPrintable(usage));
        return 2;
    }
    // `--make` is checked before `--runs` and `--dir`, so the child only writes the file and
    // measures nothing.
    if (arguments.options.contains(QStringLiteral("make")))
        return write(*arguments.shape, arguments.options.value(QStringLiteral("make"))) ? 0 : 1;
    // A runs value of zero, a negative one or one that is not a number becomes 1.
    if (const QString runs = arguments.options.value(QStringLiteral("runs")); !runs.isEmpty())
        arguments.runs = std::max(1, runs.toInt());
    arguments.dir = arguments.options.value(QStringLiteral("dir"), arguments.dir);
    // Written by a child process, so that the chart built for writing costs the measuring
    // process no memory.
    arguments.file = QDir(arguments.dir)
                         .filePath(QStringLiteral("plotvane-bench-%1.pvd")
                                       .arg(QLatin1String(arguments.shape->name)));
    // An existing file is reused; written tells the caller that a child's memory now counts among
    // its children's.
    arguments.written = !QFileInfo::exists(arguments.file);
    if (arguments.written
        && QProcess::execute(program, { chartName, QStringLiteral("--make"), arguments.file })
            != 0) {
        std::fprintf(stderr, "could not write the chart into %s\n", qPrintable(arguments.dir));
        return 1;
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper middle value: {1, 2, 3, 4} gives 3.
    return values[values.size() / 2];
}

double processorMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Timing timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    const double processor = processorMilliseconds();
    work();
    return { double(clock.nsecsElapsed()) / 1e6, processorMilliseconds() - processor };
}

} // namespace BenchCharts
