// Plotvane chart model: the axis-label texts.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class ChartRecorder;
class pvnTextEl;

/**
 * The axis labels: ordered texts the control shows at the axis markers in place of numbers
 * when its UseAxisText is on, the first label at the first marker.
 *
 * The control owns one (Plotvane::AxisLabels) and appends empty labels whenever the axis has
 * more markers than labels; it never removes any. Hosts read it and change the labels' texts,
 * which the control shows at its next redraw. Axis labels are not stored in chart files.
 */
class VANECHART_EXPORT pvnTextCol
{
public:
    /** An empty collection. */
    pvnTextCol();
    ~pvnTextCol();
    /** A new, empty, shared collection. */
    static std::shared_ptr<pvnTextCol> create();

    /**
     * The number of labels.
     * @throws Error 6 "Overflow" beyond 32 767.
     */
    qint16 Count() const;
    /**
     * The label at position `Index` (from 1), shared.
     * @throws Error 9 "Subscript out of range" outside 1 to Count(); Error 6 "Overflow" outside
     * 16 bits.
     */
    std::shared_ptr<pvnTextEl> Item(int Index) const;
    /** Item(Index). */
    std::shared_ptr<pvnTextEl> operator[](int Index) const { return Item(Index); }

    /** Library-internal: appends a label holding `Text` and returns it. */
    std::shared_ptr<pvnTextEl> Add(const QString &Text);
    /**
     * Library-internal: removes the label at `Index`; those behind it move up.
     * @throws Error 9 or Error 6 as Item() does.
     */
    void Remove(int Index);
    /** Library-internal: removes every label. */
    void Clear();
    /**
     * Library-internal: puts a label that left a collection back at `Index` (from 1, up to
     * Count() + 1), as an undo does.
     * @throws Error 9 "Subscript out of range" for another position; Error 380 for a label that
     * belongs to a collection.
     */
    void Restore(int Index, const std::shared_ptr<pvnTextEl> &label);
    /**
     * Library-internal: the recorder that hears the labels' removals and changes of text (an undo
     * history), or nullptr. Additions are the control's own and are not told.
     */
    ChartRecorder *Recorder() const;
    /** Library-internal: sets Recorder(); nullptr records nothing. */
    void setRecorder(ChartRecorder *recorder);

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
