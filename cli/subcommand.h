// The plotvane command: what its subcommands share.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Vanechart {
class pvnRsrcCol;
class pvnCategoryCol;
} // namespace Vanechart

namespace PlotvaneCli {

// The command's exit status. A subcommand returning ExitUsage has said what is wrong; the
// command then prints its usage line.
enum ExitCode { ExitOk = 0, ExitFileError = 1, ExitUsage = 2 };

// "plotvane: <message>" on standard error.
void printError(const QString &message);
// Bytes on standard output; false when they could not be written.
bool writeStandardOutput(const QByteArray &bytes);

// A whole chart as the library holds it, with the layout it was read in and whether it is shown
// on a date axis.
struct ChartDocument
{
    ChartDocument();
    std::shared_ptr<Vanechart::pvnRsrcCol> resources;
    std::shared_ptr<Vanechart::pvnCategoryCol> categories;
    qint32 format;
    bool dateAxis = false;
};

// Whether a file name ends in ".json" (any letter case); everything else is read as a chart file.
bool isJsonFile(const QString &fileName);
bool isChartFile(const QString &fileName);

// Why a file cannot be read as a chart ("no such file", "it is a directory", "it is a named
// pipe", ...), or an empty text when it is a regular file that opens for reading.
QString unreadableInput(const QString &fileName);
// Says "cannot open <file>: <why>" and returns false when the file cannot be read as a chart.
bool inputIsReadable(const QString &fileName);
// Why a file cannot be replaced by a new one: it exists and is not a regular file (after
// following links); else an empty text.
QString unreplaceableOutput(const QString &fileName);

// Reads a chart file (through FileOps::LoadFile) or its JSON form into a fresh document. The file
// code prints its own messages; returns ExitOk or ExitFileError.
int loadChart(const QString &fileName, ChartDocument &document);

} // namespace PlotvaneCli
