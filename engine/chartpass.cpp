// Plotvane drawing engine: one complete drawing of the chart.
#include "chartpass_p.h"

#include "chartbars_p.h"
#include "chartlayout_p.h"
#include "chartstages_p.h"
#include "drawingsurface.h"

#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <array>
#include <cstring>
#include <optional>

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
            return a.size() == b.size()
                && std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar))
                == 0;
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

    void drawBars(const ChartContext &ctx, const PlotLayout &layout)
    {
        const qint32 step = layout.roundedBandHeight;
        // Whether categories can colour a task is decided once for the whole loop.
        const bool haveCategories = ctx.categories && ctx.categories->Count() > 0;
        std::optional<CategoryCache> categories;
        if (haveCategories)
            categories.emplace(*ctx.categories);
        qint64 y = layout.plotTop;
        for (int j = 1; j <= layout.resourceCount; ++j) {
            const std::shared_ptr<pvnRsrcEl> resource = ctx.resources->Item(j);
            const std::shared_ptr<pvnTaskCol> tasks = resource->Tasks();
            const qint16 taskCount = tasks->Count();
            if (j < layout.firstResource || j > layout.lastResource) {
                // Out of sight: an inside-out rectangle that no point lies in.
                for (int i = 1; i <= taskCount; ++i) {
                    pvnTaskEl &task = *tasks->Item(i);
                    task.setBarLeft(1);
                    task.setBarTop(1);
                    task.setBarRight(0);
                    task.setBarBottom(0);
                }
                continue;
            }
            const qint32 barTop = checkedInt32(y + 8);
            y = qint64(barTop) + step + 8;
            for (int i = 1; i <= taskCount; ++i) {
                const std::shared_ptr<pvnTaskEl> task = tasks->Item(i);
                ColorValue fill = resource->Color();
                if (haveCategories) {
                    const std::optional<ColorValue> colour = categories->colorOf(task->Category());
                    if (colour)
                        fill = *colour;
                }
                const BarPreview *moved = ctx.preview;
                if (moved && moved->resource == j && moved->task == i)
                    DrawBar(ctx, layout, *task, moved->xStart, moved->xEnd, barTop, fill);
                else
                    DrawBar(ctx, layout, *task, barTop, fill);
            }
        }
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
