// Plotvane item model: a chart's resources and tasks for Qt's model/view classes.
#include "chartitemmodel.h"

#include <Vanechart/Error>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/SystemColors>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Vanechart {

namespace {

// What the views saw last of one resource. The model answers from these copies, so that
// between a begin and an end signal it still shows the rows the views were told of, while
// the shared pointers keep removed elements readable until then.
struct ResourceNode
{
    std::shared_ptr<pvnRsrcEl> resource;
    std::shared_ptr<pvnTaskCol> tasks;
    std::vector<std::shared_ptr<pvnTaskEl>> taskList;
    int row = 0;
};

Error invalidValue()
{
    return Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
}

// A colour value as the model stores it: 0x00BBGGRR, or a system colour reference.
std::optional<ColorValue> colorValueOf(const QVariant &value)
{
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
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < 0 || number > 0xFFFFFFFFLL)
        return std::nullopt;
    const auto color = ColorValue(number);
    if (color <= 0xFFFFFFu || (isSystemColor(color) && color <= 0x800000FFu))
        return color;
    return std::nullopt;
}

std::optional<double> axisValueOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The fields a setData call can reach.
enum class Field { None, Name, Color, Description, XStart, XEnd, Category };

Field resourceField(int column, int role)
{
    if (role == ChartItemModel::NameRole
        || (column == ChartItemModel::NameColumn && role == Qt::EditRole))
        return Field::Name;
    if (role == ChartItemModel::ColorRole || role == ChartItemModel::ColorValueRole
        || (column == ChartItemModel::NameColumn && role == Qt::DecorationRole))
        return Field::Color;
    return Field::None;
}

Field taskField(int column, int role)
{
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
    std::vector<std::unique_ptr<ResourceNode>> nodes;
    // A bulk change held back by SuppressEvents is under way: one reset covers it.
    bool resetting = false;

    std::unique_ptr<ResourceNode> nodeFor(const std::shared_ptr<pvnRsrcEl> &resource) const
    {
        auto node = std::make_unique<ResourceNode>();
        node->resource = resource;
        node->tasks = resource->Tasks();
        fillTasks(*node);
        return node;
    }

    static void fillTasks(ResourceNode &node)
    {
        node.taskList.clear();
        const int count = node.tasks->Count();
        node.taskList.reserve(std::size_t(count));
        for (int i = 1; i <= count; ++i)
            node.taskList.push_back(node.tasks->Item(i));
    }

    void rebuild()
    {
        nodes.clear();
        if (!resources)
            return;
        const int count = resources->Count();
        nodes.reserve(std::size_t(count));
        for (int i = 1; i <= count; ++i)
            nodes.push_back(nodeFor(resources->Item(i)));
        renumber(0);
    }

    void renumber(std::size_t from)
    {
        for (std::size_t i = from; i < nodes.size(); ++i)
            nodes[i]->row = int(i);
    }

    ResourceNode *nodeOf(const QModelIndex &index) const
    {
        return static_cast<ResourceNode *>(index.internalPointer());
    }

    // Whether a change arrives inside a bulk change; the first one starts the reset.
    bool inBulk()
    {
        if (resetting)
            return true;
        if (!resources->SuppressEvents())
            return false;
        q->beginResetModel();
        resetting = true;
        return true;
    }

    void suppressEventsChanged(bool suppress)
    {
        if (suppress || !resetting)
            return;
        rebuild();
        resetting = false;
        q->endResetModel();
    }

    void resourceInserted(int position)
    {
        if (inBulk())
            return;
        const int row = position - 1;
        q->beginInsertRows(QModelIndex(), row, row);
        nodes.insert(nodes.begin() + row, nodeFor(resources->Item(position)));
        renumber(std::size_t(row));
        q->endInsertRows();
    }

    void resourceRemoved(int position)
    {
        if (inBulk())
            return;
        const int row = position - 1;
        q->beginRemoveRows(QModelIndex(), row, row);
        nodes.erase(nodes.begin() + row);
        renumber(std::size_t(row));
        q->endRemoveRows();
    }

    void resourceChanged(pvnRsrcEl *resource)
    {
        if (inBulk())
            return;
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
        Q_EMIT q->dataChanged(at, at, { Qt::DisplayRole, TaskCountRole });
    }

    // Every resource that shows `tasks` (a task collection may be given to several).
    template<typename F> void forEachShowing(const pvnTaskCol *tasks, F f)
    {
        for (const auto &node : nodes) {
            if (node->tasks.get() == tasks)
                f(*node, q->index(node->row, 0));
        }
    }

    void taskInserted(pvnTaskCol *tasks, int position)
    {
        if (inBulk())
            return;
        forEachShowing(tasks, [&](ResourceNode &node, const QModelIndex &parent) {
            const int row = position - 1;
            q->beginInsertRows(parent, row, row);
            node.taskList.insert(node.taskList.begin() + row, tasks->Item(position));
            q->endInsertRows();
            countChanged(node);
        });
    }

    void taskRemoved(pvnTaskCol *tasks, int position)
    {
        if (inBulk())
            return;
        forEachShowing(tasks, [&](ResourceNode &node, const QModelIndex &parent) {
            const int row = position - 1;
            q->beginRemoveRows(parent, row, row);
            node.taskList.erase(node.taskList.begin() + row);
            q->endRemoveRows();
            countChanged(node);
        });
    }

    void taskChanged(pvnTaskCol *tasks, pvnTaskEl *task)
    {
        if (inBulk())
            return;
        forEachShowing(tasks, [&](ResourceNode &node, const QModelIndex &parent) {
            const auto found = std::find_if(node.taskList.begin(), node.taskList.end(),
                [task](const auto &t) { return t.get() == task; });
            if (found == node.taskList.end())
                return;
            const int row = int(found - node.taskList.begin());
            Q_EMIT q->dataChanged(q->index(row, 0, parent), q->index(row, ColumnCount - 1, parent));
        });
    }

    void tasksReplaced(pvnRsrcEl *resource)
    {
        if (inBulk())
            return;
        for (const auto &node : nodes) {
            if (node->resource.get() != resource)
                continue;
            const QModelIndex parent = q->index(node->row, 0);
            if (!node->taskList.empty()) {
                q->beginRemoveRows(parent, 0, int(node->taskList.size()) - 1);
                node->taskList.clear();
                q->endRemoveRows();
            }
            node->tasks = resource->Tasks();
            if (node->tasks->Count() > 0) {
                q->beginInsertRows(parent, 0, node->tasks->Count() - 1);
                fillTasks(*node);
                q->endInsertRows();
            }
            countChanged(*node);
        }
    }

    bool refuse(const Error &error)
    {
        Q_EMIT q->editRefused(error.number(), error.description());
        return false;
    }

    void setName(pvnRsrcEl &resource, const QVariant &value)
    {
        const QString name = value.toString();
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
        const std::optional<double> x = axisValueOf(value);
        if (!x)
            throw invalidValue();
        const double start = field == Field::XStart ? *x : task.XStart();
        const double end = field == Field::XEnd ? *x : task.XEnd();
        if (start == task.XStart() && end == task.XEnd())
            return;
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
        for (int n = int(nodes.size()) + 1;; ++n) {
            const QString name = QStringLiteral("Resource %1").arg(n);
            if (resources->Exists(name))
                continue;
            try {
                resources->Item(name);
            } catch (const Error &) {
                return name;
            }
        }
    }

    // Where a new task of `node` goes: at the end of its last-ending task.
    static double appendPoint(const ResourceNode &node)
    {
        double point = 0;
        bool any = false;
        for (const auto &task : node.taskList) {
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
    d->rebuild();
    pvnRsrcCol *chart = d->resources.get();
    if (!chart)
        return;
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
    return createIndex(node->row, 0, nullptr);
}

int ChartItemModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(d->nodes.size());
    if (d->nodeOf(parent) || parent.column() != 0)
        return 0;
    return int(d->nodes[std::size_t(parent.row())]->taskList.size());
}

int ChartItemModel::columnCount(const QModelIndex &parent) const
{
    return d->nodeOf(parent) ? 0 : ColumnCount;
}

QVariant ChartItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole;
    const int column = index.column();
    if (const ResourceNode *node = d->nodeOf(index)) {
        const pvnTaskEl &task = *node->taskList[std::size_t(index.row())];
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
        return SystemColors::color(node.resource->Color());
    case ColorValueRole:
        return node.resource->Color();
    case TaskCountRole:
        return int(node.taskList.size());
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
    if (role == Qt::DisplayRole && column == TaskCountColumn)
        return int(node.taskList.size());
    return QVariant();
}

QVariant ChartItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= ColumnCount)
        return QAbstractItemModel::headerData(section, orientation, role);
    static const char *const names[ColumnCount] = { "Name", "Tasks", "XStart", "XEnd", "Category" };
    return QString::fromLatin1(names[section]);
}

Qt::ItemFlags ChartItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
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
    if (!index.isValid() || index.model() != this || d->resetting)
        return false;
    try {
        if (ResourceNode *node = d->nodeOf(index)) {
            pvnTaskEl &task = *node->taskList[std::size_t(index.row())];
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
        return d->refuse(error);
    }
    d->resources->NotifyChartEdited();
    return true;
}

bool ChartItemModel::insertRows(int row, int count, const QModelIndex &parent)
{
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
    if (count < 1 || row < 0 || row + count > rowCount(parent) || d->resetting
        || parent.column() > 0)
        return false;
    try {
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
