// Plotvane item model: a chart's resources and tasks for Qt's model/view classes.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QAbstractItemModel>
#include <memory>

namespace Vanechart {

class pvnRsrcCol;

/**
 * The resources of a chart and their tasks as a two-level tree for Qt's views (`QTreeView`,
 * the QML `TreeView` and `ListView`).
 *
 * Top-level rows are the resources in collection order; the children of a resource are its
 * tasks in collection order. The model works on the collection itself, which it shares with the
 * `Plotvane` controls showing it (or with nobody): every edit made through the model goes through
 * the collections' own rules and is drawn by every control on the collection at once, and every
 * change made elsewhere (a host calling the collections, the control's pointer, `OpenFile`)
 * reaches the views as the exact row and data signals. Only a change made while the collection
 * holds its events back (loading a chart file replaces every resource) is reported as one reset.
 * The model keeps an entry per resource and nothing per task: task rows are read from the task
 * collections by position when asked, so a chart of a million tasks costs no more to show than
 * the rows a view asks for. The collections report a removal once the task is gone, so while
 * the views are told of it (`rowsAboutToBeRemoved`) the row on its way out reads no data; every
 * other row reads as before.
 *
 * The one change that reaches no view: a task collection reports its tasks through the resource
 * that created it, also after pvnRsrcEl::setTasks has given it to another resource. While that
 * resource belongs to the chart, every resource showing the collection follows it; once it has
 * left the chart (or when it belongs to another chart), tasks added to, removed from or changed
 * in the collection reach neither the views nor the chart's controls. The resource showing it
 * then keeps its task rows, still readable, until its task collection is put in place again
 * (`setTasks`) or the model is reset.
 *
 * Columns (see Column): a resource row shows its `Name` (with its colour as
 * `Qt::DecorationRole`) and its number of tasks; a task row shows its `Description`, `XStart`,
 * `XEnd` and `Category`. The roles of Role give every field, typed, in any column of the row.
 *
 * A refused edit (a name another resource bears, a task that would overlap another, a value
 * that is not a number or not a colour) makes `setData`, `insertRows` or `removeRows` return
 * false, leaves the chart as it was, shows no message box and raises editRefused with the
 * library's error number and text.
 *
 * \code
 * auto model = new Vanechart::ChartItemModel(chart->Resources(), view);
 * view->setModel(model);
 * connect(model, &Vanechart::ChartItemModel::editRefused, view,
 *     [](int, const QString &text) { qWarning() << text; });
 * \endcode
 */
class VANECHART_EXPORT ChartItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    /** The columns; resource rows leave the task columns empty and task rows TaskCountColumn. */
    enum Column {
        NameColumn = 0, ///< A resource's `Name` (editable), a task's `Description` (editable).
        TaskCountColumn = 1, ///< A resource's number of tasks (read-only).
        XStartColumn = 2, ///< A task's `XStart` in axis units (editable).
        XEndColumn = 3, ///< A task's `XEnd` in axis units (editable).
        CategoryColumn = 4, ///< A task's `Category` text (editable).
        ColumnCount = 5 ///< The number of columns.
    };
    Q_ENUM(Column)

    /**
     * Typed access to every field, in any column of a row; names for QML in roleNames().
     * Roles of the other kind of row give an invalid value. Roles marked editable take setData.
     */
    enum Role {
        NameRole = Qt::UserRole + 1, ///< `name`: a resource's `Name` (QString, editable).
        ColorRole, ///< `color`: a resource's colour as drawn now (QColor, editable).
        ColorValueRole, ///< `colorValue`: a resource's `Color`, 0x00BBGGRR or a system colour
                        ///< reference 0x800000nn (uint, editable).
        TaskCountRole, ///< `taskCount`: a resource's number of tasks (int).
        DescriptionRole, ///< `description`: a task's `Description` (QString, editable).
        XStartRole, ///< `xStart`: a task's `XStart` (double, editable).
        XEndRole, ///< `xEnd`: a task's `XEnd` (double, editable).
        CategoryRole, ///< `category`: a task's `Category` (QString, editable).
        IsTaskRole, ///< `isTask`: whether the row is a task (bool), for either kind of row.
        ResourceIndexRole, ///< `resourceIndex`: the resource's position from 1 (int), either row.
        TaskIndexRole ///< `taskIndex`: a task's position from 1, 0 on a resource row (int).
    };
    Q_ENUM(Role)

    /**
     * A model over `resources`, which it shares (a null collection gives an empty model that
     * stays empty). The model follows the collection from now on.
     */
    explicit ChartItemModel(std::shared_ptr<pvnRsrcCol> resources, QObject *parent = nullptr);
    ~ChartItemModel() override;

    /** The collection the model shows. */
    std::shared_ptr<pvnRsrcCol> Resources() const;

    /**
     * The index of resource `row` (top level, `parent` invalid) or of task `row` of the resource
     * `parent`; rows count from 0 here, unlike the collections' positions.
     */
    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    /** A task's resource row (column 0); an invalid index for a resource row. */
    QModelIndex parent(const QModelIndex &child) const override;
    /** The number of resources (top level), or of the tasks below a resource's column 0. */
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    /** ColumnCount, 0 below a task. */
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    /**
     * The field a column shows for Qt::DisplayRole and Qt::EditRole, the resource's colour for
     * Qt::DecorationRole in NameColumn, and any field by its Role in every column.
     */
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /** The column titles "Name", "Tasks", "XStart", "XEnd" and "Category". */
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /** Selectable and enabled; editable where Column says so; tasks never have children. */
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /** Qt's role names and those of Role (`name`, `xStart`, `isTask`, ...), for QML delegates. */
    QHash<int, QByteArray> roleNames() const override;

    /**
     * Writes one field through its element's own setter. Names must stay distinct among the
     * resources (case-insensitively; error 457); `XStart` and `XEnd` must be finite numbers
     * (error 380) and keep the task clear of the other tasks of its resource by the rule of
     * `pvnTaskCol::Add` (error -2147221504); colours take a QColor or a colour value (error 380
     * otherwise). Writing a field's current value changes nothing and returns true. An accepted
     * edit redraws every control on the chart; a refused one raises editRefused().
     */
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    /**
     * Appends `count` resources (top level) or tasks (below a resource); the collections only
     * append, so `row` must equal rowCount(parent), else nothing happens and false is returned.
     * New resources are named "Resource n" by the first free n and are black; new tasks start
     * and end where the resource's last-ending task ends (0 for a resource without tasks).
     * A collection that is full (32 767) refuses with error 6 through editRefused(); rows that
     * do not all fit are not added at all (those added first are removed again, so views see
     * them come and go) and false is returned.
     */
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    /** Removes `count` resources or tasks from `row` on; false when the range is not there. */
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

Q_SIGNALS:
    /**
     * An edit was refused: `number` and `text` are the library's error (see `Error`). The chart
     * is as it was before the edit.
     */
    void editRefused(int number, const QString &text);

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
