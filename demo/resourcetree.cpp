// Plotvane Test: a chart's resources and tasks as the two-level tree of Resources Maintenance.
#include "resourcetree.h"

#include "numerictext.h"

#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <exception>

namespace {

// "Paint  [Start: 2  End: 5]"
QString taskText(const Vanechart::pvnTaskEl &task)
{
    return task.Description() % QStringLiteral("  [Start: ") % numberText(task.XStart())
        % QStringLiteral("  End: ") % numberText(task.XEnd()) % QLatin1Char(']');
}

} // namespace

void ResourceTree::load(const std::shared_ptr<Vanechart::pvnRsrcCol> &resources)
{
    // The count is read before the reset, so a failure does not stop the reset: rows stays 0, and
    // the views show an empty tree on the new collection.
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
    // The error is rethrown only after endResetModel, so the reset is always ended before the
    // error leaves.
    if (failure)
        std::rethrow_exception(failure);
}

void ResourceTree::hold(const QModelIndex &parent)
{
    // The count is read before m_heldResource changes, so it is the count the views know now; for
    // an invalid parent row() is -1, which holds no resource.
    m_heldRows = rowCount(parent);
    m_heldResource = parent.row();
}

bool ResourceTree::appended(const QModelIndex &parent)
{
    // before is the count the views know (held or m_resourceRows), after is the collection's own;
    // e.g. 3 known and 5 now inserts rows 3 and 4.
    const int before = rowCount(parent);
    const int after = parent.isValid() ? taskCount(parent.row()) : resourceCount();
    if (after > before) {
        beginInsertRows(parent, before, after - 1);
        // The hold ends and the count is refreshed inside the insert, so rowCount answers the new
        // count once endInsertRows tells the views.
        m_heldResource = -1;
        m_resourceRows = resourceCount();
        endInsertRows();
    } else if (after != before) {
        // A shrink cannot be told as an insert, so the views are reset instead.
        reload();
    }
    m_heldResource = -1;
    return after != before;
}

void ResourceTree::remove(const QModelIndex &node)
{
    const QModelIndex parent = node.parent();
    const int row = node.row();
    // Collection positions start at 1, hence row + 1; the views are told before the chart changes.
    beginRemoveRows(parent, row, row);
    try {
        if (parent.isValid())
            m_resources->Item(parent.row() + 1)->Tasks()->Remove(row + 1);
        else
            m_resources->Remove(row + 1);
    } catch (const Vanechart::Error &) {
        // The removal is ended to keep begin and end paired, then the reset puts the views back on
        // the chart's real contents before the error goes on.
        endRemoveRows();
        reload();
        throw;
    }
    // Task counts are read live from the collection, so only a resource removal needs the stored
    // count and the task indexes adjusted, both before endRemoveRows.
    if (!parent.isValid()) {
        --m_resourceRows;
        followResources(row);
    }
    endRemoveRows();
}

QModelIndex ResourceTree::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    // E.g. task row 2 under resource row 0 gets id 1; resource rows get id 0.
    return createIndex(row, 0, parent.isValid() ? quintptr(parent.row()) + 1 : 0);
}

QModelIndex ResourceTree::parent(const QModelIndex &child) const
{
    const quintptr id = child.isValid() ? child.internalId() : 0;
    // A task's id minus one is its resource's row; resources have no parent.
    return id == 0 ? QModelIndex() : createIndex(int(id - 1), 0, quintptr(0));
}

int ResourceTree::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_resourceRows;
    // Task nodes, and any column other than 0, have no children; a held resource answers the count
    // saved by hold().
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return parent.row() == m_heldResource ? m_heldRows : taskCount(parent.row());
}

int ResourceTree::columnCount(const QModelIndex &) const
{
    return 1;
}

Qt::ItemFlags ResourceTree::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.internalId() == 0 ? flags : flags | Qt::ItemNeverHasChildren;
}

QVariant ResourceTree::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool task = index.internalId() != 0;
    switch (role) {
    case TagRole:
        // The 1-based position of the resource or task in its collection, e.g. 3 for row 2.
        return index.row() + 1;
    case KeyRole:
        if (task)
            return {};
        // A resource's key falls through to its name.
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
        // A task's id is its resource's row plus one, which is that resource's 1-based position.
        const auto resource = m_resources->Item(int(index.internalId()));
        return taskText(*resource->Tasks()->Item(index.row() + 1));
    } catch (const Vanechart::Error &) {
        // A failed read shows an empty node rather than throwing out of the view.
        return {};
    }
}

void ResourceTree::reload()
{
    beginResetModel();
    m_heldResource = -1;
    m_resourceRows = resourceCount();
    endResetModel();
}

int ResourceTree::resourceCount() const
{
    try {
        return m_resources ? m_resources->Count() : 0;
    } catch (const Vanechart::Error &) {
        // On error the count the views already know is kept, so nothing appears to change.
        return m_resourceRows;
    }
}

int ResourceTree::taskCount(int resourceRow) const
{
    try {
        return m_resources->Item(resourceRow + 1)->Tasks()->Count();
    } catch (const Vanechart::Error &) {
        return 0;
    }
}

void ResourceTree::followResources(int removedRow)
{
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const quintptr id = index.internalId();
        // Ids above removedRow + 1 belong to tasks of later resources: e.g. with row 1 removed, a
        // task under row 3 (id 4) gets id 3; resource indexes (id 0) and the removed row's tasks
        // are left to the removal.
        after.append(
            id > quintptr(removedRow) + 1 ? createIndex(index.row(), 0, id - 1) : index);
    }
    changePersistentIndexList(before, after);
}
