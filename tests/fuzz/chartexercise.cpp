// What the fuzzer and the regression test do with every input.
#include "chartexercise.h"

#include "chartcontext_p.h"
#include "chartfile_p.h"
#include "charthittest_p.h"
#include "chartpass_p.h"

#include <Vanechart/ChartCsv>
#include <Vanechart/ChartFont>
#include <Vanechart/ChartJson>
#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/pvnTextCol>
#include <Vanechart/Rounding>

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace ChartExercise {

using namespace Vanechart;

namespace {

struct Chart
{
    std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();
    Chart() { resources->setFont(ChartFont::create()); }
};

bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QByteArray jsonOf(const Chart &chart)
{
    return ChartJson::toJson(*chart.resources, *chart.categories, FileOps::CurrentFormat);
}

// The chart in the current layout, or nothing when saving refuses it.
std::optional<QByteArray> savedBytes(Chart &chart, QString *refusal)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        FileOps::writeChart(buffer, *chart.resources, *chart.categories);
    } catch (const Error &error) {
        *refusal = error.description();
        return std::nullopt;
    }
    return buffer.data();
}

// The chart as it should come back from its file: font sizes are stored in whole points (at
// least one), everything else as it is.
QByteArray expectedJsonOf(const Chart &chart)
{
    ChartFont &font = *chart.resources->Font();
    const double size = font.Size();
    font.setSize(qMax(1, roundToInt32(size)));
    const QByteArray json = jsonOf(chart);
    font.setSize(size);
    return json;
}

// Saved to memory, the chart loads back equal. A chart read from a chart file must save; one
// read from JSON may hold a text the file cannot.
QString checkSaving(Chart &chart, bool fromChartFile, const QString &workDir)
{
    QString refusal;
    const std::optional<QByteArray> saved = savedBytes(chart, &refusal);
    if (!saved)
        return fromChartFile ? QStringLiteral("a chart read from a file did not save: ") + refusal
                             : QString();
    const QString file = QDir(workDir).filePath(QStringLiteral("saved.pvd"));
    if (!writeFile(file, *saved))
        return QString();
    Chart back;
    if (!FileOps::LoadFile(file, *back.resources, *back.categories))
        return QStringLiteral("a saved chart did not load back");
    if (jsonOf(back) != expectedJsonOf(chart))
        return QStringLiteral("a saved chart loaded back different");
    const std::optional<QByteArray> again = savedBytes(back, &refusal);
    if (!again || *again != *saved)
        return QStringLiteral("a chart loaded back saved different");
    return QString();
}

// The JSON form loads back to the same JSON; it may refuse what breaks the model's rules
// (overlapping tasks, a name twice).
QString checkJson(const Chart &chart)
{
    const QByteArray json = jsonOf(chart);
    Chart back;
    if (ChartJson::fromJson(json, *back.resources, *back.categories, nullptr)
        && jsonOf(back) != json)
        return QStringLiteral("the JSON form loaded back different");
    return QString();
}

// A chart the table writer takes reads back from its table, with the chart's categories, to the
// same rows; one it refuses (overlapping tasks, a name twice, ...) gets a reason.
QString checkCsv(const Chart &chart)
{
    const auto resolve = [](ColorValue value) { return value & 0xFFFFFFu; };
    QByteArray csv;
    QString refusal;
    if (!ChartCsv::toCsv(*chart.resources, csv, &refusal, resolve, chart.categories.get()))
        return refusal.isEmpty() ? QStringLiteral("a chart was not written as a table, unsaid why")
                                 : QString();
    Chart back;
    QStringList errors;
    if (!ChartCsv::fromCsv(csv, *back.resources, *chart.categories, {}, &errors))
        return QStringLiteral("a table written from a chart did not read back: ") + errors.value(0);
    QByteArray again;
    if (!ChartCsv::toCsv(*back.resources, again, &refusal, resolve) || again != csv)
        return QStringLiteral("a table written from a chart read back different");
    return QString();
}

// Draws on a small picture with the chart's own settings, unchecked, and hit-tests a few points
// and the middle of the first bars: a hit names a task whose bar holds the point.
QString checkDrawing(const Chart &chart)
{
    const pvnRsrcCol &r = *chart.resources;
    ChartProperties props;
    props.BackColor = r.BackColor();
    props.DecimalPlaces = r.DecimalPlaces();
    props.Font = r.Font();
    props.GraphTitle = r.GraphTitle();
    props.GridColor = r.GridColor();
    props.IncrementHorz = r.IncrementHorz();
    props.MaxX = r.MaxX();
    props.MinX = r.MinX();
    props.Mode = r.Mode();
    props.ShadowColor = r.ShadowColor();
    props.ShowLegend = r.ShowLegend();
    props.TextColor = r.TextColor();
    props.XAxisName = r.XAxisName();
    ImageSurface surface(160, 120);
    surface.setFont(props.Font);
    const std::shared_ptr<pvnTextCol> labels = pvnTextCol::create();
    const ChartContext ctx { surface, props, chart.resources.get(), chart.categories.get(),
        labels.get() };
    // Drawing errors are expected of hostile input; only crashes and hangs count.
    (void)drawChart(ctx);

    QList<QPoint> points { { 0, 0 }, { 5, 40 }, { 80, 60 }, { 159, 119 } };
    const int resources = r.Count();
    for (int i = 1; i <= resources && points.size() < 12; ++i) {
        const std::shared_ptr<pvnTaskCol> tasks = r.Item(i)->Tasks();
        for (int j = 1; j <= tasks->Count() && points.size() < 12; ++j) {
            const pvnTaskEl &t = *tasks->Item(j);
            points.append({ int((qint64(t.BarLeft()) + t.BarRight()) / 2),
                int((qint64(t.BarTop()) + t.BarBottom()) / 2) });
        }
    }
    for (const QPoint &p : points) {
        try {
            qint32 resource = 0;
            qint32 task = 0;
            if (BarHitTest(ctx, p.x(), p.y(), resource, task)) {
                if (resource < 1 || resource > resources)
                    return QStringLiteral("a bar hit names no resource");
                const std::shared_ptr<pvnTaskCol> tasks = r.Item(resource)->Tasks();
                if (task < 1 || task > tasks->Count())
                    return QStringLiteral("a bar hit names no task");
                const pvnTaskEl &t = *tasks->Item(task);
                if (p.x() < t.BarLeft() || p.x() > t.BarRight() || p.y() < t.BarTop()
                    || p.y() > t.BarBottom())
                    return QStringLiteral("a bar hit names a task whose bar is elsewhere");
            }
            const qint16 entry = LegendHitTest(ctx, p.x(), p.y());
            if (entry < 0 || entry > resources)
                return QStringLiteral("a legend hit names no resource");
            InPlotArea(ctx, p.x(), p.y());
        } catch (const Error &) {
            // The hit tests raise layout errors to their caller, which reports them.
        }
    }
    return QString();
}

// What the model allows after adding, and a saved file must keep: the last resource renamed to
// the first one's name, and the last task of the first row of several moved into its first.
void renameAndMove(Chart &chart)
{
    pvnRsrcCol &r = *chart.resources;
    const int count = r.Count();
    if (count >= 2)
        r.Item(count)->setName(r.Item(1)->Name());
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<pvnTaskCol> tasks = r.Item(i)->Tasks();
        if (tasks->Count() >= 2) {
            const pvnTaskEl &first = *tasks->Item(1);
            tasks->Item(tasks->Count())->setXStart(first.XStart() / 2 + first.XEnd() / 2);
            return;
        }
    }
}

QString checkChart(Chart &chart, bool fromChartFile, const QString &workDir)
{
    QString failure = checkSaving(chart, fromChartFile, workDir);
    if (failure.isEmpty())
        failure = checkJson(chart);
    if (failure.isEmpty())
        failure = checkCsv(chart);
    if (failure.isEmpty())
        failure = checkDrawing(chart);
    if (failure.isEmpty()) {
        renameAndMove(chart);
        failure = checkSaving(chart, fromChartFile, workDir);
    }
    if (failure.isEmpty())
        failure = checkCsv(chart);
    return failure;
}

// A table read back from what the writer makes of its chart gives the same chart, and a refused
// table leaves the chart alone and says why.
QString checkTable(const QByteArray &input, const QString &workDir)
{
    Chart chart;
    chart.categories->Add(QStringLiteral("Red"), 0x0000FF);
    chart.categories->Add(QStringLiteral("Blue"), 0xFF0000);
    QStringList errors;
    if (!ChartCsv::fromCsv(input, *chart.resources, *chart.categories, {}, &errors)) {
        if (errors.isEmpty() || errors.size() > ChartCsv::MaxErrors + 1)
            return QStringLiteral("a refused table gave %1 errors").arg(errors.size());
        if (chart.resources->Count() != 0)
            return QStringLiteral("a refused table left resources in the chart");
        return QString();
    }
    QByteArray csv;
    QString refusal;
    if (!ChartCsv::toCsv(*chart.resources, csv, &refusal, {}, chart.categories.get()))
        return QStringLiteral("a table read did not write: ") + refusal;
    Chart back;
    back.categories->Add(QStringLiteral("Red"), 0x0000FF);
    back.categories->Add(QStringLiteral("Blue"), 0xFF0000);
    if (!ChartCsv::fromCsv(csv, *back.resources, *back.categories, {}, &errors))
        return QStringLiteral("a written table did not read back: ") + errors.value(0);
    if (jsonOf(back) != jsonOf(chart))
        return QStringLiteral("a written table read back different");
    // Every text of a table fits a chart file.
    return checkChart(chart, true, workDir);
}

} // namespace

QString run(const QByteArray &input, const QString &workDir)
{
    const QString file = QDir(workDir).filePath(QStringLiteral("input.pvd"));
    if (!writeFile(file, input))
        return QString();
    Chart fromFile;
    if (FileOps::LoadFile(file, *fromFile.resources, *fromFile.categories)) {
        const QString failure = checkChart(fromFile, true, workDir);
        if (!failure.isEmpty())
            return QStringLiteral("as a chart file: ") + failure;
    }
    Chart fromJson;
    if (ChartJson::fromJson(input, *fromJson.resources, *fromJson.categories, nullptr)) {
        const QString failure = checkChart(fromJson, false, workDir);
        if (!failure.isEmpty())
            return QStringLiteral("as JSON: ") + failure;
    }
    if (const QString failure = checkTable(input, workDir); !failure.isEmpty())
        return QStringLiteral("as CSV: ") + failure;
    return QString();
}

} // namespace ChartExercise
