// Plotvane control: the Gantt-chart widget a host places on a window.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QUndoStack;

namespace Sheetcraft {
class PrintOptions;
} // namespace Sheetcraft

namespace Vanechart {

class ChartFont;
class Clock;
class ControlSite;
class PlotvanePrivate;
class PropertyBag;
class pvnCategoryCol;
class pvnRsrcCol;
class pvnTextCol;

/**
 * The Gantt-chart widget a host places on a window.
 *
 * It draws one band of bars per resource of its resource collection, with title, axis, grid and
 * legend, reports clicks on bars, legend entries, the plot and its margins as signals, opens and
 * saves chart files, prints, previews and writes its picture.
 *
 * **Settings.** Assigning a chart setting stores it, copies it into the resource collection's
 * settings copy (what a chart file saves; this makes Dirty() true), redraws, and reports the
 * property's name through propertyChanged() and the ControlSite. A refused value raises
 * Vanechart::Error 380 (invalid property value) and changes nothing. The settings are also Qt
 * properties; a write through the meta-object (QObject::setProperty(), a form designer) shows a
 * refusal as an error report instead of raising it.
 *
 * **Units.** Axis values (MinX(), MaxX(), task starts and ends) are plain numbers. Lengths and
 * pointer positions are the chart's pixels: device pixels of the screen, so on a high-DPI screen
 * there are more of them than widget pixels (see Image()). Font sizes are in points. Colours
 * are ColorValue numbers 0x00BBGGRR, or system-colour references 0x800000nn resolved only when
 * drawing.
 *
 * **Ownership.** The control holds its Resources(), Categories(), AxisLabels() and
 * PrintOptions() by shared pointer; a host may keep any of them, and it stays valid after it was
 * replaced or the control was destroyed. Adding or removing a resource or a task redraws the
 * chart, then emits ItemAdded() or ItemRemoved(); other changes inside the collections (a
 * task's times, a colour, a category) wait for Refresh().
 *
 * **Redrawing.** Every redraw emits DrawStart() and DrawDone() (not while printing). While
 * DoUpdate() is false nothing is drawn; a resize blanks the surface, emits Resize() and redraws
 * once the resizing has paused.
 *
 * **Signals** are delivered synchronously. Positions of resources and tasks count from 1. The
 * mouse signals (MouseDown(), MouseMove(), MouseUp(), Click(), MarginClick()) carry the button
 * (1 left, 2 right, 4 middle), the keys held (1 Shift, 2 Ctrl, 4 Alt) and the pointer's position
 * in the chart's pixels, by reference: a handler may change them, and the control does not read
 * them back.
 *
 * Every showing of a control flashes the library's about box for up to a second unless the host
 * switched that off with setAboutFlashEnabled().
 *
 * A host filling a chart from code and showing the clicked task:
 * @code
 * auto *chart = new Vanechart::Plotvane(window);
 * chart->setDoUpdate(false);                      // one redraw for all of the changes below
 * chart->setGraphTitle(QStringLiteral("Release 2"));
 * chart->SetMinMaxX(0, 20);
 * chart->Categories()->Add(QStringLiteral("Late"), 0x000000FF); // red
 * auto team = chart->Resources()->Add(QStringLiteral("Team"), 0x00C08040);
 * team->Tasks()->Add(1, 4, QStringLiteral("Design"));
 * team->Tasks()->Add(4, 9, QStringLiteral("Build"), QStringLiteral("Late"));
 * chart->setDoUpdate(true);                       // draws now
 *
 * QObject::connect(chart, &Vanechart::Plotvane::BarClick, window,
 *     [chart, window](qint16 resource, qint16 task) { // positions count from 1
 *         auto bar = chart->Resources()->Item(resource)->Tasks()->Item(task);
 *         window->statusBar()->showMessage(bar->Description());
 *     });
 * @endcode
 */
class VANECHART_EXPORT Plotvane : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 TextColor READ TextColor WRITE setTextColor)
    Q_PROPERTY(QString GraphTitle READ GraphTitle WRITE setGraphTitle)
    Q_PROPERTY(QString XAxisName READ XAxisName WRITE setXAxisName)
    Q_PROPERTY(qint16 DecimalPlaces READ DecimalPlaces WRITE writeDecimalPlaces)
    Q_PROPERTY(double MaxX READ MaxX WRITE writeMaxX)
    Q_PROPERTY(double MinX READ MinX WRITE writeMinX)
    Q_PROPERTY(double IncrementHorz READ IncrementHorz WRITE setIncrementHorz)
    Q_PROPERTY(bool ShowLegend READ ShowLegend WRITE setShowLegend)
    Q_PROPERTY(quint32 ShadowColor READ ShadowColor WRITE setShadowColor)
    Q_PROPERTY(quint32 GridColor READ GridColor WRITE setGridColor)
    Q_PROPERTY(qint32 Mode READ Mode WRITE setMode)
    Q_PROPERTY(qint32 GridMode READ GridMode WRITE setGridMode)
    Q_PROPERTY(bool UseAxisText READ UseAxisText WRITE setUseAxisText)
    Q_PROPERTY(bool DateAxis READ DateAxis WRITE setDateAxis)
    Q_PROPERTY(bool DoUpdate READ DoUpdate WRITE setDoUpdate DESIGNABLE false)
    Q_PROPERTY(bool Dirty READ Dirty WRITE setDirty DESIGNABLE false)
    Q_PROPERTY(QImage Image READ Image)
    Q_PROPERTY(bool AllowZoom READ AllowZoom WRITE setAllowZoom)
    Q_PROPERTY(bool AllowTaskEdit READ AllowTaskEdit WRITE setAllowTaskEdit)
    Q_PROPERTY(qint32 MinBandHeight READ MinBandHeight WRITE writeMinBandHeight)

public:
    /**
     * Creates a control, 144 x 103 pixels in size.
     *
     * With a `site` (not owned; it must outlive the control) the control is a new one placed by
     * its container: its properties take their defaults and the site's ambient font, and the
     * container restores saved settings afterwards with ReadProperties(). At design time the
     * control fills a random sample chart. Without a site the control behaves as one restored
     * at run time from an empty saved form: the application's font, every property at its
     * default, and the bar tooltip running.
     */
    explicit Plotvane(QWidget *parent = nullptr, ControlSite *site = nullptr);
    ~Plotvane() override;

    /**
     * @name Chart settings
     * Each setter stores the value, copies it into the settings copy (which makes Dirty() true),
     * redraws and emits propertyChanged() with the property's name, unless it says otherwise.
     * @{
     */
    /// Background colour of the chart. Default 0x80000005 (the window background).
    ColorValue BackColor() const;
    /// Sets BackColor(); any value is taken.
    void setBackColor(ColorValue value);
    /// Colour of texts, outlines and the axis. Default 0x80000008 (the window text).
    ColorValue TextColor() const;
    /// Sets TextColor(); any value is taken.
    void setTextColor(ColorValue value);
    /// The chart's title, drawn above the plot. Default "Graph Title".
    QString GraphTitle() const;
    /// Sets GraphTitle(); any text is taken.
    void setGraphTitle(const QString &value);
    /// The caption under the horizontal axis. Default "X-Axis".
    QString XAxisName() const;
    /// Sets XAxisName(); any text is taken.
    void setXAxisName(const QString &value);
    /// Decimals of the numeric axis labels. Default 0.
    qint16 DecimalPlaces() const;
    /**
     * Sets DecimalPlaces().
     * @throws Vanechart::Error 380 "DecimalPlaces has to be zero or greater." for a negative
     *         value.
     */
    void setDecimalPlaces(qint16 value);
    /// The right end of the axis, in axis units. Default 100.
    double MaxX() const;
    /**
     * Sets MaxX() and adds empty texts to AxisLabels() until there is one for each axis marker.
     * To move the axis wholly above its current range set MaxX first; SetMinMaxX() sets both
     * ends at once.
     * @throws Vanechart::Error 380 "MaxX must be greater than MinX" unless `value` is greater
     *         than MinX() (a value that is not a number included); Error 380 "Invalid property
     *         value" for an infinite value.
     */
    void setMaxX(double value);
    /// The left end of the axis, in axis units. Default 0.
    double MinX() const;
    /**
     * Sets MinX() and adds empty texts to AxisLabels() as setMaxX() does.
     * @throws Vanechart::Error 380 "MaxX must be greater than MinX" unless `value` is less than
     *         MaxX(); Error 380 "Invalid property value" for an infinite value.
     */
    void setMinX(double value);
    /// Distance between axis markers, in axis units. Default 10.
    double IncrementHorz() const;
    /**
     * Sets IncrementHorz() and adds empty texts to AxisLabels() as setMaxX() does. Negative
     * values are taken. Zero is refused without an error: a warning box titled "Error!" says
     * "The property 'IncrementHorz' can not be zero!" and nothing changes.
     * @throws Vanechart::Error 380 "Invalid property value" for a value that is not a finite
     *         number.
     */
    void setIncrementHorz(double value);
    /// Whether the legend of resource names is drawn left of the plot. Default true.
    bool ShowLegend() const;
    /// Sets ShowLegend().
    void setShowLegend(bool value);
    /// Colour of the raised faces and shadows in the raised mode. Default 0x80000008.
    ColorValue ShadowColor() const;
    /// Sets ShadowColor(); any value is taken.
    void setShadowColor(ColorValue value);
    /// Colour of the vertical grid lines. Default 0x80000010 (the button shadow).
    ColorValue GridColor() const;
    /// Sets GridColor(); any value is taken.
    void setGridColor(ColorValue value);
    /// Flat (Vanechart::graph2d, 0) or raised, shadowed bars (Vanechart::graph3d, 1, the default).
    qint32 Mode() const;
    /// Sets Mode(); any number is taken, and every value other than 0 draws raised.
    void setMode(qint32 value);
    /// Grid lines off (Vanechart::grdNone, 0) or on (Vanechart::grdLines, 1, the default).
    qint32 GridMode() const;
    /// Sets GridMode(); any number is taken. Not copied to the settings copy, so not saved
    /// in chart files and without effect on Dirty().
    void setGridMode(qint32 value);
    /// Whether the axis markers show the texts of AxisLabels() instead of numbers. Default false.
    bool UseAxisText() const;
    /// Sets UseAxisText(). Not copied to the settings copy, so not saved in chart files and
    /// without effect on Dirty().
    void setUseAxisText(bool value);
    /**
     * Whether the axis counts in calendar units. Default false. While true, axis values are
     * days as ChartDate counts them (0 is 30 December 1899, the fraction the time of day); the
     * axis ignores IncrementHorz(), DecimalPlaces() and UseAxisText() and chooses the finest of
     * minutes, hours, days, weeks, months, quarters and years whose labels fit in the font, in
     * the widget's locale, with a second row naming the larger unit (which takes one text line
     * from the plot). Zooming changes the unit; a dragged task snaps to the unit shown, its
     * tooltip adds its days, and Shift+arrow moves it by that unit.
     */
    bool DateAxis() const;
    /// Sets DateAxis() and redraws. Not copied to the settings copy, so not saved in chart files
    /// and without effect on Dirty().
    void setDateAxis(bool value);
    /// @}

    /// Whether the chart is drawn; while false, Refresh() does nothing. Default true.
    bool DoUpdate() const;
    /**
     * Switches drawing off and on. Assigning true redraws when it is the first assignment of
     * true or follows an assignment of false, so a host sets false, makes many changes and
     * sets true for one redraw. Emits propertyChanged("DoUpdate"); nothing is copied.
     */
    void setDoUpdate(bool value);
    /**
     * Whether the chart changed since it was opened or saved: the resource collection's flag,
     * true when the collection or any of its resources is marked. A new control reports true.
     */
    bool Dirty() const;
    /// Writing false clears the flag of the collection and of every resource; true marks the
    /// collection only. No redraw, no propertyChanged().
    void setDirty(bool value);
    /**
     * The picture as drawn last, in the screen's device pixels: on a high-DPI screen it has more
     * pixels than the widget and carries the screen's device pixel ratio. Pointer positions in
     * the mouse signals and the bar rectangles of the tasks are in these pixels too.
     */
    QImage Image() const;

    /**
     * @name Shared objects
     * The control holds these by shared pointer; a holder keeps one valid however long it
     * needs it, also after it was replaced here or the control was destroyed.
     * @{
     */
    /// The font of every chart text (size in points), shared with the drawing surface and the
    /// settings copy: changing its attributes changes all three, but redraws only at Refresh().
    std::shared_ptr<ChartFont> Font() const;
    /**
     * Makes `font` the chart's font (the object itself, not a copy), copies it, redraws and emits
     * propertyChanged("Font").
     * @throws Vanechart::Error 380 "The property 'Font' needs a font." for a null pointer.
     */
    void setFont(const std::shared_ptr<ChartFont> &font);
    using QWidget::setFont;
    /// The resources and their tasks, with the chart's document properties and settings copy.
    std::shared_ptr<pvnRsrcCol> Resources() const;
    /**
     * Makes the control show `resources` (which may be null: an empty chart). Copies nothing and
     * redraws nothing; from now on additions and removals in the new collection redraw, and the
     * old collection's no longer do.
     */
    void setResources(const std::shared_ptr<pvnRsrcCol> &resources);
    /// The categories that tasks name to take their colours.
    std::shared_ptr<pvnCategoryCol> Categories() const;
    /// Replaces the category collection; no redraw.
    void setCategories(const std::shared_ptr<pvnCategoryCol> &categories);
    /**
     * The texts shown at the axis markers while UseAxisText() is true, one per marker, the first
     * at MinX(); a marker without a text is reported as error 9 when drawing. Created empty when
     * read while unset.
     */
    std::shared_ptr<pvnTextCol> AxisLabels() const;
    /// Replaces the axis-label collection; no redraw.
    void setAxisLabels(const std::shared_ptr<pvnTextCol> &labels);
    /// @}

    /**
     * @name Methods
     * Invokable by name for late-bound hosts (their numbers are in DispatchTable).
     * @{
     */
    /**
     * Redraws the whole chart, emitting DrawStart() before and DrawDone() after (neither while
     * printing). Does nothing while DoUpdate() is false. Errors met while drawing are shown as
     * error reports, not raised.
     */
    Q_INVOKABLE void Refresh();
    /**
     * Sets both ends of the axis at once, in either direction, and redraws. Unlike setMinX()
     * and setMaxX() it leaves AxisLabels() as it is and emits no propertyChanged().
     * @throws Vanechart::Error 380 "MaxX must be greater than MinX" unless `lMinX` < `lMaxX`.
     */
    Q_INVOKABLE void SetMinMaxX(qint32 lMinX, qint32 lMaxX);
    /**
     * Loads a chart file (`.pvd`, current or earlier layout) into Resources() and Categories(),
     * makes the file's settings the control's, clears Dirty() and redraws. A missing,
     * incompatible or unreadable file is reported to the user, and the control still takes the
     * settings copy, clears Dirty() and redraws.
     * @return true when the file was read.
     */
    Q_INVOKABLE bool OpenFile(const QString &sFileName);
    /**
     * Reads a chart through `read` (ChartJson::fromJson, ChartCsv::fromCsv, ...) as OpenFile()
     * reads a chart file: empties the control's resource and category collections without
     * raising their events, lets `read` fill them and the settings copy, takes the settings over
     * into the properties (a refused value is reported as error 380 under the procedure
     * "ResetSeriesProps"), clears Dirty and redraws. Returns `read`'s result; when it is false
     * the settings are not taken over and nothing is drawn. Errors `read` throws reach the
     * caller.
     */
    bool ReadChart(const std::function<bool(pvnRsrcCol &, pvnCategoryCol &)> &read);
    /**
     * Writes the chart (resources, categories and the settings copy) to a chart file, replacing
     * it only once it is written whole. Failures are reported to the user; success clears
     * Dirty().
     * @return true when the file was written.
     * @throws Vanechart::Error 91 "Object variable or With block variable not set" when
     *         Resources() or Categories() was set to null.
     */
    Q_INVOKABLE bool Save(const QString &sFileName);
    /// @}

    /**
     * The print settings GoPrint() and GoPreview() start from; created with its defaults when
     * read while unset. The host may change it in place.
     */
    std::shared_ptr<Sheetcraft::PrintOptions> PrintOptions() const;
    /// Replaces the print settings; null makes the next read create new defaults.
    void setPrintOptions(const std::shared_ptr<Sheetcraft::PrintOptions> &options);
    /**
     * Prints the chart, first waiting for a redraw pending after a resize.
     *
     * With `bSilentMode` the job takes PrintOptions() as it is (its printer name included) and no
     * dialog is shown. Otherwise the print dialog opens on the current printer with the zoom,
     * orientation, copies, page units and fit-to-page of PrintOptions(); the choices made there
     * serve this job only. With FitToPage the chart is drawn anew, hidden, at the size of whole
     * pages (15 twips a pixel) and printed at 100 %, then restored. Every resource is printed,
     * whatever MinBandHeight() and the zoomed view show.
     *
     * Without an installed printer a warning box titled "Printer Error" says "There are no
     * printers present. Print and Preview are unavailable.". Other failures are shown as error
     * reports (the print component's under the number 0x80040201); nothing is raised.
     * @return true when the chart was handed to the printer; false without a printer, when the
     *         dialog was cancelled or on failure.
     */
    Q_INVOKABLE bool GoPrint(bool bSilentMode = false);
    /**
     * Shows the chart in the print preview, as GoPrint() does but always after the dialog (with
     * a Preview button and no copies). From the preview the user may print.
     * @return true when the preview was shown.
     */
    Q_INVOKABLE bool GoPreview();
    /**
     * Writes the chart's picture (Image(); drawn whole first when the view is zoomed or
     * scrolled) to a Windows bitmap file, whatever the name's ending, replacing an existing file
     * only once the new one is whole. Failures (an empty name included) are shown as error
     * reports, not raised.
     */
    Q_INVOKABLE void SavePicture(const QString &sFileName = QString());
    /**
     * With `bByEnding` true the name's ending chooses the format: ".png" and ".bmp" write the
     * picture pixel for pixel, ".svg" and ".pdf" draw the chart anew as a vector picture of the
     * same layout (texts stay texts); any other ending, or `bByEnding` false, writes a bitmap as
     * SavePicture(const QString &) does. Every resource is shown, whatever the view shows.
     */
    void SavePicture(const QString &sFileName, bool bByEnding);
    /// Shows the library's about box modally until the user closes it.
    Q_INVOKABLE void AboutBox();

    /**
     * Whether showing a control flashes the library's about box, for all controls of the
     * process. The flash holds the host for up to a second at each showing; a host that embeds
     * the control and wants neither calls setAboutFlashEnabled(false) once, before it shows its
     * first control. AboutBox() is not affected. Default: true.
     */
    static bool AboutFlashEnabled();
    /** Switches the about-box flash of every control on or off; see AboutFlashEnabled(). */
    static void setAboutFlashEnabled(bool enabled);

    /**
     * @name Container notifications
     * Called by a container that hosts the control as a form designer does.
     * @{
     */
    /// An ambient property of the container changed: redraws, except for "UIDead" (any case).
    void AmbientChanged(const QString &name);
    /// The container lets the control go: releases Resources(), whose changes no longer redraw.
    void Terminate();
    /**
     * Restores the settings the container saved (keys as the property names). The fields are set
     * directly: nothing is checked, redrawn or notified; then the settings copy is filled. At
     * design time a random sample chart replaces the resources. Errors are shown as an error
     * report, not raised.
     */
    void ReadProperties(PropertyBag &bag);
    /// Saves the settings into `bag`, leaving out those at their defaults.
    void WriteProperties(PropertyBag &bag) const;
    /// @}
    /**
     * Where the design-time sample chart's uniform numbers in [0, 1) come from; empty: the
     * library's generator, never seeded explicitly.
     */
    void setRandomSource(std::function<double()> source);

    /**
     * Shows the modal property window on the chart's document properties and graph settings;
     * with `bReadOnly` nothing can be changed. Settings confirmed there become the control's
     * (each emitting propertyChanged()) and the chart is redrawn.
     */
    Q_INVOKABLE void DisplayPropertyWindow(bool bReadOnly = false);

    /// The clock the deferred redraw after a resize reads (not owned; null: Clock::system()).
    void setClock(Clock *clock);

    /// 144 x 103 pixels, the size of a newly placed control.
    QSize sizeHint() const override;

    /**
     * @name Zoom and pan
     * @{
     */
    /**
     * Whether the user may zoom and pan the axis: Ctrl+wheel and a pinch zoom around the pointer,
     * Shift+wheel and a horizontal wheel pan, Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom around the
     * focused bar (or the middle) and back to the whole axis. Parts of a wheel notch (touchpads,
     * smooth wheels) add up, and a touchpad's pixel movement pans by as many pixels; a turn
     * that cannot zoom or pan any further goes on to the parent. False by default; turning it off
     * shows the whole axis again. The view is no chart setting: MinX, MaxX, Dirty, saved files,
     * printing and SavePicture never see it. A zoomed axis ticks on whole multiples of
     * IncrementHorz counted from MinX (of a smaller step of 1, 2 or 5 times a power of ten where
     * fewer than four would show), each label naming exactly its grid line's value.
     */
    bool AllowZoom() const;
    /// Sets AllowZoom(); false also resets the view (see ResetView()).
    void setAllowZoom(bool value);
    /// The first axis value the plot shows: MinX unless zoomed.
    double ViewMinX() const;
    /// The last axis value the plot shows: MaxX unless zoomed.
    double ViewMaxX() const;
    /**
     * Shows the axis from `dMinX` to `dMaxX`, cut to MinX..MaxX, and redraws; works whether or
     * not AllowZoom is on. Emits ViewChanged when the view changed.
     * @throws Vanechart::Error 380 "The view range has to lie on the axis and end after it
     *         starts." unless the cut range still starts before it ends.
     */
    void SetViewRange(double dMinX, double dMaxX);
    /// Shows the whole axis again (emits ViewChanged when it was zoomed).
    void ResetView();
    /// @}

    /**
     * Whether the user may move tasks and their ends by dragging the bars with the left button,
     * or with Shift+Left/Right (the task) and Ctrl+Shift+Left/Right (its end) on the bar the
     * keyboard marks. Ends snap to DecimalPlaces; a task stops at its neighbours and at the
     * axis ends. The model changes once, when the drag ends, and TaskChanged follows. A drag
     * lasts only while the left button is down: a movement without it (the release went to a
     * loop the host ran in MouseDown) ends the drag as Escape does. False by default.
     */
    bool AllowTaskEdit() const;
    /// Sets AllowTaskEdit(); false also cancels a drag under way.
    void setAllowTaskEdit(bool value);

    /**
     * @name Undo and redo
     * The chart can keep a history of its changes: resources, tasks, categories and axis labels
     * added, removed or changed, every chart setting and the document properties,
     * whoever makes them (a drag, a key, the property window, the item model or the host's own
     * calls). One user action is one step: a drag, a key move, the property window's OK, a
     * chart read by ReadChart() and every beginChange()/endChange() pair; another call is a step
     * of its own. Each step has a text for a menu ("Move task 'Design'", "Add resource 'Steel
     * crew'", "Change title"). Undoing and redoing raise the usual events and redraw, and Dirty
     * is false exactly when the chart is back as last opened or saved. OpenFile() starts the
     * history over. At most 100 steps are kept; a step that would hold more than the chart
     * itself is not kept and clears the history (the stack's canUndoChanged() and cleanChanged()
     * tell). A change made inside the Font() object is a step too ("Change font"). GridMode,
     * UseAxisText, DateAxis and the axis labels, which chart files do not hold, leave Dirty
     * alone, undone or redone; DoUpdate, a drawing switch, is not recorded.
     *
     * @code
     * chart->setUndoEnabled(true);
     * editMenu->addAction(chart->UndoStack()->createUndoAction(editMenu));
     * editMenu->addAction(chart->UndoStack()->createRedoAction(editMenu));
     * chart->beginChange(QStringLiteral("Plan the week"));
     * chart->Resources()->Add(QStringLiteral("Steel crew"))->Tasks()->Add(1, 3);
     * chart->setMaxX(200);
     * chart->endChange(); // one step
     * @endcode
     * @{
     */
    /**
     * The stack the steps are kept on, owned by the control; asking for it turns the history
     * on. With AllowTaskEdit on, the control also takes QKeySequence::Undo and Redo while it has
     * the focus, unless a shortcut of its window claims them first.
     */
    QUndoStack *UndoStack() const;
    /// Whether changes are recorded; false until setUndoEnabled(true) or UndoStack().
    bool UndoEnabled() const;
    /// Turns the history on or off; off forgets it.
    void setUndoEnabled(bool value);
    /**
     * Opens a step named `text`: the changes until the matching endChange() are undone and
     * redone as one. Pairs nest; the outermost text that is not empty names the step, and a
     * step without one is named after its first change.
     */
    void beginChange(const QString &text);
    /// Closes the pair beginChange() opened; a step that changed nothing is not kept.
    void endChange();
    /// @}

    /**
     * @name Scrolling bands
     * @{
     */
    /**
     * The least height of a resource's band in the chart's pixels; 0 (the default) lets the bands
     * share the plot's height however low they become. When the bands would be lower, they keep
     * this height and the plot shows as many resources as fit, scrolled with the wheel (three
     * resources a notch; parts of a notch and a touchpad's pixels add up, and a turn past the
     * first or last resource goes on to the parent), the scroll bar at the plot's right,
     * PageUp/PageDown and the keyboard's focus; the title and the axis stay. Printing and
     * pictures show every resource as before.
     */
    qint32 MinBandHeight() const;
    /**
     * Sets MinBandHeight() and redraws when it changed. Not a chart setting: nothing is copied
     * and no propertyChanged() is emitted.
     * @throws Vanechart::Error 380 "MinBandHeight has to be zero or greater." for a negative
     *         value.
     */
    void setMinBandHeight(qint32 value);
    /// The resource (from 1) whose band is the plot's first; 1 unless scrolled.
    qint16 FirstVisibleResource() const;
    /// Scrolls resource `Index` (from 1) to the top of the plot, or as near as the last ones allow.
    void ScrollToResource(qint16 Index);
    /// @}

Q_SIGNALS:
    /// A button was pressed and released on the same legend entry of resource `ResourceIndex`
    /// (from 1).
    void LegendClick(qint16 ResourceIndex);
    /// A redraw begins (not emitted while printing).
    void DrawStart();
    /// A redraw has ended (not emitted while printing).
    void DrawDone();
    /// A press that hit no bar or legend entry, and the release, both lay inside the plot.
    void Click(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// A resource or a task was added to Resources(); the chart is redrawn already.
    void ItemAdded();
    /// A resource or a task was removed from Resources(); the chart is redrawn already.
    void ItemRemoved();
    /**
     * A button was pressed on a bar and released on a bar (also by Enter on the bar the keyboard
     * marks): task `TaskIndex` of resource `ResourceIndex`, both from 1, of the release.
     */
    void BarClick(qint16 ResourceIndex, qint16 TaskIndex);
    /// A press that hit no bar or legend entry, and the release, both lay outside the plot.
    void MarginClick(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// A button was pressed on the chart.
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// The pointer moved over the chart; `Button` holds the buttons that are down.
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// A button was released on the chart, after any click signal it made.
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// The control was resized; the chart is blank until the deferred redraw.
    void Resize();
    /// A property was assigned (`name` as in the property list), as reported to the ControlSite.
    void propertyChanged(const QString &name);
    /// The visible part of the axis changed (zoom, pan, reset or a new axis range).
    void ViewChanged();
    /// The user moved a task or one of its ends; the chart is redrawn already.
    void TaskChanged(qint16 ResourceIndex, qint16 TaskIndex);

protected:
    /// Gestures, the bar tooltip, and the keys zooming and task editing take before shortcuts.
    bool event(QEvent *event) override;
    /// Blanks the chart, emits Resize() and starts the deferred redraw.
    void resizeEvent(QResizeEvent *event) override;
    /// @name Pointer and keyboard
    /// Turned into the mouse and click signals, zoom, scrolling and task editing.
    /// @{
    void mousePressEvent(QMouseEvent *event) override; ///< Emits MouseDown().
    void mouseDoubleClickEvent(QMouseEvent *event) override; ///< A second press: MouseDown().
    void mouseMoveEvent(QMouseEvent *event) override; ///< Emits MouseMove().
    void mouseReleaseEvent(QMouseEvent *event) override; ///< Clicks, then MouseUp().
    void keyPressEvent(QKeyEvent *event) override; ///< Bar focus, zoom, scrolling, task editing.
    void focusInEvent(QFocusEvent *event) override; ///< By keyboard: marks a bar and frames it.
    void focusOutEvent(QFocusEvent *event) override; ///< Hides the focus frame.
    void wheelEvent(QWheelEvent *event) override; ///< Zooms, pans or scrolls the bands.
    /// @}
    /// Each showing flashes the about box for up to a second, unless the host switched it off.
    void showEvent(QShowEvent *event) override;

private:
    // Writes through the meta-object (a form designer's property editor, QObject::setProperty)
    // report a refused value instead of raising it: no exception may cross Qt's meta-calls.
    void writeDecimalPlaces(qint16 value);
    void writeMaxX(double value);
    void writeMinX(double value);
    void writeMinBandHeight(qint32 value);

    friend class PlotvanePrivate;
    std::unique_ptr<PlotvanePrivate> const d;
};

} // namespace Vanechart
