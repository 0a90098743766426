// Tests of the dialogs at other font sizes and screen resolutions: their twip geometry grows
// with the font, so that no text is cut.
#include "dialogunits_p.h"
#include "frmgeneralproperties_p.h"

#include <Vanechart/frmAbout>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <memory>

using namespace Vanechart;

namespace {

// A device of the given resolution to measure fonts on.
QImage deviceAt(int dpi)
{
    // Only the dots-per-meter of the image matter, since Qt derives a device's logical DPI from
    // them; a single pixel is enough to carry them. For example, 96 dpi gives 96 / 0.0254 =
    // 3779.5, rounded to 3780 dots per meter.
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The size is the only change to the platform's general font, so the family and style stay as the
// system gives them.
QFont generalFont(double points)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    return font;
}

// Strips mnemonic markers but keeps escaped ampersands, so the result is the text as it is drawn.
QString withoutMnemonics(QString text)
{
    // "&&" stands for a literal ampersand, so it is parked as \x01 while the single markers are
    // removed, then put back. For example, "Save && E&xit" becomes "Save & Exit".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Why the text of a label or button does not fit its widget, or of the widget its window;
// empty when everything fits.
QString cut(QWidget *widget, QWidget *window)
{
    // Only labels, tab bars and buttons with text are measured; every other widget, and a button
    // without text, returns empty.
    const QString name = widget->objectName();
    auto *label = qobject_cast<QLabel *>(widget);
    auto *button = qobject_cast<QAbstractButton *>(widget);
    auto *tabs = qobject_cast<QTabBar *>(widget);
    if (!label && !tabs && !(button && !button->text().isEmpty()))
        return {};
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // The widget's own rectangle, moved into window coordinates, has to lie wholly inside the
    // window before its text is looked at.
    if (!window->rect().contains(inWindow))
        return name + QStringLiteral(" reaches out of the window");
    // A tab bar whose size hint is wider than its actual width would scroll or elide some of its
    // tabs.
    if (tabs && tabs->sizeHint().width() > tabs->width())
        return name + QStringLiteral(" cannot show all its tabs");
    const QFontMetrics metrics = widget->fontMetrics();
    if (label) {
        if (label->text().isEmpty())
            return {};
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect room = label->contentsRect();
        // The bounding rectangle is laid out with the label's own alignment and word wrap, so it
        // is the room the text really takes; any part outside the contents rectangle is cut.
        if (!room.contains(metrics.boundingRect(room, flags, label->text())))
            return name + QStringLiteral(" cuts its text");
        return {};
    }
    if (!button)
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<QCheckBox *>(button);
    // For a check box the style's contents rectangle excludes the indicator, and for a push button
    // it is the area inside the bevel. This is why the two kinds need different sub-elements.
    const QRect room = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    // The width is checked twice: once as the style measures mnemonic text, and once as the
    // advance of the plain text without markers. Either one being wider than the room counts as a
    // cut.
    const QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
    if (text.width() > room.width() || text.height() > room.height()
        || metrics.horizontalAdvance(withoutMnemonics(button->text())) > room.width())
        return name + QStringLiteral(" cuts its text");
    return {};
}

// Any name other than "about" builds the property window.
std::unique_ptr<QDialog> makeDialog(const QString &which)
{
    if (which == QLatin1String("about"))
        return std::make_unique<frmAbout>();
    return std::make_unique<frmGeneralProperties>();
}

} // namespace

class tst_DialogFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void unitsGrowWithTheFontAndTheResolution_data();
    void unitsGrowWithTheFontAndTheResolution();
    void everyTextFitsItsWidget_data();
    void everyTextFitsItsWidget();
};

void tst_DialogFonts::cleanup()
{
    // Each row of everyTextFitsItsWidget sets an application-wide font, so it is reset here to
    // keep later rows and tests at the system size.
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void tst_DialogFonts::unitsGrowWithTheFontAndTheResolution_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("scale");
    // The expected scale is relative to a 9-point font at 96 dpi. For example, 120 / 96 = 1.25 and
    // 16 / 9 ≈ 1.78.
    QTest::newRow("standard font at 96 dpi") << 9.0 << 96 << 1.0;
    QTest::newRow("standard font at 120 dpi") << 9.0 << 120 << 1.25;
    QTest::newRow("standard font at 144 dpi") << 9.0 << 144 << 1.5;
    QTest::newRow("16 points") << 16.0 << 96 << 16.0 / 9.0;
    QTest::newRow("6 points") << 6.0 << 96 << 6.0 / 9.0;
}

void tst_DialogFonts::unitsGrowWithTheFontAndTheResolution()
{
    QFETCH(double, points);
    QFETCH(int, dpi);
    QFETCH(double, scale);
    const QImage device = deviceAt(dpi);

    // The units are measured on the image device, so the row's dpi is used instead of the
    // screen's.
    const DialogUnits units(generalFont(points), &device);

    // Font sizes come in whole pixels: the scale follows them, not the points exactly.
    QVERIFY2(qAbs(units.scaleX() / scale - 1) < 0.15, qPrintable(QString::number(units.scaleX())));
    // The 15% tolerance allows for rounding to whole pixels. At 6 points, for example, the pixel
    // size rounds far more coarsely than at 16.
    QVERIFY2(qAbs(units.scaleY() / scale - 1) < 0.15, qPrintable(QString::number(units.scaleY())));
    if (scale == 1.0) {
        // The standard font keeps the twips exactly.
        QCOMPARE(units.scaleX(), 1.0);
        // At the standard font, twips map at 15 per pixel: 120 → 8, 240 → 16, 1215 → 81 and 255 →
        // 17.
        QCOMPARE(units.rect(120, 240, 1215, 255), QRect(8, 16, 81, 17));
    }
}

void tst_DialogFonts::everyTextFitsItsWidget_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<double>("points");
    // These loops give ten rows, each dialog at five sizes from the standard 9 points up to 24.
    for (const char *dialog : { "about", "properties" }) {
        for (double points : { 9.0, 12.0, 16.0, 20.0, 24.0 })
            QTest::addRow("%s at %g points", dialog, points)
                << QString::fromLatin1(dialog) << points;
    }
}

void tst_DialogFonts::everyTextFitsItsWidget()
{
    QFETCH(QString, dialog);
    QFETCH(double, points);
    // The font must be set before the dialog is built, so that its layout is computed from the
    // larger font.
    QApplication::setFont(generalFont(points));

    const std::unique_ptr<QDialog> window = makeDialog(dialog);

    QStringList cuts;
    // findChildren walks all descendants, including those on hidden tab pages. Every reason is
    // collected, so one failure lists all the cut widgets at once.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (const QString why = cut(widget, window.get()); !why.isEmpty())
            cuts << why;
    }
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_DialogFonts)
#include "tst_dialogfonts.moc"
