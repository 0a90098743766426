// What the undo history costs the chart widget: a bar dragged, a task moved with the keyboard and
// a chart of 1 000 000 tasks read, each with the history on and off.
//
//   bench_undo [--runs N] [--dir DIR]
//
// The chart (100 resources x 10 000 tasks) is written once into DIR (the temporary folder by
// default). Each figure is the median of N runs (default 7) in milliseconds.
#include <Vanechart/ChartFont>
#include <Vanechart/FileOps>
#include <Vanechart/Plotvane>
#include <Vanechart/StderrUiServices>
#include <Vanechart/UiServices>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Vanechart;

namespace {

constexpr int Resources = 100;
constexpr int TasksPerResource = 10000;

bool writeChart(const QString &file)
{
    auto resources = pvnRsrcCol::create();
    auto categories = pvnCategoryCol::create();
    resources->setFont(ChartFont::create());
    resources->setMaxX(TasksPerResource);
    resources->setIncrementHorz(TasksPerResource / 10.0);
    resources->setShowLegend(true);
    resources->setDecimalPlaces(1);
    for (int r = 0; r < Resources; ++r) {
        const auto tasks = resources->Add(QStringLiteral("Resource %1").arg(r + 1))->Tasks();
        for (int t = 0; t < TasksPerResource; ++t)
            tasks->AddStored(t + 0.1, t + 0.9, QStringLiteral("Task %1").arg(t + 1));
    }
    return FileOps::SaveFile(file, *resources, *categories);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timed(const std::function<void()> &step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    return double(clock.nsecsElapsed()) / 1e6;
}

void mouse(Plotvane &chart, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, chart.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&chart, &event);
}

// A chart window showing the first ten tasks of the file, with task editing on.
struct Window
{
    Plotvane chart;

    Window(const QString &file, bool undo)
    {
        chart.resize(1600, 1200);
        chart.setAllowZoom(true);
        chart.setAllowTaskEdit(true);
        chart.setMinBandHeight(16);
        chart.show();
        chart.setUndoEnabled(undo);
        chart.OpenFile(file);
        chart.SetViewRange(0, 10);
        // A key moves a bar by one increment, which must fit between its neighbours.
        chart.setIncrementHorz(0.1);
        chart.grab();
    }

    // Drags the first bar by `units` and back, each a press, four moves and a release with the
    // picture after it.
    double drag(double units)
    {
        const pvnTaskEl &bar = *chart.Resources()->Item(1)->Tasks()->Item(1);
        const qreal ratio = chart.devicePixelRatioF();
        const QPointF from = QPointF((bar.BarLeft() + bar.BarRight()) / 2.0,
                                 (bar.BarTop() + bar.BarBottom()) / 2.0)
            / ratio;
        // Each bar is 0.8 units long.
        const double pixelsPerUnit = (bar.BarRight() - bar.BarLeft()) / 0.8 / ratio;
        const QPointF to = from + QPointF(units * pixelsPerUnit, 0);
        return timed([&] {
            mouse(chart, QEvent::MouseButtonPress, from, Qt::LeftButton);
            for (int step = 1; step <= 4; ++step)
                mouse(chart, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
            mouse(chart, QEvent::MouseButtonRelease, to, Qt::NoButton);
            chart.grab();
        });
    }

    // Moves the focused bar by one increment with Shift+Right (or back), with the picture.
    double key(bool right)
    {
        return timed([&] {
            QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left,
                Qt::ShiftModifier);
            QApplication::sendEvent(&chart, &press);
            chart.grab();
        });
    }
};

double readChart(const QString &file, bool undo, double *undoneIn = nullptr)
{
    Plotvane chart;
    chart.setUndoEnabled(undo);
    chart.setDoUpdate(false);
    const double ms = timed([&] {
        chart.ReadChart([&](pvnRsrcCol &r, pvnCategoryCol &c) {
            return FileOps::LoadFile(file, r, c);
        });
    });
    if (undo && undoneIn) {
        QUndoStack *stack = chart.UndoStack();
        if (stack->count() != 1)
            std::fprintf(stderr, "bench_undo: the read took %d steps\n", int(stack->count()));
        *undoneIn = timed([&] { stack->undo(); });
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message (the axis cannot label every step of a fine increment) is printed, not shown in a
    // window that waits for an answer.
    StderrUiServices services;
    UiServicesScope scope(&services);
    QCommandLineParser options;
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per figure."),
        QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption dirOption(QStringLiteral("dir"),
        QStringLiteral("Folder of the chart file."), QStringLiteral("DIR"), QDir::tempPath());
    options.addOptions({ runsOption, dirOption });
    options.process(app);
    const int runs = std::max(1, options.value(runsOption).toInt());
    const QString dir = options.value(dirOption);
    const QString file = QDir(dir).filePath(QStringLiteral("bench_undo_wide.pvd"));
    if (!QFileInfo::exists(file) && !writeChart(file)) {
        std::fprintf(stderr, "bench_undo: cannot write %s\n", qPrintable(file));
        return 1;
    }

    std::printf("%-28s %10s %10s %7s\n", "step (median ms)", "off", "on", "on/off");
    const auto row = [](const char *name, double off, double on) {
        std::printf("%-28s %10.2f %10.2f %7.3f\n", name, off, on, on / off);
    };

    std::vector<double> dragOff, dragOn, keyOff, keyOn;
    for (const bool undo : { false, true }) {
        Window window(file, undo);
        auto &drags = undo ? dragOn : dragOff;
        auto &keys = undo ? keyOn : keyOff;
        for (int i = 0; i < runs; ++i)
            drags.push_back(window.drag(i % 2 == 0 ? 0.1 : -0.1));
        window.chart.setFocus();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(&window.chart, &tab);
        for (int i = 0; i < runs; ++i)
            keys.push_back(window.key(i % 2 != 0));
    }
    row("drag a bar", median(dragOff), median(dragOn));
    row("move a bar by key", median(keyOff), median(keyOn));

    std::vector<double> readOff, readOn, undone;
    for (int i = 0; i < runs; ++i) {
        readOff.push_back(readChart(file, false));
        double undoTime = 0;
        readOn.push_back(readChart(file, true, &undoTime));
        undone.push_back(undoTime);
    }
    row("read 1 000 000 tasks", median(readOff), median(readOn));
    std::printf("%-28s %10s %10.2f\n", "undo that read", "", median(undone));
    return 0;
}
