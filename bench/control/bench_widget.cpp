// Speed of the chart widget on screen: opening a chart file and each zoom, pan and scroll step
// with its picture, on a 1600 x 1200 Plotvane with zoom, 16-pixel bands and task editing on.
//
//   bench_widget small|wide|tall [--runs N] [--dir DIR] [--dates]
//
// small: 50 resources x 30 tasks; wide: 100 x 10 000; tall: 30 000 x 30. The chart file is written
// once into DIR (the system's temporary folder by default) by a child process, so the peak
// resident memory reported is that of opening and showing the chart alone. Prints the median of
// N runs (7 by default) of each step, in milliseconds. --dates shows the axis as dates (its values
// then span 1899-12-30 to some decades later), so that the calendar's cost can be compared with
// a run without it.
#include <Vanechart/ChartFont>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QWheelEvent>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Vanechart;

namespace {

struct ChartShape
{
    const char *name;
    int resources;
    int tasks;
};

const ChartShape shapes[] = {
    { "small", 50, 30 },
    { "wide", 100, 10000 },
    { "tall", 30000, 30 },
};

// Tasks on every row, one in three coloured by one of four categories.
bool writeChart(const ChartShape &shape, const QString &file)
{
    Plotvane chart;
    chart.setDoUpdate(false);
    chart.setMaxX(shape.tasks);
    chart.setMinX(0);
    chart.setIncrementHorz(shape.tasks / 10.0);
    chart.setGraphTitle(QStringLiteral("Benchmark"));
    const ColorValue colours[] = { 0x3060C0, 0x40A040, 0xC08030, 0x9050B0 };
    for (int c = 0; c < 4; ++c)
        chart.Categories()->Add(QStringLiteral("Category %1").arg(c + 1), colours[c]);
    const auto resources = chart.Resources();
    resources->setSuppressEvents(true);
    for (int r = 0; r < shape.resources; ++r) {
        const auto tasks = resources
                               ->Add(QStringLiteral("Resource %1").arg(r + 1),
                                   0x0000FF ^ ColorValue(r * 0x010203 & 0xFFFFFF))
                               ->Tasks();
        for (int t = 0; t < shape.tasks; ++t) {
            const QString category
                = t % 3 == 0 ? QStringLiteral("Category %1").arg((r + t) % 4 + 1) : QString();
            tasks->Add(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1), category);
        }
    }
    resources->setSuppressEvents(false);
    return chart.Save(file);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void wheel(QWidget &widget, int notches, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, notches * 120),
        Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// Milliseconds of `step` followed by a picture of the widget.
double timed(Plotvane &chart, const std::function<void()> &step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    const QPixmap picture = chart.grab();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (picture.isNull())
        std::fprintf(stderr, "bench_widget: no picture\n");
    return ms;
}

// The median of `runs` steps, taking turns between `forth` and `back` so the view stays put.
double steps(Plotvane &chart, int runs, const std::function<void()> &forth,
    const std::function<void()> &back)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timed(chart, i % 2 == 0 ? forth : back));
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    int runs = 7;
    QString dir = QDir::tempPath();
    QString make;
    QString chartName;
    bool dates = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            dir = args[++i];
        else if (args[i] == QLatin1String("--make") && i + 1 < args.size())
            make = args[++i];
        else if (args[i] == QLatin1String("--dates"))
            dates = true;
        else
            chartName = args[i];
    }
    const ChartShape *shape = nullptr;
    for (const ChartShape &s : shapes) {
        if (chartName == QLatin1String(s.name))
            shape = &s;
    }
    if (!shape) {
        std::fprintf(
            stderr, "usage: bench_widget small|wide|tall [--runs N] [--dir DIR] [--dates]\n");
        return 2;
    }
    if (!make.isEmpty())
        return writeChart(*shape, make) ? 0 : 1;

    const QString file = QDir(dir).filePath(
        QStringLiteral("plotvane-bench-%1.pvd").arg(QLatin1String(shape->name)));
    if (!QFileInfo::exists(file)) {
        const int status = QProcess::execute(app.applicationFilePath(),
            { chartName, QStringLiteral("--make"), file });
        if (status != 0) {
            std::fprintf(stderr, "bench_widget: could not write %s\n", qPrintable(file));
            return 1;
        }
    }

    Plotvane chart;
    chart.resize(1600, 1200);
    chart.setAllowZoom(true);
    chart.setMinBandHeight(16);
    chart.setAllowTaskEdit(true);
    chart.show();
    chart.grab();

    QElapsedTimer clock;
    clock.start();
    if (!chart.OpenFile(file)) {
        std::fprintf(stderr, "bench_widget: could not open %s\n", qPrintable(file));
        return 1;
    }
    const double open = double(clock.nsecsElapsed()) / 1e6;
    chart.setDateAxis(dates);
    const double first = timed(chart, [] { });

    // Scrolling the bands of the whole axis, then zooming between four and five fifths of it, then
    // panning that view.
    const double scroll = steps(
        chart, runs, [&] { wheel(chart, -1, Qt::NoModifier); },
        [&] { wheel(chart, 1, Qt::NoModifier); });
    wheel(chart, 1, Qt::ControlModifier);
    const double zoom = steps(
        chart, runs, [&] { wheel(chart, 1, Qt::ControlModifier); },
        [&] { wheel(chart, -1, Qt::ControlModifier); });
    const double pan = steps(
        chart, runs, [&] { wheel(chart, -1, Qt::ShiftModifier); },
        [&] { wheel(chart, 1, Qt::ShiftModifier); });

    std::printf("%s%s (%d resources x %d tasks): open %.1f ms, first picture %.1f ms, zoom step "
                "%.2f ms, pan step %.2f ms, scroll step %.2f ms, peak %.0f MB\n",
        shape->name, dates ? " on a date axis" : "", shape->resources, shape->tasks, open, first,
        zoom, pan, scroll, peakMegabytes());
    return 0;
}
