// Plotvane Test: the main window with its menus, status line, chart windows and recent files.
#include "frmmdi.h"

#include "frmchild.h"
#include "programcontext.h"
#include "programdialogs.h"
#include "recentfiles.h"
#include "showerror.h"

#include <Vanechart/Error>
#include <Vanechart/Plotvane>

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Sizes given in twips, at the screen's resolution.
int twipsToPixels(const QWidget *widget, int twips)
{
    // Twips are 1/1440 inch, scaled by the vertical logical dpi for widths too: 285 twips at 96
    // dpi gives 285 * 96 / 1440 = 19 pixels.
    return qRound(twips * widget->logicalDpiY() / 1440.0);
}

FileDialogOptions chartFileDialog(const QString &title)
{
    // Built per dialog so each gets its own title; the filter is written as description|pattern,
    // and pvd is given as the default suffix.
    FileDialogOptions options;
    options.title = title;
    options.filter = QStringLiteral("Plotvane Files (*.pvd)|*.pvd");
    options.defaultSuffix = QStringLiteral("pvd");
    return options;
}

QString captionOf(const QMdiSubWindow *window)
{
    // frmChild titles carry the "[*]" modified placeholder, which is stripped for the Window menu;
    // a frame without a content widget falls back to its own title.
    return window->widget() ? window->widget()->windowTitle().remove(QStringLiteral("[*]"))
                            : window->windowTitle();
}

// Tiled horizontally the windows stand one above the other, vertically side by side.
void tile(QMdiArea *area, Qt::Orientation orientation)
{
    // Hidden windows (closed charts) and minimised ones get no share; creation order fixes which
    // share each window takes.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isHidden() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int n = int(windows.size());
    // Each share ends where the next begins, so rounding leaves no gaps: a 700-pixel-high area
    // over three windows gives tops 0, 233, 466 and heights 233, 233, 234.
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *window = windows.at(i);
        // Restored to normal first, so a maximised window gives up the whole area and takes its
        // share as an ordinary frame.
        window->showNormal();
        if (orientation == Qt::Vertical) {
            const int top = space.height() * i / n;
            window->setGeometry(0, top, space.width(), space.height() * (i + 1) / n - top);
        } else {
            const int left = space.width() * i / n;
            window->setGeometry(left, 0, space.width() * (i + 1) / n - left, space.height());
        }
    }
}

// Minimised windows are lined up along the bottom of the area, left to right.
void arrangeIcons(QMdiArea *area)
{
    const QRect space = area->viewport()->rect();
    // Rows start at the bottom edge; a window that would pass the right edge starts a new row one
    // window height higher. Example: a 500-pixel-wide area and 160-pixel icons put three in the
    // bottom row at 0, 160 and 320, and the fourth above at 0.
    int left = 0;
    int bottom = space.bottom() + 1;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden() || !window->isMinimized())
            continue;
        const QSize size = window->size();
        // The left > 0 test lets an icon wider than the area take a row of its own instead of
        // opening an empty row first.
        if (left > 0 && left + size.width() > space.width()) {
            left = 0;
            bottom -= size.height();
        }
        window->move(left, bottom - size.height());
        left += size.width();
    }
}

} // namespace

// Order matters: the actions and the status label must exist before the commands are connected,
// and createActions makes the RecentFiles list that LoadRecentFiles fills at the end.
frmMDI::frmMDI(ProgramContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowIcon(QIcon(QStringLiteral(":/plotvane-test/plotvane-test.svg")));
    setWindowTitle(QCoreApplication::organizationName() % QLatin1Char(' ')
        % QCoreApplication::applicationName());
    setAcceptDrops(true);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);

    createActions();
    createStatusLine();
    createUndoKeys();
    connectCommands();
    connectChartCommands();

    // 60% of the full screen each way, centred in the available part that leaves out task bars:
    // 1920 by 1080 gives 1152 by 648. Without a screen the default geometry stays.
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const QSize size(int(screen->size().width() * 0.6), int(screen->size().height() * 0.6));
        setGeometry(QRect(available.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
    LoadRecentFiles();
}

frmMDI::~frmMDI()
{
    // The chart windows go while this window is whole: taking down the area activates and
    // hides its windows, which must not reach a half-destroyed main window.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // Deleting the area deletes its sub-windows and the chart widgets in them while the main
    // window is still whole.
    delete m_mdiArea;
}

// Names each action so tools and tests can find it by objectName; an empty key sequence leaves the
// action without a shortcut.
QAction *frmMDI::addAction(
    QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

QAction *frmMDI::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void frmMDI::createActions()
{
    // Both the menu and its menu-bar action get the name, so either can be found by it.
    const auto menu = [this](const QString &name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    mnuFile = menu(QStringLiteral("mnuFile"), QStringLiteral("File"));
    mnuFileNew = addAction(mnuFile, QStringLiteral("mnuFileNew"), QStringLiteral("&New"),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = addAction(mnuFile, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open"),
        QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = addAction(mnuFile, QStringLiteral("mnuFileSave"), QStringLiteral("&Save"),
        QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = addAction(mnuFile, QStringLiteral("mnuFileSaveAs"), QStringLiteral("Save &As"));
    mnuFileSavePicture
        = addAction(mnuFile, QStringLiteral("mnuFileSavePicture"), QStringLiteral("Save &Picture"));
    addSeparator(mnuFile, QStringLiteral("mnuSep1"));
    mnuFilePrint = addAction(mnuFile, QStringLiteral("mnuFilePrint"), QStringLiteral("&Print"),
        QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFilePrintFullPage = addAction(
        mnuFile, QStringLiteral("mnuFilePrintFullPage"), QStringLiteral("Print &Full Page"));
    mnuFilePreview
        = addAction(mnuFile, QStringLiteral("mnuFilePreview"), QStringLiteral("Pre&view"));
    addSeparator(mnuFile, QStringLiteral("mnuSep5"));
    mnuFileProperties
        = addAction(mnuFile, QStringLiteral("mnuFileProperties"), QStringLiteral("P&roperties"));
    addSeparator(mnuFile, QStringLiteral("mnuSep6"));
    // Ctrl+X leaves the program; it is not a Cut command here.
    mnuExit = addAction(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"),
        QKeySequence(Qt::CTRL | Qt::Key_X));
    // The separator and a hidden, captionless action "mnuFileCache(0)" are handed with the File
    // menu to RecentFiles; picking one of its files comes back through chosen to openRecentFile.
    mnuSepRecentFiles = addSeparator(mnuFile, QStringLiteral("mnuSepRecentFiles"));
    QAction *cacheTemplate = addAction(mnuFile, QStringLiteral("mnuFileCache(0)"), QString());
    cacheTemplate->setVisible(false);
    m_recentFiles = new RecentFiles(m_context, mnuFile, mnuSepRecentFiles, cacheTemplate, this);
    connect(m_recentFiles, &RecentFiles::chosen, this, &frmMDI::openRecentFile);

    mnuGraph = menu(QStringLiteral("mnuGraph"), QStringLiteral("&Graph"));
    mnuGraphResources
        = addAction(mnuGraph, QStringLiteral("mnuGraphResources"), QStringLiteral("Resources..."));
    addSeparator(mnuGraph, QStringLiteral("mnuSep4"));
    mnuDecimalPlaces = addAction(
        mnuGraph, QStringLiteral("mnuDecimalPlaces"), QStringLiteral("Decimal Places..."));
    mnuGraphTitle
        = addAction(mnuGraph, QStringLiteral("mnuGraphTitle"), QStringLiteral("Graph Title..."));
    mnuIncrementHorz = addAction(
        mnuGraph, QStringLiteral("mnuIncrementHorz"), QStringLiteral("Increment Horizontal..."));
    addSeparator(mnuGraph, QStringLiteral("mnuSep3"));
    mnuGraphSub[0]
        = addAction(mnuGraph, QStringLiteral("mnuGraphSub(0)"), QStringLiteral("Show Legned"));
    mnuGraphSub[1]
        = addAction(mnuGraph, QStringLiteral("mnuGraphSub(1)"), QStringLiteral("Use AxisText"));
    // The two Graph toggles are checkable; UpdateMenu sets their checks from the active chart each
    // time the menu opens.
    for (QAction *toggle : mnuGraphSub)
        toggle->setCheckable(true);
    addSeparator(mnuGraph, QStringLiteral("mnuSep9"));
    mnuColor = mnuGraph->addMenu(QStringLiteral("&Colors"));
    mnuColor->setObjectName(QStringLiteral("mnuColor"));
    mnuColor->menuAction()->setObjectName(QStringLiteral("mnuColor"));
    const QStringList colorCaptions { QStringLiteral("&Back Color"), QStringLiteral("&Fore Color"),
        QStringLiteral("&Grid Color"), QStringLiteral("&Shadow Color") };
    // Four colour items, named mnuColorSub(0) to mnuColorSub(3) in caption order.
    for (int i = 0; i < 4; ++i)
        mnuColorSub[i]
            = addAction(mnuColor, QStringLiteral("mnuColorSub(%1)").arg(i), colorCaptions.at(i));

    mnuTest = menu(QStringLiteral("mnuTest"), QStringLiteral("&Test"));
    mnuTest1 = addAction(mnuTest, QStringLiteral("mnuTest1"), QStringLiteral("Test &1"));
    addSeparator(mnuTest, QStringLiteral("mnuSep7"));
    mnuTest3 = addAction(mnuTest, QStringLiteral("mnuTest3"), QStringLiteral("&Category Test 1"));
    mnuTest4 = addAction(mnuTest, QStringLiteral("mnuTest4"), QStringLiteral("Category Test 2"));

    mnuWindow = menu(QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    const QStringList windowCaptions { QStringLiteral("&Cascade"),
        QStringLiteral("Tile &Horizontally"), QStringLiteral("Tile &Vertically"),
        QStringLiteral("&Arrange Icons") };
    for (int i = 0; i < 4; ++i)
        mnuWindowSub[i]
            = addAction(mnuWindow, QStringLiteral("mnuWindowSub(%1)").arg(i), windowCaptions.at(i));
    // The separator is kept in the array as index 4, so the fixed Window items span 0 to 5 and the
    // window list is appended after them.
    mnuWindowSub[4] = addSeparator(mnuWindow, QStringLiteral("mnuWindowSub(4)"));
    mnuWindowSub[5]
        = addAction(mnuWindow, QStringLiteral("mnuWindowSub(5)"), QStringLiteral("Windows"));
    // A QActionGroup is exclusive by default, so only one window entry shows a check.
    m_windowGroup = new QActionGroup(this);

    mnuHelp = menu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuHelpContents
        = addAction(mnuHelp, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"));
    // The Help items are present but disabled.
    mnuHelpContents->setEnabled(false);
    mnuHelpSearch = addAction(mnuHelp, QStringLiteral("mnuHelpSearch"), QStringLiteral("&Search"));
    mnuHelpSearch->setEnabled(false);
    addSeparator(mnuHelp, QStringLiteral("mnuSep2"));
    mnuHelpAbout = addAction(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About"));
}

void frmMDI::createStatusLine()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    bar->setSizeGripEnabled(false);
    // 285 twips is 19 pixels at 96 dpi; the size grip is off.
    bar->setFixedHeight(twipsToPixels(this, 285));
    lblTip = new QLabel(bar);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(lblTip, 1);
    setStatusBar(bar);
    Picture1 = bar;

    // A child by name, so that tools and tests find it like the window's other parts.
    Timer1.setParent(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    // The timer erases the status line: each time it fires it writes "Ready" and stops, so the
    // first "Ready" appears one interval after start-up and later ones one interval after a
    // message that asked to be erased.
    Timer1.setInterval(m_context.statusInterval());
    connect(&Timer1, &QTimer::timeout, this, [this] {
        lblTip->setText(QStringLiteral("Ready"));
        Timer1.stop();
    });
    Timer1.start();
}

void frmMDI::createUndoKeys()
{
    const auto key = [this](const QString &name, QKeySequence::StandardKey keys, bool undo) {
        // Shortcuts on the main window rather than menu items; each acts on whichever chart is
        // current when the key is pressed, and does nothing with no chart.
        auto *shortcut = new QShortcut(this);
        shortcut->setObjectName(name);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, [this, undo] {
            if (frmChild *child = activeChild())
                child->undoStep(undo);
        });
    };
    key(QStringLiteral("keyUndo"), QKeySequence::Undo, true);
    key(QStringLiteral("keyRedo"), QKeySequence::Redo, false);
}

void frmMDI::connectCommands()
{
    // Menus are refreshed just before they open, so their enabled states need no tracking of every
    // change.
    connect(mnuFile, &QMenu::aboutToShow, this, &frmMDI::updateFileMenu);
    connect(mnuGraph, &QMenu::aboutToShow, this, &frmMDI::UpdateMenu);
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMDI::updateWindowMenu);
    // Activation changes refresh them too, so shortcuts of items that need a chart stop acting
    // once none is current.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &frmMDI::UpdateMenu);

    connect(mnuFileNew, &QAction::triggered, this, [this] { NewChart(); });
    // An empty name makes FileOpen ask for one.
    connect(mnuFileOpen, &QAction::triggered, this, [this] { FileOpen(QString()); });
    connect(mnuFileSave, &QAction::triggered, this, [this] {
        // Save and Save As do nothing without a current chart.
        if (frmChild *child = activeChild())
            SaveFile(child, false);
    });
    connect(mnuFileSaveAs, &QAction::triggered, this, [this] {
        if (frmChild *child = activeChild())
            SaveFile(child, true);
    });
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    connect(mnuWindowSub[0], &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);
    connect(mnuWindowSub[1], &QAction::triggered, this, [this] { tile(m_mdiArea, Qt::Vertical); });
    connect(
        mnuWindowSub[2], &QAction::triggered, this, [this] { tile(m_mdiArea, Qt::Horizontal); });
    connect(mnuWindowSub[3], &QAction::triggered, this, [this] { arrangeIcons(m_mdiArea); });
}

frmChild *frmMDI::activeChild() const
{
    // The current window rather than the active one, which is null while a dialog has the focus.
    QMdiSubWindow *window = m_mdiArea->currentSubWindow();
    // A chart that is closing hides its frame before it goes, so a hidden current window counts as
    // none.
    if (!window || window->isHidden())
        return nullptr;
    return qobject_cast<frmChild *>(window->widget());
}

QList<frmChild *> frmMDI::children() const
{
    // Every chart window, hidden ones included, in the order they were created.
    QList<frmChild *> charts;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *child = qobject_cast<frmChild *>(window->widget()))
            charts.append(child);
    }
    return charts;
}

frmChild *frmMDI::createChild()
{
    auto *child = new frmChild(*this);
    QMdiSubWindow *window = m_mdiArea->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(child->windowIcon());
    // Three quarters of the area each way, each new window a title bar lower and further right
    // than the one before, as document windows of a workspace open.
    const QSize space = m_mdiArea->viewport()->size();
    // Example: a 1000 by 600 viewport gives 750 by 450; the minimum of 320 by 200 holds for a
    // small area.
    const QSize size(qMax(space.width() * 3 / 4, 320), qMax(space.height() * 3 / 4, 200));
    const int step
        = qMax(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 16);
    // How many steps fit before a window would pass the area's edge: with 250 and 150 pixels to
    // spare and a 24-pixel step, 150 / 24 + 1 = 7 positions, so the eighth window starts at the
    // corner again.
    const int fitting
        = qMax(1, qMin(space.width() - size.width(), space.height() - size.height()) / step + 1);
    // subWindowList already holds the new window, hence the minus one for its index.
    const int offset = int(m_mdiArea->subWindowList().size() - 1) % fitting * step;
    window->setGeometry(QRect(QPoint(offset, offset), size));
    // Kept hidden until the caller has read a chart into it; layOutBeforeShowing then gives the
    // control its final size.
    window->hide();
    child->layOutBeforeShowing();
    return child;
}

frmChild *frmMDI::NewChart()
{
    frmChild *child = createChild();
    // The frame is shown before its content, then made active so the Graph and File items enable
    // for it.
    child->parentWidget()->show();
    child->show();
    m_mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
    // A new chart counts as modified, so closing it asks whether to save even before any change.
    child->Plotvane1()->setDirty(true);
    child->updateModified();
    UpdateMenu();
    return child;
}

bool frmMDI::FileOpen(const QString &name)
{
    QString fileName = name;
    bool result = false;
    try {
        if (fileName.isEmpty()) {
            const std::optional<QString> chosen = m_context.dialogs().openFileName(
                this, chartFileDialog(QStringLiteral("Open Chart")));
            // A cancelled dialog returns before the busy pointer is set.
            if (!chosen)
                return false;
            fileName = *chosen;
        }
        // The busy pointer is cleared after the try on every path past this point, thrown errors
        // included.
        m_context.ui().setBusyPointer(true);
        frmChild *child = createChild();
        auto *window = qobject_cast<QMdiSubWindow *>(child->parentWidget());
        // The window stays hidden while the file is read; only a file that was read shows it,
        // activates it and enters the recent list.
        if (child->OpenFile(fileName)) {
            AddRecentFile(fileName);
            window->show();
            child->show();
            m_mdiArea->setActiveSubWindow(window);
            result = true;
        } else {
            // Never shown and holding nothing of the user's: it goes without the save question.
            m_mdiArea->removeSubWindow(window);
            delete window;
        }
        UpdateMenu();
    } catch (const Vanechart::Error &error) {
        // Errors thrown while reading are shown with this method's name as their source; result
        // stays false.
        ShowError(error, QStringLiteral("frmMDI.FileOpen"));
    }
    m_context.ui().setBusyPointer(false);
    return result;
}

// Returns true only after a file was written; frmChild::QueryClose relies on this, so a failed or
// cancelled save keeps the window open.
bool frmMDI::SaveFile(frmChild *F, bool bForcePrompt)
{
    if (!F)
        return false;
    try {
        QString fileName = F->FileName();
        // Save As always asks; Save asks only for a chart that has no file name yet.
        if (bForcePrompt || fileName.isEmpty()) {
            const std::optional<QString> chosen = m_context.dialogs().saveFileName(
                this, chartFileDialog(QStringLiteral("Save As")));
            if (!chosen)
                return false;
            fileName = *chosen;
        }
        // A file that was not written is not reported as saved: the chart stays modified and
        // stays out of the recent files, so closing it still asks.
        if (!F->SaveFile(fileName))
            return false;
        AddRecentFile(fileName);
        // The dirty flag is cleared only after the write succeeded and the file entered the recent
        // list.
        F->Plotvane1()->setDirty(false);
        F->updateModified();
        return true;
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmMDI.SaveFile"));
    }
    return false;
}

void frmMDI::DisplayMessage(const QString &sMsg, bool bErase)
{
    lblTip->setText(sMsg);
    // Painted now, so the text shows while a long drawing keeps the event loop busy.
    lblTip->repaint();
    // With bErase false the text stays until the next message; otherwise the timer restarts, so
    // each new message gets a full interval before "Ready" replaces it.
    if (bErase)
        Timer1.start(m_context.statusInterval());
}

void frmMDI::updateFileMenu()
{
    // New, Open and Exit stay enabled; the items that act on a chart follow whether one is
    // current.
    const bool chart = activeChild() != nullptr;
    for (QAction *action : { mnuFileSave, mnuFileSaveAs, mnuFileSavePicture, mnuFilePrintFullPage,
             mnuFileProperties, mnuFilePrint, mnuFilePreview })
        action->setEnabled(chart);
}

void frmMDI::UpdateMenu()
{
    frmChild *child = activeChild();
    const bool chart = child != nullptr;
    for (QAction *action : { mnuGraphResources, mnuDecimalPlaces, mnuGraphTitle, mnuIncrementHorz,
             mnuColor->menuAction(), mnuGraphSub[0], mnuGraphSub[1] })
        action->setEnabled(chart);
    // Checks are only updated with a chart; without one they keep their last state but are
    // disabled.
    if (chart) {
        mnuGraphSub[0]->setChecked(child->Plotvane1()->ShowLegend());
        mnuGraphSub[1]->setChecked(child->Plotvane1()->UseAxisText());
    }
    // Called whenever the active chart changes, so the File items' shortcuts follow it too.
    updateFileMenu();
}

void frmMDI::showGraphMenu(const QPoint &globalPos)
{
    // Updated before it pops up at the mouse position the chart's right button reported.
    UpdateMenu();
    mnuGraph->popup(globalPos);
}

void frmMDI::updateWindowMenu()
{
    // Rebuilt from scratch each time the menu opens: deleting the old entries takes them out of
    // the menu and the group.
    qDeleteAll(m_windowList);
    m_windowList.clear();
    QMdiSubWindow *current = m_mdiArea->currentSubWindow();
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden())
            continue;
        // A literal & in a file name is doubled so it is not read as a mnemonic; entries are
        // numbered from 1, giving "&1 name", "&2 name".
        const QString caption = captionOf(window).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *entry
            = mnuWindow->addAction(QStringLiteral("&%1 ").arg(m_windowList.size() + 1) % caption);
        entry->setCheckable(true);
        // The current window is checked, matching activeChild's choice of current over active.
        entry->setChecked(window == current);
        m_windowGroup->addAction(entry);
        connect(entry, &QAction::triggered, this,
            [this, window] { m_mdiArea->setActiveSubWindow(window); });
        m_windowList.append(entry);
    }
}

QStringList frmMDI::recentFiles() const
{
    return m_recentFiles->names();
}

void frmMDI::AddRecentFile(const QString &name)
{
    m_recentFiles->AddRecentFile(name);
}

void frmMDI::SaveRecentFiles()
{
    m_recentFiles->SaveRecentFiles();
}

void frmMDI::LoadRecentFiles()
{
    m_recentFiles->LoadRecentFiles();
}

void frmMDI::openRecentFile(const QString &name)
{
    // A file already open is not opened a second time, and its window is not brought forward.
    if (!IsFileOpen(name))
        FileOpen(name);
}

bool frmMDI::IsFileOpen(const QString &name) const
{
    for (const frmChild *child : children()) {
        // samePath decides what counts as the same file.
        if (RecentFiles::samePath(child->FileName(), name))
            return true;
    }
    return false;
}

void frmMDI::closeEvent(QCloseEvent *event)
{
    // Every modified chart is asked first, minimised ones too (their content is hidden, their
    // frame is not); a Cancel keeps all of them open. Closed windows have hidden their frame.
    const QList<frmChild *> charts = children();
    // Two passes: all charts are asked before any is closed, so a chart saved on Yes before a
    // later Cancel stays open, now saved.
    for (frmChild *child : charts) {
        if (!child->parentWidget()->isHidden() && !child->QueryClose()) {
            event->ignore();
            return;
        }
    }
    for (frmChild *child : charts)
        child->closeConfirmed();
    event->accept();
}

void frmMDI::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag with URLs is accepted; non-local ones are passed over in dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmMDI::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // Each local file is opened in its own window, one after another.
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            FileOpen(url.toLocalFile());
    }
}
