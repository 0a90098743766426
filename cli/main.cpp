// The plotvane command: reads, converts and shows chart files from scripts.
#include "printmodule.h"
#include "subcommand.h"

#include <Vanechart/Error>
#include <Vanechart/StderrUiServices>
#include <Vanechart/UiServices>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace PlotvaneCli {

// The subcommands: name, arguments, purpose, and the application it needs (Console runs without
// a display, Gui draws without widgets, Printing loads the print module, which brings widgets).
// Subcommand <name> is `int <name>Command(const QStringList &arguments)` in a source file of its
// own; adding one is one line here.
#define PLOTVANE_SUBCOMMANDS(X)                                                                    \
    X(dump, "FILE [INPUT OPTIONS]",                                                                \
        "Print a chart (.pvd, .json or .csv) as JSON on standard output.", Console)                \
    X(convert, "IN OUT [INPUT OPTIONS]",                                                           \
        "Convert a chart between .pvd, .json and .csv, chosen by the file endings; "               \
        ".pvd to .pvd rewrites it in the current layout.",                                         \
        Console)                                                                                   \
    X(render,                                                                                      \
        "FILE -o OUT.png|OUT.bmp|OUT.svg|OUT.pdf [--size WIDTHxHEIGHT] [--layout] "                \
        "[INPUT OPTIONS]",                                                                         \
        "Draw a chart (.pvd, .json or .csv) into a picture (default size 800x600); --layout also " \
        "prints the layout as JSON.",                                                              \
        Gui)                                                                                       \
    X(print, "FILE [--printer NAME] [--fit] [--copies N] [--landscape] [INPUT OPTIONS]",           \
        "Print a chart (.pvd, .json or .csv) without a dialog; --fit draws it anew to fill whole " \
        "pages.",                                                                                  \
        Printing)                                                                                  \
    /* end of the subcommands */

#define PLOTVANE_DECLARE(name, args, purpose, app) int name##Command(const QStringList &arguments);
// Expands to one declaration per row, for example int dumpCommand(const QStringList &arguments);,
// so the table below can take their addresses.
PLOTVANE_SUBCOMMANDS(PLOTVANE_DECLARE)

namespace {

// Decides which application object run() creates before the subcommand sees its arguments.
enum Application { Console, Gui, Printing };

struct Subcommand
{
    const char *name;
    const char *arguments;
    const char *purpose;
    Application application;
    int (*run)(const QStringList &arguments);
};

// #name turns dump into "dump", so the dump row becomes { "dump", "FILE [INPUT OPTIONS]", purpose,
// Console, &dumpCommand }.
#define PLOTVANE_ROW(name, args, purpose, app) { #name, args, purpose, app, &name##Command },
// The order of this table is both the order shown in the help and the order of lookup.
const Subcommand subcommands[] = { PLOTVANE_SUBCOMMANDS(PLOTVANE_ROW) };

QByteArray usageLine(const Subcommand &command)
{
    // For dump this gives "usage: plotvane dump FILE [INPUT OPTIONS]" followed by a newline.
    return QByteArray("usage: plotvane ") + command.name + ' ' + command.arguments + '\n';
}

QByteArray help()
{
    QByteArray text = "usage: plotvane SUBCOMMAND ARGUMENTS...\n"
                      "       plotvane --help\n\n"
                      "Reads and writes Plotvane chart files (.pvd), their JSON form and CSV\n"
                      "tables of their tasks (one row per task: resource,start,end,description,\n"
                      "and optionally category and color as #RRGGBB).\n"
                      "Messages go to standard error. Exit status: 0 done, 1 a file could not be\n"
                      "read or written, 2 wrong arguments.\n\nSubcommands:\n";
    // Each subcommand takes two lines: its name and arguments, then its purpose indented by six
    // spaces.
    for (const Subcommand &command : subcommands) {
        text += QByteArray("  ") + command.name + ' ' + command.arguments + "\n      "
            + command.purpose + '\n';
    }
    text += "\nInput options:\n"
            "  --from pvd|json|csv   the input's format when its ending does not say it;\n"
            "                        FILE - reads standard input (json or csv)\n"
            "  --title TEXT, --axis-name TEXT, --min-x N|DATE, --max-x N|DATE, --increment N\n"
            "                        a CSV table's chart settings; by default the title is\n"
            "                        the file's name and the range and increment fit the tasks\n"
            "  --categories CHART    the chart (.pvd or .json) whose categories a CSV table's\n"
            "                        category column names; they are copied into the chart\n"
            "  --dates               show the axis values as dates (days counted from\n"
            "                        1899-12-30); a CSV table of dates and a JSON chart with\n"
            "                        \"dateAxis\": true are shown so without it\n";
    return text;
}

const Subcommand *find(const char *name)
{
    // The match is exact and case-sensitive, so "Dump" is unknown and yields nullptr.
    for (const Subcommand &command : subcommands) {
        if (std::strcmp(command.name, name) == 0)
            return &command;
    }
    return nullptr;
}

// Any failure that escapes a subcommand, running out of memory included, ends in a message and
// exit status 1 rather than an abort.
int runGuarded(const Subcommand &command, const QStringList &arguments)
{
    try {
        return command.run(arguments);
    } catch (const Vanechart::Error &error) {
        printError(QStringLiteral("error %1: %2").arg(error.number()).arg(error.description()));
    } catch (const std::bad_alloc &) {
        printError(QStringLiteral("out of memory"));
    } catch (const std::exception &failure) {
        printError(
            QStringLiteral("unexpected failure: %1").arg(QString::fromLocal8Bit(failure.what())));
    } catch (...) {
        printError(QStringLiteral("unexpected failure"));
    }
    // Every caught failure ends here with status 1, after its message has been printed.
    return ExitFileError;
}

bool isHelp(const QString &argument)
{
    // The bare word "help" is accepted too, so "plotvane help" prints the full help.
    return argument == QLatin1String("--help") || argument == QLatin1String("-h")
        || argument == QLatin1String("help");
}

int run(int argc, char **argv)
{
    // With no subcommand, help goes to standard error with status 2; help that was asked for goes
    // to standard output with status 0.
    if (argc < 2) {
        std::fputs(help().constData(), stderr);
        return ExitUsage;
    }
    if (isHelp(QString::fromLocal8Bit(argv[1]))) {
        writeStandardOutput(help());
        return ExitOk;
    }
    // The lookup uses the raw argv, before any Qt application object exists, so an unknown name
    // never creates one.
    const Subcommand *command = find(argv[1]);
    if (!command) {
        printError(QStringLiteral("unknown subcommand %1 (see plotvane --help)")
                       .arg(QString::fromLocal8Bit(argv[1])));
        return ExitUsage;
    }

    // Held through the base class, the application lives until run returns, which is after the
    // subcommand has finished.
    std::unique_ptr<QCoreApplication> application;
    switch (command->application) {
    case Console:
        application = std::make_unique<QCoreApplication>(argc, argv);
        break;
    case Gui:
        application = std::make_unique<QGuiApplication>(argc, argv);
        break;
    case Printing:
        application.reset(createPrintApplication(argc, argv));
        // A null print application ends with status 1; no message is printed here.
        if (!application)
            return ExitFileError;
        break;
    }
    // QCoreApplication::arguments needs the application object, so this must follow the switch.
    // mid(2) drops the program name and the subcommand.
    const QStringList arguments = QCoreApplication::arguments().mid(2);
    // Only a lone help argument shows the subcommand's usage; with more arguments, the subcommand
    // receives them all.
    if (arguments.size() == 1 && isHelp(arguments.at(0))) {
        writeStandardOutput(usageLine(*command) + "  " + command->purpose + '\n');
        return ExitOk;
    }

    // File messages are printed, never shown as windows.
    Vanechart::StderrUiServices services;
    // The scope covers only the subcommand's run, so its file messages are printed rather than
    // shown.
    Vanechart::UiServicesScope scope(&services);
    const int status = runGuarded(*command, arguments);
    // Only wrong arguments get the usage line, printed after the subcommand's own message.
    if (status == ExitUsage)
        std::fputs(usageLine(*command).constData(), stderr);
    return status;
}

} // namespace
} // namespace PlotvaneCli

int main(int argc, char **argv)
{
    return PlotvaneCli::run(argc, argv);
}
