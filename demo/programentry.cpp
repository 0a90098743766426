// Plotvane Test: the program's entry point, which makes the services its windows use.
#include "main.h"
#include "programcontext.h"
#include "qtprogramdialogs.h"
#include "settingsstore.h"

#include <Vanechart/QtUiServices>

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The command line is read before any window system is needed, so that --version and
    // --help work without a display.
    std::optional<Main::Options> options;
    {
        QCoreApplication core(argc, argv);
        Main::setApplicationInfo();
        int exitCode = 0;
        QString message;
        options = Main::parseArguments(QCoreApplication::arguments(), &exitCode, &message);
        if (!options) {
            std::fputs(message.toLocal8Bit().constData(), exitCode == 0 ? stdout : stderr);
            return exitCode;
        }
    }

    QApplication app(argc, argv);
    Main::setApplicationInfo();
    QtProgramDialogs dialogs;
    SettingsStore settings(QStringLiteral("Kestrova\\PlotvaneExample"));
    Vanechart::QtUiServices ui;
    ProgramContext context(dialogs, settings, ui);
    Main program(context, *options);
    program.start();
    return QApplication::exec();
}
