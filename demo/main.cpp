// Plotvane Test: the program's start.
#include "main.h"

#include "frmchild.h"
#include "frmmdi.h"
#include "programcontext.h"

#include <Vanechart/Plotvane>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

namespace {

// How long the screenshot waits for the charts' deferred redraw after the window is shown.
constexpr int screenshotDelayMs = 1500;

} // namespace

// The version set here is what programAbout splits into parts, so "1.0.32" becomes major 1, minor
// 0 and revision 32; main() calls this twice, once for the bare core application that reads the
// command line and again for the QApplication made after it.
void Main::setApplicationInfo()
{
    QCoreApplication::setApplicationName(QStringLiteral("Plotvane Test"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.32"));
    QGuiApplication::setDesktopFileName(QStringLiteral("plotvane-test"));
}

// Spelled out by hand rather than built from the application's information, so a new version has
// to be written here as well as in setApplicationInfo.
QString Main::versionText()
{
    return QStringLiteral("Kestrova Plotvane Test 1.0.32");
}

std::optional<Main::Options> Main::parseArguments(
    const QStringList &arguments, int *exitCode, QString *message)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows, makes and edits Gantt charts."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version(
        QStringLiteral("version"), QStringLiteral("Shows the program's name and version."));
    const QCommandLineOption noSplash(
        QStringLiteral("no-splash"), QStringLiteral("Starts without the splash window."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Saves a picture of the main window in FILE and leaves."),
        QStringLiteral("FILE"));
    parser.addOptions({ version, noSplash, screenshot });
    parser.addPositionalArgument(QStringLiteral("files"),
        QStringLiteral("Chart files (.pvd) to open."), QStringLiteral("[FILE.pvd...]"));
    // A parse error gives exit code 2, which makes main() write the message to standard error;
    // help and version give 0 and go to standard output.
    if (!parser.parse(arguments)) {
        *exitCode = 2;
        *message = parser.errorText() % QLatin1Char('\n');
        return std::nullopt;
    }
    // Help is checked before version, so a command line with both prints only the help.
    if (parser.isSet(help)) {
        *exitCode = 0;
        *message = parser.helpText();
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        *exitCode = 0;
        *message = versionText() % QLatin1Char('\n');
        return std::nullopt;
    }
    Options options;
    options.files = parser.positionalArguments();
    options.splash = !parser.isSet(noSplash);
    // Empty when --screenshot is not given, which start() takes as no screenshot wanted.
    options.screenshotFile = parser.value(screenshot);
    return options;
}

Main::Main(ProgramContext &context, Options options)
    : m_context(context)
    , m_options(std::move(options))
{ }

Main::~Main() = default;

frmMDI *Main::start()
{
    // Blocks until the splash window has closed itself, so the main window only appears
    // afterwards.
    if (m_options.splash)
        showSplash();
    m_mdi = std::make_unique<frmMDI>(m_context);
    m_mdi->show();
    // Full paths, as the file dialog gives them, so the recent files do not depend on the folder
    // the program was started in.
    for (const QString &file : std::as_const(m_options.files))
        m_mdi->FileOpen(QFileInfo(file).absoluteFilePath());
    if (!m_options.screenshotFile.isEmpty()) {
        // The sample charts are opened before the timer starts, so their redraw falls within the
        // delay; the timer's context is the main window, so the shot is dropped if that window is
        // destroyed first.
        screenshotSteps();
        QTimer::singleShot(screenshotDelayMs, m_mdi.get(), [this] { takeScreenshot(); });
    }
    return m_mdi.get();
}

void Main::takeScreenshot()
{
    const QImage picture = m_mdi->grab().toImage();
    const bool saved = picture.save(m_options.screenshotFile);
    if (!saved)
        m_context.ui().messageBox(
            QStringLiteral("The picture could not be saved in %1.").arg(m_options.screenshotFile),
            Vanechart::UiServices::Icon::Warning, QStringLiteral("Error!"));
    // The charts shown for the picture are left without questions.
    for (frmChild *child : m_mdi->children())
        child->Plotvane1()->setDirty(false);
    m_mdi->close();
    // The exit status is 0 only when the picture was written, and 1 otherwise, so a script can
    // test the result.
    QCoreApplication::exit(saved ? 0 : 1);
}
