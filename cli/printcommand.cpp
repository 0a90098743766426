// The plotvane command: print, a chart file printed by a real control without a dialog.
#include "subcommand.h"

#include "chartinput.h"

#include <Sheetcraft/PrinterService>
#include <Sheetcraft/PrintOptions>
#include <Vanechart/ErrorReportWatch>
#include <Vanechart/Plotvane>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QStringList>

namespace PlotvaneCli {

using namespace Vanechart;

namespace {

    // The chart's size on paper at 15 twips a pixel: 7.5 x 5.6 inches, within the printable
    // width of A4 and of Letter in either orientation.
    constexpr QSize chartSize(720, 540);

    struct PrintArguments
    {
        QString input;
        QString printer;
        bool fit = false;
        qint16 copies = 1;
        bool landscape = false;
        InputOptions inputOptions;
    };

    // Returns an empty text when the arguments are sound, else what is wrong with them.
    QString parseArguments(const QStringList &arguments, PrintArguments &options)
    {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString &argument = arguments.at(i);
            const bool hasValue = i + 1 < arguments.size();
            if (argument == QLatin1String("--printer")) {
                if (!hasValue || arguments.at(i + 1).isEmpty())
                    return QStringLiteral("--printer needs a printer name");
                options.printer = arguments.at(++i);
            } else if (argument == QLatin1String("--copies")) {
                bool ok = false;
                const int copies = hasValue ? arguments.at(++i).toInt(&ok) : 0;
                if (!ok || copies < 1 || copies > 9999)
                    return QStringLiteral("--copies needs a number from 1 to 9999");
                options.copies = qint16(copies);
            } else if (argument == QLatin1String("--fit")) {
                options.fit = true;
            } else if (argument == QLatin1String("--landscape")) {
                options.landscape = true;
            } else if (QString problem;
                       takeInputOption(arguments, i, options.inputOptions, problem)) {
                if (!problem.isEmpty())
                    return problem;
            } else if (argument == QLatin1String("-") && options.input.isEmpty()) {
                options.input = argument;
            } else if (argument.startsWith(QLatin1Char('-')) || !options.input.isEmpty()) {
                return QStringLiteral("unexpected argument %1").arg(argument);
            } else {
                options.input = argument;
            }
        }
        if (options.input.isEmpty())
            return QStringLiteral("print needs a chart file");
        return inputProblem(options.input, options.inputOptions);
    }

    // The installed printer of that name (any letter case), or an empty text.
    QString installedPrinter(const QString &name)
    {
        const QStringList names = Sheetcraft::PrinterService::current()->printerNames();
        for (const QString &installed : names) {
            if (installed.compare(name, Qt::CaseInsensitive) == 0)
                return installed;
        }
        return QString();
    }

} // namespace

int printCommand(const QStringList &arguments)
{
    PrintArguments options;
    const QString problem = parseArguments(arguments, options);
    if (!problem.isEmpty()) {
        printError(problem);
        return ExitUsage;
    }
    // Without any printer the control itself says so; a name that is not installed would
    // silently print elsewhere, so it is refused here.
    if (!options.printer.isEmpty()
        && !Sheetcraft::PrinterService::current()->printerNames().isEmpty()
        && installedPrinter(options.printer).isEmpty()) {
        printError(QStringLiteral("there is no printer named %1 (installed: %2)")
                       .arg(options.printer,
                           Sheetcraft::PrinterService::current()->printerNames().join(
                               QLatin1String(", "))));
        return ExitFileError;
    }

    // A hidden widget hears of its size only when shown, and showing a control flashes its
    // about box, so the resize notification is sent directly.
    Plotvane control;
    control.resize(chartSize);
    QResizeEvent resized(chartSize, QSize());
    QCoreApplication::sendEvent(&control, &resized);
    ErrorReportWatch watch;
    if (const int status = openChart(control, options.input, options.inputOptions))
        return status;
    // A chart whose settings could not all be taken over would be printed with others.
    if (watch.reported()) {
        printError(QStringLiteral("%1 could not be read without errors; it was not printed")
                       .arg(options.input));
        return ExitFileError;
    }

    Sheetcraft::PrintOptions &settings = *control.PrintOptions();
    settings.setPrinterName(options.printer);
    settings.setCopies(options.copies);
    settings.setOrientation(options.landscape ? Sheetcraft::Landscape : Sheetcraft::Portrait);
    settings.setFitToPage(options.fit);
    if (!control.GoPrint(true)) {
        printError(QStringLiteral("%1 was not printed").arg(options.input));
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace PlotvaneCli
