// Plotvane Test: the dialog in which the user maintains a chart's resources and tasks.
#include "frmresource.h"

#include "dialogcontrols.h"
#include "frmaddresource.h"
#include "frmaddtask.h"
#include "numerictext.h"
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
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Vanechart::UiServices;

// "Paint  [Start: 2  End: 5]"
QString taskText(const Vanechart::pvnTaskEl &task)
{
    return task.Description() % QStringLiteral("  [Start: ") % numberText(task.XStart())
        % QStringLiteral("  End: ") % numberText(task.XEnd()) % QLatin1Char(']');
}

} // namespace

frmResource::frmResource(ProgramContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmResource"));
    setWindowTitle(QStringLiteral("Resources Maintenance"));
    setModal(true);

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
    m_client->setFixedSize(twipsToPixels(this, 4620), twipsToPixels(this, 3195));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_client);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    tvwResource
        = addControl<QTreeWidget>(m_client, "tvwResource", twipsRect(this, 120, 120, 1935, 1575));
    tvwResource->setHeaderHidden(true);
    tvwResource->setColumnCount(1);
    // The mouse opens the context menu when the right button is released over the tree (see
    // eventFilter); the keyboard's menu key opens it at the current node.
    tvwResource->setContextMenuPolicy(Qt::CustomContextMenu);
    tvwResource->viewport()->installEventFilter(this);
    cmdButton = addButton(
        m_client, "cmdButton", QStringLiteral("Close"), twipsRect(this, 2640, 2400, 975, 375));
    cmdButton->setAutoDefault(true);
    setTabOrder(tvwResource, cmdButton);

    connect(mnuGraph, &QMenu::aboutToShow, this, &frmResource::updateGraphMenu);
    connect(tvwResource, &QWidget::customContextMenuRequested, this, [this] {
        const QRect node = tvwResource->visualItemRect(tvwResource->currentItem());
        const QPoint at
            = node.isValid() ? node.bottomLeft() : tvwResource->viewport()->rect().center();
        mnuGraph->popup(tvwResource->viewport()->mapToGlobal(at));
    });
    connect(mnuAddResource, &QAction::triggered, this, &frmResource::mnuAddResource_Click);
    connect(mnuRemoveResource, &QAction::triggered, this, &frmResource::mnuRemoveResource_Click);
    connect(mnuAddTask, &QAction::triggered, this, &frmResource::mnuAddTask_Click);
    connect(mnuRemoveTask, &QAction::triggered, this, &frmResource::mnuRemoveTask_Click);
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
    tvwResource->clear();
    if (!m_resources)
        return;
    try {
        const qint16 count = m_resources->Count();
        for (int i = 1; i <= count; ++i) {
            const std::shared_ptr<Vanechart::pvnRsrcEl> resource = m_resources->Item(i);
            auto *node = new QTreeWidgetItem(tvwResource, { resource->Name() });
            node->setData(0, KeyRole, resource->Name());
            node->setData(0, TagRole, i);
            const std::shared_ptr<Vanechart::pvnTaskCol> tasks = resource->Tasks();
            const qint16 taskCount = tasks->Count();
            for (int j = 1; j <= taskCount; ++j) {
                auto *child = new QTreeWidgetItem(node, { taskText(*tasks->Item(j)) });
                child->setData(0, TagRole, j);
            }
        }
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmResource.LoadTree"));
    }
}

void frmResource::showEvent(QShowEvent *event)
{
    layoutControls();
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void frmResource::layoutControls()
{
    const int width = m_client->width();
    const int treeHeight
        = qMax(0, m_client->height() - cmdButton->height() - twipsToPixels(this, 120));
    tvwResource->setGeometry(0, 0, width, treeHeight);
    cmdButton->move(width - cmdButton->width(), treeHeight + twipsToPixels(this, 60));
}

bool frmResource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvwResource->viewport()) {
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

QTreeWidgetItem *frmResource::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = tvwResource->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void frmResource::updateGraphMenu()
{
    const QTreeWidgetItem *node = selectedNode();
    const bool resourceNode = node && !node->parent();
    const bool taskNode = node && node->parent();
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
    LoadTree();
}

void frmResource::mnuRemoveResource_Click()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node || node->parent() || !m_resources)
        return;
    if (!confirmDelete(QStringLiteral("Do you wish to delete the selected resource?")))
        return;
    try {
        m_resources->Remove(node->data(0, TagRole).toInt());
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmResource.mnuRemoveResource_Click"));
    }
    LoadTree();
}

void frmResource::mnuAddTask_Click()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node || node->parent() || !m_resources)
        return;
    try {
        // By the node's index: two resources can share a name, and the name finds the first.
        const std::shared_ptr<Vanechart::pvnRsrcEl> resource
            = m_resources->Item(node->data(0, TagRole).toInt());
        const qint16 before = resource->Tasks()->Count();
        frmAddTask dialog(this);
        dialog.setResource(resource);
        Sheetcraft::DialogRunner::exec(dialog);
        if (resource->Tasks()->Count() != before)
            LoadTree();
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmResource.mnuAddTask_Click"));
    }
}

void frmResource::mnuRemoveTask_Click()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node || !node->parent() || !m_resources)
        return;
    if (!confirmDelete(QStringLiteral("Do you wish to delete the selected task?")))
        return;
    try {
        m_resources->Item(node->parent()->data(0, TagRole).toInt())
            ->Tasks()
            ->Remove(node->data(0, TagRole).toInt());
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmResource.mnuRemoveTask_Click"));
    }
    LoadTree();
}
