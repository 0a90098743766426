// The plotvane command: what its subcommands share.
#include "subcommand.h"

#include <Vanechart/ChartFont>
#include <Vanechart/ChartJson>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace PlotvaneCli {

using namespace Vanechart;

void printError(const QString &message)
{
    // Converted to the local 8-bit encoding and flushed at once.
    std::fprintf(stderr, "plotvane: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool writeStandardOutput(const QByteArray &bytes)
{
    // True only when every byte was written and the flush succeeded.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
        && std::fflush(stdout) == 0;
}

// Fresh, empty collections; format starts as the current one, and loadChart replaces it with the
// stored format when it reads a chart file, but not for JSON.
ChartDocument::ChartDocument()
    : resources(pvnRsrcCol::create())
    , categories(pvnCategoryCol::create())
    , format(FileOps::CurrentFormat)
{
    // The control always hands its font to the collection; the file reader sets it in place.
    resources->setFont(ChartFont::create());
}

bool isJsonFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

bool isChartFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".pvd"), Qt::CaseInsensitive);
}

namespace {

// What a path names when it is not a regular file, after following links.
QString kindOf(const QString &fileName)
{
    struct stat status
    {
    };
    // stat follows links; a path that cannot be examined gives an empty text, leaving the later
    // open to report the failure.
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return QString();
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a directory");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("it is a named pipe (FIFO), not a file");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("it is a socket, not a file");
    // Any remaining type that is not a regular file.
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a regular file");
    return QString();
}

} // namespace

QString unreadableInput(const QString &fileName)
{
    const QFileInfo info(fileName);
    // exists() follows links, so a link to nothing counts as missing while isSymLink() is still
    // true.
    if (!info.exists())
        return info.isSymLink() ? QStringLiteral("it is a link to nothing")
                                : QStringLiteral("no such file");
    if (const QString kind = kindOf(fileName); !kind.isEmpty())
        return kind;
    QFile file(fileName);
    // A regular file that fails to open, such as one without read permission, gets Qt's error
    // text.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    return QString();
}

bool inputIsReadable(const QString &fileName)
{
    const QString problem = unreadableInput(fileName);
    if (!problem.isEmpty())
        printError(QStringLiteral("cannot open %1: %2").arg(fileName, problem));
    return problem.isEmpty();
}

QString unreplaceableOutput(const QString &fileName)
{
    // A missing output can be created, and an existing regular file can be replaced: both give an
    // empty text.
    return QFileInfo::exists(fileName) ? kindOf(fileName) : QString();
}

int loadChart(const QString &fileName, ChartDocument &document)
{
    if (!inputIsReadable(fileName))
        return ExitFileError;
    // Any name not ending in ".json" goes to the chart-file reader, whatever its ending.
    if (!isJsonFile(fileName)) {
        document.format = FileOps::StoredFormat(fileName);
        if (!FileOps::LoadFile(fileName, *document.resources, *document.categories)) {
            printError(QStringLiteral("could not read the chart file %1").arg(fileName));
            return ExitFileError;
        }
        return ExitOk;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
        return ExitFileError;
    }
    // The size is checked before readAll, so an oversized JSON file is never read into memory.
    if (file.size() > ChartJson::MaxJsonSize) {
        printError(QStringLiteral("%1: %2").arg(fileName, ChartJson::tooLargeMessage(file.size())));
        return ExitFileError;
    }
    QString message;
    if (!ChartJson::fromJson(file.readAll(), *document.resources, *document.categories, &message)) {
        printError(QStringLiteral("%1: %2").arg(fileName, message));
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace PlotvaneCli
