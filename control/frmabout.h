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

/**
 * The library's about box: title, version, legal notice, feedback and web addresses, with buttons
 * to close it and to start a system-information tool; clicking the web address opens it in the
 * browser. Always shown modally; it shows the library-wide about-box picture, which whoever opens
 * it sets for that time (showAbout()). Plotvane::AboutBox() and the flash at each showing of a
 * control open it; a program may show its own about box of the same design (Application).
 *
 * Failures to start a tool or the browser are told to the user in a message box, not raised.
 */
class VANECHART_EXPORT frmAbout : public QDialog
{
    Q_OBJECT
public:
    /**
     * What the dialog needs from the system; tests replace it with setPlatform() so that no
     * program or browser starts and the self-closing second passes on their clock.
     */
    struct Platform
    {
        /// The full path of a program found on the PATH, or empty.
        std::function<QString(const QString &program)> findProgram;
        /// Starts a program without a shell; false when it could not be started.
        std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
        /// Opens a web address in the desktop's browser; false on failure.
        std::function<bool(const QUrl &url)> openUrl;
        /// The clock of the self-closing second; nullptr means Clock::system().
        Clock *clock = nullptr;
    };

    /// The system-information tools tried in this order, each with its arguments; the first
    /// one found on the PATH is started.
    static QList<QStringList> systemInfoCommands();

    /// The real system: the PATH, programs started without a shell, the desktop's browser and
    /// the system clock.
    static Platform systemPlatform();
    /// Used by dialogs created afterwards; setPlatform(systemPlatform()) restores the real one.
    static void setPlatform(const Platform &platform);

    /// The library-wide about-box picture; null while no about box is open.
    static QPixmap picture();
    /// Sets the picture that dialogs created afterwards show.
    static void setPicture(const QPixmap &picture);

    /**
     * Shows the about box with `icon` modally and clears the picture after it has closed. With
     * `quickUnload` it closes itself after about a second and no error reaches the caller.
     */
    static void showAbout(const QPixmap &icon, bool quickUnload, QWidget *parent = nullptr);

    /// What a program's own about box of this design shows and does instead of the library's.
    struct Application
    {
        QPixmap picture; ///< the picture at the top left
        QString companyName; ///< the maker's name, before the title in the caption
        QString title; ///< the program's name
        int versionMajor = 0; ///< shown as "Version major.minor.revision"
        int versionMinor = 0; ///< see versionMajor
        int versionRevision = 0; ///< see versionMajor
        QString legalNotice; ///< the text at the bottom
        /// The comments label's top in the dialog's design units (twips); what lies below it
        /// follows.
        double commentsTop = 1245;
        /// Thickness in pixels of the white line of the etched separator.
        int whiteLineWidth = 1;
        /// Whether setting QuickUnload shows the dialog, or only stores the flag.
        bool quickUnloadShows = true;
    };

    /// The library's about box with the current picture(), not yet shown.
    explicit frmAbout(QWidget *parent = nullptr);
    /// A program's about box: the application's picture and texts in place of the library's.
    explicit frmAbout(const Application &application, QWidget *parent = nullptr);
    ~frmAbout() override;

    /**
     * Whether the dialog closes itself: once the clock has moved on by a whole second after it
     * was shown. False by default.
     */
    bool QuickUnload() const;
    /**
     * Stores the flag and, while the dialog is not visible, shows it modally (unless
     * Application::quickUnloadShows is false); a failure then closes the dialog and is not
     * passed on.
     */
    void setQuickUnload(bool quickUnload);

    /// The web address shown in the dialog; clicking it opens the browser.
    static QString webAddress();
    /// The feedback e-mail address shown in the dialog.
    static QString feedbackAddress();

protected:
    /// Centres the dialog on its screen and, with QuickUnload(), starts the self-closing second.
    void showEvent(QShowEvent *event) override;
    /// Opens the web address on a left click on it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartSysInfo();
    void openWebAddress();
    void unloadAfterASecond();

    std::unique_ptr<frmAboutPrivate> const d;
};

} // namespace Vanechart
