// Plotvane for Qt Quick: the chart as a QML item, drawn by the library's engine.
#include "plotvanechart.h"

#include "bandscroll_p.h"
#include "barmap_p.h"
#include "bardrag_p.h"
#include "barnavigation_p.h"
#include "chartdocument_p.h"
#include "chartengine_p.h"
#include "charthistory_p.h"
#include "chartlayout_p.h"
#include "chartviewrange_p.h"
#include "pointerclassifier_p.h"
#include "wheelturn_p.h"

#include <Sheetcraft/PictureFile>
#include <Vanechart/ChartFont>
#include <Vanechart/ChartItemModel>
#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/pvnTextCol>
#include <Vanechart/Rounding>
#include <Vanechart/SystemColors>

#include <QGuiApplication>
#include <QHash>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPen>
#include <QQmlInfo>
#include <QAccessible>
#include <QQuickWindow>
#include <QStyleHints>
#include <QUndoStack>
#include <QtMath>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace Vanechart {

namespace {

// Alpha is dropped. For example, QColor(255, 0, 0) gives 0x0000FF and QColor(0, 0, 255) gives
// 0xFF0000, so a setter always stores an RGB value, never a system colour.
ColorValue colorValue(const QColor &color)
{
    return ColorValue(color.red()) | ColorValue(color.green()) << 8
        | ColorValue(color.blue()) << 16;
}

// The file a URL names: a local file URL, or a plain path; nothing for other schemes.
QString localPath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.scheme().isEmpty() ? url.toString() : QString();
}

// A bar's front face (left, top, right, bottom) as the rectangle of the pixels drawn: its right
// and bottom edges are exclusive. Edges far off the picture are kept where rectangle arithmetic
// cannot overflow.
QRect drawnRect(const std::array<qint32, 4> &face)
{
    // 2^24 pixels. Clamping both edges here keeps QRect's width and height arithmetic far from the
    // int range.
    static constexpr qint64 farEdge = qint64(1) << 24;
    const auto edge = [](qint64 v) { return int(std::clamp<qint64>(v, -farEdge, farEdge)); };
    // The face (10, 20, 30, 40) becomes the rectangle from (10, 20) to (29, 39), 20 by 20 pixels.
    // A face whose right edge equals its left edge comes out empty.
    return QRect(QPoint(edge(face[0]), edge(face[1])),
        QPoint(edge(qint64(face[2]) - 1), edge(qint64(face[3]) - 1)));
}

// One drawn bar as bars() hands it to QML. resource and task are the positions forEachBar reports,
// and tip is the task's tool tip, exposed as "name".
struct BarPlace
{
    int resource = 0;
    int task = 0;
    QRect rect; // surface pixels: the front face as drawn
    QString tip;
};

} // namespace

// Holds all the item's state. It observes the platform's accessibility switch so that QML can tell
// whether an assistive technology listens.
class PlotvaneChart::Private : public QAccessible::ActivationObserver
{
public:
    explicit Private(PlotvaneChart *q)
        : q(q)
        , resources(document.resources())
        , model(new ChartItemModel(resources, q))
    {
        // Removed again in the destructor, so the platform never calls back into a destroyed
        // observer.
        QAccessible::installActivationObserver(this);
    }

    ~Private() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        // Only a real change is signalled, since the platform may repeat its state.
        if (active == accessible)
            return;
        accessible = active;
        Q_EMIT q->accessibilityActiveChanged();
    }
    // Whether an assistive technology listens, as the platform last told its observers.
    bool accessible = QAccessible::isActive();

    PlotvaneChart *const q;
    // The chart the item shows; the item keeps only its view of it.
    ChartDocument document;
    const ChartProperties &props() const { return document.properties(); }
    // The document's collection, which the item never replaces.
    const std::shared_ptr<pvnRsrcCol> resources;
    // Resized to the item's pixel size by each draw(); 1 by 1 until the first one.
    ImageSurface surface { 1, 1 };
    ChartItemModel *const model;
    QUrl source;
    // Axis ends given while the item is being created: QML sets them in an order of its own,
    // so they are checked and applied as a pair once creation is complete.
    std::optional<double> pendingMinX;
    std::optional<double> pendingMaxX;
    // The dirty state last signalled to QML. updateDirty() compares against it so dirtyChanged
    // fires only on a change.
    bool dirtyShown = false;
    // paint() shows nothing until a first draw() has run, even if that draw failed.
    bool drawn = false;
    QString tip;
    // Where the tip belongs, in item coordinates.
    QPointF tipAt;
    // The bars the item's last pass drew, which its hit tests read.
    BarMap barMap;
    // The same as a list, made when first asked for after a drawing (barsNow).
    std::vector<BarPlace> bars;
    // Set by collectBars() after each draw; barsNow() rebuilds the list only when this is set.
    bool barsStale = false;
    // Where the last press landed, in surface pixels. The release compares it with its own point
    // to tell a click on a bar from a drag across bars.
    QPoint press;
    // Where the pointer last hovered, in surface pixels; (-1, -1) outside the item.
    QPoint hoverAt { -1, -1 };
    // The bar the keyboard marks (0 and 0: none).
    BarNavigation::Bar focus;
    // The part of the axis shown, the bands shown, and a drag of a bar.
    ChartViewRange view { document.properties() };
    BandScroll bands;
    BarDrag drag;
    BarPreview dragPreview;
    bool allowZoom = false;
    bool allowTaskEdit = false;
    int minBandHeight = 0;

    ChartContext context()
    {
        const bool zoomed = view.zoomed();
        // A zoomed view draws with the view's own properties; otherwise the chart's own are used.
        ChartContext ctx { surface, zoomed ? view.passProperties() : props(), resources.get(),
            document.categories().get(), document.axisLabels().get() };
        ctx.cutBarsAtPlot = zoomed;
        ctx.viewTicks = view.passTicks();
        ctx.minBandHeight = minBandHeight;
        ctx.firstResource = bands.first();
        ctx.bars = &barMap;
        if (drag.state() == BarDrag::State::Dragging) {
            // Copied into a member because the returned context keeps only a pointer to the
            // preview, which has to outlive this call.
            dragPreview = drag.preview();
            ctx.preview = &dragPreview;
        }
        return ctx;
    }

    std::shared_ptr<pvnTaskEl> taskAt(int resource, int task) const
    {
        // Positions are 1-based. Anything out of range gives null, including the "no bar marked"
        // pair (0, 0).
        if (resource < 1 || resource > resources->Count() || task < 1)
            return nullptr;
        const std::shared_ptr<pvnTaskCol> tasks = resources->Item(qint16(resource))->Tasks();
        return task <= tasks->Count() ? tasks->Item(qint16(task)) : nullptr;
    }

    // A change of the view is drawn before the next frame and told to QML.
    void viewChanged(bool changed)
    {
        // An unchanged view neither redraws nor signals.
        if (!changed)
            return;
        q->polish();
        Q_EMIT q->viewChanged();
    }

    void bandsMoved(bool moved)
    {
        if (!moved)
            return;
        q->polish();
        Q_EMIT q->firstVisibleResourceChanged();
    }

    // After a pass: the bands it drew.
    void placeBands()
    {
        // Nothing to place when no minimum band height is set and the bands do not scroll.
        if (minBandHeight == 0 && !bands.scrolls())
            return;
        const int first = bands.first();
        try {
            // Measures the layout the pass just used, converted from the surface's pixel ratio.
            bands.placed(PlotLayout::measure(context()), surface.devicePixelRatio());
        } catch (const Error &) {
            // The pass has reported why the chart cannot be measured.
        }
        // Only the signal is needed here: the pass that placed the bands has just been drawn, so
        // no further polish is asked for.
        if (bands.first() != first)
            Q_EMIT q->firstVisibleResourceChanged();
    }

    // A wheel's or pinch's step at `at` (item coordinates); false when it did nothing.
    bool turn(const WheelTurn &step, QPointF at)
    {
        const qreal ratio = surface.devicePixelRatio();
        // The pointer's x is turned into surface pixels. The layout is measured only if the step
        // needs it, through the lambda.
        const WheelTurn::Result result = step.apply(
            view, bands, at.x() * ratio, ratio, [this] { return PlotLayout::measure(context()); });
        viewChanged(result.viewChanged);
        bandsMoved(result.bandsMoved);
        return result.used;
    }

    bool zoomKey(const QKeyEvent &key)
    {
        const ChartViewRange::ZoomKey zoom = ChartViewRange::zoomKey(key.key(), key.modifiers());
        // A false return lets keyPressEvent offer the key to the next handler.
        if (!allowZoom || zoom == ChartViewRange::ZoomKey::None)
            return false;
        std::optional<std::pair<double, double>> focusedTask;
        // With a marked task, its span is passed so the zoom can aim at that bar.
        if (const std::shared_ptr<pvnTaskEl> task = taskAt(focus.resource, focus.task))
            focusedTask = std::pair { task->XStart(), task->XEnd() };
        viewChanged(view.zoomByKey(zoom, focusedTask));
        return true;
    }

    bool scrollKey(const QKeyEvent &key)
    {
        const int direction = BandScroll::pageKey(key.key(), key.modifiers());
        // Keys that page nothing, or bands that do not scroll, stay with the next handler.
        if (!bands.scrolls() || direction == 0)
            return false;
        bandsMoved(bands.page(direction));
        return true;
    }

    bool isEditKey(const QKeyEvent &key) const
    {
        if (!allowTaskEdit)
            return false;
        // Escape belongs to the item only while a pointer gesture is pressed or dragging. event()
        // uses this same test for ShortcutOverride, so both agree on which keys are taken.
        if (key.key() == Qt::Key_Escape)
            return drag.state() == BarDrag::State::Pressed
                || drag.state() == BarDrag::State::Dragging;
        return BarDrag::keyMove(key.key(), key.modifiers()) && taskAt(focus.resource, focus.task);
    }

    bool editKey(const QKeyEvent &key)
    {
        if (!isEditKey(key))
            return false;
        if (key.key() == Qt::Key_Escape) {
            if (drag.cancel())
                q->polish();
            q->unsetCursor();
            return true;
        }
        // During a pointer gesture, arrow keys are swallowed but move nothing.
        if (drag.state() != BarDrag::State::Idle)
            return true;
        // isEditKey() has already checked that keyMove() gives a value for this key.
        const BarDrag::KeyMove move = *BarDrag::keyMove(key.key(), key.modifiers());
        try {
            // stepped() gives no ends when the step cannot move the bar, and then nothing is
            // recorded. A refusal thrown by the chart becomes a QML warning.
            if (const std::optional<BarDrag::Ends> to = BarDrag::stepped(
                    context(), props(), focus.resource, focus.task, move.part, move.direction))
                changeTask(focus.resource, focus.task, *to);
        } catch (const Error &error) {
            refuse(error.description());
        }
        return true;
    }

    // The pointer's shape tells what a press at `at` (item coordinates) would take hold of.
    void showGrip(QPointF at)
    {
        const qreal ratio = surface.devicePixelRatio();
        std::optional<BarDrag::Grip> grip;
        try {
            // The reach for grabbing a bar's end is scaled like the point, so it stays the same
            // size in item units on any pixel ratio.
            grip = BarDrag::gripAt(context(), at * ratio, BarDrag::endReach * ratio);
        } catch (const Error &) {
            // A chart that cannot be measured offers nothing to grip, so the default pointer
            // returns.
            grip.reset();
        }
        if (!grip)
            q->unsetCursor();
        else
            q->setCursor(grip->part == BarDrag::Part::Body ? Qt::OpenHandCursor : Qt::SizeHorCursor);
    }

    // Ends a gesture as Escape would, without waiting for its release.
    void endDrag()
    {
        // cancel() is true when there was a drawn preview to take back; only then is a redraw
        // needed.
        if (drag.cancel())
            q->polish();
        drag.release();
        q->unsetCursor();
    }

    void changeTask(int resource, int task, BarDrag::Ends ends)
    {
        const std::shared_ptr<pvnTaskEl> changed = taskAt(resource, task);
        if (!changed)
            return;
        // Goes through the document's history, so the change becomes an undo step.
        BarDrag::apply(document.history(), *changed, ends);
        q->polish();
        Q_EMIT q->taskChanged(resource, task);
    }

    // The bar's rectangle as last drawn, in surface pixels; empty when it was not drawn.
    QRect barRect(int resource, int task)
    {
        try {
            // Asked of the last drawn pass through the context's bar map, so a bar scrolled or cut
            // out of the picture gives no rectangle.
            const std::optional<std::array<qint32, 4>> face
                = ChartEngine::DrawnBar(context(), resource, task);
            return face ? drawnRect(*face) : QRect();
        } catch (const Error &) {
            // No such task.
            return QRect();
        }
    }

    bool navigationKey(const QKeyEvent &key)
    {
        // Any modifier other than the keypad's leaves the key to others, so Shift or Ctrl with an
        // arrow is not navigation.
        if (key.modifiers() & ~Qt::KeypadModifier)
            return false;
        const BarNavigation navigation(resources.get());
        const bool marked = taskAt(focus.resource, focus.task) != nullptr;
        std::optional<BarNavigation::Bar> to;
        switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!marked) {
                // Before a bar is marked, an arrow marks the first.
                focusBar(navigation.first());
                return focus.resource > 0;
            }
            if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right) {
                // Moves to the neighbouring bar in the same band: -1 for Left, +1 for Right.
                to = navigation.within(focus, key.key() == Qt::Key_Left ? -1 : 1);
            } else {
                // Moving across bands compares drawn rectangles, so the neighbour chosen depends
                // on the last drawing.
                to = navigation.across(focus, key.key() == Qt::Key_Up ? -1 : 1,
                    [this](int resource, int task) { return barRect(resource, task); });
            }
            // Past the last bar that way the mark stays where it is.
            focusBar(to.value_or(focus));
            return true;
        case Qt::Key_Home:
            focusBar(navigation.first());
            return focus.resource > 0;
        case Qt::Key_End:
            focusBar(navigation.last());
            return focus.resource > 0;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter or Space with no marked bar is left to others.
            if (!marked)
                return false;
            Q_EMIT q->barClicked(focus.resource, focus.task);
            return true;
        default:
            return false;
        }
    }

    // Before the item is in a window there is no ratio to ask, so 1.0 is used.
    qreal ratio() const { return q->window() ? q->window()->effectiveDevicePixelRatio() : 1.0; }

    QPoint toSurface(const QPointF &point) const
    {
        // At ratio 1.5 the point (10.3, 4) becomes (15.45, 6) and then (15, 6). Halves go to the
        // even neighbour, so 2.5 gives 2.
        const QPointF p = point * surface.devicePixelRatio();
        return QPoint(roundToInt32(p.x()), roundToInt32(p.y()));
    }

    QRectF toItem(const QRect &rect) const
    {
        const qreal r = surface.devicePixelRatio();
        // The inverse of toSurface() on rectangles: at ratio 2, QRect(20, 10, 40, 16) becomes (10,
        // 5, 20, 8).
        return QRectF(rect.left() / r, rect.top() / r, (rect.width()) / r, (rect.height()) / r);
    }

    // A setting of the chart changed: its property tells QML, and the chart is drawn anew.
    void settingChanged(const QString &name)
    {
        using Signal = void (PlotvaneChart::*)();
        // Built once. It maps a setting's name to the notify signal of the QML property that shows
        // it.
        static const QHash<QString, Signal> signals = {
            { QStringLiteral("GraphTitle"), &PlotvaneChart::graphTitleChanged },
            { QStringLiteral("XAxisName"), &PlotvaneChart::xAxisNameChanged },
            { QStringLiteral("MinX"), &PlotvaneChart::minXChanged },
            { QStringLiteral("MaxX"), &PlotvaneChart::maxXChanged },
            { QStringLiteral("IncrementHorz"), &PlotvaneChart::incrementHorzChanged },
            { QStringLiteral("DecimalPlaces"), &PlotvaneChart::decimalPlacesChanged },
            { QStringLiteral("ShowLegend"), &PlotvaneChart::showLegendChanged },
            { QStringLiteral("Mode"), &PlotvaneChart::modeChanged },
            { QStringLiteral("GridMode"), &PlotvaneChart::gridModeChanged },
            { QStringLiteral("UseAxisText"), &PlotvaneChart::useAxisTextChanged },
            { QStringLiteral("DateAxis"), &PlotvaneChart::dateAxisChanged },
            { QStringLiteral("BackColor"), &PlotvaneChart::backColorChanged },
            { QStringLiteral("TextColor"), &PlotvaneChart::textColorChanged },
            { QStringLiteral("GridColor"), &PlotvaneChart::gridColorChanged },
            { QStringLiteral("ShadowColor"), &PlotvaneChart::shadowColorChanged },
        };
        // An empty name emits every setting's signal. A name not in the table emits none, because
        // value() then gives a null member pointer.
        if (name.isEmpty()) {
            for (const Signal signal : signals)
                Q_EMIT(q->*signal)();
        } else if (const Signal signal = signals.value(name)) {
            Q_EMIT(q->*signal)();
        }
        // A chart being opened tells of Dirty once it is read.
        if (document.transferringSettings())
            q->polish();
        else
            changed();
    }

    // Something in the chart changed: drawn anew before the next frame.
    void changed()
    {
        // Once dirty has been shown, further edits cannot clear it. setDirty(), save(), openFile()
        // and the history's restored signal call updateDirty() themselves.
        if (!dirtyShown)
            updateDirty();
        q->polish();
    }

    void updateDirty()
    {
        // dirty() counts a chart that cannot answer as dirty.
        const bool now = q->dirty();
        if (now == dirtyShown)
            return;
        dirtyShown = now;
        Q_EMIT q->dirtyChanged();
    }

    // Hands the value to the chart unless it is the one it has; a refusal or warning reaches
    // QML as a warning.
    template<typename T, typename Setter> void assign(const T &current, const T &value, Setter set)
    {
        // An equal value is skipped so that it makes no signal and no undo step. current and value
        // must have the same type, hence the casts in setDecimalPlaces() and setMode().
        if (current == value)
            return;
        // The document's verdict only becomes a warning; the setter reports nothing back to QML.
        check((document.*set)(value));
    }

    void refuse(const QString &text) const { qmlWarning(q) << text; }
    // Whether a value passes the chart's checks; a refusal or warning reaches QML as a warning.
    bool check(const ChartChecks::Result &result) const
    {
        if (!result.accepted())
            refuse(result.text);
        return result.accepted();
    }

    void report(const ErrorReports &reports) const
    {
        // Each report reaches QML as errorReported, in the order given.
        for (const ErrorReport &r : reports)
            Q_EMIT q->errorReported(r.procedure, r.number, r.description);
    }

    void draw()
    {
        const qreal r = ratio();
        // Sizes round up so the picture covers the whole item: 99.7 logical pixels at ratio 1.5
        // give qCeil(149.55) = 150.
        const int width = qCeil(q->width() * r);
        const int height = qCeil(q->height() * r);
        // A zero-sized item keeps its previous picture, and drawn is left as it was.
        if (width < 1 || height < 1)
            return;
        // Ratio and size are set first, because context() and the pass read the surface as it is
        // now.
        surface.setDevicePixelRatio(r);
        surface.Move(0, 0, width, height);
        surface.setBackColor(props().BackColor);
        surface.setPenColor(props().TextColor);
        surface.setFont(props().Font);
        // A view cut by new axis ends is drawn as it is now.
        if (view.fit())
            Q_EMIT q->viewChanged();
        try {
            // The pass hands back its error reports, and QML gets them as errorReported signals.
            // An Error thrown by the pass itself becomes a QML warning.
            report(ChartEngine::Draw(context()));
        } catch (const Error &error) {
            refuse(error.description());
        }
        // Placed after the pass, since the bands are measured on the layout it drew.
        placeBands();
        // Set even after a failed pass, so paint() then shows whatever the surface holds.
        drawn = true;
        collectBars();
        q->update();
        Q_EMIT q->drawDone();
    }

    // The chart was drawn anew: the list of bars is made again when next asked for.
    void collectBars()
    {
        // The marked bar stays marked while its task exists, drawn or scrolled out of sight.
        if (!taskAt(focus.resource, focus.task))
            focus = {};
        barsStale = true;
        Q_EMIT q->barsChanged();
    }

    const std::vector<BarPlace> &barsNow()
    {
        // Rebuilt at most once per drawing, however often bars() is read.
        if (!barsStale)
            return bars;
        barsStale = false;
        bars.clear();
        try {
            const ChartContext ctx = context();
            barMap.forEachBar(*resources, [&](int r, int t, const BarFace &face) {
                const QRect rect = drawnRect(face);
                // A bar cut away entirely by the plot's edge gives an empty rectangle and is not
                // listed.
                if (rect.isEmpty())
                    return;
                const auto resource = resources->Item(r);
                bars.push_back({ r, t, rect,
                    ChartEngine::TaskToolTip(ctx, *resource, *resource->Tasks()->Item(t)) });
            });
        } catch (const Error &) {
            // A chart too large to count has no bars to reach by keyboard.
            bars.clear();
        }
        return bars;
    }

    void setTip(const QString &text, QPointF at = QPointF())
    {
        // Equal empty texts are skipped whatever the position. An equal non-empty text at a new
        // position is still signalled, so the tip moves.
        if (text == tip && (text.isEmpty() || at == tipAt))
            return;
        tip = text;
        tipAt = at;
        Q_EMIT q->toolTipTextChanged();
    }

    void focusBar(BarNavigation::Bar bar)
    {
        focus = bar;
        QString text;
        // A bar of (0, 0), or a task that no longer exists, clears the tip text.
        if (const std::shared_ptr<pvnTaskEl> task = taskAt(bar.resource, bar.task)) {
            try {
                text = ChartEngine::TaskToolTip(context(), *resources->Item(bar.resource), *task);
            } catch (const Error &) {
                text.clear();
            }
        }
        // When the bands had to scroll to show the bar, the last drawn rectangles are out of date,
        // so no position is computed for the tip.
        const bool moved = bands.intoView(bar.resource);
        const QRect drawn = moved ? QRect() : barRect(bar.resource, bar.task);
        // The tip sits at the bar's lower left corner, in item coordinates; with no rectangle, at
        // the origin.
        setTip(text, drawn.isEmpty() ? QPointF() : toItem(drawn).bottomLeft());
        bandsMoved(moved);
        q->update();
        // bars() reports which bar is marked, so its readers must read it again.
        Q_EMIT q->barsChanged();
    }
};

PlotvaneChart::PlotvaneChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , d(std::make_unique<Private>(this))
{
    setOpaquePainting(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    // Keys reach the item as plain key events, not as input-method text.
    setFlag(ItemAcceptsInputMethod, false);
    // Errors the document catches while drawing, loading or saving reach QML as errorReported.
    d->document.setErrorHandler([this](const ErrorReports &reports) { d->report(reports); });
    // A new item starts with a clean chart.
    d->document.setDirty(false);
    connect(&d->document, &ChartDocument::settingChanged, this,
        [this](const QString &name) { d->settingChanged(name); });
    pvnRsrcCol *chart = d->resources.get();
    const auto changed = [this] { d->changed(); };
    // Any change to resources or tasks redraws the chart and may mark it dirty.
    connect(chart, &pvnRsrcCol::ItemAdded, this, changed);
    connect(chart, &pvnRsrcCol::ItemRemoved, this, changed);
    connect(chart, &pvnRsrcCol::ChartEdited, this, changed);
    connect(chart, &pvnRsrcCol::ResourceChanged, this, changed);
    connect(chart, &pvnRsrcCol::TaskChanged, this, changed);
    connect(chart, &pvnRsrcCol::TasksReplaced, this, changed);
    ChartHistory &history = d->document.history();
    // Undo and redo can bring the chart back to clean, so the dirty state is read again in both
    // directions here, unlike in changed().
    connect(&history, &ChartHistory::restored, this, [this] {
        d->changed();
        d->updateDirty();
    });
    QUndoStack *stack = history.stack();
    // All four stack signals collapse into one undoStateChanged, which QML uses for canUndo,
    // canRedo and both texts.
    for (const auto signal : { &QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged })
        connect(stack, signal, this, &PlotvaneChart::undoStateChanged);
    for (const auto signal : { &QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged })
        connect(stack, signal, this, &PlotvaneChart::undoStateChanged);
}

PlotvaneChart::~PlotvaneChart() = default;

QUrl PlotvaneChart::source() const
{
    return d->source;
}

void PlotvaneChart::setSource(const QUrl &source)
{
    if (source == d->source)
        return;
    d->source = source;
    Q_EMIT sourceChanged();
    // An empty source is only recorded; the chart shown stays as it is.
    if (!source.isEmpty())
        openFile(source);
}

QString PlotvaneChart::graphTitle() const
{
    return d->props().GraphTitle;
}

void PlotvaneChart::setGraphTitle(const QString &value)
{
    d->assign(d->props().GraphTitle, value, &ChartDocument::setGraphTitle);
}

QString PlotvaneChart::xAxisName() const
{
    return d->props().XAxisName;
}

void PlotvaneChart::setXAxisName(const QString &value)
{
    d->assign(d->props().XAxisName, value, &ChartDocument::setXAxisName);
}

double PlotvaneChart::minX() const
{
    // During creation the pending value is returned, so QML reads back what it set before the pair
    // is applied.
    return d->pendingMinX.value_or(d->props().MinX);
}

void PlotvaneChart::setMinX(double value)
{
    // Held until componentComplete() applies both ends together, since the chart checks each end
    // against the other.
    if (!isComponentComplete()) {
        d->pendingMinX = value;
        return;
    }
    d->assign(d->props().MinX, value, &ChartDocument::setMinX);
}

double PlotvaneChart::maxX() const
{
    return d->pendingMaxX.value_or(d->props().MaxX);
}

void PlotvaneChart::setMaxX(double value)
{
    if (!isComponentComplete()) {
        d->pendingMaxX = value;
        return;
    }
    d->assign(d->props().MaxX, value, &ChartDocument::setMaxX);
}

double PlotvaneChart::incrementHorz() const
{
    return d->props().IncrementHorz;
}

void PlotvaneChart::setIncrementHorz(double value)
{
    d->assign(d->props().IncrementHorz, value, &ChartDocument::setIncrementHorz);
}

int PlotvaneChart::decimalPlaces() const
{
    return d->props().DecimalPlaces;
}

void PlotvaneChart::setDecimalPlaces(int value)
{
    // Both sides are widened to qint64 so the template sees one type.
    d->assign(qint64(d->props().DecimalPlaces), qint64(value), &ChartDocument::setDecimalPlaces);
}

bool PlotvaneChart::showLegend() const
{
    return d->props().ShowLegend;
}

void PlotvaneChart::setShowLegend(bool value)
{
    d->assign(d->props().ShowLegend, value, &ChartDocument::setShowLegend);
}

int PlotvaneChart::mode() const
{
    return d->props().Mode;
}

void PlotvaneChart::setMode(int value)
{
    d->assign(d->props().Mode, qint32(value), &ChartDocument::setMode);
}

int PlotvaneChart::gridMode() const
{
    return d->props().GridMode;
}

void PlotvaneChart::setGridMode(int value)
{
    d->assign(d->props().GridMode, qint32(value), &ChartDocument::setGridMode);
}

bool PlotvaneChart::useAxisText() const
{
    return d->props().UseAxisText;
}

void PlotvaneChart::setUseAxisText(bool value)
{
    d->assign(d->props().UseAxisText, value, &ChartDocument::setUseAxisText);
}

bool PlotvaneChart::dateAxis() const
{
    return d->props().DateAxis;
}

void PlotvaneChart::setDateAxis(bool value)
{
    d->assign(d->props().DateAxis, value, &ChartDocument::setDateAxis);
}

QColor PlotvaneChart::backColor() const
{
    // A stored system colour is resolved here. Setting a colour always stores RGB, so a system
    // colour is replaced by its plain value from then on.
    return SystemColors::color(d->props().BackColor);
}

void PlotvaneChart::setBackColor(const QColor &value)
{
    d->assign(d->props().BackColor, colorValue(value), &ChartDocument::setBackColor);
}

QColor PlotvaneChart::textColor() const
{
    return SystemColors::color(d->props().TextColor);
}

void PlotvaneChart::setTextColor(const QColor &value)
{
    d->assign(d->props().TextColor, colorValue(value), &ChartDocument::setTextColor);
}

QColor PlotvaneChart::gridColor() const
{
    return SystemColors::color(d->props().GridColor);
}

void PlotvaneChart::setGridColor(const QColor &value)
{
    d->assign(d->props().GridColor, colorValue(value), &ChartDocument::setGridColor);
}

QColor PlotvaneChart::shadowColor() const
{
    return SystemColors::color(d->props().ShadowColor);
}

void PlotvaneChart::setShadowColor(const QColor &value)
{
    d->assign(d->props().ShadowColor, colorValue(value), &ChartDocument::setShadowColor);
}

bool PlotvaneChart::undoEnabled() const
{
    return d->document.history().isEnabled();
}

void PlotvaneChart::setUndoEnabled(bool value)
{
    // An unchanged value does not signal.
    if (value == undoEnabled())
        return;
    d->document.history().setEnabled(value);
    Q_EMIT undoEnabledChanged();
}

bool PlotvaneChart::canUndo() const
{
    return d->document.history().stack()->canUndo();
}

bool PlotvaneChart::canRedo() const
{
    return d->document.history().stack()->canRedo();
}

QString PlotvaneChart::undoText() const
{
    return d->document.history().stack()->undoText();
}

QString PlotvaneChart::redoText() const
{
    return d->document.history().stack()->redoText();
}

void PlotvaneChart::undo()
{
    d->document.history().undo();
}

void PlotvaneChart::redo()
{
    d->document.history().redo();
}

void PlotvaneChart::beginChange(const QString &text)
{
    d->document.history().beginChange(text);
}

void PlotvaneChart::endChange()
{
    d->document.history().endChange();
}

bool PlotvaneChart::dirty() const
{
    try {
        // A chart whose state cannot be read counts as dirty, so it is not discarded unsaved.
        return d->resources->Dirty();
    } catch (const Error &) {
        return true;
    }
}

void PlotvaneChart::setDirty(bool value)
{
    try {
        // A refused value is only a warning; the shown state is still brought in line with the
        // chart.
        d->resources->setDirty(value);
    } catch (const Error &error) {
        d->refuse(error.description());
    }
    d->updateDirty();
}

ChartItemModel *PlotvaneChart::model() const
{
    return d->model;
}

QAbstractItemModel *PlotvaneChart::itemModel() const
{
    return d->model;
}

QString PlotvaneChart::toolTipText() const
{
    return d->tip;
}

QPointF PlotvaneChart::toolTipPosition() const
{
    return d->tipAt;
}

bool PlotvaneChart::accessibilityActive() const
{
    return d->accessible;
}

QVariantList PlotvaneChart::bars() const
{
    // Each entry holds item coordinates and a focused flag for the bar the keyboard marks. The
    // list is rebuilt on each call from barsNow().
    QVariantList list;
    const std::vector<BarPlace> &bars = d->barsNow();
    list.reserve(qsizetype(bars.size()));
    for (const BarPlace &bar : bars) {
        const QRectF rect = d->toItem(bar.rect);
        list.append(QVariantMap { { QStringLiteral("resourceIndex"), bar.resource },
            { QStringLiteral("taskIndex"), bar.task }, { QStringLiteral("name"), bar.tip },
            { QStringLiteral("x"), rect.x() }, { QStringLiteral("y"), rect.y() },
            { QStringLiteral("width"), rect.width() }, { QStringLiteral("height"), rect.height() },
            { QStringLiteral("focused"),
                bar.resource == d->focus.resource && bar.task == d->focus.task } });
    }
    return list;
}

bool PlotvaneChart::allowZoom() const
{
    return d->allowZoom;
}

void PlotvaneChart::setAllowZoom(bool value)
{
    if (value == d->allowZoom)
        return;
    d->allowZoom = value;
    Q_EMIT allowZoomChanged();
    // Turning zoom off shows the whole axis again.
    if (!value)
        resetView();
}

int PlotvaneChart::minBandHeight() const
{
    return d->minBandHeight;
}

void PlotvaneChart::setMinBandHeight(int value)
{
    // Negative heights are refused and the old value kept.
    if (value < 0) {
        d->refuse(QStringLiteral("MinBandHeight has to be zero or greater."));
        return;
    }
    if (value == d->minBandHeight)
        return;
    d->minBandHeight = value;
    Q_EMIT minBandHeightChanged();
    polish();
}

bool PlotvaneChart::allowTaskEdit() const
{
    return d->allowTaskEdit;
}

void PlotvaneChart::setAllowTaskEdit(bool value)
{
    if (value == d->allowTaskEdit)
        return;
    d->allowTaskEdit = value;
    Q_EMIT allowTaskEditChanged();
    // Turning editing off ends a gesture in progress and takes back its preview.
    if (!value)
        d->endDrag();
}

double PlotvaneChart::viewMinX() const
{
    return d->view.min();
}

double PlotvaneChart::viewMaxX() const
{
    return d->view.max();
}

int PlotvaneChart::firstVisibleResource() const
{
    return d->bands.first();
}

void PlotvaneChart::setViewRange(double from, double to)
{
    try {
        d->viewChanged(d->view.setRange(from, to));
    } catch (const Error &error) {
        d->refuse(error.description());
    }
}

void PlotvaneChart::resetView()
{
    d->viewChanged(d->view.reset());
}

void PlotvaneChart::scrollToResource(int index)
{
    // The index is clamped into 1 to 32767: 0 becomes 1, and 100000 becomes 32767.
    d->bandsMoved(d->bands.scrollTo(std::clamp(index, 1, int(std::numeric_limits<qint16>::max()))));
}

bool PlotvaneChart::openFile(const QUrl &url)
{
    const QString path = localPath(url);
    if (path.isEmpty()) {
        d->refuse(QStringLiteral("Only local chart files can be opened: %1").arg(url.toString()));
        return false;
    }
    // Read into a chart of its own and taken over only when read whole: a file that is missing,
    // of another layout or cut short leaves the chart shown, its settings and dirty as they were.
    const auto resources = pvnRsrcCol::create();
    const auto categories = pvnCategoryCol::create();
    resources->setFont(ChartFont::create());
    // A read that fails returns false with the document unchanged.
    if (!FileOps::LoadFile(path, *resources, *categories))
        return false;
    bool taken = true;
    try {
        // Values the chart refuses keep the current ones.
        d->document.takeChart(*resources, *categories, ChartDocument::Refusals::Skip);
    } catch (const Error &error) {
        d->refuse(error.description());
        taken = false;
    }
    // The source is set directly, not through setSource(), so the file is not opened a second
    // time.
    if (taken && d->source != url) {
        d->source = url;
        Q_EMIT sourceChanged();
    }
    // Taking a chart may change the dirty state either way.
    d->updateDirty();
    polish();
    return taken;
}

bool PlotvaneChart::save(const QUrl &url)
{
    const QString path = localPath(url);
    if (path.isEmpty()) {
        d->refuse(QStringLiteral("Only local chart files can be saved: %1").arg(url.toString()));
        return false;
    }
    // Dirty is cleared only after a successful save, so a failed save leaves the chart marked
    // unsaved.
    const bool saved = d->document.Save(path);
    if (saved)
        d->resources->setDirty(false);
    d->updateDirty();
    return saved;
}

bool PlotvaneChart::savePicture(const QUrl &url)
{
    const QString path = localPath(url);
    QString failure;
    // Filled in by formatFor() only when the path names a vector format.
    VectorSurface::Format vector = VectorSurface::Format::Svg;
    if (path.isEmpty()) {
        failure = QStringLiteral("not a local file");
    } else if (const auto raster = Sheetcraft::PictureFile::formatFor(path)) {
        failure = Sheetcraft::PictureFile::save(image(), *raster, path);
    } else if (VectorSurface::formatFor(path, vector)) {
        ErrorReports drawing;
        failure = ChartEngine::SaveVector(
            d->context(), vector, path, d->props().GraphTitle, drawing);
        d->report(drawing);
    } else {
        failure = QStringLiteral("the file must end in .png, .bmp, .svg or .pdf");
    }
    // Each branch leaves failure empty only on success.
    if (failure.isEmpty())
        return true;
    d->refuse(QStringLiteral("The picture could not be saved to \"%1\": %2")
                  .arg(url.toString(), failure));
    return false;
}

QRectF PlotvaneChart::barRectangle(int resourceIndex, int taskIndex) const
{
    const QRect rect = d->barRect(resourceIndex, taskIndex);
    // Empty when the bar was not drawn; otherwise in item coordinates.
    return rect.isEmpty() ? QRectF() : d->toItem(rect);
}

QImage PlotvaneChart::image() const
{
    QImage picture = d->surface.image();
    // With its ratio set, the picture is painted at the item's logical size rather than at its
    // pixel count.
    picture.setDevicePixelRatio(d->surface.devicePixelRatio());
    return picture;
}

void PlotvaneChart::paint(QPainter *painter)
{
    // Nothing is painted before a first drawing has set the surface's size.
    if (!d->drawn)
        return;
    painter->drawImage(QPointF(0, 0), image());
    // The focus frame is shown only while the item has active focus.
    if (!hasActiveFocus())
        return;
    const QRect focused = d->barRect(d->focus.resource, d->focus.task);
    if (focused.isEmpty())
        return;
    // The keyboard's focus frame, over the picture only: it is not part of the chart.
    QPen pen(Qt::black, 0, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The frame sits 2 item units outside the bar on every side.
    painter->drawRect(d->toItem(focused).adjusted(-2, -2, 2, 2));
}

void PlotvaneChart::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size needs a new picture; a move does not.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void PlotvaneChart::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // A new window or a new pixel ratio changes the surface's pixel size.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        polish();
}

void PlotvaneChart::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // Nothing is pending when QML set neither end.
    if (!d->pendingMinX && !d->pendingMaxX)
        return;
    const double min = d->pendingMinX.value_or(d->props().MinX);
    const double max = d->pendingMaxX.value_or(d->props().MaxX);
    d->pendingMinX.reset();
    d->pendingMaxX.reset();
    // The pair is checked as a whole before either end changes.
    if (!d->check(ChartChecks::Range(min, max)))
        return;
    // Each step keeps the ends apart: a range wholly above the current one moves its right end
    // first.
    if (min >= d->props().MaxX) {
        setMaxX(max);
        setMinX(min);
    } else {
        setMinX(min);
        setMaxX(max);
    }
}

void PlotvaneChart::updatePolish()
{
    // Every redraw runs here, once before the next frame, however many polish() calls asked for
    // it.
    d->draw();
}

void PlotvaneChart::mousePressEvent(QMouseEvent *event)
{
    // Recorded before the edit check, so clicks are classified the same way with editing on or
    // off.
    d->press = d->toSurface(event->position());
    event->accept();
    // A press while a gesture is still under way starts nothing new.
    if (!d->allowTaskEdit || d->drag.state() != BarDrag::State::Idle)
        return;
    try {
        // Takes hold of a bar's body or end when the press lands on one; the reach is in surface
        // pixels.
        d->drag.pressAt(d->context(), d->props(), event->position() * d->surface.devicePixelRatio(),
            BarDrag::endReach * d->surface.devicePixelRatio());
    } catch (const Error &) {
        // A chart that cannot be measured has no bar to take hold of.
    }
}

void PlotvaneChart::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (d->drag.state() == BarDrag::State::Idle)
        return;
    // The button was released where the item did not see it, so the gesture ends as Escape would
    // end it.
    if (!(event->buttons() & Qt::LeftButton)) {
        d->endDrag();
        return;
    }
    const bool starting = d->drag.state() == BarDrag::State::Pressed;
    const double ratio = d->surface.devicePixelRatio();
    // The drag threshold is scaled to surface pixels. A true result means the preview moved and
    // must be redrawn.
    if (d->drag.move(event->position() * ratio, QGuiApplication::styleHints()->startDragDistance() * ratio))
        polish();
    if (starting && d->drag.state() == BarDrag::State::Dragging) {
        // A flickable parent must not take the pointer away in the middle of the drag.
        setKeepMouseGrab(true);
        // Only a body drag shows the closed hand; dragging an end keeps the sizing pointer.
        if (d->drag.part() == BarDrag::Part::Body)
            setCursor(Qt::ClosedHandCursor);
    }
}

void PlotvaneChart::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release that ends a drag is no click: the moved task is changed (or, after Escape, it
    // stays as it was).
    if (d->drag.state() != BarDrag::State::Idle) {
        // Copied first so that the gesture's task and its target ends are still at hand after
        // release() has ended it.
        const BarDrag gesture = d->drag;
        const BarDrag::State ended = d->drag.release();
        // A press that never passed the drag threshold ends Pressed and falls through to be
        // classified as a click.
        if (ended == BarDrag::State::Dragging || ended == BarDrag::State::Cancelled) {
            setKeepMouseGrab(false);
            unsetCursor();
            // A drag that leaves the bar where it was records no change.
            if (ended == BarDrag::State::Dragging && gesture.changed())
                d->changeTask(gesture.resource(), gesture.task(), gesture.to());
            return;
        }
    }
    try {
        using Kind = PointerClassifier::Click::Kind;
        qint32 resource = 0;
        qint32 task = 0;
        const PointerClassifier::Click click = PointerClassifier::classify(d->context(), d->press,
            event->position() * d->surface.devicePixelRatio(), resource, task);
        if (click.kind == Kind::Legend) {
            Q_EMIT legendClicked(click.resource);
        } else if (click.kind == Kind::Bar && click.resource == click.pressedResource
            && click.task == click.pressedTask) {
            Q_EMIT barClicked(click.resource, click.task);
        } else if (click.kind == Kind::Plot) {
            // clicked carries item coordinates, not surface pixels.
            Q_EMIT clicked(event->position().x(), event->position().y());
        }
    } catch (const Error &error) {
        d->refuse(error.description());
    }
}

void PlotvaneChart::wheelEvent(QWheelEvent *event)
{
    bool used = false;
    try {
        // route() decides between zooming and scrolling from the modifiers and allowZoom. A wheel
        // step that did nothing stays unaccepted, so a parent can scroll.
        used = d->turn(WheelTurn::route(event->angleDelta(), event->pixelDelta(),
                           event->modifiers(), d->allowZoom),
            event->position());
    } catch (const Error &) {
        // A chart that cannot be measured has no place under the pointer to zoom around.
    }
    event->setAccepted(used);
}

bool PlotvaneChart::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture && d->allowZoom) {
        auto *pinch = static_cast<QNativeGestureEvent *>(event);
        // Pinches are taken only while zooming is allowed. Other native gestures, or any gesture
        // without zoom, go to the base class.
        if (pinch->gestureType() == Qt::ZoomNativeGesture) {
            try {
                d->turn(WheelTurn::pinch(pinch->value()), pinch->position());
            } catch (const Error &) {
                // Nothing to zoom around on a chart that cannot be measured.
            }
            event->accept();
            return true;
        }
    }
    // Keys the chart uses while zooming or editing come to it before a window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Taking the override keeps the window's shortcuts from consuming these keys. The keys
        // then arrive in keyPressEvent().
        if ((d->allowZoom
                && ChartViewRange::zoomKey(key->key(), key->modifiers())
                    != ChartViewRange::ZoomKey::None)
            || d->isEditKey(*key)) {
            event->accept();
            return true;
        }
    }
    return QQuickPaintedItem::event(event);
}

void PlotvaneChart::hoverMoveEvent(QHoverEvent *event)
{
    // Converted to surface pixels so that hover events that round to the same pixel are skipped as
    // repeats.
    const QPoint at = d->toSurface(event->position());
    // The window repeats hover events on every frame; only a moving pointer replaces the tip
    // that the keyboard may have put up.
    if (at == d->hoverAt)
        return;
    d->hoverAt = at;
    qint32 resource = 0;
    qint32 task = 0;
    QString text;
    try {
        const ChartContext ctx = d->context();
        // A pointer over no bar leaves the text empty, which hides the tip.
        if (ChartEngine::BarAt(ctx, at.x(), at.y(), resource, task)) {
            const auto element = d->resources->Item(resource);
            text = ChartEngine::TaskToolTip(ctx, *element, *element->Tasks()->Item(task));
        }
    } catch (const Error &) {
        text.clear();
    }
    d->setTip(text, event->position());
    // The pointer shape shows grips only while task editing is on.
    if (d->allowTaskEdit)
        d->showGrip(event->position());
}

void PlotvaneChart::hoverEnterEvent(QHoverEvent *event)
{
    hoverMoveEvent(event);
}

void PlotvaneChart::hoverLeaveEvent(QHoverEvent *)
{
    // Reset so that the next entry, even at the same point, is handled as a move.
    d->hoverAt = QPoint(-1, -1);
    d->setTip(QString());
}

void PlotvaneChart::keyPressEvent(QKeyEvent *event)
{
    // The handlers are tried in order, and the first to take the key wins. Escape during a drag
    // therefore reaches editKey() before anything else can take it.
    event->setAccepted(
        d->editKey(*event) || d->zoomKey(*event) || d->scrollKey(*event) || d->navigationKey(*event));
}

void PlotvaneChart::focusInEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Tabbing in shows where the arrow keys start.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
        && !d->taskAt(d->focus.resource, d->focus.task))
        d->focusBar(BarNavigation(d->resources.get()).first());
    // Repaints so that the focus frame appears.
    update();
}

void PlotvaneChart::focusOutEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusOutEvent(event);
    d->setTip(QString());
    // Repaints so that the focus frame disappears.
    update();
}

} // namespace Vanechart
