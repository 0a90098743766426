// Plotvane chart files: writing and reading chart documents (".pvd").
#include "fileops.h"

#include "chartfile_p.h"
#include "chartreader_p.h"
#include "chartwriter_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/Rounding>
#include <Vanechart/SaveFileCommit>
#include <Vanechart/UiServices>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <new>

namespace Vanechart {
namespace FileOps {

namespace {

constexpr float fileVersion = 2.1f;

// Smallest stored size of a category or resource record, and of a task record in each
// layout.
constexpr qint32 namedColorRecordMin = 6;
constexpr qint32 resourceRecordMin = namedColorRecordMin + 4;
constexpr qint32 taskRecordMin = 20;
constexpr qint32 earlierTaskRecordMin = 18;

const QString errorTitle = QStringLiteral("Error!");
const QString nonCompatibleMessage
    = QStringLiteral("The specified file was saved with a non-compatable\r\n"
                     "version of this software. This file can not be opened.");

Error accessError(const QFileDevice &file)
{
    return Error(Error::PathFileAccessError,
        QStringLiteral("Path/File access error (%1)").arg(file.errorString()));
}

std::shared_ptr<ChartFont> fontOf(const pvnRsrcCol &resources)
{
    std::shared_ptr<ChartFont> font = resources.Font();
    if (!font)
        throw Error::objectNotSet();
    return font;
}

// Writes a text; one the file cannot hold ends the save with a message naming the element.
template<typename Describe> void writeText(ChartWriter &out, const QString &text, Describe describe)
{
    try {
        out.writeText(text);
    } catch (const TextRefused &refused) {
        throw Error(Error::InvalidProcedureCall,
            QStringLiteral("A chart file cannot hold %1 %2: %3")
                .arg(describe(), quotedText(text), refused.reason));
    }
}

void writeText(ChartWriter &out, const QString &text, const char *element)
{
    writeText(out, text, [element] { return QString::fromLatin1(element); });
}

void writeRecords(ChartWriter &out, pvnRsrcCol &resources, pvnCategoryCol &categories)
{
    out.writeFloat32(fileVersion);
    out.writeInt32(CurrentFormat);
    writeText(out, resources.Title(), "the title");
    writeText(out, resources.Subject(), "the subject");
    writeText(out, resources.Creator(), "the creator");
    writeText(out, resources.Description(), "the description");

    const std::shared_ptr<ChartFont> font = fontOf(resources);
    out.writeBool(font->Bold());
    out.writeBool(font->Italic());
    writeText(out, font->Name(), "the font name");
    // Whole points; a size below half a point would round to 0, which no font accepts back.
    out.writeInt32(qMax(1, roundToInt32(font->Size())));
    out.writeBool(font->Strikethrough());
    out.writeBool(font->Underline());
    out.writeInt32(font->Weight());

    out.writeColor(resources.BackColor());
    out.writeInt16(resources.DecimalPlaces());
    writeText(out, resources.GraphTitle(), "the graph title");
    out.writeColor(resources.GridColor());
    out.writeFloat64(resources.IncrementHorz());
    out.writeFloat64(resources.MaxX());
    out.writeFloat64(resources.MinX());
    out.writeInt32(resources.Mode());
    out.writeColor(resources.ShadowColor());
    out.writeBool(resources.ShowLegend());
    out.writeColor(resources.TextColor());
    writeText(out, resources.XAxisName(), "the axis name");
    writeText(out, resources.ExtraText(), "the extra text");

    const qint32 categoryCount = categories.Count();
    out.writeInt32(categoryCount);
    for (qint32 i = 1; i <= categoryCount; ++i) {
        const std::shared_ptr<pvnCategoryEl> category = categories.Item(i);
        writeText(out, category->Name(),
            [i] { return QStringLiteral("the name of category %1").arg(i); });
        out.writeColor(category->Color());
    }

    const int resourceCount = resources.Count();
    out.writeInt32(resourceCount);
    for (int i = 1; i <= resourceCount; ++i) {
        const std::shared_ptr<pvnRsrcEl> resource = resources.Item(i);
        writeText(out, resource->Name(),
            [i] { return QStringLiteral("the name of resource %1").arg(i); });
        out.writeColor(resource->Color());
        const std::shared_ptr<pvnTaskCol> tasks = resource->Tasks();
        const int taskCount = tasks->Count();
        out.writeInt32(taskCount);
        for (int j = 1; j <= taskCount; ++j) {
            const std::shared_ptr<pvnTaskEl> task = tasks->Item(j);
            const auto ofTask = [&](const char *field) {
                return [&, field] {
                    return QStringLiteral("the %1 of task %2 of resource %3 %4")
                        .arg(QLatin1String(field))
                        .arg(j)
                        .arg(i)
                        .arg(quotedText(resource->Name()));
                };
            };
            out.writeFloat64(task->XStart());
            out.writeFloat64(task->XEnd());
            writeText(out, task->Description(), ofTask("description"));
            writeText(out, task->Category(), ofTask("category"));
        }
    }
}

// Writes next to the target and renames over it only when every byte is on disk, so a
// failure never costs the chart that was there before. The temporary file goes with the
// QSaveFile.
void writeChartFile(const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories)
{
    // Renaming over a device, a pipe or a folder would replace it with a file. A link to a
    // regular file is followed: the file it names is replaced.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile())
        throw Error(
            75, QStringLiteral("Path/File access error (%1 is not a regular file)").arg(fileName));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw accessError(file);
    writeChart(file, resources, categories);
    if (const QString failure = commitWholeFile(file); !failure.isEmpty())
        throw Error(Error::DeviceIOError, QStringLiteral("Device I/O error (%1)").arg(failure));
}

// Opened for reading a block at a time: the format test comes first, and a large file that is
// no chart costs no memory.
void openChartFile(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw accessError(file);
    if (file.isSequential())
        throw Error(Error::PathFileAccessError,
            QStringLiteral("Path/File access error (not a regular file)"));
}

struct Header
{
    qint32 formatId = CurrentFormat;
    QString title;
    QString subject;
    QString creator;
    QString description;
};

Header readHeader(ChartReader &in)
{
    Header header;
    in.readFloat32(); // the writer's version, never tested
    header.formatId = in.readInt32();
    header.title = in.readText();
    header.subject = in.readText();
    header.creator = in.readText();
    header.description = in.readText();
    return header;
}

void applyHeader(pvnRsrcCol &resources, const Header &header)
{
    resources.setTitle(header.title);
    resources.setSubject(header.subject);
    resources.setCreator(header.creator);
    resources.setDescription(header.description);
}

void readFontAndSettings(ChartReader &in, pvnRsrcCol &resources)
{
    const bool bold = in.readBool();
    const bool italic = in.readBool();
    const QString name = in.readText();
    const qint32 size = in.readInt32();
    const bool strikethrough = in.readBool();
    const bool underline = in.readBool();
    const qint32 weight = in.readInt32();
    const std::shared_ptr<ChartFont> font = fontOf(resources);
    font->setBold(bold);
    font->setItalic(italic);
    font->setName(name);
    font->setSize(size);
    font->setStrikethrough(strikethrough);
    font->setUnderline(underline);
    font->setWeight(weight);

    const quint32 backColor = in.readColor();
    const qint16 decimalPlaces = in.readInt16();
    const QString graphTitle = in.readText();
    const quint32 gridColor = in.readColor();
    const double incrementHorz = in.readFloat64();
    const double maxX = in.readFloat64();
    const double minX = in.readFloat64();
    const qint32 mode = in.readInt32();
    const quint32 shadowColor = in.readColor();
    const bool showLegend = in.readBool();
    const quint32 textColor = in.readColor();
    const QString xAxisName = in.readText();
    const QString extraText = in.readText();
    resources.setBackColor(backColor);
    resources.setDecimalPlaces(decimalPlaces);
    resources.setGraphTitle(graphTitle);
    resources.setGridColor(gridColor);
    resources.setIncrementHorz(incrementHorz);
    resources.setMaxX(maxX);
    resources.setMinX(minX);
    resources.setMode(mode);
    resources.setShadowColor(shadowColor);
    resources.setShowLegend(showLegend);
    resources.setTextColor(textColor);
    resources.setXAxisName(xAxisName);
    resources.setExtraText(extraText);
}

void readCategories(ChartReader &in, pvnCategoryCol &categories)
{
    const qint32 count = in.readCount(namedColorRecordMin);
    for (qint32 i = 0; i < count; ++i) {
        const QString name = in.readText();
        const quint32 color = in.readColor();
        categories.Add(name, color);
    }
}

// Clears the resources and refills them; the earlier layout's tasks have no category.
// The model lets a resource be renamed to another's name and a task's ends be moved onto its
// neighbour, and saving keeps both: the stored chart is taken back as it was written, a second
// resource of a name under a key of its own and tasks without the overlap test.
void readResources(ChartReader &in, pvnRsrcCol &resources, bool withCategories)
{
    resources.setSuppressEvents(true);
    resources.Clear();
    const qint32 count = in.readCount(resourceRecordMin);
    for (qint32 i = 0; i < count; ++i) {
        const QString name = in.readText();
        const quint32 color = in.readColor();
        const std::shared_ptr<pvnTaskCol> tasks = resources.AddStored(name, color)->Tasks();
        const qint32 taskCount
            = in.readCount(withCategories ? taskRecordMin : earlierTaskRecordMin);
        tasks->ReserveStored(taskCount);
        for (qint32 j = 0; j < taskCount; ++j) {
            const double xStart = in.readFloat64();
            const double xEnd = in.readFloat64();
            const QString description = in.readText();
            const QString category = withCategories ? in.readText() : QString();
            tasks->AddStored(xStart, xEnd, description, category);
        }
    }
}

// The end of every load, whatever happened before.
void finishLoad(pvnRsrcCol &resources)
{
    resources.setSuppressEvents(false);
    UiServices::current()->setBusyPointer(false);
}

// The frame of every load: the missing-file message, the busy pointer and SuppressEvents held
// for the whole load, any failure reported under the procedure's name, and the same end in
// every case. read gets the file's bytes and returns the result.
template<typename Read>
bool load(const QString &fileName, pvnRsrcCol &resources, const QString &procedure, Read read)
{
    if (!FileExists(fileName)) {
        UiServices::current()->messageBox(QStringLiteral("The specified file does not exist."),
            UiServices::Icon::Information, errorTitle);
        finishLoad(resources);
        return false;
    }
    UiServices::current()->setBusyPointer(true);
    resources.setSuppressEvents(true);
    bool loaded = false;
    try {
        QFile file(fileName);
        openChartFile(file);
        const qint64 size = file.size();
        ChartReader in(file, size);
        loaded = read(size == 0, in);
    } catch (...) {
        reportCurrentError(procedure);
    }
    finishLoad(resources);
    return loaded;
}

} // namespace

void writeChart(QIODevice &device, pvnRsrcCol &resources, pvnCategoryCol &categories)
{
    ChartWriter out(device);
    writeRecords(out, resources, categories);
    out.flush();
}

bool SaveFile(const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories)
{
    UiServices::current()->setBusyPointer(true);
    bool saved = false;
    try {
        writeChartFile(fileName, resources, categories);
        resources.setDirty(false);
        saved = true;
    } catch (...) {
        reportCurrentError(QStringLiteral("FileOps.SaveFile"));
    }
    UiServices::current()->setBusyPointer(false);
    return saved;
}

bool LoadFile(const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories)
{
    return load(
        fileName, resources, QStringLiteral("FileOps.LoadFile"), [&](bool empty, ChartReader &in) {
            // An empty file has no header and is read as the current layout.
            if (!empty) {
                const Header header = readHeader(in);
                if (header.formatId == EarlierFormat)
                    return LoadFile_Old(fileName, resources);
                if (header.formatId != CurrentFormat) {
                    UiServices::current()->messageBox(
                        nonCompatibleMessage, UiServices::Icon::Warning, errorTitle);
                    return false;
                }
                applyHeader(resources, header);
            }
            readFontAndSettings(in, resources);
            readCategories(in, categories);
            readResources(in, resources, true);
            resources.setDirty(false);
            return true;
        });
}

bool LoadFile_Old(const QString &fileName, pvnRsrcCol &resources)
{
    return load(fileName, resources, QStringLiteral("FileOps.LoadFile_Old"),
        [&](bool empty, ChartReader &in) {
            // No format test on this path: any header's texts are taken.
            if (!empty)
                applyHeader(resources, readHeader(in));
            readFontAndSettings(in, resources);
            readResources(in, resources, false);
            resources.setDirty(false);
            return true;
        });
}

void DeleteFile(const QString &fileName)
{
    QFile::remove(fileName);
}

bool FileExists(const QString &fileName)
{
    // Only regular files: opening a named pipe for reading would wait for a writer.
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly);
}

qint32 StoredFormat(const QString &fileName)
{
    QFile file(fileName);
    if (!FileExists(fileName) || !file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray start = file.read(8);
    if (start.size() < 8)
        return CurrentFormat;
    return qFromLittleEndian<qint32>(start.constData() + 4);
}

} // namespace FileOps
} // namespace Vanechart
