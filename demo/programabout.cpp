// Plotvane Test: the program's about box and the legal notice of its version record.
#include "programabout.h"

#include <QCoreApplication>
#include <QVersionNumber>

QString programLegalNotice()
{
    return QStringLiteral("Warning: this program demonstrates the Plotvane chart control and is "
                          "provided as is, without warranty of any kind. Pass it on only with the "
                          "control and under the control's licence.");
}

Vanechart::frmAbout::Application programAbout(const QPixmap &picture)
{
    // Parts missing from the version text read as 0.
    const QVersionNumber version
        = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    Vanechart::frmAbout::Application application;
    // Each part of the about box is taken from the application's information set at start, so
    // changing the name, company or version there changes the box as well.
    application.picture = picture;
    application.companyName = QCoreApplication::organizationName();
    application.title = QCoreApplication::applicationName();
    application.versionMajor = version.majorVersion();
    application.versionMinor = version.minorVersion();
    application.versionRevision = version.microVersion();
    application.legalNotice = programLegalNotice();
    application.commentsTop = 1305;
    application.whiteLineWidth = 2;
    application.quickUnloadShows = false;
    return application;
}
