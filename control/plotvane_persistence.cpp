// Plotvane control: the settings a container keeps for the control, the design-time sample
// chart, and the property window.
#include "plotvane.h"

#include "chartfont.h"
#include "chartstages_p.h"
#include "controlsite.h"
#include "error.h"
#include "frmgeneralproperties.h"
#include "imagesurface.h"
#include "plotvane_p.h"
#include "propertybag.h"
#include "pvncategorycol.h"
#include "pvnrsrccol.h"
#include "pvnrsrcel.h"
#include "pvntaskcol.h"
#include "pvntextcol.h"
#include "rounding.h"
#include "uiservices.h"

#include <QPointer>
#include <cmath>
#include <random>

namespace Vanechart {

namespace {

// The entries' defaults are those of a new control.
constexpr ColorValue defaultBackColor = 0x80000005;
constexpr ColorValue defaultGridColor = 0x80000010;
constexpr ColorValue defaultTextColor = 0x80000008;
constexpr ColorValue defaultShadowColor = 0x80000008;

// One generator for the whole process, never seeded explicitly, like the classic runtime's.
double libraryRandom()
{
    static std::mt19937 generator;
    static std::uniform_real_distribution<double> uniform(0.0, 1.0);
    return uniform(generator);
}

// Colours are stored as the 32-bit integers they are.
ColorValue readColor(const PropertyBag &bag, const QString &key, ColorValue defaultValue)
{
    return ColorValue(bag.readInt32(key, qint32(defaultValue)));
}

// A failing entry is left out and the next one is written.
template<typename Write> void writeEntry(Write write)
{
    try {
        write();
    } catch (const Error &) { }
}

// Clears the guard and restores the pointer however the sample chart ends.
struct SampleChartScope
{
    explicit SampleChartScope(bool &flag)
        : flag(flag)
    {
        flag = true;
        UiServices::current()->setBusyPointer(true);
    }
    ~SampleChartScope()
    {
        UiServices::current()->setBusyPointer(false);
        flag = false;
    }
    bool &flag;
};

} // namespace

void PlotvanePrivate::BuildSampleChart()
{
    // Hold the collection: a host's ItemAdded handler may replace Resources meanwhile.
    const std::shared_ptr<pvnRsrcCol> held = resources;
    if (userMode() || InSampleChart || !held)
        return;
    const SampleChartScope scope(InSampleChart);
    const ColorValue colors[] = { 0xFF0000, 0x0000FF, 0x00FFFF };
    const std::function<double()> next = random ? random : libraryRandom;
    held->Clear();
    q->setDoUpdate(false);
    for (int i = 1; i <= 3; ++i) {
        double position = roundHalfEven(props.MinX);
        const QString name = QStringLiteral("Resource %1").arg(i);
        const std::shared_ptr<pvnRsrcEl> resource = held->Add(name, colors[i - 1]);
        const int count = 1 + int(std::floor(next() * 3));
        for (int j = 1; j <= count; ++j) {
            const double a = roundHalfEven(next() * (props.MaxX / 2));
            const double b = roundHalfEven(next() * (props.MaxX / 2));
            resource->Tasks()->Add(
                position + a, position + a + b, QStringLiteral("%1 -  Task %2").arg(name).arg(j));
            position = position + a + b;
        }
    }
    q->setDoUpdate(true);
}

void Plotvane::ReadProperties(PropertyBag &bag)
{
    try {
        if (!d->resources) {
            d->resources = pvnRsrcCol::create();
            d->connectResources();
        }
        if (!d->categories)
            d->categories = pvnCategoryCol::create();
        ChartProperties &p = d->props;
        p.BackColor = readColor(bag, QStringLiteral("BackColor"), defaultBackColor);
        d->surface->setBackColor(p.BackColor);
        const std::shared_ptr<ChartFont> ambient = d->site->AmbientFont();
        p.Font = std::make_shared<ChartFont>(bag.readFont(QStringLiteral("Font"), *ambient));
        d->surface->setFont(p.Font);
        p.ShowLegend = bag.readBool(QStringLiteral("ShowLegend"), true);
        p.DoUpdate = bag.readBool(QStringLiteral("DoUpdate"), true);
        p.DecimalPlaces = bag.readInt16(QStringLiteral("DecimalPlaces"), 0);
        p.GridMode = bag.readInt32(QStringLiteral("GridMode"), grdLines);
        p.GridColor = readColor(bag, QStringLiteral("GridColor"), defaultGridColor);
        p.TextColor = readColor(bag, QStringLiteral("TextColor"), defaultTextColor);
        d->surface->setPenColor(p.TextColor);
        p.IncrementHorz = bag.readDouble(QStringLiteral("IncrementHorz"), 10);
        p.MinX = bag.readDouble(QStringLiteral("MinX"), 0);
        p.MaxX = bag.readDouble(QStringLiteral("MaxX"), 100);
        p.XAxisName = bag.readText(QStringLiteral("XAxisName"), QStringLiteral("X-Axis"));
        p.GraphTitle = bag.readText(QStringLiteral("GraphTitle"), QStringLiteral("Graph Title"));
        p.Mode = bag.readInt32(QStringLiteral("Mode"), graph3d);
        p.ShadowColor = readColor(bag, QStringLiteral("ShadowColor"), defaultShadowColor);
        p.UseAxisText = bag.readBool(QStringLiteral("UseAxisText"), false);
        SetAxisLabels(p, *AxisLabels());
        d->StoreSeriesProps();
        d->BuildSampleChart();
        // The tooltip follows the pointer only while the form runs.
        if (d->userMode())
            d->Timer1.start();
        else
            d->Timer1.stop();
    } catch (const Error &error) {
        reportError(error, QStringLiteral("UserControl_ReadProperties"));
    }
}

void Plotvane::WriteProperties(PropertyBag &bag) const
{
    const ChartProperties &p = d->props;
    writeEntry([&] {
        bag.writeInt32(
            QStringLiteral("BackColor"), qint32(d->surface->BackColor()), qint32(defaultBackColor));
    });
    writeEntry([&] {
        if (!p.Font)
            throw Error(91, QStringLiteral("Object variable or With block variable not set"));
        bag.writeFont(QStringLiteral("Font"), *p.Font, *d->site->AmbientFont());
    });
    writeEntry([&] { bag.writeBool(QStringLiteral("ShowLegend"), p.ShowLegend, true); });
    writeEntry([&] { bag.writeBool(QStringLiteral("DoUpdate"), p.DoUpdate, true); });
    writeEntry([&] { bag.writeInt16(QStringLiteral("DecimalPlaces"), p.DecimalPlaces, 0); });
    writeEntry([&] { bag.writeInt32(QStringLiteral("GridMode"), p.GridMode, grdLines); });
    writeEntry([&] {
        bag.writeInt32(QStringLiteral("GridColor"), qint32(p.GridColor), qint32(defaultGridColor));
    });
    writeEntry([&] {
        bag.writeInt32(QStringLiteral("TextColor"), qint32(p.TextColor), qint32(defaultTextColor));
    });
    writeEntry([&] { bag.writeDouble(QStringLiteral("IncrementHorz"), p.IncrementHorz, 10); });
    writeEntry([&] { bag.writeDouble(QStringLiteral("MinX"), p.MinX, 0); });
    writeEntry([&] { bag.writeDouble(QStringLiteral("MaxX"), p.MaxX, 100); });
    writeEntry(
        [&] { bag.writeText(QStringLiteral("XAxisName"), p.XAxisName, QStringLiteral("X-Axis")); });
    writeEntry([&] {
        bag.writeText(QStringLiteral("GraphTitle"), p.GraphTitle, QStringLiteral("Graph Title"));
    });
    writeEntry([&] { bag.writeInt32(QStringLiteral("Mode"), p.Mode, graph3d); });
    writeEntry([&] {
        bag.writeInt32(
            QStringLiteral("ShadowColor"), qint32(p.ShadowColor), qint32(defaultShadowColor));
    });
    writeEntry([&] { bag.writeBool(QStringLiteral("UseAxisText"), p.UseAxisText, false); });
}

void Plotvane::setRandomSource(std::function<double()> source)
{
    d->random = std::move(source);
}

void Plotvane::DisplayPropertyWindow(bool bReadOnly)
{
    // The host may let the control go while the window runs.
    const QPointer<Plotvane> self(this);
    const bool applied = frmGeneralProperties::run(Resources(), bReadOnly, this);
    if (!self || !applied)
        return;
    d->ResetSeriesProps();
    Refresh();
}

} // namespace Vanechart
