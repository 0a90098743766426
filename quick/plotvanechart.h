// Plotvane for Qt Quick: the chart as a QML item, drawn by the library's engine.
#pragma once

#include "vanechartquick_export.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace Vanechart {

class ChartItemModel;

/**
 * The chart as a Qt Quick item; QML uses it as `Plotvane` from `import Vanechart`, which adds the
 * bar tooltip and the bars' accessible children to this type (`PlotvaneChart`).
 *
 * The item draws with the same engine as the `Plotvane` widget, at the item's size in the
 * window's device pixels, so it shows the pixels the widget and `plotvane render` show at that
 * size. Its properties are the widget's chart settings in QML style; colours are `color` values
 * (system colours are resolved when read). `source` loads a chart file; `model` shows and edits
 * the same chart in a view. Indices in signals and methods count from 1, as the widget's events do.
 * Every change to a property or to the chart is drawn before the next frame.
 *
 * QML properties (each with a `...Changed` signal): `source`, `graphTitle`, `xAxisName`, `minX`,
 * `maxX`, `incrementHorz`, `decimalPlaces`, `showLegend`, `mode`, `gridMode`, `useAxisText`,
 * `dateAxis`, `backColor`, `textColor`, `gridColor`, `shadowColor`, `dirty`, `allowZoom`,
 * `minBandHeight`, `allowTaskEdit`, and the read-only `model`, `toolTipText`, `bars`,
 * `firstVisibleResource`, `viewMinX` and `viewMaxX` (the last two notify through `viewChanged`).
 * Methods: `openFile`, `save`, `savePicture`, `barRectangle`, `setViewRange`, `resetView`,
 * `scrollToResource`. Signals: `barClicked`, `legendClicked`, `clicked`, `taskChanged`,
 * `drawDone`, `errorReported`.
 *
 * Zooming, band scrolling and task editing behave as the widget's AllowZoom, MinBandHeight and
 * AllowTaskEdit do, for the same input: Ctrl+wheel, a touchpad pinch, Ctrl+Plus, Ctrl+Minus and
 * Ctrl+0 zoom; Shift+wheel and a sideways turn pan; the wheel, Page Up and Page Down scroll the
 * bands; dragging a bar or its ends, Shift+Left/Right and Ctrl+Shift+Left/Right move the task,
 * Escape cancels a drag. All three are off at first. A value a
 * property refuses is reported as a QML warning and leaves the property as it was. The item owns
 * its chart (resources, categories, axis labels) and its model for its whole life.
 *
 * \code
 * import Vanechart
 * Plotvane {
 *     source: "file:///charts/plan.pvd"
 *     onBarClicked: (resourceIndex, taskIndex) => console.log(resourceIndex, taskIndex)
 * }
 * \endcode
 *
 * The chart with a list of its resources beside it:
 *
 * \code
 * Row {
 *     Plotvane {
 *         id: chart
 *         width: 600; height: 400
 *         graphTitle: "Release plan"
 *         showLegend: false
 *         onDrawDone: console.log("drawn", bars.length, "bars")
 *     }
 *     ListView {
 *         width: 200; height: 400
 *         model: chart.model // the resources; their tasks are the rows below them
 *         delegate: Text {
 *             required property string name
 *             required property int taskCount
 *             text: name + " (" + taskCount + ")"
 *         }
 *     }
 * }
 * \endcode
 */
class VANECHARTQUICK_EXPORT PlotvaneChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString graphTitle READ graphTitle WRITE setGraphTitle NOTIFY graphTitleChanged)
    Q_PROPERTY(QString xAxisName READ xAxisName WRITE setXAxisName NOTIFY xAxisNameChanged)
    Q_PROPERTY(double minX READ minX WRITE setMinX NOTIFY minXChanged)
    Q_PROPERTY(double maxX READ maxX WRITE setMaxX NOTIFY maxXChanged)
    Q_PROPERTY(
        double incrementHorz READ incrementHorz WRITE setIncrementHorz NOTIFY incrementHorzChanged)
    Q_PROPERTY(
        int decimalPlaces READ decimalPlaces WRITE setDecimalPlaces NOTIFY decimalPlacesChanged)
    Q_PROPERTY(bool showLegend READ showLegend WRITE setShowLegend NOTIFY showLegendChanged)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(int gridMode READ gridMode WRITE setGridMode NOTIFY gridModeChanged)
    Q_PROPERTY(bool useAxisText READ useAxisText WRITE setUseAxisText NOTIFY useAxisTextChanged)
    Q_PROPERTY(bool dateAxis READ dateAxis WRITE setDateAxis NOTIFY dateAxisChanged)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool undoEnabled READ undoEnabled WRITE setUndoEnabled NOTIFY undoEnabledChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoStateChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY undoStateChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoStateChanged)
    Q_PROPERTY(QString redoText READ redoText NOTIFY undoStateChanged)
    Q_PROPERTY(QAbstractItemModel *model READ itemModel CONSTANT)
    Q_PROPERTY(QString toolTipText READ toolTipText NOTIFY toolTipTextChanged)
    Q_PROPERTY(QPointF toolTipPosition READ toolTipPosition NOTIFY toolTipTextChanged)
    Q_PROPERTY(QVariantList bars READ bars NOTIFY barsChanged)
    Q_PROPERTY(bool accessibilityActive READ accessibilityActive NOTIFY accessibilityActiveChanged)
    Q_PROPERTY(bool allowZoom READ allowZoom WRITE setAllowZoom NOTIFY allowZoomChanged)
    Q_PROPERTY(
        int minBandHeight READ minBandHeight WRITE setMinBandHeight NOTIFY minBandHeightChanged)
    Q_PROPERTY(
        bool allowTaskEdit READ allowTaskEdit WRITE setAllowTaskEdit NOTIFY allowTaskEditChanged)
    Q_PROPERTY(double viewMinX READ viewMinX NOTIFY viewChanged)
    Q_PROPERTY(double viewMaxX READ viewMaxX NOTIFY viewChanged)
    Q_PROPERTY(int firstVisibleResource READ firstVisibleResource NOTIFY
            firstVisibleResourceChanged)

public:
    /**
     * An empty chart with the widget's default settings, the application's font, and `dirty`
     * false. In QML the item is made by the engine.
     */
    explicit PlotvaneChart(QQuickItem *parent = nullptr);
    ~PlotvaneChart() override;

    /**
     * QML `source` (url): the chart file last loaded. Setting it loads the file as openFile()
     * does; an empty URL loads nothing. It keeps the URL set even when that file cannot be read.
     */
    QUrl source() const;
    /** Sets `source` and loads the file. */
    void setSource(const QUrl &source);
    /** QML `graphTitle` (string): the title drawn above the chart, "Graph Title" at first. */
    QString graphTitle() const;
    /** Sets `graphTitle`. */
    void setGraphTitle(const QString &value);
    /** QML `xAxisName` (string): the name drawn under the axis, "X-Axis" at first. */
    QString xAxisName() const;
    /** Sets `xAxisName`. */
    void setXAxisName(const QString &value);
    /**
     * QML `minX` (real): left end of the axis in axis units, 0 at first. A value that would not
     * keep `minX` below `maxX` is refused ("MaxX must be greater than MinX"), and so is an
     * infinite one ("Invalid property value"). The two ends
     * given where the item is declared are taken as one range once it is created, whatever
     * order QML sets them in (`minX: -300; maxX: -200` replaces 0 to 100); later, from script,
     * each end is checked against the other as it is set.
     */
    double minX() const;
    /** Sets `minX`. */
    void setMinX(double value);
    /** QML `maxX` (real): right end of the axis in axis units, 100 at first; see `minX`. */
    double maxX() const;
    /** Sets `maxX`. */
    void setMaxX(double value);
    /**
     * QML `incrementHorz` (real): distance between axis markers in axis units, 10 at first;
     * 0 is refused ("The property 'IncrementHorz' can not be zero!"), and so are NaN and the
     * infinities ("Invalid property value").
     */
    double incrementHorz() const;
    /** Sets `incrementHorz`. */
    void setIncrementHorz(double value);
    /**
     * QML `decimalPlaces` (int): decimal places of the axis numbers, 0 at first; negative values
     * are refused ("DecimalPlaces has to be zero or greater."), and so are values above 32767
     * ("Invalid property value").
     */
    int decimalPlaces() const;
    /** Sets `decimalPlaces`. */
    void setDecimalPlaces(int value);
    /** QML `showLegend` (bool): whether the legend of resource names is drawn, true at first. */
    bool showLegend() const;
    /** Sets `showLegend`. */
    void setShowLegend(bool value);
    /** QML `mode` (int): 0 flat, 1 raised bars (the default). */
    int mode() const;
    /** Sets `mode`. */
    void setMode(int value);
    /** QML `gridMode` (int): 0 no grid, 1 grid lines at the axis markers (the default). */
    int gridMode() const;
    /** Sets `gridMode`. */
    void setGridMode(int value);
    /** QML `useAxisText` (bool): whether the axis shows axis-label texts instead of numbers. */
    bool useAxisText() const;
    /** Sets `useAxisText`. */
    void setUseAxisText(bool value);
    /**
     * QML `dateAxis` (bool): whether the axis counts in calendar units, its values days as
     * ChartDate counts them, labelled in the application's locale (the widget's DateAxis).
     * Default false.
     */
    bool dateAxis() const;
    /** Sets `dateAxis`. */
    void setDateAxis(bool value);
    /**
     * QML `backColor` (color): the background; at first system colour 5, which reads as the
     * palette's base colour (system colours read as the colour they stand for now).
     */
    QColor backColor() const;
    /** Sets `backColor`; the colour's alpha is ignored. */
    void setBackColor(const QColor &value);
    /** QML `textColor` (color): colour of texts and axis lines. */
    QColor textColor() const;
    /** Sets `textColor`; the colour's alpha is ignored. */
    void setTextColor(const QColor &value);
    /** QML `gridColor` (color): colour of the grid lines. */
    QColor gridColor() const;
    /** Sets `gridColor`; the colour's alpha is ignored. */
    void setGridColor(const QColor &value);
    /** QML `shadowColor` (color): colour of the raised bars' shadowed faces. */
    QColor shadowColor() const;
    /** Sets `shadowColor`; the colour's alpha is ignored. */
    void setShadowColor(const QColor &value);
    /**
     * QML `dirty` (bool): whether the chart changed since it was loaded or saved. Writing false
     * clears every flag of the chart; writing true marks it changed.
     */
    bool dirty() const;
    /** Sets `dirty`. */
    void setDirty(bool value);
    /**
     * QML `undoEnabled` (bool): whether the chart keeps a history of its changes, false by
     * default. Every change is recorded, whoever makes it (a property, the model, a read): one
     * change or one beginChange()/endChange() pair is one step, at most 100 are kept, and `dirty`
     * is false exactly when undoing or redoing reaches the chart as last opened or saved.
     * Opening a chart starts the history over; turning it off forgets it.
     */
    bool undoEnabled() const;
    /** Sets `undoEnabled`. */
    void setUndoEnabled(bool value);
    /** QML `canUndo` (bool, read-only): whether there is a step to undo. */
    bool canUndo() const;
    /** QML `canRedo` (bool, read-only): whether there is a step undone to redo. */
    bool canRedo() const;
    /** QML `undoText` (string, read-only): what undo() takes back ("Change title"), or empty. */
    QString undoText() const;
    /** QML `redoText` (string, read-only): what redo() makes again, or empty. */
    QString redoText() const;
    /** C++ only: the model of the `model` property, typed (owned by the item). */
    ChartItemModel *model() const;
    /**
     * QML `model` (read-only): the chart's resources and tasks as an item model for `TreeView`
     * and `ListView` (a ChartItemModel owned by the item); edits through it are drawn at once.
     */
    QAbstractItemModel *itemModel() const;
    /**
     * QML `toolTipText` (string, read-only): what the bar under the pointer or the bar the
     * keyboard marks says (its description, else its resource's name); empty elsewhere.
     */
    QString toolTipText() const;
    /**
     * QML `toolTipPosition` (point, read-only): where the tip of `toolTipText` belongs, in item
     * coordinates: the pointer for the bar under it, the lower left corner of the bar the
     * keyboard marks (the item's origin while that bar is out of sight).
     */
    QPointF toolTipPosition() const;
    /**
     * QML `accessibilityActive` (bool, read-only): whether an assistive technology is listening.
     * The item gives each drawn bar an accessible child only then, so that a frame of a large
     * chart creates no object per bar when nobody reads them.
     */
    bool accessibilityActive() const;
    /**
     * QML `bars` (list, read-only): the bars as the item last drew them, one map each:
     * `resourceIndex`, `taskIndex`, `name` (the tooltip text), `x`, `y`, `width`, `height` (item
     * coordinates, covering exactly the pixels of the bar's front face) and `focused`.
     */
    QVariantList bars() const;
    /**
     * QML `allowZoom` (bool): whether the wheel with Ctrl, a pinch and Ctrl+Plus, Ctrl+Minus
     * and Ctrl+0 zoom the axis and Shift+wheel pans it; false at first. Turning it off shows the
     * whole axis again.
     */
    bool allowZoom() const;
    /** Sets `allowZoom`. */
    void setAllowZoom(bool value);
    /**
     * QML `minBandHeight` (int): the least height of a resource's band in device pixels; bands
     * that would be lower keep it and scroll (wheel, Page Up, Page Down, scrollToResource()).
     * 0 (the default) fits every band into the plot. Negative values are refused
     * ("MinBandHeight has to be zero or greater.").
     */
    int minBandHeight() const;
    /** Sets `minBandHeight`. */
    void setMinBandHeight(int value);
    /**
     * QML `allowTaskEdit` (bool): whether bars can be dragged (the body moves the task, an end
     * within 4 pixels moves that end) and the focused task moved by Shift+Left/Right (one
     * `incrementHorz`, or one calendar unit on a date axis) and its end by Ctrl+Shift+Left/Right.
     * Ends snap to `decimalPlaces` (or the calendar unit shown) and stop at the neighbouring
     * tasks and the axis ends; each change is one undo step and raises taskChanged(). False at
     * first; turning it off cancels a drag.
     */
    bool allowTaskEdit() const;
    /** Sets `allowTaskEdit`. */
    void setAllowTaskEdit(bool value);
    /** QML `viewMinX` (real, read-only): the left end of the part of the axis shown. */
    double viewMinX() const;
    /** QML `viewMaxX` (real, read-only): the right end of the part of the axis shown. */
    double viewMaxX() const;
    /**
     * QML `firstVisibleResource` (int, read-only): the resource whose band is at the top of the
     * plot (from 1); 1 while the bands do not scroll.
     */
    int firstVisibleResource() const;

    /**
     * QML `openFile(url)`: loads a chart file (a local file URL or a plain path) in place of the
     * chart, with its settings, and sets `source`; `dirty` is false afterwards. Returns true when
     * the whole chart was read. A file that cannot be read whole (missing, of another layout, cut
     * short or damaged) returns false and changes nothing: the chart, its categories, settings,
     * `dirty` and `source` stay as they were. Such a file is reported through the library's
     * UiServices (on standard error in an application without widgets, unless the host installs
     * its own), a URL that is not local as a QML warning.
     */
    Q_INVOKABLE bool openFile(const QUrl &url);
    /**
     * QML `save(url)`: saves the chart file (a local URL); true on success, after which `dirty`
     * is false. Failures are reported as FileOps::SaveFile reports them.
     */
    Q_INVOKABLE bool save(const QUrl &url);
    /**
     * QML `savePicture(url)`: saves the picture as PNG or BMP (the pixels as drawn) or as SVG or
     * PDF (vector pictures of the same layout) by the file's ending; true on success, else a QML
     * warning says why.
     */
    Q_INVOKABLE bool savePicture(const QUrl &url);
    /**
     * QML `barRectangle(resourceIndex, taskIndex)`: the bar's front face as the item last drew
     * it, in item coordinates, covering exactly the pixels of the face; an empty rectangle when
     * the item drew no face for the bar.
     */
    Q_INVOKABLE QRectF barRectangle(int resourceIndex, int taskIndex) const;
    /**
     * QML `setViewRange(from, to)`: shows from..to of the axis (cut to the axis; a range that
     * does not overlap it or ends before it starts is refused with a QML warning). A range
     * narrower than a millionth of the axis is widened around its middle.
     */
    Q_INVOKABLE void setViewRange(double from, double to);
    /** QML `resetView()`: shows the whole axis. */
    Q_INVOKABLE void resetView();
    /**
     * QML `scrollToResource(index)`: puts resource `index` (from 1) at the top of the plot while
     * the bands scroll, or as near as the last page allows; nothing otherwise.
     */
    Q_INVOKABLE void scrollToResource(int index);
    /** QML `undo()`: takes the last step back; nothing without one. */
    Q_INVOKABLE void undo();
    /** QML `redo()`: makes the step last undone again; nothing without one. */
    Q_INVOKABLE void redo();
    /**
     * QML `beginChange(text)`: the changes until the matching endChange() are one step named
     * `text`. Pairs nest; the outermost text that is not empty names the step.
     */
    Q_INVOKABLE void beginChange(const QString &text);
    /** QML `endChange()`: closes the pair beginChange() opened. */
    Q_INVOKABLE void endChange();
    /** C++ only: the chart as drawn now, in device pixels, carrying the device pixel ratio. */
    QImage image() const;

    /** Paints the picture drawn last and the keyboard's focus frame. */
    void paint(QPainter *painter) override;

Q_SIGNALS:
    /** `source` changed. */
    void sourceChanged();
    /** `graphTitle` changed, also by loading a file. */
    void graphTitleChanged();
    /** `xAxisName` changed. */
    void xAxisNameChanged();
    /** `minX` changed. */
    void minXChanged();
    /** `maxX` changed. */
    void maxXChanged();
    /** `incrementHorz` changed. */
    void incrementHorzChanged();
    /** `decimalPlaces` changed. */
    void decimalPlacesChanged();
    /** `showLegend` changed. */
    void showLegendChanged();
    /** `mode` changed. */
    void modeChanged();
    /** `gridMode` changed. */
    void gridModeChanged();
    /** `useAxisText` changed. */
    void useAxisTextChanged();
    /** `dateAxis` changed. */
    void dateAxisChanged();
    /** `backColor` changed. */
    void backColorChanged();
    /** `textColor` changed. */
    void textColorChanged();
    /** `gridColor` changed. */
    void gridColorChanged();
    /** `shadowColor` changed. */
    void shadowColorChanged();
    /** `dirty` changed. */
    void dirtyChanged();
    /** `undoEnabled` changed. */
    void undoEnabledChanged();
    /** `canUndo`, `canRedo`, `undoText` or `redoText` changed. */
    void undoStateChanged();
    /** `toolTipText` changed. */
    void toolTipTextChanged();
    /** `bars` changed: the chart was drawn anew or the keyboard moved to another bar. */
    void barsChanged();
    /** `accessibilityActive` changed. */
    void accessibilityActiveChanged();
    /** `allowZoom` changed. */
    void allowZoomChanged();
    /** `minBandHeight` changed. */
    void minBandHeightChanged();
    /** `allowTaskEdit` changed. */
    void allowTaskEditChanged();
    /** `viewMinX` or `viewMaxX` changed. */
    void viewChanged();
    /** `firstVisibleResource` changed. */
    void firstVisibleResourceChanged();
    /**
     * QML `taskChanged(resourceIndex, taskIndex)`: a drag or an edit key gave the task new
     * ends (the widget's TaskChanged).
     */
    void taskChanged(int resourceIndex, int taskIndex);
    /**
     * QML `barClicked(resourceIndex, taskIndex)` (handler `onBarClicked`): a press and release of
     * the left button on the same bar (a release on another bar raises nothing), or Enter or
     * Space on the focused bar. Positions count from 1.
     */
    void barClicked(int resourceIndex, int taskIndex);
    /**
     * QML `legendClicked(resourceIndex)`: a press and release of the left button on the same
     * legend entry; while the legend is hidden, the narrow margin left of the plot area answers
     * for each resource's row.
     */
    void legendClicked(int resourceIndex);
    /**
     * QML `clicked(x, y)`: a press of the left button in the plot area off every bar and its
     * release in the plot area; the release's position in item coordinates.
     */
    void clicked(qreal x, qreal y);
    /** QML `drawDone()`: the chart has been drawn anew. */
    void drawDone();
    /**
     * QML `errorReported(procedure, number, text)`: drawing the chart, building its axis labels or
     * saving its vector picture raised an error: the procedure it arose in, the library's error
     * number and its text. Reports of one pass come in the order they arose; the item shows no
     * message box.
     */
    void errorReported(const QString &procedure, int number, const QString &text);

protected:
    /** A new size is drawn before the next frame. */
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    /** A new window or device pixel ratio is drawn before the next frame. */
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    /** Applies the axis ends given at creation as one range. */
    void componentComplete() override;
    /** Draws the chart anew and raises drawDone(). */
    void updatePolish() override;
    /** Notes where a click starts; with `allowTaskEdit`, takes hold of the bar pressed. */
    void mousePressEvent(QMouseEvent *event) override;
    /** Drags the bar held once the pointer moved the platform's drag distance. */
    void mouseMoveEvent(QMouseEvent *event) override;
    /**
     * Ends a drag with one task change, or raises legendClicked(), barClicked() or clicked()
     * when the release ends a click: on the legend entry or bar pressed, or in the plot area
     * after a press there off every bar.
     */
    void mouseReleaseEvent(QMouseEvent *event) override;
    /** Zooms, pans or scrolls the bands; a turn the chart cannot use goes on to the parent. */
    void wheelEvent(QWheelEvent *event) override;
    /** Takes a touchpad's pinch, and the zoom and edit keys before the window's shortcuts. */
    bool event(QEvent *event) override;
    /** As hoverMoveEvent(). */
    void hoverEnterEvent(QHoverEvent *event) override;
    /**
     * Sets `toolTipText` to the bar under the pointer's text; with `allowTaskEdit`, the pointer's
     * shape tells what a press would take hold of.
     */
    void hoverMoveEvent(QHoverEvent *event) override;
    /** Clears `toolTipText`. */
    void hoverLeaveEvent(QHoverEvent *event) override;
    /**
     * Left and Right move the keyboard's mark to the next bar of the resource from left to
     * right, Up and Down to the nearest bar of the resource above or below (the first arrow
     * marks the first bar); Home and End mark the first and the last bar; Enter and Space raise
     * barClicked() for the marked bar. The zoom, scroll and edit keys are the chart's as well;
     * other keys go on to the parent.
     */
    void keyPressEvent(QKeyEvent *event) override;
    /** Shows the focus frame; tabbing in marks the first bar when none is marked. */
    void focusInEvent(QFocusEvent *event) override;
    /** Hides the focus frame and clears `toolTipText`. */
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
