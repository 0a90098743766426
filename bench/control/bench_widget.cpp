// Speed of the chart widget on screen: opening a chart file, each zoom, pan and scroll step with
// its picture, and saving the chart, on a 1600 x 1200 Plotvane with zoom, 16-pixel bands and
// task editing on.
//
//   bench_widget small|wide|tall [--runs N] [--dir DIR] [--dates] [--idle]
//
// small: 50 resources x 30 tasks; wide: 100 x 10 000; tall: 30 000 x 30. The chart file is written
// once into DIR (the system's temporary folder by default) by a child process, so the peak
// resident memory reported is that of opening, showing and saving the chart alone. Prints the
// median of N runs (7 by default) of each step, in milliseconds; opening and saving also in
// processor time, which a machine busy with other work inflates less. --dates shows the axis as
// dates (its values then span 1899-12-30 to some decades later), so that the calendar's cost can
// be compared with a run without it. --idle measures instead what the shown window costs while
// nobody touches it: the processor time used in 5 s after the first picture, as a share of one
// core, first with the pointer never on the chart, then resting on it.
#include "benchcharts.h"

#include <Vanechart/Plotvane>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace Vanechart;
using BenchCharts::median;
using BenchCharts::processorMilliseconds;
using BenchCharts::Timing;

namespace {

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void wheel(QWidget &widget, int notches, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// The user and system time of the process, in milliseconds.
double usedMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The share of one core, in percent, that the process uses while the event loop runs untouched
// for `seconds`.
double idleShare(int seconds)
{
    const double before = usedMilliseconds();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return (usedMilliseconds() - before) / double(clock.elapsed()) * 100.0;
}

// `step` followed by a picture of the widget, drawn when the event loop turns.
Timing timed(Plotvane &chart, const std::function<void()> &step)
{
    QPixmap picture;
    const Timing timing = BenchCharts::timed([&] {
        step();
        QCoreApplication::processEvents();
        picture = chart.grab();
    });
    if (picture.isNull())
        std::fprintf(stderr, "bench_widget: no picture\n");
    return timing;
}

// Notes when the last picture of the watched widget (or of a widget inside it) reached the screen.
class PaintClock : public QApplication
{
public:
    using QApplication::QApplication;

    QWidget *watched = nullptr;
    QElapsedTimer clock;
    qint64 lastPaintEnd = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool painting = event->type() == QEvent::Paint && watched && receiver->isWidgetType()
            && (receiver == watched || watched->isAncestorOf(static_cast<QWidget *>(receiver)));
        const bool result = QApplication::notify(receiver, event);
        if (painting)
            lastPaintEnd = clock.nsecsElapsed();
        return result;
    }
};

struct Burst
{
    double settle = 0;
    int drawings = 0;
};

// Ten wheel notches 20 ms apart, as a hand turns the wheel: each is delivered when its time has
// come and the program is free to take it. Milliseconds from the last notch's time until the
// last picture after it is on the screen (0 when none came after it), and how many times the
// chart was drawn.
Burst burst(PaintClock &app, Plotvane &chart, int notches, Qt::KeyboardModifiers modifiers)
{
    constexpr int count = 10;
    constexpr int apart = 20;
    app.watched = &chart;
    int drawings = 0;
    const QMetaObject::Connection counting
        = QObject::connect(&chart, &Plotvane::DrawDone, [&drawings] { ++drawings; });
    app.clock.start();
    app.lastPaintEnd = 0;
    int delivered = 0;
    for (int i = 0; i < count; ++i) {
        QTimer::singleShot(i * apart, Qt::PreciseTimer, &chart, [&] {
            wheel(chart, notches, modifiers);
            ++delivered;
        });
    }
    // Settled when no picture has come for a while after the last notch.
    constexpr qint64 quiet = 300'000'000;
    while (delivered < count
        || app.clock.nsecsElapsed()
                - std::max(app.lastPaintEnd, qint64((count - 1) * apart) * 1'000'000)
            < quiet) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(counting);
    return { std::max(0.0, double(app.lastPaintEnd) / 1e6 - (count - 1) * apart), drawings };
}

// The medians of `runs` steps, taking turns between `forth` and `back` so the view stays put.
Timing steps(Plotvane &chart, int runs, const std::function<void()> &forth,
    const std::function<void()> &back)
{
    std::vector<double> wall, processor;
    for (int i = 0; i < runs; ++i) {
        const Timing timing = timed(chart, i % 2 == 0 ? forth : back);
        wall.push_back(timing.wall);
        processor.push_back(timing.processor);
    }
    return { median(wall), median(processor) };
}

} // namespace

int main(int argc, char **argv)
{
    BenchCharts::offscreenUnlessAsked();
    // --dates and --idle take no value, unlike the options the shared reader knows: they are
    // taken out first.
    bool dates = false;
    bool idle = false;
    for (int i = 1; i < argc;) {
        bool *flag = std::strcmp(argv[i], "--dates") == 0 ? &dates
            : std::strcmp(argv[i], "--idle") == 0         ? &idle
                                                          : nullptr;
        if (!flag) {
            ++i;
            continue;
        }
        *flag = true;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
    }
    PaintClock app(argc, argv);
    BenchCharts::Arguments arguments;
    if (const int status = BenchCharts::prepare(
            QStringLiteral("bench_widget small|wide|tall [--runs N] [--dir DIR] [--dates] [--idle]"), 7, arguments);
        status >= 0)
        return status;
    const QString &file = arguments.file;
    const int runs = arguments.runs;
    const BenchCharts::Shape *shape = arguments.shape;

    // The about box's flash would hold the first turns of the event loop.
    Plotvane::setAboutFlashEnabled(false);
    Plotvane chart;
    chart.resize(1600, 1200);
    chart.setAllowZoom(true);
    chart.setMinBandHeight(16);
    chart.setAllowTaskEdit(true);
    chart.show();
    chart.grab();

    QElapsedTimer clock;
    clock.start();
    double processor = processorMilliseconds();
    if (!chart.OpenFile(file)) {
        std::fprintf(stderr, "bench_widget: could not open %s\n", qPrintable(file));
        return 1;
    }
    const double open = double(clock.nsecsElapsed()) / 1e6;
    const double openProcessor = processorMilliseconds() - processor;
    chart.setDateAxis(dates);
    const double first = timed(chart, [] {}).wall;

    if (idle) {
        constexpr int seconds = 5;
        const double away = idleShare(seconds);
        // Resting on the middle of the chart, where the tooltip looks for a bar.
        const QPointF middle(chart.width() / 2.0, chart.height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, middle, chart.mapToGlobal(middle), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        const double resting = idleShare(seconds);
        std::printf("%s%s (%d resources x %d tasks), untouched for %d s: %.2f %% of a core with "
                    "the pointer away, %.2f %% with it resting on the chart\n",
            shape->name, dates ? " on a date axis" : "", shape->resources, shape->tasks, seconds,
            away, resting);
        return 0;
    }

    // Scrolling the bands of the whole axis, then zooming between four and five fifths of it, then
    // panning that view.
    const Timing scroll = steps(
        chart, runs, [&] { wheel(chart, -1, Qt::NoModifier); },
        [&] { wheel(chart, 1, Qt::NoModifier); });
    wheel(chart, 1, Qt::ControlModifier);
    const Timing zoom = steps(
        chart, runs, [&] { wheel(chart, 1, Qt::ControlModifier); },
        [&] { wheel(chart, -1, Qt::ControlModifier); });
    const Timing pan = steps(
        chart, runs, [&] { wheel(chart, -1, Qt::ShiftModifier); },
        [&] { wheel(chart, 1, Qt::ShiftModifier); });

    // Bursts of ten notches, taking turns between the two ways so the view stays put.
    std::vector<double> zoomSettles, scrollSettles;
    std::vector<double> zoomDrawings, scrollDrawings;
    for (int i = 0; i < runs; ++i) {
        const int way = i % 2 == 0 ? 1 : -1;
        const Burst zoomBurst = burst(app, chart, way, Qt::ControlModifier);
        zoomSettles.push_back(zoomBurst.settle);
        zoomDrawings.push_back(zoomBurst.drawings);
        const Burst scrollBurst = burst(app, chart, -way, Qt::NoModifier);
        scrollSettles.push_back(scrollBurst.settle);
        scrollDrawings.push_back(scrollBurst.drawings);
    }

    QTemporaryDir saved;
    const QString savedFile = saved.filePath(QStringLiteral("saved.pvd"));
    std::vector<double> saves;
    std::vector<double> saveProcessor;
    for (int i = 0; i < runs; ++i) {
        clock.restart();
        processor = processorMilliseconds();
        if (!chart.Save(savedFile)) {
            std::fprintf(stderr, "bench_widget: could not save %s\n", qPrintable(savedFile));
            return 1;
        }
        saves.push_back(double(clock.nsecsElapsed()) / 1e6);
        saveProcessor.push_back(processorMilliseconds() - processor);
    }

    std::printf("%s%s (%d resources x %d tasks): open %.1f ms (processor %.1f ms), first picture "
                "%.1f ms, zoom step %.2f ms (processor %.2f ms), pan step %.2f ms (processor "
                "%.2f ms), scroll step %.2f ms (processor %.2f ms), save %.1f ms (processor "
                "%.1f ms), peak %.0f MB\n",
        shape->name, dates ? " on a date axis" : "", shape->resources, shape->tasks, open,
        openProcessor, first, zoom.wall, zoom.processor, pan.wall, pan.processor, scroll.wall,
        scroll.processor, median(saves), median(saveProcessor), peakMegabytes());
    std::printf("  ten notches 20 ms apart: zoom settles %.1f ms after the last (%.0f drawings), "
                "scroll %.1f ms (%.0f drawings)\n",
        median(zoomSettles), median(zoomDrawings), median(scrollSettles), median(scrollDrawings));
    return 0;
}
