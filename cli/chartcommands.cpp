// The plotvane command: dump and convert, chart files without a window.
#include "subcommand.h"

#include "chartjson.h"
#include "fileops.h"
#include "savefilecommit.h"

#include <QSaveFile>
#include <QStringList>

namespace PlotvaneCli {

using namespace Vanechart;

namespace {

QByteArray jsonOf(const ChartDocument &document)
{
    return ChartJson::toJson(*document.resources, *document.categories, document.format);
}

int writeJsonFile(const QString &fileName, const QByteArray &json)
{
    // A new file renamed over a device or a pipe would replace it.
    if (const QString problem = unreplaceableOutput(fileName); !problem.isEmpty()) {
        printError(QStringLiteral("cannot write %1: %2").arg(fileName, problem));
        return ExitFileError;
    }
    QSaveFile file(fileName);
    QString failure;
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        failure = file.errorString();
    else
        failure = commitWholeFile(file);
    if (!failure.isEmpty()) {
        printError(QStringLiteral("cannot write %1: %2").arg(fileName, failure));
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace

int dumpCommand(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        printError(QStringLiteral("dump takes one file"));
        return ExitUsage;
    }
    ChartDocument document;
    if (const int status = loadChart(arguments.at(0), document))
        return status;
    if (!writeStandardOutput(jsonOf(document))) {
        printError(QStringLiteral("cannot write to standard output"));
        return ExitFileError;
    }
    return ExitOk;
}

int convertCommand(const QStringList &arguments)
{
    if (arguments.size() != 2) {
        printError(QStringLiteral("convert takes an input and an output file"));
        return ExitUsage;
    }
    const QString &output = arguments.at(1);
    if (!isJsonFile(output) && !isChartFile(output)) {
        printError(QStringLiteral("the output file must end in .pvd or .json: %1").arg(output));
        return ExitUsage;
    }
    ChartDocument document;
    if (const int status = loadChart(arguments.at(0), document))
        return status;
    if (isJsonFile(output))
        return writeJsonFile(output, jsonOf(document));
    if (!FileOps::SaveFile(output, *document.resources, *document.categories)) {
        printError(QStringLiteral("could not write the chart file %1").arg(output));
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace PlotvaneCli
