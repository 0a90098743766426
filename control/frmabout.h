// Plotvane control: the library's about box.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <memory>

class QUrl;

namespace Vanechart {

class Clock;
class frmAboutPrivate;

// Title, version, legal notice, feedback and web addresses of the library, with buttons to
// close it and to start a system-information tool. Always shown modally; it shows the
// library-wide about-box picture, which whoever opens it sets for that time (showAbout()).
class VANECHART_EXPORT frmAbout : public QDialog
{
    Q_OBJECT
public:
    // What the dialog needs from the system; tests replace it with setPlatform().
    struct Platform
    {
        // The full path of a program found on the PATH, or empty.
        std::function<QString(const QString &program)> findProgram;
        // Starts a program without a shell; false when it could not be started.
        std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
        // Opens a web address in the desktop's browser; false on failure.
        std::function<bool(const QUrl &url)> openUrl;
        // The clock of the self-closing second; nullptr means Clock::system().
        Clock *clock = nullptr;
    };

    // The system-information tools tried in this order, each with its arguments.
    static QList<QStringList> systemInfoCommands();

    static Platform systemPlatform();
    // Used by dialogs created afterwards; systemPlatform() restores the real one.
    static void setPlatform(const Platform &platform);

    // The library-wide about-box picture.
    static QPixmap picture();
    static void setPicture(const QPixmap &picture);

    // Shows the about box with `icon` and clears the picture after it has closed. In quick
    // unload mode it closes itself after about a second and no error reaches the caller.
    static void showAbout(const QPixmap &icon, bool quickUnload, QWidget *parent = nullptr);

    // What a program's own about box of this design shows and does instead of the library's.
    struct Application
    {
        QPixmap picture;
        QString companyName;
        QString title;
        int versionMajor = 0;
        int versionMinor = 0;
        int versionRevision = 0;
        QString legalNotice;
        // The comments label's top in the dialog's design units; what lies below it follows.
        double commentsTop = 1245;
        // Thickness in pixels of the white line of the etched separator.
        int whiteLineWidth = 1;
        // Whether setting QuickUnload shows the dialog, or only stores the flag.
        bool quickUnloadShows = true;
    };

    explicit frmAbout(QWidget *parent = nullptr);
    // A program's about box: the application's picture and texts in place of the library's.
    explicit frmAbout(const Application &application, QWidget *parent = nullptr);
    ~frmAbout() override;

    // Setting it stores the flag and, while the dialog is not visible, shows it modally; a
    // failure then closes the dialog and is not passed on. With the flag set, the dialog
    // closes itself once the clock has moved on by a whole second after it was activated.
    bool QuickUnload() const;
    void setQuickUnload(bool quickUnload);

    // The web address and feedback e-mail shown in the dialog.
    static QString webAddress();
    static QString feedbackAddress();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartSysInfo();
    void openWebAddress();
    void unloadAfterASecond();

    std::unique_ptr<frmAboutPrivate> const d;
};

} // namespace Vanechart
