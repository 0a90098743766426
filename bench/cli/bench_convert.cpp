// Speed and memory of `plotvane convert` reading a large chart file and writing it again.
//
//   bench_convert small|wide|tall [--runs N] [--dir DIR] [--to pvd|json|csv] [--command PATH]
//
// Writes the chart of bench_widget's shape once into DIR (the system's temporary folder by
// default), then runs the command N times (5 by default) converting it into DIR, and prints the
// medians of the wall-clock and processor time of a whole run and the largest resident memory of
// any run. A chart file converted to a chart file must come out byte for byte as it went in.
// PATH runs another build's command (this build's by default), to compare the two.
#include "benchcharts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

// The processor time of the children waited for so far, in milliseconds, and the largest
// resident memory any of them had, in MB.
void children(double &processorMs, double &peakMB)
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    processorMs = (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3
        + (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;
    peakMB = double(usage.ru_maxrss) / 1024.0;
}

QByteArray bytesOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    BenchCharts::offscreenUnlessAsked();
    QApplication app(argc, argv);
    BenchCharts::Arguments arguments;
    if (const int status = BenchCharts::prepare(
            QStringLiteral(
                "bench_convert small|wide|tall [--runs N] [--dir DIR] [--to pvd|json|csv] "
                "[--command PATH]"),
            5, arguments);
        status >= 0)
        return status;
    // Measured anew, without the child that wrote the chart among the children.
    if (arguments.written)
        return QProcess::execute(
            QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    const QString &input = arguments.file;
    const BenchCharts::Shape *shape = arguments.shape;
    const QString to = arguments.options.value(QStringLiteral("to"), QStringLiteral("pvd"));
    const QString command
        = arguments.options.value(QStringLiteral("command"), QStringLiteral(PLOTVANE_COMMAND));
    const QString output = QDir(arguments.dir)
                               .filePath(QStringLiteral("plotvane-bench-%1-converted.%2")
                                             .arg(QLatin1String(shape->name), to));

    std::vector<double> walls;
    std::vector<double> processors;
    double peak = 0;
    for (int i = 0; i < arguments.runs; ++i) {
        double before = 0;
        children(before, peak);
        QElapsedTimer clock;
        clock.start();
        const int exitStatus
            = QProcess::execute(command, { QStringLiteral("convert"), input, output });
        walls.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (exitStatus != 0) {
            std::fprintf(stderr, "bench_convert: plotvane convert ended with %d\n", exitStatus);
            return 1;
        }
        double after = 0;
        children(after, peak);
        processors.push_back(after - before);
    }
    if (to == QLatin1String("pvd") && bytesOf(output) != bytesOf(input)) {
        std::fprintf(stderr, "bench_convert: the converted chart differs from the original\n");
        return 1;
    }
    QFile::remove(output);

    std::printf("%s (%d resources x %d tasks) to %s: %.0f ms (processor %.0f ms), peak %.0f MB\n",
        shape->name, shape->resources, shape->tasks, qPrintable(to), BenchCharts::median(walls),
        BenchCharts::median(processors), peak);
    return 0;
}
