// The plotvane command: finding and loading the print subcommand's module.
#include "printmodule.h"
#include "subcommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace PlotvaneCli {

namespace {

RunPrintCommand runPrint = nullptr;

// Beside the command (the build tree), then below the install prefix relative to the command,
// then in the configured install folder.
QStringList moduleCandidates()
{
    const QString command = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir folder = QFileInfo(command).absoluteDir();
    const QString name = QString::fromLatin1(printModuleFileName);
    return { folder.filePath(name),
        QDir::cleanPath(folder.filePath(QStringLiteral(PLOTVANE_PRINT_MODULE_RELATIVE "/") + name)),
        QStringLiteral(PLOTVANE_PRINT_MODULE_DIR "/") + name };
}

} // namespace

QCoreApplication *createPrintApplication(int &argc, char **argv)
{
    const QStringList candidates = moduleCandidates();
    QString path = candidates.constLast();
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    // Kept loaded for the life of the process: the application it creates lives until the end.
    static QLibrary module;
    module.setFileName(path);
    const auto create
        = reinterpret_cast<CreatePrintApplication>(module.resolve(createPrintApplicationName));
    runPrint = reinterpret_cast<RunPrintCommand>(module.resolve(runPrintCommandName));
    if (!create || !runPrint) {
        printError(QStringLiteral("cannot load the print module: %1").arg(module.errorString()));
        return nullptr;
    }
    return create(argc, argv);
}

// The command table's entry for print: the module's own printCommand, which the module keeps to
// itself, runs once the application it created exists.
int printCommand(const QStringList &arguments)
{
    return runPrint(arguments);
}

} // namespace PlotvaneCli
