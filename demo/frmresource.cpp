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

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

namespace {

using Vanechart::UiServices;

// "Paint  [Start: 2  End: 5]"
QString taskText(const Vanechart::pvnTaskEl &task)
{
    return task.Description() % QStringLiteral("  [Start: ") % numberText(task.XStart())
        % QStringLiteral("  End: ") % numberText(task.XEnd()) % QLatin1Char(']');
}

} // namespace

// The collection as tvwResource's two-level tree, read from the collection whenever a view asks
// for a row, so that only the rows on screen cost anything: no node is kept per resource or
// task. A resource row's internal id is 0, a task row's is its resource's row plus one.
//
// Additions are made inside the small dialogs, which know nothing of the tree, so the views hear
// of them afterwards: until then the tree keeps answering the row counts the views know, the
// number of resources always and a resource's number of tasks while hold() is in force. Rows
// only ever come at the end, so the rows the views know read the same all along. Removals go
// through the tree itself.
class frmResource::ResourceTree : public QAbstractItemModel
{
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Shows resources anew, every node collapsed; an error reading their number is rethrown
    // once the tree shows none.
    void load(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources)
    {
        int rows = 0;
        std::exception_ptr failure;
        try {
            rows = resources ? resources->Count() : 0;
        } catch (const Vanechart::Error &) {
            failure = std::current_exception();
        }
        beginResetModel();
        m_resources = resources;
        m_resourceRows = rows;
        m_heldResource = -1;
        endResetModel();
        if (failure)
            std::rethrow_exception(failure);
    }

    // Keeps the task rows of the resource node parent as they are until appended().
    void hold(const QModelIndex &parent)
    {
        m_heldRows = rowCount(parent);
        m_heldResource = parent.row();
    }

    // Tells the views of the rows the last change below parent (the resources when invalid)
    // appended. Returns whether the rows changed.
    bool appended(const QModelIndex &parent)
    {
        const int before = rowCount(parent);
        const int after = parent.isValid() ? taskCount(parent.row()) : resourceCount();
        if (after > before) {
            beginInsertRows(parent, before, after - 1);
            m_heldResource = -1;
            m_resourceRows = resourceCount();
            endInsertRows();
        } else if (after != before) {
            reload();
        }
        m_heldResource = -1;
        return after != before;
    }

    // Removes the resource or task of node from the chart, and its row from the views.
    // Throws the chart's error; the views then show the chart anew.
    void remove(const QModelIndex &node)
    {
        const QModelIndex parent = node.parent();
        const int row = node.row();
        beginRemoveRows(parent, row, row);
        try {
            if (parent.isValid())
                m_resources->Item(parent.row() + 1)->Tasks()->Remove(row + 1);
            else
                m_resources->Remove(row + 1);
        } catch (const Vanechart::Error &) {
            endRemoveRows();
            reload();
            throw;
        }
        if (!parent.isValid()) {
            --m_resourceRows;
            followResources(row);
        }
        endRemoveRows();
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (column != 0 || row < 0 || row >= rowCount(parent))
            return {};
        return createIndex(row, 0, parent.isValid() ? quintptr(parent.row()) + 1 : 0);
    }

    QModelIndex parent(const QModelIndex &child) const override
    {
        const quintptr id = child.isValid() ? child.internalId() : 0;
        return id == 0 ? QModelIndex() : createIndex(int(id - 1), 0, quintptr(0));
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid())
            return m_resourceRows;
        if (parent.internalId() != 0 || parent.column() != 0)
            return 0;
        return parent.row() == m_heldResource ? m_heldRows : taskCount(parent.row());
    }

    int columnCount(const QModelIndex & = {}) const override { return 1; }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        return index.internalId() == 0 ? flags : flags | Qt::ItemNeverHasChildren;
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return {};
        const bool task = index.internalId() != 0;
        switch (role) {
        case TagRole:
            return index.row() + 1;
        case KeyRole:
            if (task)
                return {};
            break;
        case Qt::DisplayRole:
        case Qt::EditRole:
            break;
        default:
            return {};
        }
        try {
            if (!task)
                return m_resources->Item(index.row() + 1)->Name();
            const auto resource = m_resources->Item(int(index.internalId()));
            return taskText(*resource->Tasks()->Item(index.row() + 1));
        } catch (const Vanechart::Error &) {
            return {};
        }
    }

private:
    void reload()
    {
        beginResetModel();
        m_heldResource = -1;
        m_resourceRows = resourceCount();
        endResetModel();
    }

    // The collection's own counts; an error reading them counts as no change.
    int resourceCount() const
    {
        try {
            return m_resources ? m_resources->Count() : 0;
        } catch (const Vanechart::Error &) {
            return m_resourceRows;
        }
    }

    int taskCount(int resourceRow) const
    {
        try {
            return m_resources->Item(resourceRow + 1)->Tasks()->Count();
        } catch (const Vanechart::Error &) {
            return 0;
        }
    }

    // While the resource row removedRow goes: the task indexes the views keep (current node,
    // pointer position) name their resource by row, so those of the resources behind it move
    // up with them. Those of the removed resource are dropped by the removal itself.
    void followResources(int removedRow)
    {
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before) {
            const quintptr id = index.internalId();
            after.append(
                id > quintptr(removedRow) + 1 ? createIndex(index.row(), 0, id - 1) : index);
        }
        changePersistentIndexList(before, after);
    }

    std::shared_ptr<Vanechart::pvnRsrcCol> m_resources;
    int m_resourceRows = 0;
    int m_heldResource = -1;
    int m_heldRows = 0;
};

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
        = addControl<QTreeView>(m_client, "tvwResource", twipsRect(this, 120, 120, 1935, 1575));
    tvwResource->setHeaderHidden(true);
    // Rows of one height let the view place thousands of them without measuring each.
    tvwResource->setUniformRowHeights(true);
    m_tree = new ResourceTree(this);
    tvwResource->setModel(m_tree);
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
        const QRect node = tvwResource->visualRect(tvwResource->currentIndex());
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
    try {
        m_tree->load(m_resources);
    } catch (const Vanechart::Error &error) {
        ShowError(error, QStringLiteral("frmResource.LoadTree"));
    }
}

void frmResource::showAdded(const QModelIndex &parent)
{
    if (m_tree->appended(parent))
        tvwResource->selectionModel()->clear();
}

void frmResource::removeNode(const QModelIndex &node, const char *procedure)
{
    try {
        m_tree->remove(node);
        tvwResource->selectionModel()->clear();
    } catch (const Vanechart::Error &error) {
        ShowError(error, QLatin1String(procedure));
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

QModelIndex frmResource::selectedNode() const
{
    const QModelIndexList selected = tvwResource->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void frmResource::updateGraphMenu()
{
    const QModelIndex node = selectedNode();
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
    showAdded(node);
}

void frmResource::mnuRemoveTask_Click()
{
    const QModelIndex node = selectedNode();
    if (!node.parent().isValid() || !m_resources)
        return;
    if (!confirmDelete(QStringLiteral("Do you wish to delete the selected task?")))
        return;
    removeNode(node, "frmResource.mnuRemoveTask_Click");
}
