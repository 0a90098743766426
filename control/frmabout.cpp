// Plotvane control: the library's about box.
#include "frmabout.h"

#include "vanechartclock.h"
#include "dialogunits_p.h"

#include <Vanechart/Rounding>
#include <Vanechart/UiServices>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace Vanechart {

namespace {

    const QString CompanyName = QStringLiteral("Kestrova");
    const QString Title = QStringLiteral("Active Plotvane");
    constexpr int VersionMajor = 2;
    constexpr int VersionMinor = 1;
    // These make up the label "Version 2.1.128".
    constexpr int VersionRevision = 128;
    const QString LegalNotice = QStringLiteral(
        "Warning: this component is provided as is, without warranty of any kind. Copying or "
        "passing it on is allowed only under the terms of the licence that came with it.");

    // The dialog was laid out in units of these many twips.
    constexpr double TwipsPerUnitX = 1.064904;
    constexpr double TwipsPerUnitY = 1.448818;
    constexpr double TwipsPerPixel = 15.0;
    // The client area's width, and the margin kept inside its edges.
    constexpr double ClientWidth = 5730;
    // All of these are in twips.
    constexpr double Margin = 120;

    // The picture is shared by every dialog and read by the constructor. showAbout sets it for the
    // one call only.
    QPixmap &aboutPicture()
    {
        static QPixmap picture;
        return picture;
    }

    // This is built from systemPlatform() on first use and replaced by setPlatform(). Each dialog
    // copies it when it is constructed, so a later setPlatform() does not reach a dialog that is
    // already open.
    frmAbout::Platform &installedPlatform()
    {
        static frmAbout::Platform platform = frmAbout::systemPlatform();
        return platform;
    }

    const QString SysInfoUnavailable
        = QStringLiteral("System Information Is Unavailable At This Time");
    const QString BrowserFailed
        = QStringLiteral("There was an error when trying to start your browswer.");

} // namespace

// The widget pointers belong to children created with the dialog as parent, so Qt deletes those
// widgets along with the dialog.
class frmAboutPrivate
{
public:
    bool quickUnload = false;
    // When false, setQuickUnload() only records the flag and does not run the dialog.
    bool quickUnloadShows = true;
    frmAbout::Platform platform = installedPlatform();
    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblComments = nullptr;
    QLabel *lblWebAddress = nullptr;
    QFrame *line1Grey = nullptr;
    QFrame *line1White = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

};

// The commands are tried in order. The first string is the program and the rest are its arguments.
QList<QStringList> frmAbout::systemInfoCommands()
{
    return {
        { QStringLiteral("kinfocenter") },
        { QStringLiteral("hardinfo") },
        { QStringLiteral("gnome-control-center"), QStringLiteral("info-overview") },
        { QStringLiteral("lshw-gtk") },
    };
}

// No clock is set here, so unloadAfterASecond falls back to Clock::system().
frmAbout::Platform frmAbout::systemPlatform()
{
    Platform platform;
    platform.findProgram
        = [](const QString &program) { return QStandardPaths::findExecutable(program); };
    platform.startProgram = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    platform.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return platform;
}

void frmAbout::setPlatform(const Platform &platform)
{
    installedPlatform() = platform;
}

QPixmap frmAbout::picture()
{
    return aboutPicture();
}

void frmAbout::setPicture(const QPixmap &picture)
{
    aboutPicture() = picture;
}

QString frmAbout::webAddress()
{
    return QStringLiteral("https://plotvane.example.com/");
}

QString frmAbout::feedbackAddress()
{
    return QStringLiteral("feedback@plotvane.example.com");
}

void frmAbout::showAbout(const QPixmap &icon, bool quickUnload, QWidget *parent)
{
    // The picture is cleared however the dialog ends.
    struct PictureScope
    {
        // The picture must be set before the dialog is constructed, because the constructor reads
        // picture().
        explicit PictureScope(const QPixmap &icon) { setPicture(icon); }
        ~PictureScope() { setPicture(QPixmap()); }
    } scope(icon);

    if (!quickUnload) {
        frmAbout dialog(parent);
        dialog.exec();
        return;
    }
    // In the quick path, setQuickUnload(true) runs the dialog itself. showEvent then schedules the
    // self-close.
    try {
        frmAbout dialog(parent);
        dialog.setQuickUnload(true);
    } catch (...) {
        // The host never hears of a failure of the self-closing flash.
    }
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , d(std::make_unique<frmAboutPrivate>())
{
    setModal(true);
    // Every label is a child of the dialog and is placed in pixels.
    const auto label = [this](const char *name, const QString &text, const QRect &rect) {
        auto *widget = new QLabel(text, this);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(rect);
        return widget;
    };

    // Twips at the standard font, grown with the dialog's font.
    const DialogUnits units(font(), this);
    // Design units become twips through the per-axis factors, then pixels. For example, 240 ×
    // 1.064904 ≈ 255.6 twips, which is 17 px at scale 1.
    const auto designRect = [&units](double left, double top, double width, double height) {
        return units.rect(left * TwipsPerUnitX, top * TwipsPerUnitY, width * TwipsPerUnitX,
            height * TwipsPerUnitY);
    };
    // The texts reached past the client area's right edge; they end inside its margin.
    const double textRight = ClientWidth - Margin;

    d->picIcon = label("picIcon", QString(), designRect(240, 240, 540, 540));
    d->picIcon->setPixmap(picture());
    if (!picture().isNull())
        d->picIcon->resize(picture().size());

    setWindowTitle(QStringLiteral("About ") + CompanyName + QLatin1Char(' ') + Title);
    d->lblVersion = label("lblVersion",
        QStringLiteral("Version %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision),
        designRect(1080, 600, 3885, 225));
    d->lblTitle = label(
        "lblTitle", CompanyName + QLatin1Char(' ') + Title, designRect(1080, 240, 3885, 360));
    d->lblTitle->setStyleSheet(QStringLiteral("color: black"));
    // The disclaimer's geometry is set further down, once the positions below the comments are
    // known.
    d->lblDisclaimer = label("lblDisclaimer", LegalNotice, QRect());
    d->lblDisclaimer->setWordWrap(true);
    d->lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->lblDisclaimer->setStyleSheet(QStringLiteral("color: black"));

    // The comments are as high as their two lines in the dialog's font; everything below follows
    // them. The lines are measured as the label lays them out: their fractional heights add up
    // to more than twice the whole-pixel line spacing at some sizes.
    const double commentsTop = 1245 * TwipsPerUnitY;
    const double textLeft = 120 * TwipsPerUnitX;
    // 5445 units are about 5798 twips. The space left is 5610 − 127.8 ≈ 5482 twips, so the min
    // keeps the text inside the margin.
    const double textWidth = std::min(5445 * TwipsPerUnitX, textRight - textLeft);
    const QString comments
        = QStringLiteral("Please send questions, comments, and suggestions to:\n")
        + feedbackAddress();
    // The 0xFFFF-high rect leaves the height unbounded, so boundingRect reports the full wrapped
    // height at the label's width.
    const int commentsPixels = std::max(2 * fontMetrics().lineSpacing(),
        fontMetrics()
            .boundingRect(
                QRect(0, 0, units.x(textWidth), 0xFFFF), Qt::AlignLeft | Qt::AlignTop, comments)
            .height());
    // Dividing by scaleY turns the pixels back into standard-font twips, which units.rect scales
    // up again. For example, 34 px at scaleY 1.2 gives 425 twips, and units.y(425) = 34.
    const double commentsHeight = commentsPixels * TwipsPerPixel / units.scaleY();
    d->lblComments = label(
        "lblComments", comments, units.rect(textLeft, commentsTop, textWidth, commentsHeight));
    d->lblComments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const double webTop = commentsTop + commentsHeight + 120 * TwipsPerUnitY;
    const double webHeight = 255 * TwipsPerUnitY;
    d->lblWebAddress
        = label("lblWebAddress", webAddress(), units.rect(textLeft, webTop, textWidth, webHeight));
    d->lblWebAddress->setStyleSheet(QStringLiteral("color: #0000ff"));
    d->lblWebAddress->setCursor(Qt::PointingHandCursor);
    // The filter sends a left-button release on the address to openWebAddress().
    d->lblWebAddress->installEventFilter(this);
    const double webBottom = webTop + webHeight;

    // An etched separator: a grey line with a white one just below it.
    const auto line = [this, &units](
                          const char *name, const QString &colour, double left, double top) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QLatin1String(name));
        frame->setStyleSheet(QStringLiteral("background: ") + colour);
        // The top is already in twips, so only the left edge is converted from design units. The
        // line is 1 pixel high.
        frame->setGeometry(units.x(left * TwipsPerUnitX), units.y(top), 0, 1);
        // It reached past the right edge; it ends at it.
        const int right = std::min(units.x(5654 * TwipsPerUnitX), units.x(ClientWidth));
        frame->setFixedWidth(right - frame->x());
        return frame;
    };
    const double greyTop = webBottom + 120 * TwipsPerUnitY;
    d->line1Grey = line("Line1_1", QStringLiteral("#808080"), 90, greyTop);
    d->line1White = line("Line1_0", QStringLiteral("#ffffff"), 105, greyTop + 10 * TwipsPerUnitY);

    // The buttons reached past the right edge; they end inside its margin, and the disclaimer
    // ends a margin before them.
    const double okWidth = 1260 * TwipsPerUnitX;
    const double sysInfoWidth = 1245 * TwipsPerUnitX;
    // The buttons' left edge is 5610 − 1341.8 ≈ 4268 twips. The disclaimer is then min(4121, 4268
    // − 120 − 271.6 ≈ 3877) twips wide.
    const double buttonsLeft = textRight - std::max(okWidth, sysInfoWidth);
    const double disclaimerLeft = 255 * TwipsPerUnitX;
    const double disclaimerWidth
        = std::min(3870 * TwipsPerUnitX, buttonsLeft - Margin - disclaimerLeft);
    const double disclaimerTop = webBottom + 360;
    const double disclaimerHeight = 1185 * TwipsPerUnitY;
    d->lblDisclaimer->setGeometry(
        units.rect(disclaimerLeft, disclaimerTop, disclaimerWidth, disclaimerHeight));
    // The client area ends one margin below the disclaimer, and the buttons are stacked up from
    // that bottom.
    const double clientHeight = disclaimerTop + disclaimerHeight + Margin;

    const double buttonHeight = 345 * TwipsPerUnitY;
    const double sysInfoTop = clientHeight - Margin - buttonHeight;
    const auto rightAligned = [&units, textRight](double width, double top, double height) {
        const int right = units.x(textRight);
        const int pixelWidth = units.x(width);
        // Rounding the right edge and the width separately gives both buttons the same pixel right
        // edge, whatever their widths.
        return QRect(right - pixelWidth, units.y(top), pixelWidth, units.y(height));
    };
    d->cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    d->cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // With auto-default off, Enter goes to the OK button, which is the default.
    d->cmdSysInfo->setAutoDefault(false);
    d->cmdSysInfo->setGeometry(rightAligned(sysInfoWidth, sysInfoTop, buttonHeight));
    d->cmdOK = new QPushButton(QStringLiteral("OK"), this);
    d->cmdOK->setObjectName(QStringLiteral("cmdOK"));
    d->cmdOK->setDefault(true);
    d->cmdOK->setGeometry(
        rightAligned(okWidth, sysInfoTop - Margin - buttonHeight, buttonHeight));

    setFixedSize(units.x(ClientWidth), units.y(clientHeight));
    connect(d->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

frmAbout::~frmAbout() = default;

bool frmAbout::QuickUnload() const
{
    return d->quickUnload;
}

void frmAbout::setQuickUnload(bool quickUnload)
{
    d->quickUnload = quickUnload;
    // An already visible dialog, or one whose application turned quick showing off, only records
    // the flag.
    if (isVisible() || !d->quickUnloadShows)
        return;
    try {
        // exec() blocks until the dialog closes, either through the timer that showEvent starts or
        // through OK.
        exec();
    } catch (...) {
        close();
    }
}

void frmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred on the usable area of its screen.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Activation: the wait starts once the dialog's own event loop runs.
    if (d->quickUnload)
        QTimer::singleShot(0, this, &frmAbout::unloadAfterASecond);
}

void frmAbout::unloadAfterASecond()
{
    // A test can supply its own clock through the platform; otherwise the wall clock is used.
    Clock *clock = d->platform.clock ? d->platform.clock : Clock::system();
    const double start = clock->now();
    const auto wholeSecondsSince = [clock, start] {
        // One second is 1/86400 of a day. Multiplying back gives about 1.0, and rounding removes
        // the floating-point error. Because the clock reads whole seconds, the wait ends at the
        // first change of second, so it lasts at most one second.
        return static_cast<qint64>(roundHalfEven((clock->now() - start) * 86400.0));
    };
    // The ticks wake the loop to read the clock again; events keep being processed meanwhile.
    QTimer tick;
    // Without the 20 ms ticks, WaitForMoreEvents could sleep with no events arriving and never
    // look at the clock again.
    tick.start(20);
    // The QPointer notices if the dialog is deleted while events are being processed.
    QPointer<frmAbout> self(this);
    // The loop stops early if the dialog is hidden, for example by OK.
    while (self && isVisible() && wholeSecondsSince() < 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (self)
        close();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->lblWebAddress && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openWebAddress();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::StartSysInfo()
{
    try {
        const QList<QStringList> commands = systemInfoCommands();
        for (const QStringList &command : commands) {
            // A tool that is not installed is skipped. The first one found is the only one
            // started.
            const QString program = d->platform.findProgram(command.first());
            if (program.isEmpty())
                continue;
            if (d->platform.startProgram(program, command.mid(1)))
                return;
            // If the found tool fails to start, the remaining tools are not tried, and the message
            // below is shown.
            break;
        }
    } catch (const std::exception &) {
        // Reported below like a missing tool.
    }
    UiServices::current()->messageBox(SysInfoUnavailable, UiServices::Icon::None);
}

void frmAbout::openWebAddress()
{
    try {
        // The address opened is whatever text the label shows.
        if (d->platform.openUrl(QUrl(d->lblWebAddress->text())))
            return;
    } catch (const std::exception &) {
        // Reported below like a browser that would not start.
    }
    UiServices::current()->messageBox(BrowserFailed, UiServices::Icon::Information);
}

frmAbout::frmAbout(const Application &application, QWidget *parent)
    : frmAbout(parent)
{
    d->quickUnloadShows = application.quickUnloadShows;
    // The constructor has already built the library's layout. This replaces the picture and texts
    // inside it.
    d->picIcon->setPixmap(application.picture);
    if (!application.picture.isNull())
        d->picIcon->resize(application.picture.size());
    const QString name = application.companyName + QLatin1Char(' ') + application.title;
    setWindowTitle(QStringLiteral("About ") + name);
    d->lblTitle->setText(name);
    d->lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                               .arg(application.versionMajor)
                               .arg(application.versionMinor)
                               .arg(application.versionRevision));
    d->lblDisclaimer->setText(application.legalNotice);
    // Setting this height only changes how thick the white line is.
    d->line1White->setFixedHeight(application.whiteLineWidth);

    // Everything from the comments down moves with them. The shift is taken from the comments'
    // laid-out top, so that it follows whatever scale the layout used.
    constexpr double libraryCommentsTop = 1245;
    const int commentsTop = d->lblComments->y();
    // At scale 1, the comments' top is 1245 × 1.448818 / 15 ≈ 120 px. For an application value of
    // 1400, the shift is 120 × (1400/1245 − 1) ≈ 14.9, which rounds to 15 px.
    const int shift = static_cast<int>(
        roundHalfEven(commentsTop * (application.commentsTop / libraryCommentsTop - 1.0)));
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // The comments themselves and everything below them move; the icon, title and version
        // above them stay put.
        if (child->y() >= commentsTop)
            child->move(child->x(), child->y() + shift);
    }
    // The height changes by the same shift, so a negative shift shrinks the dialog.
    setFixedSize(width(), height() + shift);
}

} // namespace Vanechart
