// Plotvane Test: the dialog in which the user maintains a chart's resources and tasks.
#pragma once

#include "resourcetree.h"

#include <QDialog>
#include <memory>

namespace Vanechart {
class pvnRsrcCol;
} // namespace Vanechart

class ProgramContext;
class QAction;
class QMenu;
class QModelIndex;
class QPushButton;
class QTreeView;

// "Resources Maintenance": the resources of a chart as top-level nodes of the tree tvwResource,
// their tasks below them, and the Graph menu (also the tree's context menu) that adds and
// removes both. Every change goes to the live collection at once. The tree reads the collection
// itself, only for the rows on screen, and a change adds or removes just the rows it touched;
// node tags are worked out from the rows, so they are always the current positions.
class frmResource : public QDialog
{
    Q_OBJECT

public:
    // Item data of tvwResource's model: a resource node's key (its name) and every node's tag
    // (the position of its resource or task).
    static constexpr int KeyRole = ResourceTree::KeyRole;
    static constexpr int TagRole = ResourceTree::TagRole;

    explicit frmResource(ProgramContext &context, QWidget *parent = nullptr);
    ~frmResource() override;

    std::shared_ptr<Vanechart::pvnRsrcCol> Resources() const { return m_resources; }
    // Stores the collection and shows it in the tree, every node collapsed.
    void setResources(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadTree();
    void layoutControls();
    QModelIndex selectedNode() const;
    // Shows the rows a change appended below parent (the resources when invalid). A change
    // drops the selection, as a tree filled afresh would have none.
    void showAdded(const QModelIndex &parent);
    // Removes the node's resource or task from the chart and its row from the tree.
    void removeNode(const QModelIndex &node, const char *procedure);
    void updateGraphMenu();
    void mnuAddResource_Click();
    void mnuRemoveResource_Click();
    void mnuAddTask_Click();
    void mnuRemoveTask_Click();
    bool confirmDelete(const QString &question);

    ProgramContext &m_context;
    std::shared_ptr<Vanechart::pvnRsrcCol> m_resources;
    QWidget *m_client = nullptr;
    ResourceTree *m_tree = nullptr;
    QTreeView *tvwResource = nullptr;
    QPushButton *cmdButton = nullptr;
    QMenu *mnuGraph = nullptr;
    QAction *mnuAddResource = nullptr;
    QAction *mnuRemoveResource = nullptr;
    QAction *mnuAddTask = nullptr;
    QAction *mnuRemoveTask = nullptr;
};
