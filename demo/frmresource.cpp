// Plotvane Test: the dialog in which the user maintains a chart's resources and tasks.
#include "frmresource.h"

#include "dialogcontrols.h"
#include "frmaddresource.h"
#include "frmaddtask.h"
#include "resourcetree.h"
#include "showerror.h"
#include "twips.h"

#include <Sheetcraft/DialogRunner>
#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/UiServices>

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>

using Vanechart::UiServices;

frmResource::frmResource(ProgramContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmResource"));
    setWindowTitle(QStringLiteral("Resources Maintenance"));
    setModal(true);

    // The Graph menu sits in the dialog's own menu bar and also serves as the tree's context menu;
    // updateGraphMenu enables its items from the selection each time it opens.
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnuGraph = menuBar->addMenu(QStringLiteral("&Graph"));
    mnuGraph->setObjectName(QStringLiteral("mnuGraph"));
    const auto action = [this](const char *name, const QString &caption) {
        QAction *item = mnuGraph->addAction(caption);
        item->setObjectName(QLatin1String(name));
        return item;
    };
    mnuAddResource = action("mnuAddResource", QStringLiteral("Add Resource"));
    mnuRemoveResource = action("mnuRemoveResource", QStringLiteral("Remove Resource"));
    mnuGraph->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    mnuAddTask = action("mnuAddTask", QStringLiteral("Add Task"));
    mnuRemoveTask = action("mnuRemoveTask", QStringLiteral("Remove Task"));

    // The client area below the menu bar, where the twips positions count from.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    // The client's fixed size, with SetFixedSize below, makes the dialog exactly the menu bar plus
    // the client, and the user cannot resize it.
    m_client->setFixedSize(twipsToPixels(this, 4620), twipsToPixels(this, 3195));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_client);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // These positions for the tree and the button are only starting points; layoutControls
    // replaces them when the dialog is shown.
    tvwResource
        = addControl<QTreeView>(m_client, "tvwResource", twipsRect(this, 120, 120, 1935, 1575));
    tvwResource->setHeaderHidden(true);
    // Rows of one height let the view place thousands of them without measuring each.
    tvwResource->setUniformRowHeights(true);
    m_tree = new ResourceTree(this);
    tvwResource->setModel(m_tree);
    // The mouse opens the context menu when the right button is released over the tree (see
    // eventFilter); the keyboard's menu key opens it at the current node.
    tvwResource->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter watches the viewport, because that is where the tree's mouse events arrive.
    tvwResource->viewport()->installEventFilter(this);
    cmdButton = addButton(
        m_client, "cmdButton", QStringLiteral("Close"), twipsRect(this, 2640, 2400, 975, 375));
    // An auto-default button in a dialog takes the Return key.
    cmdButton->setAutoDefault(true);
    setTabOrder(tvwResource, cmdButton);

    connect(mnuGraph, &QMenu::aboutToShow, this, &frmResource::updateGraphMenu);
    connect(tvwResource, &QWidget::customContextMenuRequested, this, [this] {
        // With a current node the menu drops from the node's bottom-left corner; with none,
        // visualRect is invalid and the menu opens in the middle of the viewport.
        const QRect node = tvwResource->visualRect(tvwResource->currentIndex());
        const QPoint at
            = node.isValid() ? node.bottomLeft() : tvwResource->viewport()->rect().center();
        mnuGraph->popup(tvwResource->viewport()->mapToGlobal(at));
    });
    connect(mnuAddResource, &QAction::triggered, this, &frmResource::mnuAddResource_Click);
    connect(mnuRemoveResource, &QAction::triggered, this, &frmResource::mnuRemoveResource_Click);
    connect(mnuAddTask, &QAction::triggered, this, &frmResource::mnuAddTask_Click);
    connect(mnuRemoveTask, &QAction::triggered, this, &frmResource::mnuRemoveTask_Click);
    // Changes are already applied to the collection, so Close only has to accept the dialog.
    connect(cmdButton, &QPushButton::clicked, this, &frmResource::accept);
}

frmResource::~frmResource() = default;

void frmResource::setResources(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources)
{
    m_resources = resources;
    LoadTree();
}

void frmResource::LoadTree()
{
    try {
        // A load error is reported here rather than thrown, so setResources returns normally and
        // the caller can still run the dialog.
        m_tree->load(m_resources);
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmResource.LoadTree"));
    }
}

void frmResource::showAdded(const QModelIndex &parent)
{
    // The selection is cleared only when appended reports new rows; if nothing was added it stays
    // as it was.
    if (m_tree->appended(parent))
        tvwResource->selectionModel()->clear();
}

void frmResource::removeNode(const QModelIndex &node, const char *procedure)
{
    try {
        m_tree->remove(node);
        // The selection is cleared only after a successful removal; if the removal fails, the
        // message appears and the node stays selected.
        tvwResource->selectionModel()->clear();
    } catch (const Vanechart::Error &error) {
        ShowError(error, QLatin1String(procedure));
    }
}

void frmResource::showEvent(QShowEvent *event)
{
    // The controls are placed before the base class shows the dialog, so the first paint already
    // has the final layout; by then the size is fixed and centring can follow.
    layoutControls();
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void frmResource::layoutControls()
{
    const int width = m_client->width();
    // Example: a 3195-twip client with a 375-twip button leaves 3195 - 375 - 120 = 2700 twips for
    // the tree. The button sits right-aligned 60 twips below the tree, and qMax keeps the height
    // at zero rather than negative.
    const int treeHeight
        = qMax(0, m_client->height() - cmdButton->height() - twipsToPixels(this, 120));
    tvwResource->setGeometry(0, 0, width, treeHeight);
    cmdButton->move(width - cmdButton->width(), treeHeight + twipsToPixels(this, 60));
}

bool frmResource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvwResource->viewport()) {
        // Context-menu events caused by the mouse are swallowed, so customContextMenuRequested
        // fires only for the keyboard; the mouse gets its menu when the right button is released.
        if (event->type() == QEvent::ContextMenu
            && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *release = static_cast<QMouseEvent *>(event);
            if (release->button() == Qt::RightButton)
                mnuGraph->popup(release->globalPosition().toPoint());
        }
    }
    return QDialog::eventFilter(watched, event);
}

QModelIndex frmResource::selectedNode() const
{
    const QModelIndexList selected = tvwResource->selectionModel()->selectedIndexes();
    // Only the first selected index counts; with no selection an invalid index is returned.
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void frmResource::updateGraphMenu()
{
    const QModelIndex node = selectedNode();
    // A resource is a top-level node and a task is one with a valid parent; an invalid node is
    // neither, so only Add Resource stays enabled.
    const bool resourceNode = node.isValid() && !node.parent().isValid();
    const bool taskNode = node.parent().isValid();
    mnuAddResource->setEnabled(true);
    mnuRemoveResource->setEnabled(resourceNode);
    mnuAddTask->setEnabled(resourceNode);
    mnuRemoveTask->setEnabled(taskNode);
}

bool frmResource::confirmDelete(const QString &question)
{
    return UiServices::current()->messageBox(question, UiServices::Icon::Question,
               QStringLiteral("Delete?"), UiServices::Buttons::YesNo)
        == UiServices::Answer::Yes;
}

void frmResource::mnuAddResource_Click()
{
    frmAddResource dialog(m_context, this);
    dialog.setResources(m_resources);
    Sheetcraft::DialogRunner::exec(dialog);
    showAdded(QModelIndex());
}

void frmResource::mnuRemoveResource_Click()
{
    const QModelIndex node = selectedNode();
    // Only a selected top-level node qualifies, and only once a collection has been set.
    if (!node.isValid() || node.parent().isValid() || !m_resources)
        return;
    if (!confirmDelete(QStringLiteral("Do you wish to delete the selected resource?")))
        return;
    removeNode(node, "frmResource.mnuRemoveResource_Click");
}

void frmResource::mnuAddTask_Click()
{
    const QModelIndex node = selectedNode();
    if (!node.isValid() || node.parent().isValid() || !m_resources)
        return;
    try {
        // By the node's index: two resources can share a name, and the name finds the first.
        const std::shared_ptr<Vanechart::pvnRsrcEl> resource = m_resources->Item(node.row() + 1);
        frmAddTask dialog(this);
        dialog.setResource(resource);
        m_tree->hold(node);
        Sheetcraft::DialogRunner::exec(dialog);
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmResource.mnuAddTask_Click"));
    }
    // This runs whether or not the dialog threw, so rows appended before a failure still appear
    // under the node.
    showAdded(node);
}

void frmResource::mnuRemoveTask_Click()
{
    const QModelIndex node = selectedNode();
    // An invalid or top-level node has no valid parent, so this single test admits only task
    // nodes.
    if (!node.parent().isValid() || !m_resources)
        return;
    if (!confirmDelete(QStringLiteral("Do you wish to delete the selected task?")))
        return;
    removeNode(node, "frmResource.mnuRemoveTask_Click");
}
