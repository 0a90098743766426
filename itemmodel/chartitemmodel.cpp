// Plotvane item model: a chart's resources and tasks for Qt's model/view classes.
#include "chartitemmodel.h"

#include <Vanechart/Error>
#include <Vanechart/SystemColors>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Vanechart {

namespace {

// One resource as the views saw it last. Its task rows are read from the task collection by
// position when asked, so no object is kept per task: `shown` is the number of rows the views
// were told of, and while a row's removal is being announced `removing` is that row, the rows
// behind it reading one position further back (the collection has already let it go).
// A collection whose changes no longer reach the model (see the class documentation) is read
// from `frozen`, the tasks it held when it fell silent.
struct ResourceNode
{
    std::shared_ptr<pvnRsrcEl> resource;
    // This may be a collection that another resource created. Several nodes can then hold the same
    // one, which is why `showing` is a multimap.
    std::shared_ptr<pvnTaskCol> tasks;
    int shown = 0;
    int removing = -1;
    bool silent = false;
    std::vector<std::shared_ptr<pvnTaskEl>> frozen;
    // The node's index in `nodes`, kept current by renumber(). Task indexes carry the node and
    // read their parent row from this field.
    int row = 0;
};

// The error that setColor and setEnd throw for a value they cannot use. setData turns it into
// editRefused.
Error invalidValue()
{
    return Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
}

// A colour value as the model stores it: 0x00BBGGRR, or a system colour reference.
std::optional<ColorValue> colorValueOf(const QVariant &value)
{
    // The colour is packed with red in the lowest byte and alpha dropped. For example, red 0x12,
    // green 0x34 and blue 0x56 give 0x563412.
    if (value.typeId() == QMetaType::QColor) {
        const QColor color = value.value<QColor>();
        if (!color.isValid())
            return std::nullopt;
        return ColorValue(color.red()) | ColorValue(color.green()) << 8
            | ColorValue(color.blue()) << 16;
    }
    if (value.typeId() == QMetaType::QString) {
        const QColor color = QColor::fromString(value.toString());
        return color.isValid() ? colorValueOf(color) : std::nullopt;
    }
    // Any other variant is read as an integer, which has to fit in 32 unsigned bits.
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < 0 || number > 0xFFFFFFFFLL)
        return std::nullopt;
    const auto color = ColorValue(number);
    // Values up to 0xFFFFFF are plain colours. A larger value is accepted only when isSystemColor
    // holds for it and it is at most 0x800000FF.
    if (color <= 0xFFFFFFu || (isSystemColor(color) && color <= 0x800000FFu))
        return color;
    return std::nullopt;
}

std::optional<double> axisValueOf(const QVariant &value)
{
    bool ok = false;
    // NaN and infinities are refused, so an edit through the model cannot give a task an end that
    // is not finite.
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The fields a setData call can reach.
enum class Field { None, Name, Color, Description, XStart, XEnd, Category };

Field resourceField(int column, int role)
{
    // For resource rows, NameRole works in any column, while EditRole names the resource only in
    // the name column.
    if (role == ChartItemModel::NameRole
        || (column == ChartItemModel::NameColumn && role == Qt::EditRole))
        return Field::Name;
    // The decoration of the name column is the swatch the data() method shows, so editing it sets
    // the colour.
    if (role == ChartItemModel::ColorRole || role == ChartItemModel::ColorValueRole
        || (column == ChartItemModel::NameColumn && role == Qt::DecorationRole))
        return Field::Color;
    return Field::None;
}

Field taskField(int column, int role)
{
    // A task role picks its field whatever the column. Only EditRole falls through to the column.
    // For EditRole, the task count column maps to None.
    switch (role) {
    case ChartItemModel::DescriptionRole:
        return Field::Description;
    case ChartItemModel::XStartRole:
        return Field::XStart;
    case ChartItemModel::XEndRole:
        return Field::XEnd;
    case ChartItemModel::CategoryRole:
        return Field::Category;
    case Qt::EditRole:
        break;
    default:
        return Field::None;
    }
    switch (column) {
    case ChartItemModel::NameColumn:
        return Field::Description;
    case ChartItemModel::XStartColumn:
        return Field::XStart;
    case ChartItemModel::XEndColumn:
        return Field::XEnd;
    case ChartItemModel::CategoryColumn:
        return Field::Category;
    default:
        return Field::None;
    }
}

} // namespace

class ChartItemModel::Private
{
public:
    Private(ChartItemModel *q, std::shared_ptr<pvnRsrcCol> resources)
        : q(q)
        , resources(std::move(resources))
    { }

    ChartItemModel *const q;
    const std::shared_ptr<pvnRsrcCol> resources;
    // Each node is held by unique_ptr, so its address stays fixed while the vector grows or
    // shifts. Task indexes and `showing` rely on that address.
    std::vector<std::unique_ptr<ResourceNode>> nodes;
    // The resources showing each task collection, to find a changed task's rows at once.
    std::unordered_multimap<const pvnTaskCol *, ResourceNode *> showing;
    // Where a task was found last (or is being edited through the model); checked before use.
    struct
    {
        const pvnTaskCol *tasks = nullptr;
        int position = 0;
    } lastFound;
    // A bulk change held back by SuppressEvents is under way: one reset covers it.
    bool resetting = false;

    // The node's row is left at 0 here. Callers renumber after placing the node.
    std::unique_ptr<ResourceNode> nodeFor(const std::shared_ptr<pvnRsrcEl> &resource) const
    {
        auto node = std::make_unique<ResourceNode>();
        node->resource = resource;
        showTasks(*node, resource->Tasks());
        return node;
    }

    // Whether changes to `tasks` reach the model: its creator is a member of the chart.
    bool follows(const pvnTaskCol &tasks) const
    {
        // The collection's creator has to sit in this chart's resource collection. Any other
        // collection is frozen by showTasks.
        const pvnRsrcEl *creator = tasks.Parent();
        return creator && creator->Parent() == resources.get();
    }

    void showTasks(ResourceNode &node, std::shared_ptr<pvnTaskCol> tasks) const
    {
        node.tasks = std::move(tasks);
        // The views are taken to see every task the collection holds now. Callers announce these
        // rows themselves where needed.
        node.shown = node.tasks->Count();
        node.removing = -1;
        node.frozen.clear();
        node.silent = false;
        if (!follows(*node.tasks))
            freeze(node);
    }

    static void freeze(ResourceNode &node)
    {
        // Freezing happens once. The snapshot holds the first `shown` tasks, taken while the
        // collection still holds them.
        if (node.silent)
            return;
        node.silent = true;
        node.frozen.reserve(std::size_t(node.shown));
        for (int i = 1; i <= node.shown; ++i)
            node.frozen.push_back(node.tasks->Item(i));
    }

    // The task shown at `row` of `node`, or null while that row is on its way out.
    static std::shared_ptr<pvnTaskEl> taskAt(const ResourceNode &node, int row)
    {
        if (row < 0 || row >= node.shown)
            return nullptr;
        if (node.silent)
            return node.frozen[std::size_t(row)];
        // Collection positions start at 1. For example, with shown 4 and removing 1: row 0 reads
        // position 1, row 1 gives null, and rows 2 and 3 read positions 2 and 3.
        int position = row + 1;
        if (node.removing >= 0) {
            if (row == node.removing)
                return nullptr;
            if (row > node.removing)
                position = row;
        }
        // This guards a collection that is shorter than the rows the views were told of.
        if (position > node.tasks->Count())
            return nullptr;
        return node.tasks->Item(position);
    }

    void rebuild()
    {
        nodes.clear();
        showing.clear();
        if (!resources)
            return;
        const int count = resources->Count();
        nodes.reserve(std::size_t(count));
        for (int i = 1; i <= count; ++i) {
            nodes.push_back(nodeFor(resources->Item(i)));
            showing.emplace(nodes.back()->tasks.get(), nodes.back().get());
        }
        // Renumbering runs once after all nodes are in place, since nodeFor leaves row at 0.
        renumber(0);
    }

    void forget(const ResourceNode &node)
    {
        // Only this node's entry goes. Other resources showing the same collection keep theirs.
        auto [from, to] = showing.equal_range(node.tasks.get());
        for (; from != to; ++from) {
            if (from->second == &node) {
                showing.erase(from);
                return;
            }
        }
    }

    void renumber(std::size_t from)
    {
        for (std::size_t i = from; i < nodes.size(); ++i)
            nodes[i]->row = int(i);
    }

    ResourceNode *nodeOf(const QModelIndex &index) const
    {
        // Resource indexes carry a null pointer and task indexes carry their parent's node, so a
        // non-null result means a task row.
        return static_cast<ResourceNode *>(index.internalPointer());
    }

    // Whether a change arrives inside a bulk change; the first one starts the reset.
    bool inBulk()
    {
        if (resetting)
            return true;
        // The reset begins at the first change made under suppression. A suppression without
        // changes therefore costs no reset.
        if (!resources->SuppressEvents())
            return false;
        q->beginResetModel();
        resetting = true;
        return true;
    }

    void suppressEventsChanged(bool suppress)
    {
        // Ending a suppression that saw no change has nothing to rebuild.
        if (suppress || !resetting)
            return;
        // The nodes are rebuilt before endResetModel, so the views read the new state once the
        // reset ends.
        rebuild();
        resetting = false;
        q->endResetModel();
    }

    void resourceInserted(int position)
    {
        if (inBulk())
            return;
        // Resource positions start at 1 and rows at 0.
        const int row = position - 1;
        q->beginInsertRows(QModelIndex(), row, row);
        // The node is inserted between beginInsertRows and endInsertRows. The rows behind it are
        // then renumbered.
        nodes.insert(nodes.begin() + row, nodeFor(resources->Item(position)));
        showing.emplace(nodes[std::size_t(row)]->tasks.get(), nodes[std::size_t(row)].get());
        renumber(std::size_t(row));
        q->endInsertRows();
    }

    void resourceRemoved(int position)
    {
        if (inBulk())
            return;
        const int row = position - 1;
        const pvnRsrcEl *leaving = nodes[std::size_t(row)]->resource.get();
        // The collections the resource created fall silent for the resources still showing them.
        for (const auto &node : nodes) {
            // The leaving resource's collections will no longer follow(). Resources still showing
            // them snapshot their tasks now, while the collection is still readable.
            if (node->tasks->Parent() == leaving)
                freeze(*node);
        }
        // Views are told before the node is erased, while they can still read the row.
        q->beginRemoveRows(QModelIndex(), row, row);
        forget(*nodes[std::size_t(row)]);
        nodes.erase(nodes.begin() + row);
        renumber(std::size_t(row));
        q->endRemoveRows();
    }

    void resourceChanged(pvnRsrcEl *resource)
    {
        if (inBulk())
            return;
        // Every node of that resource is signalled, not only the first one found.
        for (const auto &node : nodes) {
            if (node->resource.get() == resource) {
                const QModelIndex at = q->index(node->row, NameColumn);
                Q_EMIT q->dataChanged(at, at);
            }
        }
    }

    void countChanged(const ResourceNode &node)
    {
        const QModelIndex at = q->index(node.row, TaskCountColumn);
        // Both roles change, because the count column shows the number for DisplayRole as well.
        Q_EMIT q->dataChanged(at, at, { Qt::DisplayRole, TaskCountRole });
    }

    // Every resource that shows `tasks` and follows it (a task collection may be given to
    // several), by row.
    std::vector<ResourceNode *> showingNodes(const pvnTaskCol *tasks) const
    {
        // Frozen nodes are left out. Sorting by row makes the announcements run from top to
        // bottom.
        std::vector<ResourceNode *> found;
        auto [from, to] = showing.equal_range(tasks);
        for (; from != to; ++from) {
            if (!from->second->silent)
                found.push_back(from->second);
        }
        std::sort(found.begin(), found.end(),
            [](const ResourceNode *a, const ResourceNode *b) { return a->row < b->row; });
        return found;
    }

    void taskInserted(pvnTaskCol *tasks, int position)
    {
        if (inBulk())
            return;
        const int row = position - 1;
        // `shown` grows between the begin and end calls, so rowCount reports the new row just as
        // endInsertRows completes.
        for (ResourceNode *node : showingNodes(tasks)) {
            q->beginInsertRows(q->index(node->row, 0), row, row);
            ++node->shown;
            q->endInsertRows();
            countChanged(*node);
        }
    }

    void taskRemoved(pvnTaskCol *tasks, int position)
    {
        if (inBulk())
            return;
        const int row = position - 1;
        // This holds every announcing node with rows that already read past the gone task.
        const std::vector<ResourceNode *> found = showingNodes(tasks);
        // Every resource showing the collection reads past the gone task until it is told.
        for (ResourceNode *node : found)
            node->removing = row;
        // Each node is told in turn. Its `shown` drops by one and `removing` is cleared, so its
        // rows map straight onto positions again. For example, removing row 2 takes shown from 5
        // to 4.
        for (ResourceNode *node : found) {
            q->beginRemoveRows(q->index(node->row, 0), row, row);
            --node->shown;
            node->removing = -1;
            q->endRemoveRows();
            countChanged(*node);
        }
    }

    // The position of `task` in `tasks`, 0 when it is not there. The task last found or edited
    // is tried first (a drag or an editor changes one task again and again); others are found
    // along the axis by their ends, and only a task whose ends the order cannot place is looked
    // for position by position.
    int positionOf(const pvnTaskCol &tasks, const pvnTaskEl *task)
    {
        // The cached position is used only when it is the same collection, the position is in
        // range and the task is the very same object.
        if (lastFound.tasks == &tasks && lastFound.position >= 1
            && lastFound.position <= tasks.Count() && tasks.Item(lastFound.position).get() == task)
            return lastFound.position;
        const int position = searchPosition(tasks, task);
        // The result is cached even when it is 0. The next lookup checks the cache again before
        // trusting it.
        lastFound = { &tasks, position };
        return position;
    }

    static int searchPosition(const pvnTaskCol &tasks, const pvnTaskEl *task)
    {
        // Widening the query by one representable step each way keeps both of the task's own ends
        // strictly inside the range queried.
        const double low = std::min(task->XStart(), task->XEnd());
        const double high = std::max(task->XStart(), task->XEnd());
        QList<int> meeting;
        std::array<int, 2> below {};
        std::array<int, 2> above {};
        tasks.TasksMeeting(
            std::nextafter(low, -qInf()), std::nextafter(high, qInf()), meeting, below, above);
        for (const int position : std::as_const(meeting)) {
            if (tasks.Item(position).get() == task)
                return position;
        }
        // This scan runs position by position for a task that the query along the axis did not
        // return.
        const int count = tasks.Count();
        for (int position = 1; position <= count; ++position) {
            if (tasks.Item(position).get() == task)
                return position;
        }
        return 0;
    }

    void taskChanged(pvnTaskCol *tasks, pvnTaskEl *task)
    {
        if (inBulk())
            return;
        const std::vector<ResourceNode *> found = showingNodes(tasks);
        if (found.empty())
            return;
        // A task that is not found gives row -1 and is skipped. So is a row not yet announced to a
        // node.
        const int row = positionOf(*tasks, task) - 1;
        for (ResourceNode *node : found) {
            if (row < 0 || row >= node->shown)
                continue;
            const QModelIndex parent = q->index(node->row, 0);
            // The whole row changes, from the first column to the last.
            Q_EMIT q->dataChanged(q->index(row, 0, parent), q->index(row, ColumnCount - 1, parent));
        }
    }

    void tasksReplaced(pvnRsrcEl *resource)
    {
        if (inBulk())
            return;
        for (const auto &node : nodes) {
            if (node->resource.get() != resource)
                continue;
            const QModelIndex parent = q->index(node->row, 0);
            if (node->shown > 0) {
                // Every old row is removed before the node switches collection, since the old rows
                // can no longer be read afterwards.
                q->beginRemoveRows(parent, 0, node->shown - 1);
                node->shown = 0;
                q->endRemoveRows();
            }
            // forget() looks the entry up by node.tasks, so it has to run before showTasks
            // replaces that pointer.
            forget(*node);
            showTasks(*node, resource->Tasks());
            showing.emplace(node->tasks.get(), node.get());
            const int count = node->shown;
            if (count > 0) {
                // showTasks already set the new count, but the views were told of none. The count
                // is cleared here and restored inside the insertion.
                node->shown = 0;
                q->beginInsertRows(parent, 0, count - 1);
                node->shown = count;
                q->endInsertRows();
            }
            countChanged(*node);
        }
    }

    bool refuse(const Error &error)
    {
        // refuse() returns false so that setData, insertRows and removeRows can pass the refusal
        // on as their result.
        Q_EMIT q->editRefused(error.number(), error.description());
        return false;
    }

    void setName(pvnRsrcEl &resource, const QVariant &value)
    {
        const QString name = value.toString();
        // An unchanged name is a no-op. A name differing from the resource's own only in letter
        // case passes, even though Exists finds a resource with it.
        if (name == resource.Name())
            return;
        // Another resource bearing the name would make the chart's names ambiguous.
        if (resources->Exists(name) && name.compare(resource.Name(), Qt::CaseInsensitive) != 0)
            throw Error(Error::KeyAlreadyInUse,
                QStringLiteral("The element already exists in this collection."));
        resource.setName(name);
    }

    void setColor(pvnRsrcEl &resource, const QVariant &value)
    {
        const std::optional<ColorValue> color = colorValueOf(value);
        if (!color)
            throw invalidValue();
        if (*color != resource.Color())
            resource.setColor(*color);
    }

    void setEnd(ResourceNode &node, pvnTaskEl &task, Field field, const QVariant &value)
    {
        // Only the edited end changes and the other end stays as it is. For example, setting XEnd
        // to 8 on a task at 2..5 checks 2..8 against the rest.
        const std::optional<double> x = axisValueOf(value);
        if (!x)
            throw invalidValue();
        const double start = field == Field::XStart ? *x : task.XStart();
        const double end = field == Field::XEnd ? *x : task.XEnd();
        if (start == task.XStart() && end == task.XEnd())
            return;
        // The task itself is passed so that Overlaps does not compare it with itself.
        if (node.tasks->Overlaps(start, end, &task))
            throw Error(Error::TasksOverlap, QStringLiteral("Tasks can not overlap."));
        if (field == Field::XStart)
            task.setXStart(start);
        else
            task.setXEnd(end);
    }

    // A name no resource bears and no resource was added under (a renamed one keeps its key).
    QString freeResourceName() const
    {
        // The search starts at count + 1: with 3 resources it tries "Resource 4", then "Resource
        // 5", and so on.
        for (int n = int(nodes.size()) + 1;; ++n) {
            const QString name = QStringLiteral("Resource %1").arg(n);
            if (resources->Exists(name))
                continue;
            try {
                // Item(name) succeeds for a key that a renamed resource still holds, which makes
                // this name taken. Only a lookup that throws frees it.
                resources->Item(name);
            } catch (const Error &) {
                return name;
            }
        }
    }

    // Where a new task of `node` goes: at the end of its last-ending task.
    static double appendPoint(const ResourceNode &node)
    {
        // The result is the largest finite end among the shown tasks, or 0 when there is none. For
        // example, tasks at 1..3 and 4..6 give 6, and the new task becomes 6..6.
        double point = 0;
        bool any = false;
        for (int row = 0; row < node.shown; ++row) {
            const std::shared_ptr<pvnTaskEl> task = taskAt(node, row);
            if (!task)
                continue;
            for (const double x : { task->XStart(), task->XEnd() }) {
                if (std::isfinite(x) && (!any || x > point)) {
                    point = x;
                    any = true;
                }
            }
        }
        return point;
    }
};

ChartItemModel::ChartItemModel(std::shared_ptr<pvnRsrcCol> resources, QObject *parent)
    : QAbstractItemModel(parent)
    , d(std::make_unique<Private>(this, std::move(resources)))
{
    // The nodes are built before connecting, so the first signal finds a model that matches the
    // collection.
    d->rebuild();
    pvnRsrcCol *chart = d->resources.get();
    // With no chart, the model stays empty and has no signals to follow.
    if (!chart)
        return;
    // The model is passed as context, so each connection ends when the model is destroyed.
    connect(chart, &pvnRsrcCol::ResourceInserted, this,
        [this](int position) { d->resourceInserted(position); });
    connect(chart, &pvnRsrcCol::ResourceRemoved, this,
        [this](int position) { d->resourceRemoved(position); });
    connect(chart, &pvnRsrcCol::ResourceChanged, this,
        [this](pvnRsrcEl *resource) { d->resourceChanged(resource); });
    connect(chart, &pvnRsrcCol::TaskInserted, this,
        [this](pvnTaskCol *tasks, int position) { d->taskInserted(tasks, position); });
    connect(chart, &pvnRsrcCol::TaskRemoved, this,
        [this](pvnTaskCol *tasks, int position) { d->taskRemoved(tasks, position); });
    connect(chart, &pvnRsrcCol::TaskChanged, this,
        [this](pvnTaskCol *tasks, pvnTaskEl *task) { d->taskChanged(tasks, task); });
    connect(chart, &pvnRsrcCol::TasksReplaced, this,
        [this](pvnRsrcEl *resource) { d->tasksReplaced(resource); });
    connect(chart, &pvnRsrcCol::SuppressEventsChanged, this,
        [this](bool suppress) { d->suppressEventsChanged(suppress); });
}

ChartItemModel::~ChartItemModel() = default;

std::shared_ptr<pvnRsrcCol> ChartItemModel::Resources() const
{
    return d->resources;
}

QModelIndex ChartItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // Resource rows carry no pointer. Task rows carry their parent's node, which is found by the
    // parent's row.
    if (!parent.isValid())
        return createIndex(row, column, nullptr);
    // A task's index carries its resource's node, which stays put while the resource is there.
    return createIndex(row, column, d->nodes[std::size_t(parent.row())].get());
}

QModelIndex ChartItemModel::parent(const QModelIndex &child) const
{
    const ResourceNode *node = d->nodeOf(child);
    if (!child.isValid() || !node)
        return QModelIndex();
    // The parent row comes from node->row, which renumber keeps current as resources come and go.
    return createIndex(node->row, 0, nullptr);
}

int ChartItemModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(d->nodes.size());
    // Task rows, and resource columns other than 0, have no children.
    if (d->nodeOf(parent) || parent.column() != 0)
        return 0;
    // This returns the rows announced so far, not the collection's current count.
    return d->nodes[std::size_t(parent.row())]->shown;
}

int ChartItemModel::columnCount(const QModelIndex &parent) const
{
    // Only a task index yields a non-null node, so task rows parent no columns.
    return d->nodeOf(parent) ? 0 : ColumnCount;
}

QVariant ChartItemModel::data(const QModelIndex &index, int role) const
{
    // Indexes from another model are refused.
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole;
    const int column = index.column();
    if (const ResourceNode *node = d->nodeOf(index)) {
        // A row on its way out, or beyond what the collection holds, gives an empty value.
        const std::shared_ptr<pvnTaskEl> found = Private::taskAt(*node, index.row());
        if (!found)
            return QVariant();
        const pvnTaskEl &task = *found;
        // The named roles answer in every column. Only display and edit roles depend on the
        // column.
        switch (role) {
        case DescriptionRole:
            return task.Description();
        case XStartRole:
            return task.XStart();
        case XEndRole:
            return task.XEnd();
        case CategoryRole:
            return task.Category();
        case IsTaskRole:
            return true;
        case ResourceIndexRole:
            // Indexes reported through these roles count from 1, like the collections.
            return node->row + 1;
        case TaskIndexRole:
            return index.row() + 1;
        default:
            break;
        }
        if (!shown)
            return QVariant();
        switch (column) {
        case NameColumn:
            return task.Description();
        case XStartColumn:
            return task.XStart();
        case XEndColumn:
            return task.XEnd();
        case CategoryColumn:
            return task.Category();
        default:
            return QVariant();
        }
    }
    const ResourceNode &node = *d->nodes[std::size_t(index.row())];
    switch (role) {
    case NameRole:
        return node.resource->Name();
    case ColorRole:
        // ColorRole resolves the stored value, system colour references included, through
        // SystemColors. ColorValueRole gives the raw value.
        return SystemColors::color(node.resource->Color());
    case ColorValueRole:
        return node.resource->Color();
    case TaskCountRole:
        return node.shown;
    case IsTaskRole:
        return false;
    case ResourceIndexRole:
        return index.row() + 1;
    case TaskIndexRole:
        return 0;
    case Qt::DecorationRole:
        return column == NameColumn ? QVariant(SystemColors::color(node.resource->Color()))
                                    : QVariant();
    default:
        break;
    }
    if (shown && column == NameColumn)
        return node.resource->Name();
    // The task count is given for DisplayRole only, not EditRole, in line with flags() leaving
    // that column read-only.
    if (role == Qt::DisplayRole && column == TaskCountColumn)
        return node.shown;
    return QVariant();
}

QVariant ChartItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= ColumnCount)
        return QAbstractItemModel::headerData(section, orientation, role);
    // These names are indexed by section, so their order has to follow the column numbers.
    static const char *const names[ColumnCount] = { "Name", "Tasks", "XStart", "XEnd", "Category" };
    return QString::fromLatin1(names[section]);
}

Qt::ItemFlags ChartItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    // Task rows never have children and are editable in all columns but the task count. Resource
    // rows are editable only in the name column.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (d->nodeOf(index)) {
        flags |= Qt::ItemNeverHasChildren;
        if (index.column() != TaskCountColumn)
            flags |= Qt::ItemIsEditable;
    } else if (index.column() == NameColumn) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QHash<int, QByteArray> ChartItemModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(ColorRole, "color");
    names.insert(ColorValueRole, "colorValue");
    names.insert(TaskCountRole, "taskCount");
    names.insert(DescriptionRole, "description");
    names.insert(XStartRole, "xStart");
    names.insert(XEndRole, "xEnd");
    names.insert(CategoryRole, "category");
    names.insert(IsTaskRole, "isTask");
    names.insert(ResourceIndexRole, "resourceIndex");
    names.insert(TaskIndexRole, "taskIndex");
    return names;
}

bool ChartItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // During a bulk reset the nodes are stale until the rebuild, so edits are refused.
    if (!index.isValid() || index.model() != this || d->resetting)
        return false;
    try {
        if (ResourceNode *node = d->nodeOf(index)) {
            const std::shared_ptr<pvnTaskEl> found = Private::taskAt(*node, index.row());
            if (!found)
                return false;
            pvnTaskEl &task = *found;
            // The edited task's position is cached, so the TaskChanged signal this edit causes
            // finds it at once. A frozen row's index need not be the task's position in the
            // collection, so frozen rows are not cached.
            if (!node->silent)
                d->lastFound = { node->tasks.get(), index.row() + 1 };
            switch (const Field field = taskField(index.column(), role)) {
            case Field::Description:
                if (value.toString() != task.Description())
                    task.setDescription(value.toString());
                break;
            case Field::Category:
                if (value.toString() != task.Category())
                    task.setCategory(value.toString());
                break;
            case Field::XStart:
            case Field::XEnd:
                d->setEnd(*node, task, field, value);
                break;
            default:
                return false;
            }
        } else {
            pvnRsrcEl &resource = *d->nodes[std::size_t(index.row())]->resource;
            switch (resourceField(index.column(), role)) {
            case Field::Name:
                d->setName(resource, value);
                break;
            case Field::Color:
                d->setColor(resource, value);
                break;
            default:
                return false;
            }
        }
    } catch (const Error &error) {
        // A refused edit returns false after editRefused, and the chart is not told of an edit.
        return d->refuse(error);
    }
    // This is reached after every accepted edit, including one that left the value as it was.
    d->resources->NotifyChartEdited();
    return true;
}

bool ChartItemModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // Rows can only be appended, under the root or under a resource's column 0. A task row as
    // parent is refused.
    if (count < 1 || row != rowCount(parent) || d->resetting || parent.column() > 0
        || d->nodeOf(parent))
        return false;
    int added = 0;
    try {
        for (; added < count; ++added) {
            if (!parent.isValid()) {
                d->resources->Add(d->freeResourceName());
            } else {
                const ResourceNode &node = *d->nodes[std::size_t(parent.row())];
                const double point = Private::appendPoint(node);
                // The new task has zero length and sits where the last-ending task ends.
                node.tasks->Add(point, point);
            }
        }
    } catch (const Error &error) {
        // All the rows or none: those added before the refusal go again.
        if (added > 0)
            removeRows(row, added, parent);
        return d->refuse(error);
    }
    return true;
}

bool ChartItemModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // A task row parent has a row count of 0, so any count of 1 or more fails the range check.
    if (count < 1 || row < 0 || row + count > rowCount(parent) || d->resetting
        || parent.column() > 0)
        return false;
    try {
        // Removal runs from the last position down, so positions still to go do not shift. For
        // example, row 1 with count 2 removes position 3, then position 2.
        for (int i = row + count; i > row; --i) {
            if (!parent.isValid())
                d->resources->Remove(i);
            else
                d->nodes[std::size_t(parent.row())]->tasks->Remove(i);
        }
    } catch (const Error &error) {
        return d->refuse(error);
    }
    return true;
}

} // namespace Vanechart
