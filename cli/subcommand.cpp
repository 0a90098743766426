// The plotvane command: what its subcommands share.
#include "subcommand.h"

#include "chartfont.h"
#include "chartjson.h"
#include "fileops.h"
#include "pvncategorycol.h"
#include "pvnrsrccol.h"

#include <QFile>

#include <cstdio>

namespace PlotvaneCli {

using namespace Vanechart;

void printError(const QString &message)
{
    std::fprintf(stderr, "plotvane: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool writeStandardOutput(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
        && std::fflush(stdout) == 0;
}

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

int loadChart(const QString &fileName, ChartDocument &document)
{
    if (!isJsonFile(fileName)) {
        document.format = FileOps::StoredFormat(fileName);
        if (!FileOps::LoadFile(fileName, *document.resources, *document.categories)) {
            printError(QStringLiteral("could not read the chart file %1").arg(fileName));
            return ExitFileError;
        }
        return ExitOk;
    }
    if (!FileOps::FileExists(fileName)) {
        printError(QStringLiteral("cannot open %1: no such file").arg(fileName));
        return ExitFileError;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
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
