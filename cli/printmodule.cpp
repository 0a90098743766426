// The plotvane command: the print subcommand's module, its entry points.
#include "printmodule.h"

#include <QApplication>

namespace PlotvaneCli {
int printCommand(const QStringList &arguments);
} // namespace PlotvaneCli

extern "C" {

Q_DECL_EXPORT QCoreApplication *plotvaneCreatePrintApplication(int &argc, char **argv)
{
    return new QApplication(argc, argv);
}

Q_DECL_EXPORT int plotvaneRunPrintCommand(const QStringList &arguments)
{
    return PlotvaneCli::printCommand(arguments);
}

} // extern "C"
