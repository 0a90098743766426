// The plotvane command: reading a chart from a chart file, JSON or a CSV table, for every
// subcommand.
#pragma once

#include "subcommand.h"

#include <Vanechart/ChartCsv>

#include <QStringList>

#include <optional>

namespace PlotvaneCli {

enum class InputFormat { Chart, Json, Csv };

// How to read an input: its format when the ending does not say it (standard input, "-"), the
// chart settings for a CSV table, the chart whose categories the table's category column names,
// and whether its values are shown as dates whatever the input says (--dates).
struct InputOptions
{
    std::optional<InputFormat> from;
    Vanechart::ChartCsv::Settings csv;
    QString categories;
    bool dates = false;
};

// --from, else the ending: .json and .csv (any letter case), else a chart file.
InputFormat inputFormat(const QString &fileName, const InputOptions &options);

// Takes the input option at arguments[i] and its value, leaving i on the last argument taken.
// Returns false when arguments[i] is no input option; sets problem when its value is wrong.
bool takeInputOption(
    const QStringList &arguments, qsizetype &i, InputOptions &options, QString &problem);

// What is wrong with reading this input with these options, or an empty text.
QString inputProblem(const QString &fileName, const InputOptions &options);

// Reads a chart in any format into a fresh document; a CSV table starts from the settings of a
// new chart. Prints its own messages; returns ExitOk or ExitFileError.
int loadChart(const QString &fileName, const InputOptions &options, ChartDocument &document);

// Reads a JSON chart or a CSV table (by the options and the ending) into the collections, and
// sets `dateAxis` to whether it is shown on a date axis: with --dates, for a table of dates, or
// as the JSON chart says. Prints its own messages; returns ExitOk or ExitFileError.
int readChart(const QString &fileName, const InputOptions &options,
    Vanechart::pvnRsrcCol &resources, Vanechart::pvnCategoryCol &categories, bool &dateAxis);

// Puts the chart of the input into `chart` (an OffscreenChart, or the control for printing) as
// OpenFile puts a chart file, on a date axis where readChart() says so (a chart file only with
// --dates). Prints its own messages; returns ExitOk or ExitFileError.
template<typename Chart>
int openChart(Chart &chart, const QString &fileName, const InputOptions &options)
{
    if (inputFormat(fileName, options) == InputFormat::Chart) {
        if (!inputIsReadable(fileName))
            return ExitFileError;
        if (!chart.OpenFile(fileName)) {
            printError(QStringLiteral("cannot read %1").arg(fileName));
            return ExitFileError;
        }
        chart.setDateAxis(options.dates);
        return ExitOk;
    }
    int status = ExitOk;
    bool dateAxis = false;
    chart.ReadChart([&](Vanechart::pvnRsrcCol &resources, Vanechart::pvnCategoryCol &categories) {
        status = readChart(fileName, options, resources, categories, dateAxis);
        return status == ExitOk;
    });
    if (status == ExitOk)
        chart.setDateAxis(dateAxis);
    return status;
}

} // namespace PlotvaneCli
