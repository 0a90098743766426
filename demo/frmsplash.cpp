// Plotvane Test: the splash window shown before the main window.
#include "frmsplash.h"

#include "dialogcontrols.h"
#include "programabout.h"
#include "twips.h"

#include <Vanechart/SystemColors>

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QVersionNumber>

namespace {

// How long the splash stays before its single-shot timer accepts it.
constexpr int splashMilliseconds = 1500;
// Both are passed to SystemColors::color, for the dark and the light line under the band.
constexpr int buttonShadow = 0x80000010;
constexpr int buttonHighlight = 0x80000014;

// The classic dialog font and Arial under the names the window was designed with; the font
// system puts the nearest family installed in their place.
QFont designFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QPixmap frmSplash::tilePicture()
{
    // A pale sky with faint day lines and rows of soft bars, as on a chart. Nothing crosses the
    // left or right edge, so that tiles set side by side join without seams.
    constexpr int width = 250;
    constexpr int height = 181;
    QPixmap tile(width, height);
    QPainter painter(&tile);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0xD6, 0xE6, 0xF5));
    sky.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    painter.fillRect(tile.rect(), sky);
    painter.setPen(QColor(0xC4, 0xD4, 0xE6));
    // The day lines run at x = 12, 37, … 237, which gives ten lines across the 250-pixel tile.
    for (int x = 12; x < width; x += 25)
        painter.drawLine(x, 0, x, height - 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    struct Bar
    {
        int left, top, width;
        QColor color;
    };
    // Every bar is 12 pixels tall and the rows start 22 pixels apart, so these fourteen bars form
    // seven rows, with tops from 10 to 142, ending at 154.
    const Bar bars[] = {
        { 14, 10, 70, QColor(0xC6, 0xDC, 0xF0) },
        { 120, 10, 96, QColor(0xD5, 0xE8, 0xCC) },
        { 40, 32, 110, QColor(0xF8, 0xDF, 0xC8) },
        { 170, 32, 64, QColor(0xC6, 0xDC, 0xF0) },
        { 8, 54, 58, QColor(0xD5, 0xE8, 0xCC) },
        { 90, 54, 82, QColor(0xE5, 0xD6, 0xEC) },
        { 60, 76, 120, QColor(0xC6, 0xDC, 0xF0) },
        { 196, 76, 44, QColor(0xF8, 0xDF, 0xC8) },
        { 24, 98, 90, QColor(0xE5, 0xD6, 0xEC) },
        { 140, 98, 86, QColor(0xD5, 0xE8, 0xCC) },
        { 10, 120, 64, QColor(0xF8, 0xDF, 0xC8) },
        { 100, 120, 120, QColor(0xC6, 0xDC, 0xF0) },
        { 50, 142, 96, QColor(0xD5, 0xE8, 0xCC) },
        { 170, 142, 70, QColor(0xE5, 0xD6, 0xEC) },
    };
    for (const Bar &bar : bars) {
        painter.setBrush(bar.color);
        painter.drawRoundedRect(QRectF(bar.left, bar.top, bar.width, 12), 3, 3);
    }
    return tile;
}

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);
    // The size is given in twips, so the pixel size follows the screen's twip scale: at 15 twips a
    // pixel the window is 521 by 217.
    setFixedSize(twipsToPixels(this, 7815), twipsToPixels(this, 3255));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const auto label = [this](const char *name, const QRect &rect, Qt::Alignment alignment) {
        QLabel *widget = addLabel(this, name, QString(), rect);
        widget->setAlignment(alignment);
        return widget;
    };
    lblProductName = label(
        "lblProductName", twipsRect(this, 120, 360, 7515, 525), Qt::AlignHCenter | Qt::AlignTop);
    lblProductName->setFont(designFont(QStringLiteral("Arial"), 24, true));
    lblVersion
        = label("lblVersion", twipsRect(this, 0, 1200, 7695, 255), Qt::AlignHCenter | Qt::AlignTop);
    lblVersion->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    lblWarning
        = label("lblWarning", twipsRect(this, 120, 1860, 3855, 1215), Qt::AlignLeft | Qt::AlignTop);
    lblWarning->setWordWrap(true);
    lblCopyright = label(
        "lblCopyright", twipsRect(this, 4080, 2280, 3615, 255), Qt::AlignRight | Qt::AlignTop);
    lblCopyright->setFont(designFont(QStringLiteral("Arial"), 8.25, false));
    // The tile must exist before PaintBackground, which copies it into the band.
    imgTile = tilePicture();

    // Missing parts of the version count as 0, so an application version of 2.1 reads Version:
    // 2.1.0.
    const QVersionNumber version
        = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    lblProductName->setText(QCoreApplication::organizationName() % QLatin1Char(' ')
        % QCoreApplication::applicationName());
    lblWarning->setText(programLegalNotice());
    lblVersion->setText(QStringLiteral("Version: %1.%2.%3")
                            .arg(version.majorVersion())
                            .arg(version.minorVersion())
                            .arg(version.microVersion()));
    // The program's application information carries no comments.
    lblCopyright->setText(QString());
    // The background is painted once, here, after the size is fixed; paintEvent only copies the
    // finished picture.
    PaintBackground();

    centreOnScreen(this);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setParent(this);
    // Single shot, so one timeout accepts the dialog and ends its modal run.
    Timer1.setSingleShot(true);
    Timer1.setInterval(splashMilliseconds);
    connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
    Timer1.start();
}

frmSplash::~frmSplash() = default;

void frmSplash::PaintBackground()
{
    m_picture = QPixmap(size());
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    // The band reaches down to the bottom of the version label, in whole twips.
    const int bandTwips = 1200 + 255;
    // Only the top band of the tile is copied: 1455 twips, which is 97 pixels at 15 twips a pixel.
    const int band = twipsToPixels(this, bandTwips);
    const int tileWidth = imgTile.width();
    // Tiles are counted in twips, and the loop draws one more than the whole count so the last,
    // partial tile covers the remainder. At 15 twips a pixel, 7815 / 3750 = 2, so three tiles span
    // 750 pixels across the 521-pixel window.
    const int tiles = pixelsToTwips(this, width()) / qMax(1, pixelsToTwips(this, tileWidth));
    for (int i = 0; i <= tiles; ++i)
        painter.drawPixmap(
            QRect(i * tileWidth, 0, tileWidth, band), imgTile, QRect(0, 0, tileWidth, band));
    painter.setPen(Vanechart::SystemColors::color(buttonShadow));
    painter.drawLine(0, band, width() - 1, band);
    painter.setPen(Vanechart::SystemColors::color(buttonHighlight));
    // The light line sits 15 twips below the dark one, which is one pixel at 15 twips a pixel.
    const int etch = twipsToPixels(this, bandTwips + 15);
    painter.drawLine(0, etch, width() - 1, etch);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // The event's region is ignored; the whole prepared picture is drawn each time.
    QPainter(this).drawPixmap(0, 0, m_picture);
}
