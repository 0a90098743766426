// Plotvane Test: the main window. It holds the chart windows in an MDI area, the menus, the
// status line and the recent-files list (RecentFiles). Its actions are created once in the
// constructor; the commands of chart documents, recent files, windows and leaving are wired in
// frmmdi.cpp, the chart settings, output, sample-chart and about-box commands in
// connectChartCommands() (frmmdi_commands.cpp). Commands that act on a chart reach it through
// activeChild() and do nothing when it returns null.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>

class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class ProgramContext;
class RecentFiles;
class frmChild;

class frmMDI : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMDI(ProgramContext &context, QWidget *parent = nullptr);
    ~frmMDI() override;

    ProgramContext &context() const { return m_context; }
    QMdiArea *mdiArea() const { return m_mdiArea; }

    // The active chart window, or null when there is none (or it is closing).
    frmChild *activeChild() const;
    QList<frmChild *> children() const;

    // A new, modified chart window, shown and active.
    frmChild *NewChart();
    // Opens a chart file in a new window; an empty name asks for one first. True when read.
    bool FileOpen(const QString &name = QString());
    // Saves F, asking for a name when it has none or bForcePrompt is true. True when saved.
    bool SaveFile(frmChild *F, bool bForcePrompt);

    // Shows sMsg in the status line at once; bErase replaces it by "Ready" after the interval.
    void DisplayMessage(const QString &sMsg, bool bErase);
    // Brings the Graph menu's enabled states and check marks, and the File items' enabled
    // states, up to date.
    void UpdateMenu();
    // The Graph menu as the active chart's context menu at globalPos.
    void showGraphMenu(const QPoint &globalPos);

    void AddRecentFile(const QString &name);
    void SaveRecentFiles();
    void LoadRecentFiles();
    bool IsFileOpen(const QString &name) const;
    // The recent files in stored order, the one used last first.
    QStringList recentFiles() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createStatusLine();
    // The undo and redo keys act on the active chart window; they have no menu item.
    void createUndoKeys();
    void connectCommands();
    // Wires the chart settings, output, sample-chart and about-box commands.
    void connectChartCommands();
    void updateFileMenu();
    void updateWindowMenu();
    void openRecentFile(const QString &name);
    // A chart window in a new sub-window, not shown yet.
    frmChild *createChild();
    QAction *addAction(QMenu *menu, const QString &name, const QString &caption,
        const QKeySequence &shortcut = QKeySequence());
    QAction *addSeparator(QMenu *menu, const QString &name);

    ProgramContext &m_context;
    QMdiArea *m_mdiArea = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileSave = nullptr;
    QAction *mnuFileSaveAs = nullptr;
    QAction *mnuFileSavePicture = nullptr;
    QAction *mnuFilePrint = nullptr;
    QAction *mnuFilePrintFullPage = nullptr;
    QAction *mnuFilePreview = nullptr;
    QAction *mnuFileProperties = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuSepRecentFiles = nullptr;

    QMenu *mnuGraph = nullptr;
    QAction *mnuGraphResources = nullptr;
    QAction *mnuDecimalPlaces = nullptr;
    QAction *mnuGraphTitle = nullptr;
    QAction *mnuIncrementHorz = nullptr;
    // "Show Legned" and "Use AxisText", checkable.
    std::array<QAction *, 2> mnuGraphSub {};
    QMenu *mnuColor = nullptr;
    // Back, fore, grid and shadow colour.
    std::array<QAction *, 4> mnuColorSub {};

    QMenu *mnuTest = nullptr;
    QAction *mnuTest1 = nullptr;
    QAction *mnuTest3 = nullptr;
    QAction *mnuTest4 = nullptr;

    QMenu *mnuWindow = nullptr;
    // Cascade, tile horizontally, tile vertically, arrange icons, separator, "Windows".
    std::array<QAction *, 6> mnuWindowSub {};
    QList<QAction *> m_windowList;
    QActionGroup *m_windowGroup = nullptr;

    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuHelpSearch = nullptr;
    QAction *mnuHelpAbout = nullptr;

    QWidget *Picture1 = nullptr;
    QLabel *lblTip = nullptr;
    QTimer Timer1;

    // Kept in stored order (the file used last first), not sorted, so that the oldest name is
    // the one a new name pushes out. It also fills the File menu's recent-file entries.
    RecentFiles *m_recentFiles = nullptr;
};
