// The plotvane command: the print subcommand's module, loaded only by `plotvane print`, so that
// the other subcommands load neither Qt Widgets nor Qt Print Support.
#pragma once

#include <QStringList>

class QCoreApplication;

namespace PlotvaneCli {

// The module's file name, and where it lies relative to the command once installed (from
// PLOTVANE_PRINT_MODULE_RELATIVE, set by the build); in the build tree it lies beside the command.
inline constexpr char printModuleFileName[] = "plotvane-print.so";

// What the module exports, by these C names: the application printing needs (a QApplication),
// and the subcommand itself, run once that application exists.
using CreatePrintApplication = QCoreApplication *(*)(int &argc, char **argv);
using RunPrintCommand = int (*)(const QStringList &arguments);
inline constexpr char createPrintApplicationName[] = "plotvaneCreatePrintApplication";
inline constexpr char runPrintCommandName[] = "plotvaneRunPrintCommand";

// Loads the module and creates the application it needs; prints why and returns null when the
// module cannot be loaded.
QCoreApplication *createPrintApplication(int &argc, char **argv);

} // namespace PlotvaneCli
