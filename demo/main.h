// Plotvane Test: the program's start. main() parses the command line into Main::Options, makes
// the ProgramContext and hands both to Main, which shows the splash window and then the main
// window with the files given opened. --screenshot FILE saves a picture of the main window once
// the charts are drawn and leaves the program: screenshotSteps() is the place where the headless
// screenshot prepares what it shows.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ProgramContext;
class frmMDI;

class Main
{
public:
    struct Options
    {
        QStringList files;
        bool splash = true;
        QString screenshotFile;
    };

    // The program's identity: "Plotvane Test", "Kestrova", 1.0.32.
    static void setApplicationInfo();
    // "Kestrova Plotvane Test 1.0.32"
    static QString versionText();
    // Options from the arguments (the program's name first). Nothing when the program should
    // stop at once: then exitCode and the text for standard output or error are set.
    static std::optional<Options> parseArguments(
        const QStringList &arguments, int *exitCode, QString *message);

    Main(ProgramContext &context, Options options);
    ~Main();

    // Shows the splash window (unless switched off), then the main window, opens the files and
    // starts the screenshot when one was asked for. The main window is owned by Main.
    frmMDI *start();
    frmMDI *mainWindow() const { return m_mdi.get(); }

private:
    void showSplash();
    void screenshotSteps();
    void takeScreenshot();

    ProgramContext &m_context;
    Options m_options;
    std::unique_ptr<frmMDI> m_mdi;
};
