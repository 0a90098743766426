// The plotvane command: reading a chart from a chart file, JSON or a CSV table, for every
// subcommand.
#include "chartinput.h"

#include <Vanechart/ChartDate>
#include <Vanechart/ChartFont>
#include <Vanechart/ChartJson>
#include <Vanechart/ChartProperties>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace PlotvaneCli {

using namespace Vanechart;

namespace {

bool isStandardInput(const QString &fileName)
{
    return fileName == QLatin1String("-");
}

bool isCsvFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

// A finite number in the C notation, as the table's numbers are.
std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The whole input, at most limit bytes; standard input for "-". Prints what went wrong.
int readInput(const QString &fileName, qint64 limit, QString (*tooLarge)(qint64), QByteArray &bytes)
{
    // A short block means end of input or a read error; ferror below tells the two apart. Example
    // with a limit of 100000: the first block brings 65536 bytes (still within the limit), the
    // second brings the total to 131072, so the loop stops and the input is refused. At most one
    // block beyond the limit is ever held.
    if (isStandardInput(fileName)) {
        // Read up to one byte past the limit: a longer input is refused without holding it all.
        bytes.clear();
        char block[65536];
        while (bytes.size() <= limit) {
            const size_t got = std::fread(block, 1, sizeof block, stdin);
            bytes.append(block, qsizetype(got));
            if (got < sizeof block)
                break;
        }
        if (std::ferror(stdin)) {
            printError(QStringLiteral("cannot read standard input"));
            return ExitFileError;
        }
        // The size given to tooLarge is only what was read before stopping, not the full length of
        // the input.
        if (bytes.size() > limit) {
            printError(QStringLiteral("standard input: %1").arg(tooLarge(bytes.size())));
            return ExitFileError;
        }
        return ExitOk;
    }
    // A file that fails this check returns ExitFileError here without opening it; this function
    // adds no message of its own for that case.
    if (!inputIsReadable(fileName))
        return ExitFileError;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
        return ExitFileError;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > limit) {
        printError(QStringLiteral("%1: %2").arg(fileName, tooLarge(file.size())));
        return ExitFileError;
    }
    bytes = file.readAll();
    return ExitOk;
}

// A table's chart has one font wherever it is read, in whole points as a chart file keeps it,
// so that a table draws as the chart file converted from it.
void useTableFont(ChartFont &font)
{
    // Every attribute is set, weight included, so nothing the collection's font held before
    // carries over into a table's chart.
    font.setName(QStringLiteral("Arial"));
    font.setSize(10);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikethrough(false);
    font.setWeight(400);
}

// The settings of a new chart, which a table does not carry.
void applyNewChartSettings(pvnRsrcCol &resources)
{
    // A default-constructed ChartProperties supplies the values. Only these seven settings are
    // copied; anything else in the collection keeps what it had.
    const ChartProperties defaults;
    resources.setBackColor(defaults.BackColor);
    resources.setDecimalPlaces(defaults.DecimalPlaces);
    resources.setGridColor(defaults.GridColor);
    resources.setMode(defaults.Mode);
    resources.setShadowColor(defaults.ShadowColor);
    resources.setShowLegend(defaults.ShowLegend);
    resources.setTextColor(defaults.TextColor);
}

int readCsv(const QString &fileName, const InputOptions &options, pvnRsrcCol &resources,
    pvnCategoryCol &categories, bool &dateTable)
{
    // The font is adjusted only when the collection has one; a null font skips this step.
    if (const std::shared_ptr<ChartFont> font = resources.Font())
        useTableFont(*font);
    // The palette chart is read with default options, so its format follows its own ending and no
    // table option applies to it. Its categories are copied before the table is parsed so the
    // table's category column can name them.
    if (!options.categories.isEmpty()) {
        ChartDocument palette;
        if (const int status = loadChart(options.categories, InputOptions(), palette))
            return status;
        const qint32 count = palette.categories->Count();
        // Category items are numbered from 1 to Count, both ends included.
        for (qint32 i = 1; i <= count; ++i) {
            const auto category = palette.categories->Item(i);
            categories.Add(category->Name(), category->Color());
        }
    }
    QByteArray bytes;
    if (const int status
        = readInput(fileName, ChartCsv::MaxCsvSize, &ChartCsv::tooLargeMessage, bytes))
        return status;

    // Without options the picture is titled after the file and its axis has no name.
    ChartCsv::Settings settings = options.csv;
    // Only an unset optional means no --title; an explicit empty --title stays empty. Example:
    // "plan.v2.csv" is titled "plan.v2", and standard input gets an empty title.
    if (!settings.graphTitle)
        settings.graphTitle
            = isStandardInput(fileName) ? QString() : QFileInfo(fileName).completeBaseName();
    if (!settings.axisName)
        settings.axisName = QString();
    QStringList errors;
    QStringList warnings;
    // fromCsv fills dateTable, which readChart then turns into the chart's date axis.
    const bool read
        = ChartCsv::fromCsv(bytes, resources, categories, settings, &errors, &warnings, &dateTable);
    const QString name = isStandardInput(fileName) ? QStringLiteral("standard input") : fileName;
    // Warnings are printed even when the read succeeds, and all of them come before any error. The
    // status depends only on fromCsv's result.
    for (const QString &warning : std::as_const(warnings))
        printError(QStringLiteral("%1: warning: %2").arg(name, warning));
    for (const QString &error : std::as_const(errors))
        printError(QStringLiteral("%1: %2").arg(name, error));
    return read ? ExitOk : ExitFileError;
}

int readJson(
    const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories, bool &dateAxis)
{
    QByteArray bytes;
    if (const int status
        = readInput(fileName, ChartJson::MaxJsonSize, &ChartJson::tooLargeMessage, bytes))
        return status;
    QString message;
    // The message is prefixed with the file name, or with "standard input" for "-".
    if (!ChartJson::fromJson(bytes, resources, categories, &message, &dateAxis)) {
        printError(QStringLiteral("%1: %2").arg(
            isStandardInput(fileName) ? QStringLiteral("standard input") : fileName, message));
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace

// --from overrides the ending, so "plan.csv --from json" is read as JSON. Anything else, including
// "-" without --from, counts as a chart file, which inputProblem then refuses for standard input.
InputFormat inputFormat(const QString &fileName, const InputOptions &options)
{
    if (options.from)
        return *options.from;
    if (isJsonFile(fileName))
        return InputFormat::Json;
    if (isCsvFile(fileName))
        return InputFormat::Csv;
    return InputFormat::Chart;
}

bool takeInputOption(
    const QStringList &arguments, qsizetype &i, InputOptions &options, QString &problem)
{
    const QString &option = arguments.at(i);
    // --dates is the only option here that takes no value.
    if (option == QLatin1String("--dates")) {
        options.dates = true;
        return true;
    }
    const bool known = option == QLatin1String("--from") || option == QLatin1String("--title")
        || option == QLatin1String("--axis-name") || option == QLatin1String("--min-x")
        || option == QLatin1String("--max-x") || option == QLatin1String("--increment")
        || option == QLatin1String("--categories");
    // Returning false leaves i and problem untouched, so the caller can test its own options
    // against this argument.
    if (!known)
        return false;
    // A missing value still returns true, with a problem set and i not advanced.
    if (i + 1 >= arguments.size()) {
        problem = QStringLiteral("%1 needs a value").arg(option);
        return true;
    }
    // i now rests on the value, so the caller's ++i moves past it.
    const QString value = arguments.at(++i);
    if (option == QLatin1String("--from")) {
        // Only lower-case names are accepted; "PVD" is refused.
        if (value == QLatin1String("pvd"))
            options.from = InputFormat::Chart;
        else if (value == QLatin1String("json"))
            options.from = InputFormat::Json;
        else if (value == QLatin1String("csv"))
            options.from = InputFormat::Csv;
        else
            problem = QStringLiteral("--from needs pvd, json or csv");
    } else if (option == QLatin1String("--title")) {
        // If an option is repeated, the later value replaces the earlier one.
        options.csv.graphTitle = value;
    } else if (option == QLatin1String("--axis-name")) {
        options.csv.axisName = value;
    } else if (option == QLatin1String("--categories")) {
        options.categories = value;
    } else if (option != QLatin1String("--increment")) {
        // An axis end: a number, or a date whose day a date alone at --max-x includes.
        bool dateOnly = false;
        // The text is first tried as a number, and a date is tried only when that fails. The
        // assignment inside the condition stores the date's day count. Example: "--max-x
        // 2026-03-02" without a time becomes the next day's start, so all of March 2 is included.
        // A plain number or a date with a time is not adjusted, and --min-x always keeps the start
        // of its day.
        std::optional<double> end = parseNumber(value);
        if (!end && (end = ChartDate::FromText(value, &dateOnly)) && dateOnly
            && option == QLatin1String("--max-x"))
            *end += 1;
        if (!end)
            problem = QStringLiteral("%1 needs a number or a date, such as 10, 2.5 or 2026-03-02")
                          .arg(option);
        else if (option == QLatin1String("--min-x"))
            options.csv.minX = end;
        else
            options.csv.maxX = end;
    } else {
        const std::optional<double> number = parseNumber(value);
        // The test !(x > 0) rejects zero and negatives alike.
        if (!number)
            problem = QStringLiteral("%1 needs a number, such as 10 or 2.5").arg(option);
        else if (!(*number > 0))
            problem = QStringLiteral("--increment needs a number above 0");
        else
            options.csv.increment = number;
    }
    // Returns true even when a problem was set, because the option itself was recognised.
    return true;
}

QString inputProblem(const QString &fileName, const InputOptions &options)
{
    const InputFormat format = inputFormat(fileName, options);
    if (isStandardInput(fileName) && format == InputFormat::Chart)
        return QStringLiteral("standard input (-) is read with --from csv or --from json");
    const ChartCsv::Settings &csv = options.csv;
    // Any CSV setting that is present counts, even an explicitly empty title.
    const bool settings = csv.graphTitle || csv.axisName || csv.minX || csv.maxX || csv.increment;
    if (format != InputFormat::Csv && (settings || !options.categories.isEmpty()))
        return QStringLiteral("--title, --axis-name, --min-x, --max-x, --increment and "
                              "--categories go with a CSV table");
    // Equal ends are refused, so "--min-x 5 --max-x 5" fails. "--min-x 2026-03-02 --max-x
    // 2026-03-02" passes, because the date-only --max-x was already moved a day later.
    if (csv.minX && csv.maxX && !(*csv.minX < *csv.maxX))
        return QStringLiteral("--min-x must be below --max-x");
    return QString();
}

int loadChart(const QString &fileName, const InputOptions &options, ChartDocument &document)
{
    // dateAxis starts from --dates; chart files go to the two-argument loadChart overload.
    document.dateAxis = options.dates;
    const InputFormat format = inputFormat(fileName, options);
    if (format == InputFormat::Chart)
        return loadChart(fileName, document);
    // Only a table is given new-chart defaults; a JSON chart brings its own settings.
    if (format == InputFormat::Csv)
        applyNewChartSettings(*document.resources);
    return readChart(
        fileName, options, *document.resources, *document.categories, document.dateAxis);
}

int readChart(const QString &fileName, const InputOptions &options, pvnRsrcCol &resources,
    pvnCategoryCol &categories, bool &dateAxis)
{
    // read receives either the table's "is a date table" result or JSON's date-axis setting,
    // depending on the format.
    bool read = false;
    const int status = inputFormat(fileName, options) == InputFormat::Csv
        ? readCsv(fileName, options, resources, categories, read)
        : readJson(fileName, resources, categories, read);
    // --dates forces a date axis; otherwise the input decides. dateAxis is written even when
    // reading fails.
    dateAxis = options.dates || read;
    return status;
}

} // namespace PlotvaneCli
