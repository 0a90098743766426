// Plotvane control: the settings a container keeps for the control, the design-time sample
// chart, and the property window.
#include "plotvane.h"

#include "chartengine_p.h"
#include "controlsite.h"
#include "frmgeneralproperties_p.h"
#include "plotvane_p.h"
#include "propertybag.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/Rounding>
#include <Vanechart/UiServices>

#include <QPointer>
#include <cmath>
#include <random>

namespace Vanechart {

namespace {

// The entries' defaults are those of a new control (the font's is the container's).
const ChartProperties defaults;

// One generator for the whole process, never seeded explicitly, like the classic runtime's.
double libraryRandom()
{
    static std::mt19937 generator;
    // The distribution gives numbers in [0, 1), never 1, so callers that floor a multiple of it
    // stay below that multiple.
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
        // Only Error is swallowed; any other exception leaves WriteProperties with the remaining
        // entries unwritten.
        write();
    } catch (const Error &) { }
}

// Clears the guard and restores the pointer however the sample chart ends.
struct SampleChartScope
{
    explicit SampleChartScope(bool &flag)
        : flag(flag)
    {
        // The guard is set before any add, so a BuildSampleChart reached again from a host's
        // handler during the adds returns at once.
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
    const std::shared_ptr<pvnRsrcCol> held = resources();
    // The sample is built only at design time, never while one is already being built, and never
    // when the control has no collection.
    if (userMode() || InSampleChart || !held)
        return;
    const SampleChartScope scope(InSampleChart);
    const ColorValue colors[] = { 0xFF0000, 0x0000FF, 0x00FFFF };
    // A source given to setRandomSource replaces the shared generator, so a caller can make the
    // sample repeatable; an empty one falls back to libraryRandom.
    const std::function<double()> next = random ? random : libraryRandom;
    // Whatever the collection held, a saved chart or an earlier sample, is cleared first.
    held->Clear();
    // DoUpdate is off for the adds and set to true afterwards, whatever it was before.
    q->setDoUpdate(false);
    for (int i = 1; i <= 3; ++i) {
        // Each resource's tasks start at MinX rounded half-even, e.g. MinX 2.5 gives 2.
        double position = roundHalfEven(props.MinX);
        const QString name = QStringLiteral("Resource %1").arg(i);
        const std::shared_ptr<pvnRsrcEl> resource = held->Add(name, colors[i - 1]);
        // next() times 3 lies in [0, 3), so its floor is 0, 1 or 2 and a resource gets one to
        // three tasks; e.g. 0.7 gives floor(2.1) = 2 and three tasks.
        const int count = 1 + int(std::floor(next() * 3));
        for (int j = 1; j <= count; ++j) {
            // The gap before a task and its length each lie between 0 and MaxX/2 after rounding;
            // e.g. MaxX 100 and a draw of 0.37 give 18.5, rounded half-even to 18.
            const double a = roundHalfEven(next() * (props.MaxX / 2));
            const double b = roundHalfEven(next() * (props.MaxX / 2));
            resource->Tasks()->Add(
                position + a, position + a + b, QStringLiteral("%1 -  Task %2").arg(name).arg(j));
            // Tasks follow one another, so a later task may reach past MaxX.
            position = position + a + b;
        }
    }
    q->setDoUpdate(true);
}

void Plotvane::ReadProperties(PropertyBag &bag)
{
    // Entries are read into a copy; on a failure the copy, holding the entries read so far, is
    // restored.
    ChartProperties p = d->props;
    try {
        // A missing collection is replaced by an empty one before anything reads it, so the sample
        // chart and the property window have a collection to fill.
        if (!d->resources())
            d->document->setResources(pvnRsrcCol::create());
        if (!d->categories())
            d->document->setCategories(pvnCategoryCol::create());
        p.BackColor = readColor(bag, QStringLiteral("BackColor"), defaults.BackColor);
        // The surface takes the back colour, the font and the pen colour as each is read, before
        // the document is restored.
        d->surface->setBackColor(p.BackColor);
        const std::shared_ptr<ChartFont> ambient = d->site->AmbientFont();
        // A missing Font entry takes the container's ambient font; each read makes a new
        // ChartFont.
        p.Font = std::make_shared<ChartFont>(bag.readFont(QStringLiteral("Font"), *ambient));
        d->surface->setFont(p.Font);
        p.ShowLegend = bag.readBool(QStringLiteral("ShowLegend"), defaults.ShowLegend);
        p.DoUpdate = bag.readBool(QStringLiteral("DoUpdate"), defaults.DoUpdate);
        p.DecimalPlaces = bag.readInt16(QStringLiteral("DecimalPlaces"), defaults.DecimalPlaces);
        p.GridMode = bag.readInt32(QStringLiteral("GridMode"), defaults.GridMode);
        p.GridColor = readColor(bag, QStringLiteral("GridColor"), defaults.GridColor);
        p.TextColor = readColor(bag, QStringLiteral("TextColor"), defaults.TextColor);
        d->surface->setPenColor(p.TextColor);
        p.IncrementHorz = bag.readDouble(QStringLiteral("IncrementHorz"), defaults.IncrementHorz);
        p.MinX = bag.readDouble(QStringLiteral("MinX"), defaults.MinX);
        p.MaxX = bag.readDouble(QStringLiteral("MaxX"), defaults.MaxX);
        p.XAxisName = bag.readText(QStringLiteral("XAxisName"), defaults.XAxisName);
        p.GraphTitle = bag.readText(QStringLiteral("GraphTitle"), defaults.GraphTitle);
        p.Mode = bag.readInt32(QStringLiteral("Mode"), defaults.Mode);
        p.ShadowColor = readColor(bag, QStringLiteral("ShadowColor"), defaults.ShadowColor);
        p.UseAxisText = bag.readBool(QStringLiteral("UseAxisText"), defaults.UseAxisText);
        p.DateAxis = bag.readBool(QStringLiteral("DateAxis"), defaults.DateAxis);
        // Taken as saved, unchecked: a form keeps what it was given.
        d->document->restoreProperties(p);
        // Built after the restore, so the sample uses the loaded MinX and MaxX.
        d->BuildSampleChart();
        // The tooltip follows the pointer only while the form runs.
        if (d->userMode())
            d->Timer1.start();
        else
            d->Timer1.stop();
    } catch (const Error &error) {
        // The entries before the one that could not be read are kept.
        d->document->restoreProperties(p, ChartDocument::Restore::PropertiesOnly);
        reportError(error, QStringLiteral("UserControl_ReadProperties"));
    }
}

void Plotvane::WriteProperties(PropertyBag &bag) const
{
    const ChartProperties &p = d->props;
    writeEntry([&] {
        // The back colour saved is the surface's, which may differ from the one in the properties.
        bag.writeInt32(QStringLiteral("BackColor"), qint32(d->surface->BackColor()),
            qint32(defaults.BackColor));
    });
    writeEntry([&] {
        // A control without a font throws here; writeEntry catches it, so the Font entry is left
        // out and the others are still written.
        if (!p.Font)
            throw Error::objectNotSet();
        bag.writeFont(QStringLiteral("Font"), *p.Font, *d->site->AmbientFont());
    });
    writeEntry(
        [&] { bag.writeBool(QStringLiteral("ShowLegend"), p.ShowLegend, defaults.ShowLegend); });
    writeEntry([&] { bag.writeBool(QStringLiteral("DoUpdate"), p.DoUpdate, defaults.DoUpdate); });
    writeEntry([&] {
        bag.writeInt16(QStringLiteral("DecimalPlaces"), p.DecimalPlaces, defaults.DecimalPlaces);
    });
    writeEntry([&] { bag.writeInt32(QStringLiteral("GridMode"), p.GridMode, defaults.GridMode); });
    writeEntry([&] {
        bag.writeInt32(
            QStringLiteral("GridColor"), qint32(p.GridColor), qint32(defaults.GridColor));
    });
    writeEntry([&] {
        bag.writeInt32(
            QStringLiteral("TextColor"), qint32(p.TextColor), qint32(defaults.TextColor));
    });
    writeEntry([&] {
        bag.writeDouble(QStringLiteral("IncrementHorz"), p.IncrementHorz, defaults.IncrementHorz);
    });
    writeEntry([&] { bag.writeDouble(QStringLiteral("MinX"), p.MinX, defaults.MinX); });
    writeEntry([&] { bag.writeDouble(QStringLiteral("MaxX"), p.MaxX, defaults.MaxX); });
    writeEntry(
        [&] { bag.writeText(QStringLiteral("XAxisName"), p.XAxisName, defaults.XAxisName); });
    writeEntry(
        [&] { bag.writeText(QStringLiteral("GraphTitle"), p.GraphTitle, defaults.GraphTitle); });
    writeEntry([&] { bag.writeInt32(QStringLiteral("Mode"), p.Mode, defaults.Mode); });
    writeEntry([&] {
        bag.writeInt32(
            QStringLiteral("ShadowColor"), qint32(p.ShadowColor), qint32(defaults.ShadowColor));
    });
    writeEntry(
        [&] { bag.writeBool(QStringLiteral("UseAxisText"), p.UseAxisText, defaults.UseAxisText); });
    writeEntry([&] { bag.writeBool(QStringLiteral("DateAxis"), p.DateAxis, defaults.DateAxis); });
}

void Plotvane::setRandomSource(std::function<double()> source)
{
    // An empty function restores the shared generator for later sample charts.
    d->random = std::move(source);
}

void Plotvane::DisplayPropertyWindow(bool bReadOnly)
{
    // The host may let the control go while the window runs.
    const QPointer<Plotvane> self(this);
    // The window's OK is one step of the chart's history.
    beginChange(QStringLiteral("Change properties"));
    const bool applied = frmGeneralProperties::run(Resources(), bReadOnly, this);
    // If the control was destroyed while the window ran, nothing more is touched, endChange
    // included.
    if (!self)
        return;
    if (applied) {
        // The settings the window changed reach the control's properties through their setters,
        // and one Refresh draws them.
        d->ResetSeriesProps();
        Refresh();
    }
    // The change is ended whether or not the window was applied, so each beginChange here has its
    // endChange.
    endChange();
}

} // namespace Vanechart
