// Plotvane Test: the program's about box and the legal notice of its version record.
#include "programabout.h"

#include <QCoreApplication>
#include <QVersionNumber>

QString programLegalNotice()
{
    return QStringLiteral(
        "Warning: this program is a demonstration of the Plotvane chart control, provided as "
        "is, without warranty of any kind. It may be copied and passed on only with the "
        "component it demonstrates and under the terms of that component's licence.");
}

Vanechart::frmAbout::Application programAbout(const QPixmap &picture)
{
    const QVersionNumber version
        = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    Vanechart::frmAbout::Application application;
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
