// Plotvane Test: a chart's resources and tasks as the two-level tree of Resources Maintenance.
#pragma once

#include <QAbstractItemModel>
#include <memory>

namespace Vanechart {
class pvnRsrcCol;
} // namespace Vanechart

// The collection as a two-level tree, read from the collection whenever a view asks for a row,
// so that only the rows on screen cost anything: no node is kept per resource or task. A
// resource row's internal id is 0, a task row's is its resource's row plus one.
//
// Additions are made inside the small dialogs, which know nothing of the tree, so the views hear
// of them afterwards: until then the tree keeps answering the row counts the views know, the
// number of resources always and a resource's number of tasks while hold() is in force. Rows
// only ever come at the end, so the rows the views know read the same all along. Removals go
// through the tree itself.
class ResourceTree : public QAbstractItemModel
{
public:
    // Item data: a resource node's key (its name) and every node's tag (the position of its
    // resource or task).
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;

    using QAbstractItemModel::QAbstractItemModel;

    // Shows resources anew, every node collapsed; an error reading their number is rethrown
    // once the tree shows none.
    void load(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources);
    // Keeps the task rows of the resource node parent as they are until appended().
    void hold(const QModelIndex &parent);
    // Tells the views of the rows the last change below parent (the resources when invalid)
    // appended. Returns whether the rows changed.
    bool appended(const QModelIndex &parent);
    // Removes the resource or task of node from the chart, and its row from the views.
    // Throws the chart's error; the views then show the chart anew.
    void remove(const QModelIndex &node);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void reload();
    // The collection's own counts; an error reading them counts as no change.
    int resourceCount() const;
    int taskCount(int resourceRow) const;
    // While the resource row removedRow goes: the task indexes the views keep (current node,
    // pointer position) name their resource by row, so those of the resources behind it move
    // up with them. Those of the removed resource are dropped by the removal itself.
    void followResources(int removedRow);

    std::shared_ptr<Vanechart::pvnRsrcCol> m_resources;
    int m_resourceRows = 0;
    int m_heldResource = -1;
    int m_heldRows = 0;
};
