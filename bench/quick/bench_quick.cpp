// Speed of the Qt Quick item on screen: opening a chart file, the first picture, and each zoom
// step with its frame, on a 1600 x 1200 item with zoom, 16-pixel bands and task editing on, in
// an offscreen window drawn by the software scene graph.
//
//   bench_quick small|wide|tall [--runs N] [--dir DIR] [--type Plotvane|PlotvaneChart]
//
// small: 50 resources x 30 tasks; wide: 100 x 10 000; tall: 30 000 x 30, the charts bench_widget
// opens (written once into DIR, the system's temporary folder by default). The item is the QML
// type `Plotvane` (with its tooltip and a child item per bar for screen readers), or with
// `--type PlotvaneChart` the bare item beneath it. Two kinds of zoom step are timed until the
// window's frame is grabbed: setViewRange() narrowing around the middle of the axis a fifth at a
// time, and Ctrl+wheel notches at the middle of the window taking turns in and out. Prints the
// median of N steps (9 by default) of each, in wall-clock and processor milliseconds.
#include "benchcharts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QWheelEvent>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using BenchCharts::median;
using BenchCharts::processorMilliseconds;
using BenchCharts::Timing;

namespace {

// `step` followed by the window's next frame, rendered in full.
Timing timed(QQuickWindow &window, const std::function<void()> &step)
{
    QImage frame;
    const Timing timing = BenchCharts::timed([&] {
        step();
        frame = window.grabWindow();
    });
    if (frame.isNull())
        std::fprintf(stderr, "bench_quick: no frame\n");
    return timing;
}

Timing medians(QQuickWindow &window, int runs, const std::function<void(int)> &step)
{
    std::vector<double> wall, processor;
    for (int i = 0; i < runs; ++i) {
        const Timing timing = timed(window, [&] { step(i); });
        wall.push_back(timing.wall);
        processor.push_back(timing.processor);
    }
    return { median(wall), median(processor) };
}

void wheel(QQuickWindow &window, int notches)
{
    const QPointF at(window.width() / 2.0, window.height() / 2.0);
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace

int main(int argc, char **argv)
{
    BenchCharts::offscreenUnlessAsked();
    // The software scene graph needs no GPU, which the offscreen platform does not have.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // The chart file is written through the widget.
    QApplication app(argc, argv);
    BenchCharts::Arguments arguments;
    if (const int status = BenchCharts::prepare(
            QStringLiteral("bench_quick small|wide|tall [--runs N] [--dir DIR] "
                           "[--type Plotvane|PlotvaneChart]"),
            9, arguments);
        status >= 0)
        return status;
    const QString type = arguments.options.value(QStringLiteral("type"), QStringLiteral("Plotvane"));
    if (type != QLatin1String("Plotvane") && type != QLatin1String("PlotvaneChart")) {
        std::fprintf(stderr, "bench_quick: --type is Plotvane or PlotvaneChart\n");
        return 2;
    }
    const BenchCharts::Shape *shape = arguments.shape;
    const int runs = arguments.runs;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(VANECHART_QML_DIR));
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import Vanechart\n%1 { width: 1600; height: 1200; "
                                     "allowZoom: true; minBandHeight: 16; allowTaskEdit: true }")
                          .arg(type)
                          .toUtf8(),
        QUrl());
    const std::unique_ptr<QObject> object(component.create());
    auto *chart = qobject_cast<QQuickItem *>(object.get());
    if (!chart) {
        std::fprintf(stderr, "bench_quick: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(1600, 1200);
    chart->setParentItem(window.contentItem());
    window.show();
    window.grabWindow();

    QElapsedTimer clock;
    clock.start();
    const double processor = processorMilliseconds();
    bool opened = false;
    QMetaObject::invokeMethod(chart, "openFile", Q_RETURN_ARG(bool, opened),
        Q_ARG(QUrl, QUrl::fromLocalFile(arguments.file)));
    if (!opened) {
        std::fprintf(stderr, "bench_quick: could not open %s\n", qPrintable(arguments.file));
        return 1;
    }
    const double open = double(clock.nsecsElapsed()) / 1e6;
    const double openProcessor = processorMilliseconds() - processor;
    const Timing first = timed(window, [] {});

    const double minX = chart->property("minX").toDouble();
    const double maxX = chart->property("maxX").toDouble();
    const double middle = (minX + maxX) / 2;
    const Timing ranges = medians(window, runs, [&](int i) {
        double half = (maxX - minX) / 2;
        for (int k = 0; k <= i; ++k)
            half *= 0.8;
        QMetaObject::invokeMethod(
            chart, "setViewRange", Q_ARG(double, middle - half), Q_ARG(double, middle + half));
    });
    QMetaObject::invokeMethod(chart, "resetView");
    const double shown = chart->property("viewMaxX").toDouble() - minX;
    wheel(window, 1);
    window.grabWindow();
    if (chart->property("viewMaxX").toDouble() - chart->property("viewMinX").toDouble() >= shown) {
        std::fprintf(stderr, "bench_quick: Ctrl+wheel did not zoom\n");
        return 1;
    }
    const Timing notches
        = medians(window, runs, [&](int i) { wheel(window, i % 2 == 0 ? 1 : -1); });

    std::printf("%s (%d resources x %d tasks), %s: open %.1f ms (processor %.1f ms), first "
                "picture %.1f ms (processor %.1f ms), setViewRange step %.2f ms (processor "
                "%.2f ms), Ctrl+wheel step %.2f ms (processor %.2f ms)\n",
        shape->name, shape->resources, shape->tasks, qPrintable(type), open, openProcessor,
        first.wall, first.processor, ranges.wall, ranges.processor, notches.wall,
        notches.processor);
    return 0;
}
