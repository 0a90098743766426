// Plotvane Test: the three sample charts of the Test menu.
#include "samplecharts.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/pvnTextEl>
#include <Vanechart/Rounding>
#include <Vanechart/UiServices>

#include <QDate>
#include <QTime>

namespace SampleCharts {

namespace {

using Vanechart::roundHalfEven;

// The busy pointer for the time of a scope; restored also when filling fails.
class BusyPointer
{
public:
    BusyPointer() { Vanechart::UiServices::current()->setBusyPointer(true); }
    ~BusyPointer() { Vanechart::UiServices::current()->setBusyPointer(false); }
    // Copying is deleted so that exactly one destructor ends the busy pointer this object started.
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Nothing is drawn while the chart is filled; at the end of the scope it is drawn once, also
// when filling fails.
class SuspendedDrawing
{
public:
    explicit SuspendedDrawing(Vanechart::Plotvane &chart)
        : m_chart(chart)
    {
        m_chart.setDoUpdate(false);
    }
    ~SuspendedDrawing() { m_chart.setDoUpdate(true); }
    SuspendedDrawing(const SuspendedDrawing &) = delete;
    SuspendedDrawing &operator=(const SuspendedDrawing &) = delete;

private:
    Vanechart::Plotvane &m_chart;
};

// The field order is the order of the braced values in the fills: increment, maximum, minimum,
// title, axis name.
struct Settings
{
    double incrementHorz;
    double maxX;
    double minX;
    QString graphTitle;
    QString xAxisName;
};

void applySettings(Vanechart::Plotvane &chart, const Settings &settings)
{
    chart.setIncrementHorz(settings.incrementHorz);
    chart.setMaxX(settings.maxX);
    chart.setMinX(settings.minX);
    chart.setGraphTitle(settings.graphTitle);
    chart.setXAxisName(settings.xAxisName);
}

void setCategories(Vanechart::Plotvane &chart,
    std::initializer_list<std::pair<const char *, Vanechart::ColorValue>> list)
{
    Vanechart::pvnCategoryCol &categories = *chart.Categories();
    // Existing categories are cleared first, then the list is added in its order.
    categories.Clear();
    for (const auto &[name, color] : list)
        categories.Add(QLatin1String(name), color);
}

// Each axis label i (from 1) gets the text for the axis step i - 1.
void fillAxisTexts(Vanechart::Plotvane &chart, const std::function<QString(int step)> &text)
{
    Vanechart::pvnTextCol &labels = *chart.AxisLabels();
    const qint16 count = labels.Count();
    for (int i = 1; i <= count; ++i)
        labels.Item(i)->setText(text(i - 1));
}

// A length of r times scale, rounded, and at least minimum.
double drawLength(const RandomSource &random, double scale, double minimum)
{
    // E.g. r = 0.1 and scale 20 give 2, raised to the minimum 5; r = 0.6 gives 12.
    return std::max(roundHalfEven(random() * scale), minimum);
}

} // namespace

Vanechart::ColorValue RandomColor(const RandomSource &random)
{
    // Each call draws one number, e.g. r = 0.5 gives 127.5, which rounds to the even 128.
    const auto part = [&random] { return Vanechart::ColorValue(roundHalfEven(255 * random())); };
    const Vanechart::ColorValue red = part();
    const Vanechart::ColorValue green = part();
    const Vanechart::ColorValue blue = part();
    // Red fills the lowest byte, green the next and blue the third.
    return red | (green << 8) | (blue << 16);
}

void fillTest1(Vanechart::Plotvane &chart, const RandomSource &random)
{
    // busy is declared before suspended, so it ends last: the chart is drawn again while the busy
    // pointer still shows.
    const BusyPointer busy;
    const SuspendedDrawing suspended(chart);
    applySettings(chart,
        { 3, 31, 1, QStringLiteral("Tasks for Jan 2002"), QStringLiteral("Days in January") });
    chart.setUseAxisText(true);

    Vanechart::pvnRsrcCol &resources = *chart.Resources();
    // Resources are added to any the chart already holds; for each, three draws go to its colour,
    // then one to its slot count and one to each slot, in that order.
    for (int i = 1; i <= 6; ++i) {
        const QString name = QStringLiteral("Resource %1").arg(i);
        const std::shared_ptr<Vanechart::pvnRsrcEl> resource
            = resources.Add(name, RandomColor(random));
        // 1 + 20 r rounded gives 1 to 21 slots, e.g. 11 for r = 0.5.
        const int slots = int(roundHalfEven(1 + 20 * random()));
        double p = 0;
        for (int j = 1; j <= slots; ++j) {
            const double d = drawLength(random, 20, 5);
            // Each slot is a gap d followed by a task of length d; a task ending at or past MaxX
            // is skipped but p still advances, e.g. with d = 5, 8, 5 the tasks are 5 to 10 and 18
            // to 26, and 31 to 36 is dropped against 31.
            if (p + 2 * d < chart.MaxX())
                resource->Tasks()->Add(
                    p + d, p + 2 * d, QStringLiteral("Resource %1 -  Task %2").arg(i).arg(j));
            p += 2 * d;
        }
    }

    const QDate first(2002, 1, 1);
    const double increment = chart.IncrementHorz();
    fillAxisTexts(chart, [&](int step) {
        // Step s is increment * s days after 1 January, truncated to whole days: with increment 3,
        // step 1 is 1/4.
        const QDate date = first.addDays(qint64(increment * step));
        return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
    });
}

void fillCategoryTest1(Vanechart::Plotvane &chart)
{
    // Categories are set before drawing is suspended, and no busy pointer is shown for this fixed
    // plan.
    setCategories(chart, { { "Cat1", 0x00FFFF }, { "Cat2", 0x00FF00 } });
    const SuspendedDrawing suspended(chart);
    applySettings(
        chart, { 1, 7, 1, QStringLiteral("Tasks by Day"), QStringLiteral("Days of the Week") });

    struct Task
    {
        double start, end;
        const char *description;
        const char *category;
    };
    struct Resource
    {
        const char *name;
        Vanechart::ColorValue color;
        std::initializer_list<Task> tasks;
    };
    const Resource plan[] = {
        { "Amelia", 0xFF0000,
            { { 1, 2, "Start Inventory", "Cat1" }, { 3, 4, "Count Items", nullptr },
                { 4, 7, "Do Report", nullptr } } },
        { "Bruno", 0x0000FF, { { 1, 3, "Cut Grass", "Cat2" }, { 4, 5, "Oil Bicycles", nullptr } } },
        { "Clara", 0x00FF00,
            { { 3, 5, "Repair Sink", nullptr }, { 6, 7, "Wash Clothes", nullptr } } },
    };
    Vanechart::pvnRsrcCol &resources = *chart.Resources();
    for (const Resource &resource : plan) {
        const std::shared_ptr<Vanechart::pvnRsrcEl> added
            = resources.Add(QLatin1String(resource.name), resource.color);
        for (const Task &task : resource.tasks)
            added->Tasks()->Add(task.start, task.end, QLatin1String(task.description),
                task.category ? QLatin1String(task.category) : QString());
    }
}

void fillCategoryTest2(Vanechart::Plotvane &chart, const RandomSource &random)
{
    const BusyPointer busy;
    setCategories(chart,
        { { "Cat1", 0x00FFFF }, { "Cat2", 0x00FF00 }, { "Cat3", 0x0000FF }, { "Cat4", 0xFF0000 } });
    const SuspendedDrawing suspended(chart);
    applySettings(
        chart, { 30, 480, 0, QStringLiteral("Tasks for a Day"), QStringLiteral("Minutes") });
    chart.setUseAxisText(true);

    Vanechart::pvnRsrcCol &resources = *chart.Resources();
    // This fill clears the resources first, and all four get colour 0.
    resources.Clear();
    for (const char *name : { "Dora", "Emil", "Freya", "Gustav" })
        resources.Add(QLatin1String(name), 0);
    // Read after setCategories, so it counts the four just set.
    const qint32 categoryCount = chart.Categories()->Count();
    // The range 480 - 0 rounded and divided by ten gives 48, with each length at least 15.
    const double scale = roundHalfEven(chart.MaxX() - chart.MinX()) / 10;
    const qint16 count = resources.Count();
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<Vanechart::pvnTaskCol> tasks = resources.Item(i)->Tasks();
        double p = 0;
        for (int j = 1; j <= 10; ++j) {
            const double d = drawLength(random, scale, 15);
            if (p + 2 * d < chart.MaxX()) {
                // The category draw happens only for tasks that fit, after that slot's length
                // draw; k from 0 to 100 picks the text k % 4 + 1, e.g. 57 gives "2".
                const auto k = qint64(roundHalfEven(100 * random()));
                tasks->Add(p + d, p + 2 * d, QStringLiteral("Task %1").arg(j),
                    QString::number(k % categoryCount + 1));
            }
            p += 2 * d;
        }
    }

    const QTime start(8, 0);
    const double increment = chart.IncrementHorz();
    fillAxisTexts(chart, [&](int step) {
        // increment * step minutes, as seconds, after 8:00: with increment 30, step 1 is 8:30.
        const QTime time = start.addSecs(qint64(roundHalfEven(increment * step * 60)));
        // Minutes are padded to two digits and hours are not: "8:00", "12:30".
        return QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
    });
}

} // namespace SampleCharts
