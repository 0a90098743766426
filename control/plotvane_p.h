// Plotvane control: the control's state, shared by the source files that implement it.
#pragma once

#include "bandscroll_p.h"
#include "bardrag_p.h"
#include "barmap_p.h"
#include "chartcontext_p.h"
#include "chartdocument_p.h"
#include "chartviewrange_p.h"
#include "wheelturn_p.h"

#include <Vanechart/ChartProperties>
#include <Vanechart/Plotvane>

#include <QKeyEvent>
#include <QList>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointF>
#include <QRectF>
#include <QScrollBar>
#include <QSize>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QWheelEvent;

namespace Sheetcraft {
class PrintOptions;
} // namespace Sheetcraft

namespace Vanechart {

class Clock;
class ControlSite;
class ImageSurface;
struct PlotLayout;
class pvnCategoryCol;
class pvnRsrcCol;
class pvnTaskEl;
class pvnTextCol;

class PlotvanePrivate
{
public:
    explicit PlotvanePrivate(Plotvane *q, ControlSite *site);
    ~PlotvanePrivate();

    // The state of a control, for the library's own tools (pointer handling, printing, the
    // command line's layout report).
    static PlotvanePrivate *get(Plotvane *control) { return control->d.get(); }

    // The defaults of a new control, then the axis labels and the settings copy.
    void InitProperties();
    // The settings copy -> the control's properties through their setters, without redraws.
    void ResetSeriesProps();

    // A setting of the chart changed: the surface, the picture and the site follow it.
    void settingChanged(const QString &name);
    // Follows the collection's additions and removals (the previous one is let go).
    void connectResources();
    void disconnectResources();
    void notify(const QString &name);
    // The resize notification and the deferred redraw after it.
    void resized();
    // Gives the surface the device pixels of a widget area of `size` on the control's screen.
    void placeSurface(const QSize &size);
    // A point in the control's (logical) coordinates, in surface pixels.
    QPointF toSurface(const QPointF &widgetPoint) const;
    void timer2Tick();
    bool userMode() const;
    // Pointer input on the surface: the mouse events, the clicks they make, and the tooltip.
    void setUpPointer();
    // A press, double click, movement or release on the control.
    void mouseEvent(const QMouseEvent &mouse);
    void pointerPressed(qint16 button, qint16 shift, float x, float y);
    void pointerMoved(qint16 button, qint16 shift, float x, float y);
    void pointerReleased(qint16 button, qint16 shift, float x, float y);
    void timer1Tick();
    // A tooltip text that a tick changed is shown at once in place of the one on screen.
    void showChangedToolTip(const QString &text);
    // Keyboard access (Tab focus, arrow keys between bars, Enter) and the focus frame.
    void setUpKeyboard();
    // True when the key was the chart's own.
    bool keyPressed(const QKeyEvent &key);
    void focusGained(Qt::FocusReason reason);
    void focusLost(Qt::FocusReason reason);
    // After a redraw: the focused bar still exists, the frame follows it, assistive tools hear.
    void chartRedrawn();
    // A rectangle of surface pixels in the control's own (logical) coordinates.
    QRectF toWidget(const QRect &surfaceRect) const;
    // Task `task` of resource `resource` (positions from 1), or null when there is none now.
    std::shared_ptr<pvnTaskEl> taskAt(int resource, int task) const;
    // The bar's front face as last drawn, in surface pixels; empty when it has no area.
    QRect barRect(int resource, int task) const;
    // What the bar's tooltip says: its description, or its resource's name when that is empty.
    QString barTip(int resource, int task) const;
    // The random chart shown while the control is being designed.
    void BuildSampleChart();
    // Printing: processes window messages while a pending or running redraw finishes.
    void waitWhileDrawing();
    // Fits the hidden surface to whole pages of the printer named in `options`, or restores it.
    void PreparePage(bool fit, Sheetcraft::PrintOptions &options);
    // Hides the surface and draws the chart on it at `size` pixels of paper (a pixel is 15 twips,
    // whatever the screen's pixel ratio); PreparePage(false) restores it.
    void drawForPaper(const QSize &size);
    // What a drawing pass and the hit tests work on: the view of the chart on screen, or the
    // whole chart while wholeChart is set. The hit tests read the screen's bars either way.
    ChartContext context();

    // The view (plotvane_view.cpp). A change of the view draws it and tells the host.
    void viewChanged(bool changed);
    // Ctrl+Plus, Ctrl+Minus, Ctrl+0; true when the key was one of them.
    bool zoomKey(const QKeyEvent &key);
    bool isZoomKey(const QKeyEvent &key) const;
    // A pinch on a touchpad or screen.
    bool gesture(QEvent *event);
    // A wheel or touchpad turn: zooms, pans or scrolls the bands; false when it did nothing and
    // keeps nothing for later, so that the parent may use it.
    bool wheel(const QWheelEvent &event);
    // A wheel's or pinch's step at `at` (the control's coordinates); false when it did nothing.
    bool turn(const WheelTurn &step, QPointF at);
    // Scrolling the bands (plotvane_scroll.cpp): after the first band changed, the scroll bar
    // shows the new place at once and the chart is drawn anew.
    void bandsMoved(bool moved);
    // Scrolls just far enough for the resource's band to show.
    void scrollIntoView(int resource);
    // PageUp, PageDown; true when the key was used.
    bool scrollKey(const QKeyEvent &key);
    // After a redraw: the scroll bar shows where the plot is.
    void placeScrollBar(const PlotLayout &layout);
    // Draws without DrawStart and DrawDone.
    void redrawQuietly();

    // Task editing (plotvane_taskedit.cpp).
    void editPressed(const QMouseEvent &mouse);
    void editMoved(const QMouseEvent &mouse);
    // Escape and the Shift+arrow moves; true when the key was used.
    bool editKey(const QKeyEvent &key);
    // The standard undo and redo keys, with task editing on and the history kept (plotvane_undo.cpp).
    bool undoKey(const QKeyEvent &key);
    bool isEditKey(const QKeyEvent &key) const;
    // Ends a gesture as Escape would, without waiting for its release: the task stays as it
    // was, the keyboard and the pointer's shape are let go.
    void endDrag();
    // Gives the task its new ends through the model, redraws, tells assistive tools and the host.
    void changeTask(int resource, int task, BarDrag::Ends ends);

    Plotvane *const q;
    ControlSite *const site;
    Clock *clock;

    // The chart the control shows; the control keeps only its view of it.
    const std::unique_ptr<ChartDocument> document;
    // The chart's properties, read only: changes go through the document's setters.
    const ChartProperties &props;
    std::shared_ptr<pvnRsrcCol> resources() const { return document->resources(); }
    std::shared_ptr<pvnCategoryCol> categories() const { return document->categories(); }
    QList<QMetaObject::Connection> resourceConnections;

    std::unique_ptr<ImageSurface> surface;
    // Shows the surface's picture; always covers the whole control.
    QWidget *picScreen = nullptr;
    // Deferred redraw after a resize.
    QTimer Timer2;
    // Pointer handling's tooltip timer; disabled until that handling enables it.
    QTimer Timer1;

    // A redraw is pending after a resize or running.
    bool Drawing = false;
    // A print or preview job runs: redraws raise no DrawStart/DrawDone.
    bool Printing = false;
    bool InResize = false;
    // The value last assigned through DoUpdate; initialising the properties leaves it alone.
    bool LastDoUpdate = false;
    bool InSampleChart = false;
    // Uniform numbers in [0, 1) for the sample chart; empty: the library's generator.
    std::function<double()> random;

    // The pointer at the last press and the last movement, rounded to whole pixels.
    qint32 PressX = 0;
    qint32 PressY = 0;
    qint32 PointerX = 0;
    qint32 PointerY = 0;
    // Set only while MouseDown is being delivered to the host.
    bool InMouseDown = false;
    // The bar under the pointer for the tooltip, or the one a click found last; 0 for none.
    qint32 HotResource = 0;
    qint32 HotTask = 0;
    bool InTooltipTick = false;
    // Counts the drawing passes and the changes of the chart's make-up: bar rectangles and the
    // tasks that hold them change only with one of them.
    quint64 barsGeneration = 0;
    // The pointer and the bars' generation at the last tick that found no bar under the pointer.
    struct TooltipProbe
    {
        qint32 x = 0;
        qint32 y = 0;
        quint64 bars = 0;
        bool operator==(const TooltipProbe &) const = default;
    };
    std::optional<TooltipProbe> lastTooltipMiss;
    // The surface's tooltip text before its last change.
    QString lastToolTip;
    // The bar the keyboard's focus frame marks (0 and 0: none), the frame drawn over the picture
    // on screen only, and the last name and description assistive tools were told of.
    qint32 FocusResource = 0;
    qint32 FocusTask = 0;
    // Whether the keyboard brought the focus or has moved it since: a window that hands its
    // only focusable widget the focus on activation shows no frame until a key asks for it.
    bool focusFrameShown = false;
    QWidget *focusFrame = nullptr;
    QString accessibleName;
    QString accessibleDescription;
    // When the control was last resized, in days (see Clock).
    double LastResize = 0;
    // The surface's size while it is fitted to a printed page.
    QSize SavedSurfaceSize;
    qreal SavedSurfaceRatio = 1;
    // Created on first use.
    std::shared_ptr<Sheetcraft::PrintOptions> printOptions;

    bool allowZoom = false;
    bool allowTaskEdit = false;
    qint32 minBandHeight = 0;
    // The bands shown while they scroll, and the bar that shows where they are.
    BandScroll bands;
    QScrollBar *scrollBar = nullptr;
    // The part of the axis shown.
    ChartViewRange view { props };
    // Printing and picture files get the chart, not the view of it.
    bool wholeChart = false;
    BarDrag drag;
    BarPreview dragPreview;
    // The bars on screen, which the hit tests, the tooltip and the accessible children read; the
    // screen's passes also record them in the tasks. Passes for paper and picture files draw
    // into a map of their own, which leaves the screen's bars alone.
    BarMap screenBars { true };
    BarMap paperBars;
};

// Draws the whole chart for the scope's length when the view shows only part of it (printing,
// saving a picture), and the view again after.
class WholeChartScope
{
public:
    explicit WholeChartScope(PlotvanePrivate &d);
    ~WholeChartScope();
    WholeChartScope(const WholeChartScope &) = delete;
    WholeChartScope &operator=(const WholeChartScope &) = delete;

private:
    PlotvanePrivate &m_d;
    bool m_active = false;
};

} // namespace Vanechart
