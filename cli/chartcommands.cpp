// The plotvane command: dump and convert, chart files without a window.
#include "subcommand.h"

#include "chartinput.h"

#include <Vanechart/ChartCsv>
#include <Vanechart/ChartJson>
#include <Vanechart/FileOps>
#include <Vanechart/SaveFileCommit>
#include <Vanechart/SystemColors>

#include <QSaveFile>
#include <QStringList>

namespace PlotvaneCli {

using namespace Vanechart;

namespace {

QByteArray jsonOf(const ChartDocument &document)
{
    return ChartJson::toJson(
        *document.resources, *document.categories, document.format, document.dateAxis);
}

int writeWholeFile(const QString &fileName, const QByteArray &json)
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

// Splits the arguments into file names and input options; returns what is wrong, if anything.
QString parseFiles(const QStringList &arguments, QStringList &files, InputOptions &options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString problem;
        if (takeInputOption(arguments, i, options, problem)) {
            if (!problem.isEmpty())
                return problem;
        } else if (arguments.at(i).startsWith(QLatin1Char('-')) && arguments.at(i).size() > 1) {
            return QStringLiteral("unexpected argument %1").arg(arguments.at(i));
        } else {
            files.append(arguments.at(i));
        }
    }
    return QString();
}

// The chart's tasks as a CSV table, with dates when it is shown on a date axis; system colours
// as the classic palette has them. A chart the table would not give back (read with the chart's
// categories) is refused, nothing written.
int writeCsvFile(const QString &fileName, const ChartDocument &document)
{
    QByteArray csv;
    QString message;
    if (!ChartCsv::toCsv(
            *document.resources, csv, &message,
            [](ColorValue color) { return quint32(SystemColors::rgb(color) & 0xFFFFFF); },
            document.categories.get(), document.dateAxis)) {
        printError(QStringLiteral("cannot write %1: %2").arg(fileName, message));
        return ExitFileError;
    }
    return writeWholeFile(fileName, csv);
}

} // namespace

int dumpCommand(const QStringList &arguments)
{
    QStringList files;
    InputOptions options;
    QString problem = parseFiles(arguments, files, options);
    if (problem.isEmpty() && files.size() != 1)
        problem = QStringLiteral("dump takes one file");
    if (problem.isEmpty())
        problem = inputProblem(files.value(0), options);
    if (!problem.isEmpty()) {
        printError(problem);
        return ExitUsage;
    }
    ChartDocument document;
    if (const int status = loadChart(files.at(0), options, document))
        return status;
    if (!writeStandardOutput(jsonOf(document))) {
        printError(QStringLiteral("cannot write to standard output"));
        return ExitFileError;
    }
    return ExitOk;
}

int convertCommand(const QStringList &arguments)
{
    QStringList files;
    InputOptions options;
    QString problem = parseFiles(arguments, files, options);
    if (problem.isEmpty() && files.size() != 2)
        problem = QStringLiteral("convert takes an input and an output file");
    const QString output = files.value(1);
    const bool csvOutput = output.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    if (problem.isEmpty() && !isJsonFile(output) && !isChartFile(output) && !csvOutput)
        problem = QStringLiteral("the output file must end in .pvd, .json or .csv: %1").arg(output);
    if (problem.isEmpty())
        problem = inputProblem(files.value(0), options);
    if (!problem.isEmpty()) {
        printError(problem);
        return ExitUsage;
    }
    ChartDocument document;
    if (const int status = loadChart(files.at(0), options, document))
        return status;
    if (isJsonFile(output))
        return writeWholeFile(output, jsonOf(document));
    if (csvOutput)
        return writeCsvFile(output, document);
    if (!FileOps::SaveFile(output, *document.resources, *document.categories)) {
        printError(QStringLiteral("could not write the chart file %1").arg(output));
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace PlotvaneCli
