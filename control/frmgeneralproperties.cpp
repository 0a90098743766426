// Plotvane control: the property window for a chart's document properties and graph settings.
#include "frmgeneralproperties_p.h"

#include "dialogunits_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/UiServices>

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <cmath>

namespace Vanechart {

namespace {

    // The result of the last Properties window, read through SettingsApplied(). run() clears it
    // before each window and confirm() sets it, so one value is shared by every window in the
    // library.
    bool g_settingsApplied = false;

    // The "Graph" page, crossed by two etched separators (a grey line over a white one).
    class GraphPage : public QWidget
    {
    public:
        // Keeps its own copy of the dialog's units, so the separators scale with the same font as
        // the fields around them.
        GraphPage(const DialogUnits &units, QWidget *parent)
            : QWidget(parent)
            , m_units(units)
        { }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            // The separators lie 840 and 1560 twips down the page. The first falls between the
            // range fields (top 240) and the legend check box (top 1080), the second between the
            // check box and the title fields (top 1800).
            for (int y : { 840, 1560 }) {
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.drawLine(m_units.x(120), m_units.y(y), m_units.x(4650), m_units.y(y));
                p.setPen(Qt::white);
                // The white line always lies one device pixel below the grey one, whatever the
                // font scaling, so the pair keeps its etched look.
                const int white = m_units.y(y) + 1;
                p.drawLine(m_units.x(120), white, m_units.x(4650), white);
            }
        }

    private:
        // Held by value because the constructor's DialogUnits is a local that ends before the
        // first paint.
        const DialogUnits m_units;
    };

    // Numbers shown and read in the user's notation, without group separators.
    QLocale numberLocale()
    {
        QLocale locale;
        // This option affects only formatting: 12345 is written as "12345", without a group
        // separator, so the text isValid as a plain number when read back.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }

    // The whole text must parse in the locale. An empty field, trailing text, or an infinite or
    // NaN result all count as no number.
    bool isLocaleNumber(const QString &text)
    {
        bool ok = false;
        const double value = numberLocale().toDouble(text, &ok);
        return ok && std::isfinite(value);
    }

    // The number a text starts with, with a point as the decimal separator whatever the locale;
    // 0 when the text does not start with one.
    double leadingNumber(const QString &text)
    {
        qsizetype i = 0;
        const qsizetype n = text.size();
        auto digitsFrom = [&](qsizetype from) {
            qsizetype j = from;
            // Only ASCII digits count; isDigit() alone would also accept digits of other scripts,
            // which the C locale below cannot parse.
            while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
                ++j;
            return j;
        };
        // Only spaces and tabs are skipped. start then marks the optional sign, so the sign is
        // part of the slice parsed at the end.
        while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
            ++i;
        const qsizetype start = i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        qsizetype end = digitsFrom(i);
        // mantissa records whether any digit appears before or after the point. "5." and ".5" are
        // read, while "." or "-" alone give 0.
        bool mantissa = end > i;
        if (end < n && text.at(end) == QLatin1Char('.')) {
            const qsizetype fractionEnd = digitsFrom(end + 1);
            mantissa = mantissa || fractionEnd > end + 1;
            end = fractionEnd;
        }
        if (!mantissa)
            return 0;
        // An exponent is used only when at least one digit follows the e and its optional sign. In
        // "3e+x", end stays after the 3, giving 3.
        if (end < n && (text.at(end) == QLatin1Char('e') || text.at(end) == QLatin1Char('E'))) {
            qsizetype e = end + 1;
            if (e < n && (text.at(e) == QLatin1Char('+') || text.at(e) == QLatin1Char('-')))
                ++e;
            const qsizetype exponentEnd = digitsFrom(e);
            if (exponentEnd > e)
                end = exponentEnd;
        }
        // The slice is in C notation, so the C locale parses it. For "  -2.5e3kg", start is at '-'
        // and end is after the 3, giving -2500.
        return QLocale::c().toDouble(text.mid(start, end - start));
    }

} // namespace

// The widget pointers are children of the dialog and are deleted with it; only the collection is
// held here.
class frmGeneralPropertiesPrivate
{
public:
    // Shared with whoever passed it to setResources(); done() drops this window's share.
    std::shared_ptr<pvnRsrcCol> resources;
    // The description as filled in: the editor keeps line breaks as "\n" only.
    QString filledDescription;
    bool readOnly = false;
    // Set only by edits to the four graph text fields or a click on the legend box. Edits to the
    // General page never set it.
    bool settingsChanged = false;

    QTabBar *tabStrip = nullptr;
    QWidget *picPage = nullptr;
    QWidget *picGraph = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtSubject = nullptr;
    QLineEdit *txtCreator = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLineEdit *txtMinX = nullptr;
    QLineEdit *txtMaxX = nullptr;
    QCheckBox *chkShowLegend = nullptr;
    QLineEdit *txtGraphTitle = nullptr;
    QLineEdit *txtXAxisName = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    // An untouched description goes back unchanged; typed line breaks become "\r\n", the
    // breaks of a multi-line text in a chart.
    QString description() const
    {
        // An untouched editor gives back the text exactly as it was filled in, so its original
        // line breaks survive. After an edit, "a\nb" is returned as "a\r\nb".
        if (!txtDescription->document()->isModified())
            return filledDescription;
        return txtDescription->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }

    QList<QLineEdit *> lineEdits() const
    {
        // These are the seven single-line fields of both pages; the description editor is a
        // QPlainTextEdit and is handled on its own wherever these are.
        return { txtTitle, txtSubject, txtCreator, txtMinX, txtMaxX, txtGraphTitle, txtXAxisName };
    }

    // A range field that does not hold a number in the user's notation falls back to "0".
    static void normaliseRange(QLineEdit *edit)
    {
        // "abc", "" and "1e999" all become "0", as does a number written with another decimal
        // separator than the locale's.
        if (!isLocaleNumber(edit->text()))
            edit->setText(QStringLiteral("0"));
    }
};

namespace {

    // Creates a child of parent with its object name and geometry; args come before the parent.
    template<typename W, typename... Args>
    W *place(QWidget *parent, const char *name, const QRect &geometry, Args &&...args)
    {
        // The extra arguments come first because Qt widget constructors such as QLabel(text,
        // parent) take the parent last; the parent then owns the widget.
        auto *widget = new W(std::forward<Args>(args)..., parent);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(geometry);
        return widget;
    }

} // namespace

frmGeneralProperties::frmGeneralProperties(QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<frmGeneralPropertiesPrivate>())
{
    setObjectName(QStringLiteral("frmGeneralProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window was designed in twips at the standard font; it grows with its own font.
    const DialogUnits units(font(), this);
    const auto twips = [&units](int left, int top, int width, int height) {
        return units.rect(left, top, width, height);
    };
    // The fixed size is 5235 by 5460 twips converted at the dialog's font, so a larger font gives
    // a larger window.
    setFixedSize(twips(0, 0, 5235, 5460).size());

    const QRect strip = twips(120, 120, 5055, 4815);
    d->tabStrip = new QTabBar(this);
    d->tabStrip->setObjectName(QStringLiteral("TabStrip1"));
    d->tabStrip->addTab(QStringLiteral("General"));
    d->tabStrip->addTab(QStringLiteral("Graph"));
    d->tabStrip->setDrawBase(false);
    // The bar's own height decides where the frame begins. The frame starts one pixel up
    // (tabHeight - 1) so that no gap shows between them.
    const int tabHeight = d->tabStrip->sizeHint().height();
    d->tabStrip->setGeometry(strip.left(), strip.top(), strip.width(), tabHeight);
    // The tab strip's client area, behind the two pages.
    auto *stripFrame
        = place<QFrame>(this, "TabStrip1Client", strip.adjusted(0, tabHeight - 1, 0, 0));
    stripFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    // Both pages share this one rectangle; the tab handler shows exactly one of them at a time.
    const QRect pageGeometry = twips(240, 600, 4815, 4095);
    QWidget *page = d->picPage = place<QWidget>(this, "picPage", pageGeometry);
    place<QLabel>(page, "Label1_1", twips(120, 120, 1215, 255), QStringLiteral("Title:"));
    d->txtTitle = place<QLineEdit>(page, "txtTitle", twips(1440, 120, 3255, 285));
    place<QLabel>(page, "Label1_2", twips(120, 480, 1215, 255), QStringLiteral("Subject:"));
    d->txtSubject = place<QLineEdit>(page, "txtSubject", twips(1440, 480, 3255, 285));
    place<QLabel>(page, "Label1_3", twips(120, 840, 1215, 255), QStringLiteral("Creator:"));
    d->txtCreator = place<QLineEdit>(page, "txtCreator", twips(1440, 840, 3255, 285));
    place<QLabel>(page, "Label1_4", twips(120, 1200, 1215, 255), QStringLiteral("Description:"));
    d->txtDescription
        = place<QPlainTextEdit>(page, "txtDescription", twips(1440, 1200, 3255, 1245));
    d->txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of typing a tab character, keeping the tab order
    // below usable.
    d->txtDescription->setTabChangesFocus(true);

    QWidget *graph = d->picGraph = place<GraphPage>(this, "picGraph", pageGeometry, units);
    place<QLabel>(graph, "Label2_0", twips(120, 240, 855, 255), QStringLiteral("Min X:"));
    d->txtMinX = place<QLineEdit>(graph, "txtMinX", twips(1080, 240, 735, 285));
    place<QLabel>(graph, "Label2_2", twips(2280, 240, 855, 255), QStringLiteral("Max X:"));
    d->txtMaxX = place<QLineEdit>(graph, "txtMaxX", twips(3360, 240, 735, 285));
    d->chkShowLegend = place<QCheckBox>(
        graph, "chkShowLegend", twips(240, 1080, 1575, 255), QStringLiteral("Show Legend"));
    place<QLabel>(graph, "Label2_6", twips(240, 1800, 1215, 255), QStringLiteral("Graph Title:"));
    d->txtGraphTitle = place<QLineEdit>(graph, "txtGraphTitle", twips(1680, 1800, 2775, 285));
    place<QLabel>(graph, "Label2_4", twips(240, 2160, 1215, 255), QStringLiteral("X-Axis Name:"));
    d->txtXAxisName = place<QLineEdit>(graph, "txtXAxisName", twips(1680, 2160, 2775, 285));
    // Index 0, the General page, shows first.
    graph->hide();

    d->cmdOk = place<QPushButton>(this, "cmdOk", twips(3120, 5040, 975, 375), QStringLiteral("Ok"));
    d->cmdOk->setDefault(true);
    d->cmdCancel = place<QPushButton>(
        this, "cmdCancel", twips(4200, 5040, 975, 375), QStringLiteral("Cancel"));

    // Each widget is chained to the next in this list. Fields on the hidden page cannot take focus
    // and are skipped.
    const QList<QWidget *> tabOrder { d->tabStrip, d->txtTitle, d->txtSubject, d->txtCreator,
        d->txtDescription, d->txtMinX, d->txtMaxX, d->chkShowLegend, d->txtGraphTitle,
        d->txtXAxisName, d->cmdOk, d->cmdCancel };
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    // Set before showing, this makes the title field the one that has the focus when the window
    // opens.
    d->txtTitle->setFocus();

    connect(d->tabStrip, &QTabBar::currentChanged, this, [this](int index) {
        d->picPage->setVisible(index == 0);
        // This tests isHidden() rather than isVisible(), because isHidden() reflects the call just
        // made even before the dialog itself is shown.
        d->picGraph->setVisible(d->picPage->isHidden());
    });
    // Only graph fields mark a change, so editing just the document properties and confirming
    // still reports SettingsApplied() as false.
    for (QLineEdit *edit : { d->txtMinX, d->txtMaxX, d->txtGraphTitle, d->txtXAxisName })
        connect(edit, &QLineEdit::textChanged, this, [this] { d->settingsChanged = true; });
    connect(d->chkShowLegend, &QCheckBox::clicked, this, [this] { d->settingsChanged = true; });
    connect(d->cmdOk, &QPushButton::clicked, this, &frmGeneralProperties::confirm);
    connect(d->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Every field's focus events pass through eventFilter(), for select-all on entry and for
    // normalising the range fields on exit.
    for (QLineEdit *edit : d->lineEdits())
        edit->installEventFilter(this);
    d->txtDescription->installEventFilter(this);

    // Centres on the parent's screen, or the primary screen without a parent. With no screen at
    // all, the window keeps its default position.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

frmGeneralProperties::~frmGeneralProperties()
{
    // The fields lose the focus while they are destroyed; that must not reach this window.
    for (QLineEdit *edit : d->lineEdits())
        edit->removeEventFilter(this);
    d->txtDescription->removeEventFilter(this);
}

bool frmGeneralProperties::run(
    std::shared_ptr<pvnRsrcCol> resources, bool readOnly, QWidget *parent)
{
    // Cleared first, so a window that is cancelled, closed or destroyed with its parent reports
    // false.
    setSettingsApplied(false);
    // Held by a guard: the parent may take the window with it while it runs.
    QPointer<frmGeneralProperties> window = new frmGeneralProperties(parent);
    window->setResources(std::move(resources));
    window->setReadOnly(readOnly);
    window->exec();
    // If the parent already destroyed the window, the guard is null and the delete does nothing.
    delete window.data();
    return SettingsApplied();
}

std::shared_ptr<pvnRsrcCol> frmGeneralProperties::Resources()
{
    // Created lazily, so a window without a collection still has one to read and write.
    if (!d->resources)
        d->resources = pvnRsrcCol::create();
    return d->resources;
}

void frmGeneralProperties::setResources(std::shared_ptr<pvnRsrcCol> resources)
{
    d->resources = std::move(resources);
    // Read back through Resources(), so a null argument fills the fields from a new empty
    // collection.
    const std::shared_ptr<pvnRsrcCol> col = Resources();
    d->txtTitle->setText(col->Title());
    d->txtSubject->setText(col->Subject());
    d->txtCreator->setText(col->Creator());
    d->filledDescription = col->Description();
    d->txtDescription->setPlainText(d->filledDescription);
    const QLocale locale = numberLocale();
    // The value is formatted with 'g' and 15 significant digits in the user's notation. For
    // example, 0.1 shows as "0.1", 1e20 as "1e+20", and 2.5 as "2,5" where the locale uses a
    // comma.
    d->txtMinX->setText(locale.toString(col->MinX(), 'g', 15));
    d->txtMaxX->setText(locale.toString(col->MaxX(), 'g', 15));
    d->chkShowLegend->setChecked(col->ShowLegend());
    d->txtGraphTitle->setText(col->GraphTitle());
    d->txtXAxisName->setText(col->XAxisName());
    // Setting a text leaves the cursor at its end; a long text would open scrolled to it.
    for (QLineEdit *edit : d->lineEdits())
        edit->setCursorPosition(0);
    // Filling the fields above fired textChanged on the graph fields; clearing the flag here
    // leaves it reflecting only the user's own edits.
    d->settingsChanged = false;
}

bool frmGeneralProperties::ReadOnly() const
{
    return d->readOnly;
}

void frmGeneralProperties::setReadOnly(bool readOnly)
{
    d->readOnly = readOnly;
    d->cmdOk->setVisible(!readOnly);
    // Under either label, the button still rejects the window without writing anything.
    d->cmdCancel->setText(readOnly ? QStringLiteral("Close") : QStringLiteral("Cancel"));
    for (QLineEdit *edit : d->lineEdits())
        edit->setReadOnly(readOnly);
    d->txtDescription->setReadOnly(readOnly);
    // A locked description stays selectable and copyable from the keyboard too.
    if (readOnly)
        d->txtDescription->setTextInteractionFlags(
            Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    d->chkShowLegend->setEnabled(!readOnly);
}

bool frmGeneralProperties::SettingsChanged() const
{
    return d->settingsChanged;
}

bool frmGeneralProperties::SettingsApplied()
{
    return g_settingsApplied;
}

void frmGeneralProperties::setSettingsApplied(bool applied)
{
    g_settingsApplied = applied;
}

void frmGeneralProperties::done(int result)
{
    QDialog::done(result);
    // The collection is released after the window closes; a later Resources() on this window would
    // then create an empty one.
    d->resources.reset();
}

bool frmGeneralProperties::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus that returns from a popup, such as a context menu, keeps the user's selection.
        if (reason != Qt::PopupFocusReason) {
            auto selectAll = [watched] {
                // Selected backwards, so that the field keeps showing the start of its text.
                if (auto *edit = qobject_cast<QLineEdit *>(watched))
                    edit->setSelection(int(edit->text().size()), -int(edit->text().size()));
                else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
                    text->selectAll();
            };
            // Keyboard focus keeps this selection. After a mouse click, the click then moves the
            // cursor, so the timer selects everything again on the next pass of the event loop.
            selectAll();
            // A click places the cursor after the focus arrives; select again once it has.
            if (reason == Qt::MouseFocusReason)
                QTimer::singleShot(0, watched, selectAll);
        }
    } else if (event->type() == QEvent::FocusOut
        && (watched == d->txtMinX || watched == d->txtMaxX)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The range fields are checked when the user leaves them, but not when a popup opens or
        // another window is activated, so switching applications leaves a half-typed value as it
        // is.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            frmGeneralPropertiesPrivate::normaliseRange(static_cast<QLineEdit *>(watched));
    }
    // Events are never consumed here; the fields still receive them.
    return QDialog::eventFilter(watched, event);
}

void frmGeneralProperties::confirm()
{
    // A read-only window writes nothing, and its Ok button is hidden.
    if (d->readOnly)
        return;
    // Enter confirms without moving the focus, so a range field may not have been checked yet.
    frmGeneralPropertiesPrivate::normaliseRange(d->txtMinX);
    frmGeneralPropertiesPrivate::normaliseRange(d->txtMaxX);
    // With MinX "10" and MaxX "2", 2 is less than 10, so the warning shows, nothing is written,
    // and the window stays open. Equal values pass.
    if (leadingNumber(d->txtMaxX->text()) < leadingNumber(d->txtMinX->text())) {
        UiServices::current()->messageBox(QStringLiteral("MaxX can not be less that MinX"),
            UiServices::Icon::Warning, QStringLiteral("Error!"));
        return;
    }
    const std::shared_ptr<pvnRsrcCol> col = Resources();
    col->setTitle(d->txtTitle->text());
    col->setSubject(d->txtSubject->text());
    col->setCreator(d->txtCreator->text());
    col->setDescription(d->description());
    const QLocale locale = numberLocale();
    // Both texts are valid locale numbers at this point, either checked or reset to "0", so they
    // parse.
    col->setMinX(locale.toDouble(d->txtMinX->text()));
    col->setMaxX(locale.toDouble(d->txtMaxX->text()));
    col->setShowLegend(d->chkShowLegend->isChecked());
    col->setGraphTitle(d->txtGraphTitle->text());
    col->setXAxisName(d->txtXAxisName->text());
    // The result is true only when a graph field was edited. Document properties are written
    // either way.
    setSettingsApplied(d->settingsChanged);
    accept();
}

} // namespace Vanechart
