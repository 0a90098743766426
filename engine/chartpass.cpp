// Plotvane drawing engine: one complete drawing of the chart.
#include "chartpass_p.h"

#include "barmap_p.h"
#include "chartbars_p.h"
#include "chartlayout_p.h"
#include "chartstages_p.h"
#include "drawingsurface.h"
#include "imagesurface.h"
#include "imagesurfacepixels_p.h"
#include "pixelraster_p.h"

#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Vanechart {

namespace {

    // The category positions and colours of the texts met last. Tasks repeat a few category texts
    // over and over, and the collection, which does not change during a drawing, would fold and
    // parse each one anew.
    class CategoryCache
    {
    public:
        explicit CategoryCache(const pvnCategoryCol &categories)
            : m_categories(categories)
        { }

        // The colour of the category named, or nothing when there is no such category.
        std::optional<ColorValue> colorOf(const QString &category)
        {
            for (const Entry &entry : m_entries) {
                if (entry.valid && sameText(entry.text, category))
                    return entry.color;
            }
            Entry &slot = m_entries[m_next];
            m_next = (m_next + 1) % m_entries.size();
            slot.valid = false;
            const qint16 index = m_categories.CategoryIndex(category);
            slot.color = std::nullopt;
            if (index > 0)
                slot.color = m_categories.Item(index)->Color();
            slot.text = category;
            slot.valid = true;
            return slot.color;
        }

    private:
        // Equality of the code units, as QString's own, compared inline: it runs for every task.
        static bool sameText(const QString &a, const QString &b)
        {
            // Equal texts read from a file often share one copy.
            return a.size() == b.size()
                && (a.constData() == b.constData() || a.isEmpty()
                    || std::memcmp(a.constData(), b.constData(),
                           std::size_t(a.size()) * sizeof(QChar))
                        == 0);
        }

        struct Entry
        {
            QString text;
            std::optional<ColorValue> color;
            bool valid = false;
        };
        const pvnCategoryCol &m_categories;
        std::array<Entry, 8> m_entries;
        std::size_t m_next = 0;
    };

    // Whether a band of `count` bars may leave out the bars that later bars cover: only in a
    // picture of pixels (a vector picture keeps every shape), with more bars than columns.
    bool mayDropCovered(const ChartContext &ctx, const PlotLayout &layout, qsizetype count)
    {
        return !ctx.fullDrawing && count > layout.plotWidth
            && dynamic_cast<const ImageSurface *>(&ctx.surface);
    }

    // The positions (from 1) of the tasks a band draws, in the order drawn. Cut at both plot
    // edges, every task wholly left of the view has the same bar at the left edge, and every
    // task wholly right of it the same bar at the right edge: one of each stands for the rest,
    // drawn where the last of them would be. Otherwise (or while a task of the band is dragged,
    // or when a face at the plot's edges would fail) every task is drawn.
    QList<int> drawnTasks(const ChartContext &ctx, const PlotLayout &layout,
        const LayoutBarPlacement &placement, const pvnTaskCol &tasks, int taskCount, bool dragged)
    {
        QList<int> drawn;
        bool stand = ctx.cutBarsAtPlot && !ctx.fullDrawing && !dragged;
        if (stand) {
            try {
                const BarFace outer = placement.place(layout.minX, layout.maxX);
                stand = faceDrawable(outer, layout.depth);
            } catch (...) {
                stand = false;
            }
        }
        if (!stand) {
            drawn.reserve(taskCount);
            for (int i = 1; i <= taskCount; ++i)
                drawn.append(i);
            return drawn;
        }
        std::array<int, 2> below {};
        std::array<int, 2> above {};
        tasks.TasksMeeting(layout.minX, layout.maxX, drawn, below, above);
        if (below[1])
            drawn.append(below[1]);
        if (above[1])
            drawn.append(above[1]);
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    }

    // Drops from `drawn` the bars that a bar drawn after them covers completely, when the band
    // may (mayDropCovered): a bar with the same face, or one reaching at least as far either way.
    // Only bars whose placing and drawing cannot fail are dropped.
    void dropCovered(const ChartContext &ctx, const PlotLayout &layout,
        const LayoutBarPlacement &placement, const pvnTaskCol &tasks, QList<int> &drawn)
    {
        if (!mayDropCovered(ctx, layout, drawn.size()))
            return;
        // Prefix maxima of right edges over left edges in the plot's columns, later bars first.
        const qint64 first = layout.plotLeft;
        const qint64 columns = qint64(layout.plotWidth) + 1;
        std::vector<qint32> furthest(std::size_t(columns) + 1, std::numeric_limits<qint32>::min());
        const auto reach = [&](qint64 column) {
            qint32 best = std::numeric_limits<qint32>::min();
            for (qint64 i = column - first + 1; i > 0; i -= i & -i)
                best = std::max(best, furthest[std::size_t(i)]);
            return best;
        };
        const auto record = [&](qint64 column, qint32 right) {
            for (qint64 i = column - first + 1; i <= columns; i += i & -i)
                furthest[std::size_t(i)] = std::max(furthest[std::size_t(i)], right);
        };
        QSet<quint64> faces;
        const auto key = [](const BarFace &f) { return (quint64(quint32(f[0])) << 32) | quint32(f[2]); };
        QList<int> kept;
        for (qsizetype k = drawn.size(); k-- > 0;) {
            const int position = drawn[k];
            const pvnTaskEl &task = tasks.ItemAt(position);
            std::optional<BarFace> face;
            try {
                face = placement.place(task.XStart(), task.XEnd());
                if (!faceDrawable(*face, layout.depth))
                    face.reset();
            } catch (...) {
            }
            if (!face) {
                kept.append(position);
                continue;
            }
            const qint64 left = (*face)[0], right = (*face)[2];
            const bool inColumns = left >= first && left - first < columns;
            if (faces.contains(key(*face)) || (inColumns && left < right && reach(left) >= right))
                continue;
            kept.append(position);
            faces.insert(key(*face));
            if (inColumns && left < right)
                record(left, qint32(right));
        }
        std::reverse(kept.begin(), kept.end());
        drawn = std::move(kept);
    }

    // A bar lastOfEachColumn chose: the task's position (from 1) and its bar's left edge.
    struct ColumnBar
    {
        int position;
        qint32 left;
    };

    // The bars a crowded band draws when its tasks follow each other along the axis in the order
    // of their positions: left and right edges then never decrease from bar to bar, and of the
    // bars starting at one column the last reaches furthest, so it covers the others (or they
    // are all the same bar). One bar per column is drawn, found by stepping through the starts
    // kept in order, galloping where a column holds many, instead of placing every task. A start
    // clearly inside a column is placed by a multiplication; leftOf decides those near a column's
    // edge. As every bar lies between the first and the last, all can be placed and drawn when
    // those two can; otherwise nothing, and the pass reports the failures bar by bar.
    std::optional<std::vector<ColumnBar>> lastOfEachColumn(const PlotLayout &layout,
        const LayoutBarPlacement &placement, const pvnTaskCol &tasks, int taskCount)
    {
        const auto drawable = [&](int position) {
            const pvnTaskEl &task = tasks.ItemAt(position);
            return faceDrawable(placement.place(task.XStart(), task.XEnd()), layout.depth);
        };
        const std::span<const double> starts = tasks.StartsInOrder();
        const bool estimate = placement.estimates();
        const auto leftOf
            = [&](int position) { return placement.columnOf(starts[std::size_t(position - 1)]); };
        std::vector<ColumnBar> drawn;
        drawn.reserve(std::size_t(std::min<qint64>(taskCount, qint64(layout.plotWidth) + 2)));
        try {
            if (!drawable(1) || !drawable(taskCount))
                return std::nullopt;
            const qint64 plotRight = qint64(layout.plotLeft) + layout.plotWidth;
            // Each column's first position and left edge, then its last position.
            int low = 1;
            qint32 left = leftOf(1);
            for (;;) {
                std::optional<qint32> next; // the left edge at low + 1, when known already
                if (!placement.cutAtPlot && left >= plotRight) {
                    // Every later bar is pulled back to the plot's right edge too.
                    low = taskCount;
                }
                const double edge = double(left) + 0.5;
                const double slack = placement.columnSlack(edge);
                // Eight starts at a time, counted without a branch for each: a column holds a
                // few as a rule, and which of them ends it cannot be predicted.
                bool found = false;
                for (int window = 0; estimate && !found && window < 2 && low + 8 <= taskCount;
                     ++window) {
                    int below = 0, notAbove = 0, beforeNext = 0;
                    for (int i = 0; i < 8; ++i) {
                        const double at
                            = placement.unroundedLeftOf(starts[std::size_t(low + i)]);
                        below += at < edge - slack;
                        notAbove += at <= edge + slack;
                        beforeNext += at < edge + 1 - slack;
                    }
                    if (below != notAbove)
                        break; // one lies on the edge
                    low += below;
                    if (below < 8) {
                        found = true;
                        if (beforeNext > below)
                            next = left + 1;
                    }
                }
                for (int seen = 0; !found && low < taskCount && seen < 8; ++seen) {
                    if (estimate) {
                        const double at
                            = placement.unroundedLeftOf(starts[std::size_t(low)]);
                        if (at < edge - slack) {
                            ++low;
                            continue;
                        }
                        if (at > edge + slack) {
                            if (at < edge + 1 - slack)
                                next = left + 1;
                            found = true;
                            break;
                        }
                    }
                    const qint32 exact = leftOf(low + 1);
                    if (exact != left) {
                        next = exact;
                        found = true;
                        break;
                    }
                    ++low;
                }
                if (!found && low < taskCount) {
                    // A column of many: gallop, then halve.
                    int step = 1;
                    int high = taskCount + 1; // past the last that might start at `left`
                    while (low + step <= taskCount) {
                        const qint32 ahead = leftOf(low + step);
                        if (ahead != left) {
                            high = low + step;
                            if (step == 1)
                                next = ahead;
                            break;
                        }
                        low += step;
                        step *= 2;
                    }
                    while (high - low > 1) {
                        const int middle = low + (high - low) / 2;
                        if (leftOf(middle) == left)
                            low = middle;
                        else
                            high = middle;
                    }
                }
                drawn.push_back({ low, left });
                if (low >= taskCount)
                    break;
                ++low;
                left = next ? *next : leftOf(low);
            }
        } catch (...) {
            return std::nullopt;
        }
        return drawn;
    }

    // Draws the bars lastOfEachColumn chose, which can all be placed and drawn, straight into
    // the image's pixels: no bar can fail, so none keeps a rectangle of its own. The faces are
    // those place() gives, found from the starts kept in order and the ends. False, with nothing
    // drawn, when a bar might reach too far for the pixels to take in one call.
    bool drawColumns(const ChartContext &ctx, const PlotLayout &layout,
        const LayoutBarPlacement &placement, const pvnTaskCol &tasks,
        const std::vector<ColumnBar> &drawn, ColorValue resourceColor,
        std::optional<CategoryCache> &categories)
    {
        ImageSurface *const image = ImageSurfacePixels::of(ctx.surface);
        if (!image || drawn.empty())
            return false;
        // Edges never decrease from bar to bar, so the first and last bars bound them all.
        const pvnTaskEl &firstTask = tasks.ItemAt(drawn.front().position);
        const pvnTaskEl &lastTask = tasks.ItemAt(drawn.back().position);
        const BarFace low = placement.place(firstTask.XStart(), firstTask.XEnd());
        const BarFace high = placement.place(lastTask.XStart(), lastTask.XEnd());
        const qint32 depth = layout.depth;
        if (!ImageSurfacePixels::takes(low[0], low[1], high[2], low[3], depth))
            return false;
        // Read from the collection's arrays: the tasks themselves lie all over memory.
        const std::span<const double> ends = tasks.EndsInOrder();
        std::span<const QString> texts;
        std::span<const quint16> textOf;
        if (categories)
            tasks.CategoryIndexes(texts, textOf);
        // The colours resolved once; each text's fill when first drawn.
        const PixelRaster<QRgb> &pixels = ImageSurfacePixels::pixels(*image);
        const ColorValue edge = ctx.props.TextColor;
        const QRgb edgeRgb = ImageSurfacePixels::resolve(*image, edge);
        const QRgb shadowRgb = ImageSurfacePixels::resolve(*image, ctx.props.ShadowColor);
        const QRgb resourceRgb = ImageSurfacePixels::resolve(*image, resourceColor);
        struct Fill
        {
            ColorValue colour;
            QRgb rgb;
        };
        std::vector<std::optional<Fill>> fills(texts.size());
        const qint32 top = low[1], bottom = low[3];
        std::vector<qint32> rights(drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i)
            rights[i] = placement.columnOf(ends[std::size_t(drawn[i].position - 1)]);
        // Every bar draws rows top + 1 to bottom - depth - 2 alike (the middle rows of both
        // faces), so where they start alike, the first is drawn and copied into the others.
        const qint64 reachLeft = drawn.front().left;
        const qint64 reachRight = qint64(rights.back()) + depth;
        qint64 gapTop = qint64(top) + 2;
        qint64 gapBottom = qint64(bottom) - depth - 1;
        if (gapTop >= gapBottom || !pixels.rowsAlike(reachLeft, top + 1, reachRight, gapBottom))
            gapTop = gapBottom = 0;
        ColorValue lastFill = resourceColor;
        const auto draw = [&](const ColumnBar &bar, qint32 right) {
            Fill fill { resourceColor, resourceRgb };
            if (categories) {
                std::optional<Fill> &known = fills[textOf[std::size_t(bar.position - 1)]];
                if (!known) {
                    const std::optional<ColorValue> colour
                        = categories->colorOf(texts[textOf[std::size_t(bar.position - 1)]]);
                    known = colour ? Fill { *colour, ImageSurfacePixels::resolve(*image, *colour) }
                                   : fill;
                }
                fill = *known;
            }
            pixels.raisedBar(bar.left, top, right, bottom, depth, edgeRgb, shadowRgb, fill.rgb,
                gapTop, gapBottom);
            lastFill = fill.colour;
        };
        // In a run of bars with faces starting column after column, each bar's leftmost pixel in
        // each row (its face's left edge, or its slanted top edge above the face) is in the pen
        // and lies left of everything later bars draw in that row, so it is what stays of the
        // bar where the next one starts. The run leaves a block in the pen, except where its
        // last bars reach past it: those are drawn whole, after the block. This holds while the
        // lower shaded triangles, which start right of a face's left edge, reach no higher than
        // the face's top row.
        const bool blocks = qint64(bottom) - top > depth;
        const auto hasFace = [&](std::size_t i) { return rights[i] > drawn[i].left; };
        for (std::size_t i = 0; i < drawn.size();) {
            if (!blocks || !hasFace(i)) {
                draw(drawn[i], rights[i]);
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < drawn.size() && drawn[end].left == drawn[end - 1].left + 1 && hasFace(end))
                ++end;
            const qint32 lastLeft = drawn[end - 1].left;
            std::size_t whole = end;
            while (whole > i && qint64(rights[whole - 1]) + depth > lastLeft)
                --whole;
            if (whole > i) {
                pixels.slantedBlock(
                    drawn[i].left, drawn[whole - 1].left, top, bottom, depth, edgeRgb);
            }
            for (; whole < end; ++whole)
                draw(drawn[whole], rights[whole]);
            i = end;
        }
        if (gapTop < gapBottom)
            pixels.repeatRow(reachLeft, top + 1, reachRight, gapBottom);
        // The last bar is always drawn whole.
        ImageSurfacePixels::leaveAsRaisedBar(*image, rights.back(), bottom, depth, edge, lastFill);
        return true;
    }

    void drawBars(const ChartContext &ctx, const PlotLayout &layout)
    {
        const qint32 step = layout.roundedBandHeight;
        // Whether categories can colour a task is decided once for the whole loop.
        const bool haveCategories = ctx.categories && ctx.categories->Count() > 0;
        std::optional<CategoryCache> categories;
        if (haveCategories)
            categories.emplace(*ctx.categories);
        BarMap *const map = ctx.bars;
        // Bars recorded in the tasks are recorded in all of them, out of sight too; a view that
        // keeps its bars to itself deals with the bands it shows alone.
        const bool intoTasks = !map || map->recordsInTasks();
        std::vector<BarMap::Band> bands;
        qint64 y = layout.plotTop;
        const int first = intoTasks ? 1 : layout.firstResource;
        const int last = intoTasks ? layout.resourceCount : layout.lastResource;
        for (int j = first; j <= last; ++j) {
            pvnRsrcEl &resource = ctx.resources->ItemAt(j);
            if (j < layout.firstResource || j > layout.lastResource) {
                // Out of sight: an inside-out rectangle that no point lies in.
                resource.TaskList().SetBarPass(map ? map->outOfSight() : nullptr);
                continue;
            }
            const std::shared_ptr<pvnTaskCol> tasks = resource.Tasks();
            const qint16 taskCount = tasks->Count();
            const qint32 barTop = checkedInt32(y + 8);
            y = qint64(barTop) + step + 8;
            const BarPreview *moved = ctx.preview;
            const bool dragged = moved && moved->resource == j;
            auto placement = std::make_shared<const LayoutBarPlacement>(
                layout, ctx.cutBarsAtPlot, barTop, map ? map->id() : 0);
            std::optional<std::vector<ColumnBar>> columns;
            if (!dragged && mayDropCovered(ctx, layout, taskCount) && tasks->TasksInOrder())
                columns = lastOfEachColumn(layout, *placement, *tasks, taskCount);
            const ColorValue resourceColor = resource.Color();
            if (columns
                && drawColumns(ctx, layout, *placement, *tasks, *columns, resourceColor, categories)) {
                if (intoTasks)
                    tasks->SetBarPass(placement);
                if (map)
                    bands.push_back({ tasks, std::move(placement), taskCount, {} });
                continue;
            }
            QList<int> drawn;
            if (columns) {
                drawn.reserve(qsizetype(columns->size()));
                for (const ColumnBar &bar : *columns)
                    drawn.append(bar.position);
            } else {
                drawn = drawnTasks(ctx, layout, *placement, *tasks, taskCount, dragged);
            }
            if (!dragged && !columns)
                dropCovered(ctx, layout, *placement, *tasks, drawn);
            // Bars whose drawing failed, and the dragged one, keep what was written into them.
            QList<int> own;
            QHash<int, BarFace> ownFaces;
            for (const int i : drawn) {
                pvnTaskEl &task = tasks->ItemAt(i);
                ColorValue fill = resourceColor;
                if (haveCategories) {
                    const std::optional<ColorValue> colour = categories->colorOf(task.Category());
                    if (colour)
                        fill = *colour;
                }
                const qsizetype errorsBefore = ctx.errors ? ctx.errors->size() : 0;
                const bool isMoved = dragged && moved->task == i;
                PlacedFace placed;
                DrawBar(ctx, layout, task, isMoved ? moved->xStart : task.XStart(),
                    isMoved ? moved->xEnd : task.XEnd(), barTop, fill, placed, intoTasks);
                if (!isMoved && !(ctx.errors && ctx.errors->size() != errorsBefore))
                    continue;
                own.append(i);
                if (!map)
                    continue;
                // A face drawn only part way keeps the other edges of its last drawing: the
                // zeros of a bar never drawn, the inside-out face of one out of sight.
                BarFace face {};
                if (intoTasks)
                    face = { task.BarLeft(), task.BarTop(), task.BarRight(), task.BarBottom() };
                else
                    face = map->rect(*ctx.resources, j, i)
                               .value_or(map->drawn() ? BarFace { 1, 1, 0, 0 } : BarFace {});
                for (std::size_t edge = 0; edge < face.size(); ++edge) {
                    if (placed.placed & (1U << edge))
                        face[edge] = placed.face[edge];
                }
                ownFaces.insert(i, face);
            }
            if (intoTasks)
                tasks->SetBarPass(placement, own);
            if (map)
                bands.push_back({ tasks, std::move(placement), taskCount, std::move(ownFaces) });
        }
        if (map)
            map->setPass(layout.firstResource, std::move(bands));
    }

} // namespace

ErrorReports drawChart(const ChartContext &chart)
{
    ErrorReports errors;
    ChartContext ctx = chart;
    ctx.errors = &errors;
    try {
        ctx.surface.Clear();
        DrawAxis(ctx);
        DrawBorder(ctx);
        DrawGrid(ctx);
        const PlotLayout layout = PlotLayout::measure(ctx);
        // The band is judged before rounding: 3.6 does not fit although it would round to 4.
        if ((layout.resourceCount > 0 && layout.bandHeight < 4) || layout.plotWidth <= 0
            || layout.plotHeight <= 0) {
            DrawTooSmallNotice(ctx);
        } else {
            DrawLegend(ctx);
            if (layout.resourceCount > 0)
                drawBars(ctx, layout);
        }
    } catch (...) {
        errors.append(currentErrorReport(QStringLiteral("Refresh")));
    }
    ctx.surface.Present();
    return errors;
}

} // namespace Vanechart
