// Tests of a program's own about box on the library's design: its texts, picture, the lower
// comments and what follows them, the thicker white line, and QuickUnload that only stores.
#include <Vanechart/frmAbout>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Vanechart;

namespace {

// Every field is filled with values that differ from the library's box, so each one can be told
// apart in the dialog.
frmAbout::Application application()
{
    frmAbout::Application app;
    app.picture = QPixmap(32, 32);
    app.picture.fill(Qt::green);
    app.companyName = QStringLiteral("Kestrova");
    app.title = QStringLiteral("Plotvane Test");
    app.versionMajor = 1;
    app.versionMinor = 0;
    app.versionRevision = 32;
    app.legalNotice = QStringLiteral("Legal notice of the program.");
    // This is 60 design units more than the 1245 at which the library's own box places its
    // comments.
    app.commentsTop = 1305;
    app.whiteLineWidth = 2;
    app.quickUnloadShows = false;
    return app;
}

QWidget *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<QWidget *>(QLatin1String(name));
}

QString text(QWidget &dialog, const char *name)
{
    // Assumes the named child is a QLabel; a missing name leads to a null dereference.
    return static_cast<QLabel *>(child(dialog, name))->text();
}

} // namespace

class TestFrmAboutApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheApplicationsTextsAndPicture();
    void commentsAndEverythingBelowMoveDown();
    void quickUnloadOnlyStoresTheFlag();
};

void TestFrmAboutApplication::showsTheApplicationsTextsAndPicture()
{
    // The shared library picture is cleared, so the pixmap the dialog shows can only come from
    // app.picture.
    frmAbout::setPicture(QPixmap());
    const frmAbout::Application app = application();
    frmAbout dialog(app);

    // The window title and the title label both join the company name and the title with a space.
    QCOMPARE(dialog.windowTitle(), "About Kestrova Plotvane Test");
    QCOMPARE(text(dialog, "lblTitle"), "Kestrova Plotvane Test");
    // The version is shown as major.minor.revision.
    QCOMPARE(text(dialog, "lblVersion"), "Version 1.0.32");
    QCOMPARE(text(dialog, "lblDisclaimer"), app.legalNotice);
    QCOMPARE(text(dialog, "lblWebAddress"), frmAbout::webAddress());
    auto *icon = static_cast<QLabel *>(child(dialog, "picIcon"));
    QCOMPARE(icon->size(), QSize(32, 32));
    QCOMPARE(icon->pixmap().toImage(), app.picture.toImage());
}

void TestFrmAboutApplication::commentsAndEverythingBelowMoveDown()
{
    frmAbout library;
    frmAbout program(application());
    // 60 design units of 1.448818 twips, at 15 twips a pixel.
    const int shift = program.height() - library.height();
    QVERIFY(qAbs(shift - 60 * 1.448818 / 15) <= 1.0);
    // Everything from the comments down keeps its x position and moves by the same shift.
    for (const char *name : { "lblComments", "lblWebAddress", "Line1_1", "Line1_0",
             "lblDisclaimer", "cmdOK", "cmdSysInfo" })
        QCOMPARE(child(program, name)->geometry().topLeft(),
            child(library, name)->geometry().topLeft() + QPoint(0, shift));
    // The picture, title and version stay where the library's box has them.
    for (const char *name : { "picIcon", "lblTitle", "lblVersion" })
        QCOMPARE(child(program, name)->y(), child(library, name)->y());
    // whiteLineWidth gives the white line a height of 2 pixels. The grey line keeps its height,
    // and the white line still starts one pixel below the grey line's top.
    QCOMPARE(child(program, "Line1_0")->height(), 2);
    QCOMPARE(child(program, "Line1_1")->height(), child(library, "Line1_1")->height());
    QCOMPARE(child(program, "Line1_0")->y(), child(program, "Line1_1")->y() + 1);
}

void TestFrmAboutApplication::quickUnloadOnlyStoresTheFlag()
{
    frmAbout dialog(application());
    // With quickUnloadShows false, setting the flag only stores it. The dialog is neither shown
    // nor closed.
    dialog.setQuickUnload(true);
    QVERIFY(dialog.QuickUnload());
    QVERIFY(!dialog.isVisible());
    dialog.setQuickUnload(false);
    QVERIFY(!dialog.QuickUnload());
}

QTEST_MAIN(TestFrmAboutApplication)
#include "tst_frmaboutapplication.moc"
