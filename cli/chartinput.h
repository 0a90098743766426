// The plotvane command: reading a chart from a chart file, JSON or a CSV table, for every
// subcommand.
#pragma once

#include "subcommand.h"

#include <Vanechart/ChartCsv>

#include <QStringList>

#include <optional>

namespace Vanechart {
class Plotvane;
} // namespace Vanechart

namespace PlotvaneCli {

enum class InputFormat { Chart, Json, Csv };

// How to read an input: its format when the ending does not say it (standard input, "-"), the
// chart settings for a CSV table, and the chart whose categories the table's category column
// names.
struct InputOptions
{
    std::optional<InputFormat> from;
    Vanechart::ChartCsv::Settings csv;
    QString categories;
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

// Puts the chart of the input into the control as OpenFile puts a chart file, without drawing
// while the control's DoUpdate is off. Prints its own messages; returns ExitOk or ExitFileError.
int openChart(Vanechart::Plotvane &control, const QString &fileName, const InputOptions &options);

} // namespace PlotvaneCli
