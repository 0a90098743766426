// Tests of the drawing pass and the hit tests on the largest chart the model holds: every
// resource and task is reached, the last ones included.
#include "chartfixture.h"
#include "charthittest_p.h"
#include "chartlayout_p.h"
#include "chartpass_p.h"

#include <Vanechart/pvnTaskEl>

#include <QTest>

using namespace Vanechart;

namespace {

// A surface that keeps its size and nothing else, so that one tall enough for 32 767 bands costs
// no memory. Texts measure six pixels a character and one line high.
class SizeOnlySurface : public DrawingSurface
{
public:
    // Only the size is kept. Every drawing call does nothing and colours read back as 0, so the
    // pass runs its band and bar arithmetic without any pixels.
    SizeOnlySurface(int width, int height)
        : m_width(width)
        , m_height(height)
    { }
    void Clear() override { }
    void Present() override { }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    ColorValue BackColor() const override { return 0; }
    void setBackColor(ColorValue) override { }
    ColorValue PenColor() const override { return 0; }
    void setPenColor(ColorValue) override { }
    ColorValue FillColor() const override { return 0; }
    void setFillColor(ColorValue) override { }
    FillStyle fillStyle() const override { return FillStyle::Solid; }
    void setFillStyle(FillStyle) override { }
    std::shared_ptr<ChartFont> Font() const override { return m_font; }
    void setFont(const std::shared_ptr<ChartFont> &font) override { m_font = font; }
    // Widths grow with text length, so the legend width follows the longest name, for example 6 *
    // 6 = 36 for R32766.
    float TextWidth(const QString &text) const override { return 6.0f * float(text.size()); }
    float TextHeight(const QString &) const override { return 13; }
    void Rectangle(int, int, int, int) override { }
    void MoveToEx(int, int) override { }
    void LineTo(int, int) override { }
    void DrawTextA(const QString &, int, int, int, int, int, int) override { }
    QString ToolTipText() const override { return m_toolTip; }
    void setToolTipText(const QString &text) override { m_toolTip = text; }
    // Apart from font and tool tip, Move is the only call that changes state, so later Width and
    // Height calls return the new size.
    void Move(int, int, int width, int height) override
    {
        m_width = width;
        m_height = height;
    }

private:
    int m_width;
    int m_height;
    std::shared_ptr<ChartFont> m_font;
    QString m_toolTip;
};

} // namespace

class tst_ChartLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 32 767 is the largest qint16, which is the type of resourceCount and of LegendHitTest's
    // result.
    void shouldDrawAndHitTheLastBar_data()
    {
        QTest::addColumn<int>("resources");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Each band needs some twenty pixels and each bar a few, so the surface grows with them.
        QTest::newRow("32 767 resources") << 32767 << 1 << 400 << 32767 * 40;
        QTest::newRow("one resource with 32 767 tasks") << 1 << 32767 << 32767 * 4 + 200 << 300;
    }
    void shouldDrawAndHitTheLastBar()
    {
        QFETCH(int, resources);
        QFETCH(int, tasks);
        QFETCH(int, width);
        QFETCH(int, height);
        ChartFixture f;
        SizeOnlySurface surface(width, height);
        const ChartContext ctx { surface, f.props, f.resources.get(), f.categories.get(),
            f.labels.get() };
        // Setting MaxX to the task count lets the last task, added as tasks - 1 to tasks, end at
        // the plot's right.
        f.props.MaxX = tasks;
        f.resources->setSuppressEvents(true);
        for (int i = 0; i < resources; ++i) {
            const auto taskCol = f.addResource(QStringLiteral("R%1").arg(i))->Tasks();
            for (int j = 0; j < tasks; ++j)
                taskCol->Add(j, j + 1);
        }

        // drawChart returns its error reports; they are appended to the fixture's list so that
        // reports() sees them.
        f.errors += drawChart(ctx);

        QCOMPARE(f.reports(), QStringList());
        // An empty tool tip shows the too-small notice was not raised, since that notice would
        // have skipped the bars.
        QCOMPARE(surface.ToolTipText(), QString());
        // Collections are numbered from 1, so Item(resources) and Item(tasks) are the last
        // entries.
        const auto last = f.resources->Item(resources)->Tasks()->Item(tasks);
        QVERIFY(last->BarBottom() > last->BarTop());
        const qint32 x = (last->BarLeft() + last->BarRight()) / 2;
        const qint32 y = (last->BarTop() + last->BarBottom()) / 2;
        qint32 resource = 0;
        qint32 task = 0;
        // A hit at the centre of the last bar must return its 1-based resource and task numbers
        // through the two out parameters.
        QVERIFY(BarHitTest(ctx, x, y, resource, task));
        QCOMPARE(resource, resources);
        QCOMPARE(task, tasks);
        const PlotLayout layout = PlotLayout::measure(ctx);
        // One pixel below the top of the last legend text, at x 5 inside the legend, must hit the
        // last resource.
        QCOMPARE(LegendHitTest(ctx, 5, layout.legendTextTop(resources) + 1), qint16(resources));
    }
};

QTEST_GUILESS_MAIN(tst_ChartLimits)
#include "tst_chartlimits.moc"
