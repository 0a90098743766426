// Plotvane drawing engine: the bars one view of a chart drew.
#pragma once

#include "chartbars_p.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Vanechart {

class pvnRsrcCol;
class pvnTaskCol;

// The bars the last pass of one view drew, so that its hit tests, tooltips and accessible
// children answer for its own picture whatever other views of the chart draw meanwhile. Faces
// are left, top, right, bottom with the right and bottom edges exclusive, as drawn; the hit test
// takes all four edges as inclusive all the same, as the tasks' own rectangles do.
//
// Per band drawn it keeps how the pass placed its bars (the tasks it did not draw one by one
// read as a full pass would have drawn them) and the faces of the bars placed otherwise (a
// dragged bar, a bar whose drawing failed part way). A pass that draws no bars (the chart does
// not fit) leaves the map as it was, so bars of an earlier pass still count.
//
// A map that records in the tasks (the control's screen) also writes each bar into its task's
// BarLeft..BarBottom. Its answers are then the tasks' own, as long as no other such view has
// drawn the chart since; once one has, it answers from its own record.
class VANECHART_PRIVATE_EXPORT BarMap
{
public:
    explicit BarMap(bool recordInTasks = false);
    ~BarMap();
    BarMap(const BarMap &) = delete;
    BarMap &operator=(const BarMap &) = delete;

    bool recordsInTasks() const { return m_recordInTasks; }
    // Identifies the placements this map's passes give the tasks.
    quint64 id() const { return m_id; }

    // The face of task `task` of resource `resource` (positions from 1) as last drawn; nothing
    // when this view has not drawn it. Positions the collections do not hold throw as their
    // Item does (Error 9).
    std::optional<BarFace> rect(const pvnRsrcCol &resources, int resource, int task) const;
    // The first bar, resources and then their tasks in order, holding the point (all edges
    // inclusive); false and the positions untouched when there is none. Costs the bands in view
    // and the tasks near the point's column.
    bool hitTest(const pvnRsrcCol &resources, qint32 x, qint32 y, qint32 &resourceIndex,
        qint32 &taskIndex) const;
    // Every bar of the bands in view with a face, resources and tasks in order. In a band cut at
    // the plot's edges only the tasks meeting the view and the bars placed otherwise are given:
    // the others lie collapsed on the plot's edges.
    void forEachBar(const pvnRsrcCol &resources,
        const std::function<void(int resource, int task, const BarFace &face)> &visit) const;
    // How the last pass placed the band of a resource; null when it drew no band for it (out of
    // sight or not drawn yet) or when the band's collection has changed hands since.
    const LayoutBarPlacement *placementOf(const pvnRsrcCol &resources, int resource) const;

    // One band a pass drew.
    struct Band
    {
        std::shared_ptr<pvnTaskCol> tasks;
        std::shared_ptr<const LayoutBarPlacement> placement;
        int taskCount = 0; // tasks added since were not drawn
        QHash<int, BarFace> own; // the faces not given by placement, by position
    };
    // What the tasks of resources out of sight are given by a pass that records in the tasks:
    // the inside-out rectangle 1, 1, 0, 0, marked as this map's.
    std::shared_ptr<const pvnTaskCol::BarPlacement> outOfSight() const { return m_outOfSight; }
    // A pass drew the bands of the resources from `first` on, in order, in place of the last.
    void setPass(int first, std::vector<Band> bands);
    // Whether a pass has drawn bars into the map.
    bool drawn() const { return m_drawn; }

private:
    // The band drawn for a resource, or null when there is none with its collection.
    const Band *bandOf(int resource, const pvnTaskCol &tasks) const;
    // Whether the tasks hold another view's pass, so that this map answers from its own record.
    bool foreign(const pvnTaskCol &tasks) const;
    std::optional<BarFace> bandRect(const Band &band, const pvnTaskCol &tasks, int task) const;
    int bandHit(const Band &band, const pvnTaskCol &tasks, qint32 x, qint32 y) const;

    const bool m_recordInTasks;
    const quint64 m_id;
    std::shared_ptr<const pvnTaskCol::BarPlacement> m_outOfSight;
    int m_first = 1;
    std::vector<Band> m_bands;
    bool m_drawn = false;
};

// The first task whose rectangle as the tasks record it (BarLeft..BarBottom) holds the point, all
// edges inclusive; 0 for none. Costs the tasks near the column when a pass placed them all.
int recordedBarAt(const pvnTaskCol &tasks, qint32 x, qint32 y);

// The view whose map made a placement the tasks hold (BarMap::id()); 0 for none.
quint64 viewOf(const pvnTaskCol::BarPlacement *placement);

} // namespace Vanechart
