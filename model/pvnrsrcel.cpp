// Plotvane chart model: one resource, a row of the chart.
#include "pvnrsrcel.h"

#include "chartrecorder_p.h"
#include "vanecharterror.h"
#include "pvnrsrccol.h"
#include "pvntaskcol.h"

#include <utility>

namespace Vanechart {

namespace {
    ChartRecorder *recorderOf(const pvnRsrcCol *chart)
    {
        return chart ? chart->Recorder() : nullptr;
    }
} // namespace

class pvnRsrcEl::Private
{
public:
    std::shared_ptr<pvnTaskCol> tasks;
    pvnRsrcCol *parent = nullptr;
    QString name;
    ColorValue color = 0;
    bool dirty = false;
};

pvnRsrcEl::pvnRsrcEl(PassKey)
    : d(std::make_unique<Private>())
{ }

// An element in a collection is held by it, so by now the element is detached.
pvnRsrcEl::~pvnRsrcEl() = default;

std::shared_ptr<pvnRsrcEl> pvnRsrcEl::create()
{
    auto resource = std::make_shared<pvnRsrcEl>(PassKey {});
    // The task collection links back weakly, which needs the element to be shared already.
    resource->d->tasks = pvnTaskCol::create(resource.get());
    return resource;
}

std::shared_ptr<pvnTaskCol> pvnRsrcEl::Tasks() const
{
    return d->tasks;
}

pvnTaskCol &pvnRsrcEl::TaskList() const
{
    return *d->tasks;
}

void pvnRsrcEl::setTasks(const std::shared_ptr<pvnTaskCol> &tasks)
{
    if (!tasks)
        throw Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
    const std::shared_ptr<pvnTaskCol> old = std::exchange(d->tasks, tasks);
    if (ChartRecorder *recorder = recorderOf(d->parent))
        recorder->tasksReplaced(*this, old);
    if (d->parent)
        Q_EMIT d->parent->TasksReplaced(this);
}

ColorValue pvnRsrcEl::Color() const
{
    return d->color;
}

void pvnRsrcEl::setColor(ColorValue color)
{
    if (ChartRecorder *recorder = recorderOf(d->parent))
        recorder->resourceChanging(*this, false);
    d->color = color;
    d->dirty = true;
    if (d->parent)
        Q_EMIT d->parent->ResourceChanged(this);
}

bool pvnRsrcEl::Dirty() const
{
    return d->dirty || d->tasks->Dirty();
}

void pvnRsrcEl::setDirty(bool dirty)
{
    d->dirty = dirty;
    d->tasks->setDirty(dirty);
}

QString pvnRsrcEl::Name() const
{
    return d->name;
}

void pvnRsrcEl::setName(const QString &name)
{
    if (ChartRecorder *recorder = recorderOf(d->parent))
        recorder->resourceChanging(*this, true);
    // The collection finds resources by their current names, so it follows every rename.
    if (d->parent)
        d->parent->nameChanged(d->name, name);
    d->name = name;
    d->dirty = true;
    if (d->parent)
        Q_EMIT d->parent->ResourceChanged(this);
}

pvnRsrcCol *pvnRsrcEl::Parent() const
{
    return d->parent;
}

void pvnRsrcEl::setParent(pvnRsrcCol *parent)
{
    d->parent = parent;
}

void pvnRsrcEl::NotifyTaskAdded()
{
    if (d->parent)
        d->parent->NotifyItemAdded();
}

void pvnRsrcEl::NotifyTaskRemoved()
{
    if (d->parent)
        d->parent->NotifyItemRemoved();
}

} // namespace Vanechart
