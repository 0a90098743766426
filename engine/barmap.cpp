// Plotvane drawing engine: the bars one view of a chart drew.
#include "barmap_p.h"

#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <Vanechart/Error>

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <typeinfo>

namespace Vanechart {

namespace {

// What a view's pass gives the tasks out of sight: the inside-out rectangle no point lies in.
class OutOfSight final : public pvnTaskCol::BarPlacement
{
public:
    explicit OutOfSight(quint64 view)
        : view(view)
    { }
    std::array<qint32, 4> place(double, double) const override { return { 1, 1, 0, 0 }; }
    const quint64 view;
};

// `placement` as a T when it is one. Both kinds are final: comparing the type is exact and far
// cheaper than a search of the hierarchy, and hit tests ask once per resource.
template<typename T>
const T *placementAs(const pvnTaskCol::BarPlacement *placement)
{
    static_assert(std::is_final_v<T>);
    return placement && typeid(*placement) == typeid(T) ? static_cast<const T *>(placement)
                                                        : nullptr;
}

quint64 nextViewId()
{
    static std::atomic<quint64> last { 0 };
    return ++last;
}

bool holds(const BarFace &bar, qint32 x, qint32 y)
{
    return bar[0] <= x && x <= bar[2] && bar[1] <= y && y <= bar[3];
}

BarFace recordedFace(const pvnTaskEl &task)
{
    return { task.BarLeft(), task.BarTop(), task.BarRight(), task.BarBottom() };
}

// The first of the first `count` tasks whose face holds the point, asked one by one.
template<typename FaceAt> int scanBars(int count, qint32 x, qint32 y, FaceAt &&faceAt)
{
    for (int j = 1; j <= count; ++j) {
        const std::optional<BarFace> face = faceAt(j);
        if (face && holds(*face, x, y))
            return j;
    }
    return 0;
}

// The same for bars placed by one pass: the band first, then only the tasks near the column.
// Tasks wholly left of an axis value that maps left of x cannot reach it, unless they are all
// cut to the same bar at the plot's left edge; likewise on the right, so one of each such
// group answers for all. The positions in `own` (faces not placed) are left to the caller,
// and nothing is answered when one of them stands for such a group or the answer is not
// certain.
template<typename FaceAt>
std::optional<int> placedBar(const LayoutBarPlacement &placement, const pvnTaskCol &tasks,
    int count, const QHash<int, BarFace> *own, qint32 x, qint32 y, FaceAt &&faceAt)
{
    if (count == 0)
        return 0;
    const PlotLayout &layout = placement.layout;
    const BarFace band = placement.place(layout.minX, layout.minX);
    if (y < band[1] || y > band[3])
        return 0;
    if (layout.plotWidth <= 0)
        return std::nullopt;
    const auto axisAt = [&](qint64 column) {
        return layout.minX
            + double(column - layout.plotLeft) / layout.plotWidth * (layout.maxX - layout.minX);
    };
    const double from = axisAt(qint64(x) - 2);
    const double to = axisAt(qint64(x) + 2);
    if (!(from < to) || layout.axisToPixel(from) >= x || layout.axisToPixel(to) <= x)
        return std::nullopt;
    QList<int> near;
    std::array<int, 2> below {};
    std::array<int, 2> above {};
    tasks.TasksMeeting(from, to, near, below, above);
    if (own && (own->contains(below[0]) || own->contains(above[0])))
        return std::nullopt;
    near.append(below[0]);
    near.append(above[0]);
    int first = 0;
    for (const int position : near) {
        if (position == 0 || position > count || (first && position > first)
            || (own && own->contains(position)))
            continue;
        const std::optional<BarFace> face = faceAt(position);
        if (face && holds(*face, x, y))
            first = position;
    }
    return first;
}

} // namespace

int recordedBarAt(const pvnTaskCol &tasks, qint32 x, qint32 y)
{
    std::shared_ptr<const pvnTaskCol::BarPlacement> placement;
    if (tasks.PlacedBars(placement)) {
        if (!placement || placementAs<OutOfSight>(placement.get()))
            return 0; // out of sight: no point lies in its bars
        if (const auto *laid = placementAs<LayoutBarPlacement>(placement.get())) {
            try {
                const std::optional<int> hit
                    = placedBar(*laid, tasks, tasks.Count(), nullptr, x, y, [&](int position) {
                          const std::shared_ptr<pvnTaskEl> task = tasks.Item(position);
                          return std::optional<BarFace>(laid->place(task->XStart(), task->XEnd()));
                      });
                if (hit)
                    return *hit;
            } catch (...) {
                // Asked one by one below.
            }
        }
    }
    return scanBars(tasks.Count(), x, y,
        [&](int position) { return std::optional<BarFace>(recordedFace(*tasks.Item(position))); });
}

quint64 viewOf(const pvnTaskCol::BarPlacement *placement)
{
    if (const auto *laid = placementAs<LayoutBarPlacement>(placement))
        return laid->view;
    if (const auto *hidden = placementAs<OutOfSight>(placement))
        return hidden->view;
    return 0;
}

BarMap::BarMap(bool recordInTasks)
    : m_recordInTasks(recordInTasks)
    , m_id(nextViewId())
    , m_outOfSight(std::make_shared<const OutOfSight>(m_id))
{ }

BarMap::~BarMap() = default;

void BarMap::setPass(int first, std::vector<Band> bands)
{
    m_first = first;
    m_bands = std::move(bands);
    m_drawn = true;
}

bool BarMap::foreign(const pvnTaskCol &tasks) const
{
    const quint64 view = viewOf(tasks.BarPassPlacement());
    return view != 0 && view != m_id;
}

const BarMap::Band *BarMap::bandOf(int resource, const pvnTaskCol &tasks) const
{
    if (resource < m_first || resource - m_first >= qint64(m_bands.size()))
        return nullptr;
    const Band &band = m_bands[std::size_t(resource - m_first)];
    return band.tasks.get() == &tasks ? &band : nullptr;
}

std::optional<BarFace> BarMap::bandRect(const Band &band, const pvnTaskCol &tasks, int task) const
{
    if (task > band.taskCount)
        return std::nullopt;
    if (const auto own = band.own.constFind(task); own != band.own.cend())
        return *own;
    const std::shared_ptr<pvnTaskEl> element = tasks.Item(task);
    try {
        return band.placement->place(element->XStart(), element->XEnd());
    } catch (const Error &) {
        // Moved since to where no bar can be placed: not drawn there.
        return std::nullopt;
    }
}

int BarMap::bandHit(const Band &band, const pvnTaskCol &tasks, qint32 x, qint32 y) const
{
    const int count = std::min<int>(band.taskCount, tasks.Count());
    int first = 0;
    for (auto own = band.own.cbegin(); own != band.own.cend(); ++own) {
        if (own.key() <= count && holds(*own, x, y) && (!first || own.key() < first))
            first = own.key();
    }
    const auto faceAt = [&](int position) { return bandRect(band, tasks, position); };
    std::optional<int> placed;
    try {
        placed
            = placedBar(*band.placement, tasks, first ? first - 1 : count, &band.own, x, y, faceAt);
    } catch (...) {
        placed.reset();
    }
    if (!placed)
        placed = scanBars(first ? first - 1 : count, x, y, faceAt);
    return *placed ? *placed : first;
}

std::optional<BarFace> BarMap::rect(const pvnRsrcCol &resources, int resource, int task) const
{
    const std::shared_ptr<pvnTaskCol> tasks = resources.Item(resource)->Tasks();
    const std::shared_ptr<pvnTaskEl> element = tasks->Item(task);
    if (m_recordInTasks && !foreign(*tasks))
        return recordedFace(*element);
    const Band *band = bandOf(resource, *tasks);
    if (!band)
        return std::nullopt;
    return bandRect(*band, *tasks, task);
}

bool BarMap::hitTest(
    const pvnRsrcCol &resources, qint32 x, qint32 y, qint32 &resourceIndex, qint32 &taskIndex) const
{
    const qint16 resourceCount = resources.Count();
    // A map of its own knows only the bands it drew; one recording in the tasks answers for
    // every task that records a bar, as the tasks do.
    const int first = m_recordInTasks ? 1 : m_first;
    const int last = m_recordInTasks
        ? resourceCount
        : int(std::min<qint64>(resourceCount, m_first + qint64(m_bands.size()) - 1));
    for (int i = first; i <= last; ++i) {
        const pvnTaskCol &tasks = resources.ItemAt(i).TaskList();
        int hit = 0;
        if (m_recordInTasks && !foreign(tasks)) {
            hit = recordedBarAt(tasks, x, y);
        } else if (const Band *band = bandOf(i, tasks)) {
            hit = bandHit(*band, tasks, x, y);
        }
        if (hit) {
            resourceIndex = i;
            taskIndex = hit;
            return true;
        }
    }
    return false;
}

void BarMap::forEachBar(
    const pvnRsrcCol &resources, const std::function<void(int, int, const BarFace &)> &visit) const
{
    const qint16 resourceCount = resources.Count();
    for (std::size_t k = 0; k < m_bands.size() && m_first + qint64(k) <= resourceCount; ++k) {
        const int resource = m_first + int(k);
        const std::shared_ptr<pvnTaskCol> tasks = resources.Item(resource)->Tasks();
        const Band *band = bandOf(resource, *tasks);
        if (!band)
            continue;
        const bool recorded = m_recordInTasks && !foreign(*tasks);
        const int count = std::min<int>(band->taskCount, tasks->Count());
        QList<int> positions;
        if (band->placement->cutAtPlot) {
            std::array<int, 2> below {};
            std::array<int, 2> above {};
            const PlotLayout &layout = band->placement->layout;
            tasks->TasksMeeting(layout.minX, layout.maxX, positions, below, above);
            positions += band->own.keys();
            std::sort(positions.begin(), positions.end());
            positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        } else {
            positions.reserve(count);
            for (int t = 1; t <= count; ++t)
                positions.append(t);
        }
        for (const int task : std::as_const(positions)) {
            if (task > count)
                break;
            const std::optional<BarFace> face = recorded
                ? std::optional<BarFace>(recordedFace(*tasks->Item(task)))
                : bandRect(*band, *tasks, task);
            if (face)
                visit(resource, task, *face);
        }
    }
}

const LayoutBarPlacement *BarMap::placementOf(const pvnRsrcCol &resources, int resource) const
{
    if (resource < 1 || resource > resources.Count())
        return nullptr;
    const std::shared_ptr<pvnTaskCol> tasks = resources.Item(resource)->Tasks();
    const Band *band = bandOf(resource, *tasks);
    return band ? band->placement.get() : nullptr;
}

} // namespace Vanechart
