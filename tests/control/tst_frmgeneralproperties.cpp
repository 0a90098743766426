// Tests of the property window, driven through real widget events offscreen.
#include "frmgeneralproperties_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/RecordingUiServices>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Vanechart;

namespace {

std::shared_ptr<pvnRsrcCol> sampleResources()
{
    // The values are chosen to be recognisable, and the description holds a CR LF line break.
    auto col = pvnRsrcCol::create();
    col->setTitle(QStringLiteral("Plan"));
    col->setSubject(QStringLiteral("Rollout"));
    col->setCreator(QStringLiteral("Ann"));
    col->setDescription(QStringLiteral("First line\r\nSecond line"));
    col->setMinX(0);
    col->setMaxX(100);
    col->setShowLegend(true);
    col->setGraphTitle(QStringLiteral("Graph Title"));
    col->setXAxisName(QStringLiteral("X-Axis"));
    // Dirty is cleared last, so tests can tell whether the window itself sets it.
    col->setDirty(false);
    return col;
}

// The document properties and graph settings of a collection, on one line.
QString describe(const std::shared_ptr<pvnRsrcCol> &col)
{
    // The whole state is joined with '|' so that a single comparison covers every field.
    // QString::number prints 1e3 as "1000" and 100 as "100".
    return QStringList(
        { col->Title(), col->Subject(), col->Creator(), col->Description(),
            QString::number(col->MinX()), QString::number(col->MaxX()),
            col->ShowLegend() ? QStringLiteral("legend") : QStringLiteral("no legend"),
            col->GraphTitle(), col->XAxisName() })
        .join(QLatin1Char('|'));
}

template<typename T> T *child(QWidget *window, const char *name)
{
    // qFatal stops the whole run, so a renamed widget fails loudly instead of leading to a null
    // dereference.
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

void clickTab(QWidget *window, int index)
{
    auto *tabs = child<QTabBar>(window, "TabStrip1");
    // The click lands at the centre of the tab's own rectangle, so the tab bar handles it as a
    // user's click.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// Replaces a text field's content the way a user does: focus, select all, type.
void retype(QWidget *window, const char *name, const QString &text)
{
    auto *edit = child<QLineEdit>(window, name);
    // The field takes focus the way Tab gives it. Ctrl+A and Delete then clear it whatever it
    // held, and the new text is typed key by key so that each edit signal fires.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Runs the window modally; check drives it once it is the active modal window.
bool runWith(const std::shared_ptr<pvnRsrcCol> &col, bool readOnly,
    const std::function<void(frmGeneralProperties *)> &check)
{
    // A zero timeout fires inside run's modal loop. If the window is not the active modal widget
    // there, the run stops at once instead of hanging.
    QTimer::singleShot(0, [check] {
        auto *window = qobject_cast<frmGeneralProperties *>(QApplication::activeModalWidget());
        if (!window)
            qFatal("the property window is not the active modal window");
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the property window did not become active");
        check(window);
    });
    // run blocks until check has closed the window. Its result is what the test compares as
    // applied.
    return frmGeneralProperties::run(col, readOnly);
}

// The offscreen platform cannot raise windows, and Qt raises every tool window it shows.
QtMessageHandler g_previousHandler = nullptr;

// Only that exact warning is dropped; every other message goes on to the handler that was
// installed before.
void dropRaiseWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()"))
        return;
    g_previousHandler(type, context, message);
}

} // namespace

class tst_frmGeneralProperties : public QObject
{
    Q_OBJECT

private:
    RecordingUiServices m_ui;
    std::unique_ptr<UiServicesScope> m_scope;
    std::shared_ptr<pvnRsrcCol> m_col;
    // The window is kept as a member so that cleanup destroys it even when a test stops midway. It
    // is declared after m_col, so it is destroyed first.
    std::unique_ptr<frmGeneralProperties> m_window;

    // A window on m_col, shown and active.
    frmGeneralProperties *openWindow(bool readOnly = false)
    {
        // Any window from earlier in the same test is destroyed and replaced.
        m_window = std::make_unique<frmGeneralProperties>();
        m_window->setResources(m_col);
        m_window->setReadOnly(readOnly);
        m_window->show();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the property window did not become active");
        return m_window.get();
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void shouldLayOutTheWindowInTwipsAtFifteenPerPixel_data();
    void shouldLayOutTheWindowInTwipsAtFifteenPerPixel();
    void shouldBeAFixedToolWindow();
    void shouldFillTheFieldsFromTheCollection();
    void shouldShowNumbersInTheLocaleNotation_data();
    void shouldShowNumbersInTheLocaleNotation();
    void shouldSwitchPagesWithTheTabStrip();
    void shouldStepThroughEachPageWithTab_data();
    void shouldStepThroughEachPageWithTab();
    void shouldSelectAllTextOnFocus_data();
    void shouldSelectAllTextOnFocus();
    void shouldShowEveryFieldFromItsStart();
    void shouldMarkSettingsChangedOnlyFromGraphFields_data();
    void shouldMarkSettingsChangedOnlyFromGraphFields();
    void shouldTurnANonNumericRangeIntoZeroOnLeaving_data();
    void shouldTurnANonNumericRangeIntoZeroOnLeaving();
    void shouldWriteBothPagesOnOk();
    void shouldMarkTheChartChangedOnOkWithoutEdits();
    void shouldCompareTheRangeByLeadingNumbers_data();
    void shouldCompareTheRangeByLeadingNumbers();
    void shouldCheckARangeFieldLeftByEnter();
    void shouldWriteNothingOnCancelOrEscape_data();
    void shouldWriteNothingOnCancelOrEscape();
    void shouldLockEverythingInReadOnlyMode();
    void shouldReleaseTheCollectionOnClosing();
    void shouldRunModallyAndStartOnTheGeneralPageEachTime();
};

void tst_frmGeneralProperties::initTestCase()
{
    // The handler is installed once for the whole run. The C locale fixes the decimal point for
    // tests that do not choose a locale themselves.
    g_previousHandler = qInstallMessageHandler(dropRaiseWarning);
    QLocale::setDefault(QLocale::c());
}

void tst_frmGeneralProperties::init()
{
    m_ui.clear();
    m_scope = std::make_unique<UiServicesScope>(&m_ui);
    m_col = sampleResources();
    // SettingsApplied is static, so it has to be reset before each test to keep a previous test's
    // Ok from leaking in.
    frmGeneralProperties::setSettingsApplied(false);
}

void tst_frmGeneralProperties::cleanup()
{
    // The window is destroyed before the collection, and the collection before the UI scope it may
    // report through.
    m_window.reset();
    m_col.reset();
    m_scope.reset();
    QLocale::setDefault(QLocale::c());
}

void tst_frmGeneralProperties::shouldLayOutTheWindowInTwipsAtFifteenPerPixel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    // Positions are twips at 15 per pixel. For example, the Title label at 120, 120, 1215, 255
    // twips comes out as 8, 8, 81, 17.
    QTest::newRow("General page") << "picPage" << QString() << QRect(16, 40, 321, 273);
    QTest::newRow("Graph page") << "picGraph" << QString() << QRect(16, 40, 321, 273);
    QTest::newRow("Title label") << "Label1_1"
                                 << "Title:" << QRect(8, 8, 81, 17);
    QTest::newRow("Title") << "txtTitle" << QString() << QRect(96, 8, 217, 19);
    QTest::newRow("Subject label") << "Label1_2"
                                   << "Subject:" << QRect(8, 32, 81, 17);
    QTest::newRow("Subject") << "txtSubject" << QString() << QRect(96, 32, 217, 19);
    QTest::newRow("Creator label") << "Label1_3"
                                   << "Creator:" << QRect(8, 56, 81, 17);
    QTest::newRow("Creator") << "txtCreator" << QString() << QRect(96, 56, 217, 19);
    QTest::newRow("Description label") << "Label1_4"
                                       << "Description:" << QRect(8, 80, 81, 17);
    QTest::newRow("Description") << "txtDescription" << QString() << QRect(96, 80, 217, 83);
    QTest::newRow("Min X label") << "Label2_0"
                                 << "Min X:" << QRect(8, 16, 57, 17);
    QTest::newRow("Min X") << "txtMinX" << QString() << QRect(72, 16, 49, 19);
    QTest::newRow("Max X label") << "Label2_2"
                                 << "Max X:" << QRect(152, 16, 57, 17);
    QTest::newRow("Max X") << "txtMaxX" << QString() << QRect(224, 16, 49, 19);
    QTest::newRow("Show Legend") << "chkShowLegend"
                                 << "Show Legend" << QRect(16, 72, 105, 17);
    QTest::newRow("Graph Title label") << "Label2_6"
                                       << "Graph Title:" << QRect(16, 120, 81, 17);
    QTest::newRow("Graph Title") << "txtGraphTitle" << QString() << QRect(112, 120, 185, 19);
    QTest::newRow("X-Axis Name label") << "Label2_4"
                                       << "X-Axis Name:" << QRect(16, 144, 81, 17);
    QTest::newRow("X-Axis Name") << "txtXAxisName" << QString() << QRect(112, 144, 185, 19);
    QTest::newRow("Ok") << "cmdOk"
                        << "Ok" << QRect(208, 336, 65, 25);
    QTest::newRow("Cancel") << "cmdCancel"
                            << "Cancel" << QRect(280, 336, 65, 25);
}

void tst_frmGeneralProperties::shouldLayOutTheWindowInTwipsAtFifteenPerPixel()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    frmGeneralProperties window;
    auto *widget = window.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    // Labels and buttons are also checked for their caption; line edits and pages only for their
    // geometry.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
}

void tst_frmGeneralProperties::shouldBeAFixedToolWindow()
{
    frmGeneralProperties window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Properties"));
    // Equal minimum and maximum sizes keep the window at exactly 349 × 364.
    QCOMPARE(window.size(), QSize(349, 364));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // A tool window, without minimize and maximize buttons.
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(
        !(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    auto *tabs = child<QTabBar>(&window, "TabStrip1");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Graph"));
    QCOMPARE(tabs->geometry().topLeft(), QPoint(8, 8));
    QCOMPARE(tabs->width(), 337);
    QVERIFY(child<QPushButton>(&window, "cmdOk")->isDefault());
}

void tst_frmGeneralProperties::shouldFillTheFieldsFromTheCollection()
{
    // -2.5 and 1e20 test number formatting: 1e20 is shown as "1e+20". setDirty(false) undoes any
    // dirty mark these setters leave.
    m_col->setMinX(-2.5);
    m_col->setMaxX(1e20);
    m_col->setShowLegend(false);
    m_col->setDirty(false);
    frmGeneralProperties window;
    window.setResources(m_col);

    QCOMPARE(child<QLineEdit>(&window, "txtTitle")->text(), QStringLiteral("Plan"));
    QCOMPARE(child<QLineEdit>(&window, "txtSubject")->text(), QStringLiteral("Rollout"));
    QCOMPARE(child<QLineEdit>(&window, "txtCreator")->text(), QStringLiteral("Ann"));
    // The CR LF in the description is shown as a plain newline.
    QCOMPARE(child<QPlainTextEdit>(&window, "txtDescription")->toPlainText(),
        QStringLiteral("First line\nSecond line"));
    QCOMPARE(child<QLineEdit>(&window, "txtMinX")->text(), QStringLiteral("-2.5"));
    QCOMPARE(child<QLineEdit>(&window, "txtMaxX")->text(), QStringLiteral("1e+20"));
    QVERIFY(!child<QCheckBox>(&window, "chkShowLegend")->isChecked());
    QCOMPARE(child<QLineEdit>(&window, "txtGraphTitle")->text(), QStringLiteral("Graph Title"));
    QCOMPARE(child<QLineEdit>(&window, "txtXAxisName")->text(), QStringLiteral("X-Axis"));
    // Filling the fields marks neither the settings as changed nor the collection as dirty.
    QVERIFY(!window.SettingsChanged());
    QVERIFY(!m_col->Dirty());
    // Resources returns the same shared pointer that was set, not a copy.
    QCOMPARE(window.Resources(), m_col);
}

void tst_frmGeneralProperties::shouldShowNumbersInTheLocaleNotation_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // 0.1 + 0.2 is 0.30000000000000004 in binary floating point. Kept to 15 significant digits, it
    // becomes "0.3".
    QTest::newRow("sum kept to 15 digits") << QLocale::c() << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << QLocale::c() << 123456789.012345 << "123456789.012345";
    // No group separator is added, even in a locale that normally groups thousands.
    QTest::newRow("no group separator")
        << QLocale(QLocale::English, QLocale::UnitedStates) << 1234567.0 << "1234567";
    QTest::newRow("decimal comma") << QLocale(QLocale::German, QLocale::Germany) << -2.5 << "-2,5";
}

void tst_frmGeneralProperties::shouldShowNumbersInTheLocaleNotation()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    // The default locale has to be set before the window is built and filled; cleanup restores the
    // C locale.
    QLocale::setDefault(locale);

    m_col->setMinX(value);
    frmGeneralProperties window;
    window.setResources(m_col);
    QCOMPARE(child<QLineEdit>(&window, "txtMinX")->text(), text);

    // What is shown reads back as the same setting.
    QTest::keyClick(&window, Qt::Key_Return);
    // Return triggers the default Ok, which writes the field back. The stored value equals the
    // locale's own parse of the shown text.
    QCOMPARE(m_col->MinX(), QLocale().toDouble(text));
}

void tst_frmGeneralProperties::shouldSwitchPagesWithTheTabStrip()
{
    QWidget *window = openWindow();
    auto *page = child<QWidget>(window, "picPage");
    auto *graph = child<QWidget>(window, "picGraph");
    QVERIFY(page->isVisible());
    QVERIFY(!graph->isVisible());

    clickTab(window, 1);
    QVERIFY(!page->isVisible());
    QVERIFY(graph->isVisible());
    // Both pages sit at the same position, one replacing the other.
    QCOMPARE(graph->pos(), page->pos());

    // The tab strip takes arrow keys once it has the focus.
    auto *tabs = child<QTabBar>(window, "TabStrip1");
    tabs->setFocus(Qt::TabFocusReason);
    // Left moves from the second tab back to the first.
    QTest::keyClick(tabs, Qt::Key_Left);
    QVERIFY(page->isVisible());
    QVERIFY(!graph->isVisible());
}

void tst_frmGeneralProperties::shouldStepThroughEachPageWithTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("order");

    // In the expected order the focus visits only the current page's fields and then wraps back to
    // the tab strip.
    QTest::newRow("General") << 0
                             << "TabStrip1,txtTitle,txtSubject,txtCreator,txtDescription,cmdOk,"
                                "cmdCancel,TabStrip1";
    QTest::newRow("Graph") << 1
                           << "TabStrip1,txtMinX,txtMaxX,chkShowLegend,txtGraphTitle,"
                              "txtXAxisName,cmdOk,cmdCancel,TabStrip1";
}

void tst_frmGeneralProperties::shouldStepThroughEachPageWithTab()
{
    QFETCH(int, tab);
    QFETCH(QString, order);

    QWidget *window = openWindow();
    clickTab(window, tab);
    // Focus starts on the tab strip, which is the first name in each expected order.
    child<QTabBar>(window, "TabStrip1")->setFocus(Qt::OtherFocusReason);
    QStringList visited { window->focusWidget()->objectName() };
    // Tab is pressed one time fewer than there are names, since the first name is where the focus
    // already is.
    for (qsizetype i = 1; i < order.split(QLatin1Char(',')).size(); ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        visited << window->focusWidget()->objectName();
    }
    QCOMPARE(visited.join(QLatin1Char(',')), order);
}

void tst_frmGeneralProperties::shouldSelectAllTextOnFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("byMouse");

    QTest::newRow("Subject by Tab") << "txtSubject" << 0 << false;
    QTest::newRow("Subject by click") << "txtSubject" << 0 << true;
    QTest::newRow("Description by click") << "txtDescription" << 0 << true;
    QTest::newRow("Max X by Tab") << "txtMaxX" << 1 << false;
    QTest::newRow("X-Axis Name by click") << "txtXAxisName" << 1 << true;
}

void tst_frmGeneralProperties::shouldSelectAllTextOnFocus()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(bool, byMouse);

    QWidget *window = openWindow();
    clickTab(window, tab);
    auto *edit = window->findChild<QWidget *>(name);
    QVERIFY(edit);
    if (byMouse) {
        // A click at 5, 5 lands inside the field's text area.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    } else {
        // Focus the field before, then step into it.
        QWidget *before = edit->previousInFocusChain();
        // The walk goes back past hidden widgets and those that do not take Tab focus, such as the
        // fields on the other page.
        while (!before->isVisible() || !(before->focusPolicy() & Qt::TabFocus))
            before = before->previousInFocusChain();
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    }
    // QTRY_COMPARE waits for focus events to arrive. The extra processEvents lets any work posted
    // on gaining focus run before the selection is read.
    QTRY_COMPARE(window->focusWidget(), edit);
    QCoreApplication::processEvents();
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        QCOMPARE(line->selectedText(), line->text());
    else {
        auto *text = qobject_cast<QPlainTextEdit *>(edit);
        // For the plain-text description, the whole text is selected from position 0 to its full
        // length.
        QCOMPARE(text->textCursor().selectionStart(), 0);
        QCOMPARE(text->textCursor().selectionEnd(), text->toPlainText().size());
    }
}

void tst_frmGeneralProperties::shouldShowEveryFieldFromItsStart()
{
    // The prefix makes each text longer than its field, so a field scrolled to its end would hide
    // the start.
    const QString long1 = QStringLiteral("Pedestrian and cycle link across the inner harbour: ");
    m_col->setTitle(long1 + QStringLiteral("title"));
    m_col->setSubject(long1 + QStringLiteral("subject"));
    m_col->setCreator(long1 + QStringLiteral("creator"));
    m_col->setGraphTitle(long1 + QStringLiteral("footbridge: construction"));
    m_col->setXAxisName(long1 + QStringLiteral("weeks"));
    m_col->setMinX(-123456789.125);
    QWidget *window = openWindow();

    // The field's scroll offset follows its cursor.
    for (int tab : { 0, 1 }) {
        clickTab(window, tab);
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (!edit->isVisible())
                continue;
            // Before focus the cursor is at 0. After focus all text is selected, yet the cursor
            // stays at 0, so the start remains in view.
            QCOMPARE(edit->cursorPosition(), 0);
            edit->setFocus(Qt::TabFocusReason);
            QCOMPARE(edit->selectedText(), edit->text());
            QCOMPARE(edit->cursorPosition(), 0);
        }
    }
}

void tst_frmGeneralProperties::shouldMarkSettingsChangedOnlyFromGraphFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("changed");

    // Document fields leave SettingsChanged false, while every field on the Graph page sets it.
    QTest::newRow("Title") << "txtTitle" << 0 << false;
    QTest::newRow("Subject") << "txtSubject" << 0 << false;
    QTest::newRow("Creator") << "txtCreator" << 0 << false;
    QTest::newRow("Description") << "txtDescription" << 0 << false;
    QTest::newRow("Min X") << "txtMinX" << 1 << true;
    QTest::newRow("Max X") << "txtMaxX" << 1 << true;
    QTest::newRow("Show Legend") << "chkShowLegend" << 1 << true;
    QTest::newRow("Graph Title") << "txtGraphTitle" << 1 << true;
    QTest::newRow("X-Axis Name") << "txtXAxisName" << 1 << true;
}

void tst_frmGeneralProperties::shouldMarkSettingsChangedOnlyFromGraphFields()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(bool, changed);

    frmGeneralProperties *window = openWindow();
    clickTab(window, tab);
    QVERIFY(!window->SettingsChanged());
    auto *field = window->findChild<QWidget *>(name);
    QVERIFY(field);
    // The check box is clicked at x = 5, halfway down, which lands on its indicator. Other fields
    // get a typed "7".
    if (qobject_cast<QCheckBox *>(field))
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
    else
        QTest::keyClicks(field, QStringLiteral("7"));
    // The flag is set as soon as the field is edited, before any Ok.
    QCOMPARE(window->SettingsChanged(), changed);

    // After Ok the static SettingsApplied matches the flag, so only graph edits count as applied.
    QTest::mouseClick(child<QPushButton>(window, "cmdOk"), Qt::LeftButton);
    QVERIFY(window->isHidden());
    QCOMPARE(frmGeneralProperties::SettingsApplied(), changed);
}

void tst_frmGeneralProperties::shouldTurnANonNumericRangeIntoZeroOnLeaving_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The whole text has to parse in the row's locale, or the field becomes "0". "12abc" fails for
    // its trailing letters, and "1e999" because its exponent is too large for a double. Valid text
    // is kept exactly as typed: "1e3" is not rewritten.
    QTest::newRow("letters") << QLocale::c() << "abc"
                             << "0";
    QTest::newRow("empty") << QLocale::c() << ""
                           << "0";
    QTest::newRow("number then letters") << QLocale::c() << "12abc"
                                         << "0";
    QTest::newRow("infinite") << QLocale::c() << "1e999"
                              << "0";
    QTest::newRow("decimal point") << QLocale::c() << "-12.5"
                                   << "-12.5";
    QTest::newRow("exponent") << QLocale::c() << "1e3"
                              << "1e3";
    QTest::newRow("decimal comma") << QLocale(QLocale::German, QLocale::Germany) << "12,5"
                                   << "12,5";
}

void tst_frmGeneralProperties::shouldTurnANonNumericRangeIntoZeroOnLeaving()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QLocale::setDefault(locale);

    QWidget *window = openWindow();
    clickTab(window, 1);
    for (const char *name : { "txtMinX", "txtMaxX" }) {
        // Each range field is retyped and then left with Tab, which is what triggers the check.
        retype(window, name, typed);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        // The check only makes sense once the focus has really left the field.
        QVERIFY(window->focusWidget() != child<QLineEdit>(window, name));
        QCOMPARE(child<QLineEdit>(window, name)->text(), kept);
    }
}

void tst_frmGeneralProperties::shouldWriteBothPagesOnOk()
{
    frmGeneralProperties *window = openWindow();
    // Creator is retyped as empty, so it is stored as an empty string.
    retype(window, "txtTitle", QStringLiteral("New plan"));
    retype(window, "txtCreator", QString());
    // Keys sent to the unfocused description land at its start, which gives "!First line".
    QTest::keyClicks(child<QPlainTextEdit>(window, "txtDescription"), QStringLiteral("!"));
    clickTab(window, 1);
    retype(window, "txtMinX", QStringLiteral("-7.25"));
    retype(window, "txtMaxX", QStringLiteral("1e3"));
    // The legend was on in the sample, so this click turns it off.
    QTest::mouseClick(child<QCheckBox>(window, "chkShowLegend"), Qt::LeftButton, {}, QPoint(5, 8));
    retype(window, "txtGraphTitle", QStringLiteral("Week 12"));
    retype(window, "txtXAxisName", QStringLiteral("Days"));

    QTest::mouseClick(child<QPushButton>(window, "cmdOk"), Qt::LeftButton);

    QVERIFY(window->isHidden());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    // Compared with the sample: 1e3 is stored as 1000, the legend is off, and the description is
    // written back with its CR LF.
    QCOMPARE(describe(m_col),
        QStringLiteral("New plan|Rollout||!First line\r\nSecond line|-7.25|1000|no legend|"
                       "Week 12|Days"));
    QVERIFY(m_col->Dirty());
    QVERIFY(frmGeneralProperties::SettingsApplied());
    QVERIFY(m_ui.messages.isEmpty());
}

void tst_frmGeneralProperties::shouldMarkTheChartChangedOnOkWithoutEdits()
{
    const QString before = describe(m_col);
    frmGeneralProperties *window = openWindow();
    // Return on the focused first field triggers the default Ok. The values stay as they were, yet
    // the collection becomes dirty; SettingsApplied stays false because no graph field changed.
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);

    QVERIFY(window->isHidden());
    QCOMPARE(describe(m_col), before);
    QVERIFY(m_col->Dirty());
    QVERIFY(!frmGeneralProperties::SettingsApplied());
}

void tst_frmGeneralProperties::shouldCompareTheRangeByLeadingNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("minX");
    QTest::addColumn<QString>("maxX");
    QTest::addColumn<bool>("refused");

    // Each end is read by its leading number. "1e3" reads as 1000, which is above 999, so the row
    // is refused. "x" reads as 0: a max of 0 passes with min -1 but is refused with min 1.
    QTest::newRow("max below min") << QLocale::c() << "20"
                                   << "10" << true;
    QTest::newRow("equal ends pass") << QLocale::c() << "10"
                                     << "10" << false;
    QTest::newRow("negative range") << QLocale::c() << "-5"
                                    << "-10" << true;
    QTest::newRow("exponent counts") << QLocale::c() << "1e3"
                                     << "999" << true;
    QTest::newRow("letters count as zero") << QLocale::c() << "-1"
                                           << "x" << false;
    QTest::newRow("letters below a positive min") << QLocale::c() << "1"
                                                  << "x" << true;
    // The comparison reads a point, whatever the locale: 1,5 and 1,2 both start with 1.
    QTest::newRow("decimal comma compares whole parts")
        << QLocale(QLocale::German, QLocale::Germany) << "1,5"
        << "1,2" << false;
    QTest::newRow("decimal comma, lower whole part")
        << QLocale(QLocale::German, QLocale::Germany) << "2,5"
        << "1,9" << true;
}

void tst_frmGeneralProperties::shouldCompareTheRangeByLeadingNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, minX);
    QFETCH(QString, maxX);
    QFETCH(bool, refused);
    QLocale::setDefault(locale);

    frmGeneralProperties *window = openWindow();
    // The title is changed first, so a refusal can be seen to write nothing from either page.
    retype(window, "txtTitle", QStringLiteral("Changed"));
    clickTab(window, 1);
    retype(window, "txtMinX", minX);
    retype(window, "txtMaxX", maxX);
    QTest::mouseClick(child<QPushButton>(window, "cmdOk"), Qt::LeftButton);

    if (refused) {
        // On refusal there is exactly one warning, titled "Error!". The window stays open with the
        // typed minimum, and the collection is neither changed nor dirty.
        QCOMPARE(m_ui.messages.size(), 1);
        QCOMPARE(m_ui.messages.first().text, QStringLiteral("MaxX can not be less that MinX"));
        QCOMPARE(m_ui.messages.first().title, QStringLiteral("Error!"));
        QCOMPARE(m_ui.messages.first().icon, UiServices::Icon::Warning);
        QVERIFY(window->isVisible());
        QCOMPARE(child<QLineEdit>(window, "txtMinX")->text(), minX);
        QCOMPARE(m_col->Title(), QStringLiteral("Plan"));
        QVERIFY(!m_col->Dirty());
        QVERIFY(!frmGeneralProperties::SettingsApplied());
    } else {
        QVERIFY(m_ui.messages.isEmpty());
        QVERIFY(window->isHidden());
        QCOMPARE(m_col->Title(), QStringLiteral("Changed"));
        // An accepted range is stored as the locale's parse of each field's text as it stands
        // after Ok.
        QCOMPARE(m_col->MinX(), locale.toDouble(child<QLineEdit>(window, "txtMinX")->text()));
        QCOMPARE(m_col->MaxX(), locale.toDouble(child<QLineEdit>(window, "txtMaxX")->text()));
    }
}

void tst_frmGeneralProperties::shouldCheckARangeFieldLeftByEnter()
{
    frmGeneralProperties *window = openWindow();
    clickTab(window, 1);
    retype(window, "txtMinX", QStringLiteral("abc"));
    // Enter confirms while the field keeps the focus.
    QTest::keyClick(child<QLineEdit>(window, "txtMinX"), Qt::Key_Return);

    // Enter closes the window with "abc" stored as 0 and the maximum left at 100, so the field was
    // checked without first losing focus.
    QVERIFY(window->isHidden());
    QCOMPARE(m_col->MinX(), 0.0);
    QCOMPARE(m_col->MaxX(), 100.0);
}

void tst_frmGeneralProperties::shouldWriteNothingOnCancelOrEscape_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void tst_frmGeneralProperties::shouldWriteNothingOnCancelOrEscape()
{
    QFETCH(bool, escape);
    const QString before = describe(m_col);

    frmGeneralProperties *window = openWindow();
    retype(window, "txtTitle", QStringLiteral("Other"));
    clickTab(window, 1);
    retype(window, "txtGraphTitle", QStringLiteral("Other title"));
    // Escape is pressed inside the Graph Title field, and it rejects just as Cancel does.
    if (escape)
        QTest::keyClick(child<QLineEdit>(window, "txtGraphTitle"), Qt::Key_Escape);
    else
        QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);

    QVERIFY(window->isHidden());
    // Rejecting leaves the collection unchanged and not dirty, and marks no settings as applied.
    QCOMPARE(window->result(), int(QDialog::Rejected));
    QCOMPARE(describe(m_col), before);
    QVERIFY(!m_col->Dirty());
    QVERIFY(!frmGeneralProperties::SettingsApplied());
}

void tst_frmGeneralProperties::shouldLockEverythingInReadOnlyMode()
{
    const QString before = describe(m_col);
    frmGeneralProperties *window = openWindow(true);
    QVERIFY(window->ReadOnly());
    // In read-only mode Ok is hidden and Cancel is captioned "Close".
    QVERIFY(child<QPushButton>(window, "cmdOk")->isHidden());
    QCOMPARE(child<QPushButton>(window, "cmdCancel")->text(), QStringLiteral("Close"));

    auto *title = child<QLineEdit>(window, "txtTitle");
    auto *subject = child<QLineEdit>(window, "txtSubject");
    // Clicking still selects the field's text even though the window is read-only.
    QTest::mouseClick(subject, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(subject->selectedText(), QStringLiteral("Rollout"));
    // Keys typed into any read-only field change nothing, as the describe comparison below
    // confirms.
    QTest::keyClicks(subject, QStringLiteral("xyz"));
    QTest::keyClicks(title, QStringLiteral("xyz"));
    QTest::keyClicks(child<QPlainTextEdit>(window, "txtDescription"), QStringLiteral("xyz"));
    clickTab(window, 1);
    auto *legend = child<QCheckBox>(window, "chkShowLegend");
    // The legend check box is disabled, so the click on it is ignored.
    QVERIFY(!legend->isEnabled());
    QTest::mouseClick(legend, Qt::LeftButton, {}, QPoint(5, 8));
    retype(window, "txtXAxisName", QStringLiteral("Days"));
    // None of these attempts marks the settings as changed.
    QVERIFY(!window->SettingsChanged());
    // Enter does not reach the hidden Ok.
    QTest::keyClick(child<QLineEdit>(window, "txtXAxisName"), Qt::Key_Return);
    // The window is still open after Enter.
    QVERIFY(window->isVisible());

    QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    QVERIFY(window->isHidden());
    QCOMPARE(describe(m_col), before);
    QVERIFY(!m_col->Dirty());

    // Leaving read-only mode unlocks the window again.
    window->setReadOnly(false);
    // Turning read-only off brings Ok back, puts the "Cancel" caption back and re-enables the
    // fields.
    QVERIFY(!child<QPushButton>(window, "cmdOk")->isHidden());
    QCOMPARE(child<QPushButton>(window, "cmdCancel")->text(), QStringLiteral("Cancel"));
    QVERIFY(!title->isReadOnly());
    QVERIFY(legend->isEnabled());
}

void tst_frmGeneralProperties::shouldReleaseTheCollectionOnClosing()
{
    // Once m_col is reset, only the window holds the collection, so its expiry shows when the
    // window lets it go.
    std::weak_ptr<pvnRsrcCol> watched = m_col;
    frmGeneralProperties *window = openWindow();
    m_col.reset();
    QVERIFY(!watched.expired());
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    // Closing with Escape releases the collection.
    QVERIFY(watched.expired());

    // Read while unset, the window gives a new empty collection.
    QVERIFY(window->Resources());
    QCOMPARE(window->Resources()->Title(), QString());
}

void tst_frmGeneralProperties::shouldRunModallyAndStartOnTheGeneralPageEachTime()
{
    QStringList seen;
    // The check runs inside the modal loop of the first run, recording which tab is current before
    // switching to the Graph page.
    const bool applied = runWith(m_col, false, [&seen](frmGeneralProperties *window) {
        seen << QString::number(child<QTabBar>(window, "TabStrip1")->currentIndex());
        clickTab(window, 1);
        retype(window, "txtMaxX", QStringLiteral("50"));
        // Return accepts the run with MaxX 50, so run reports that the settings were applied.
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    });
    QVERIFY(applied);
    QCOMPARE(m_col->MaxX(), 50.0);

    // A second run gets a fresh window on the "General" page; a refused range keeps it open.
    const bool again = runWith(m_col, false, [this, &seen](frmGeneralProperties *window) {
        // The second run starts on tab 0 with the General page visible, even though the first run
        // closed on the Graph page.
        seen << QString::number(child<QTabBar>(window, "TabStrip1")->currentIndex());
        seen << (child<QWidget>(window, "picPage")->isVisible() ? "page" : "graph");
        clickTab(window, 1);
        retype(window, "txtMinX", QStringLiteral("60"));
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        // The window's state and the message texts are captured before Escape closes the window.
        seen << (window->isVisible() ? "open" : "closed") << m_ui.texts();
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(!again);
    // "0" comes from the first run. "0,page" shows the second run starting fresh, and "open" with
    // the message shows that a MinX of 60 above a MaxX of 50 was refused.
    QCOMPARE(seen.join(QLatin1Char(',')),
        QStringLiteral("0,0,page,open,MaxX can not be less that MinX"));
    // After Escape, MinX is still 0 and MaxX keeps the 50 stored by the first run.
    QCOMPARE(m_col->MinX(), 0.0);
    QCOMPARE(m_col->MaxX(), 50.0);

    // Read-only, the window shows "Close" and applies nothing.
    const bool readOnly = runWith(m_col, true, [](frmGeneralProperties *window) {
        // A read-only run closed with Close reports that nothing was applied.
        QVERIFY(window->ReadOnly());
        QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    });
    QVERIFY(!readOnly);
}

QTEST_MAIN(tst_frmGeneralProperties)
#include "tst_frmgeneralproperties.moc"
