// The charts the widget and command benchmarks open, and what those benchmarks measure with.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace BenchCharts {

struct Shape
{
    const char *name;
    int resources;
    int tasks;
};

// small: 50 resources x 30 tasks; wide: 100 x 10 000; tall: 30 000 x 30. Null for another name.
const Shape *shapeNamed(const QString &name);

// Before the QApplication: no window shows unless QT_QPA_PLATFORM names a platform.
void offscreenUnlessAsked();

// What a benchmark is asked: `SHAPE [--runs N] [--dir DIR] [--NAME VALUE]...`.
struct Arguments
{
    const Shape *shape = nullptr;
    int runs = 0;
    // The shape's chart file, in DIR or the system's temporary folder.
    QString file;
    QString dir;
    // Whether the chart file was written just now, by a child process whose memory counts among
    // the children's.
    bool written = false;
    // The other options' values by name, without the dashes.
    QHash<QString, QString> options;
};

// Reads the application's arguments. Returns -1 when the benchmark is to run, with the chart
// file written when missing (by `PROGRAM SHAPE --make FILE` in a child process); otherwise the
// process's exit status: 2 after printing the usage, and after writing the chart for `--make FILE`,
// 0 or 1.
int prepare(const QString &usage, int defaultRuns, Arguments &arguments);

// Writes the chart of the shape: tasks on every row, one in three coloured by one of four
// categories. Needs a QApplication.
bool write(const Shape &shape, const QString &file);

double median(std::vector<double> values);
// The process's processor time (user and system), in milliseconds.
double processorMilliseconds();

// A step's wall-clock and processor milliseconds.
struct Timing
{
    double wall = 0;
    double processor = 0;
};

// Times `work`, which runs a step and waits for its picture.
Timing timed(const std::function<void()> &work);

} // namespace BenchCharts
