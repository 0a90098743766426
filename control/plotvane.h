// Plotvane control: the Gantt-chart widget a host places on a window.
#pragma once

#include "vanechartglobal.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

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

// The chart control. Every assignment of a property that changes the picture stores the value,
// copies it into the resource collection's settings copy where the chart file keeps it, redraws
// and reports the change (propertyChanged and the site). Refusals raise Vanechart::Error 380.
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
    Q_PROPERTY(bool DoUpdate READ DoUpdate WRITE setDoUpdate DESIGNABLE false)
    Q_PROPERTY(bool Dirty READ Dirty WRITE setDirty DESIGNABLE false)
    Q_PROPERTY(QImage Image READ Image)
    Q_PROPERTY(bool AllowZoom READ AllowZoom WRITE setAllowZoom)
    Q_PROPERTY(bool AllowTaskEdit READ AllowTaskEdit WRITE setAllowTaskEdit)
    Q_PROPERTY(qint32 MinBandHeight READ MinBandHeight WRITE writeMinBandHeight)

public:
    // A control for a container site: a new control with its properties initialised; its
    // container restores saved settings with ReadProperties (the site is not owned and must
    // outlive the control). Without a site, the control is one restored at run time from an
    // empty saved form: the application's font, the defaults of every property, and the bar
    // tooltip running, as after ReadProperties on a bag without entries.
    explicit Plotvane(QWidget *parent = nullptr, ControlSite *site = nullptr);
    ~Plotvane() override;

    ColorValue BackColor() const;
    void setBackColor(ColorValue value);
    ColorValue TextColor() const;
    void setTextColor(ColorValue value);
    QString GraphTitle() const;
    void setGraphTitle(const QString &value);
    QString XAxisName() const;
    void setXAxisName(const QString &value);
    // Refuses negative values.
    qint16 DecimalPlaces() const;
    void setDecimalPlaces(qint16 value);
    // Each end must stay on its side of the other; SetMinMaxX moves both at once.
    double MaxX() const;
    void setMaxX(double value);
    double MinX() const;
    void setMinX(double value);
    // Zero is refused with a warning box (no error); negative values are taken.
    double IncrementHorz() const;
    void setIncrementHorz(double value);
    bool ShowLegend() const;
    void setShowLegend(bool value);
    ColorValue ShadowColor() const;
    void setShadowColor(ColorValue value);
    ColorValue GridColor() const;
    void setGridColor(ColorValue value);
    qint32 Mode() const;
    void setMode(qint32 value);
    qint32 GridMode() const;
    void setGridMode(qint32 value);
    bool UseAxisText() const;
    void setUseAxisText(bool value);
    // While false nothing is drawn; the first assignment of true (and every later one that
    // follows a false) redraws.
    bool DoUpdate() const;
    void setDoUpdate(bool value);
    // The resource collection's modified flag.
    bool Dirty() const;
    void setDirty(bool value);
    // The picture as drawn last, in the screen's device pixels: on a high-DPI screen it has
    // more pixels than the widget and carries the screen's device pixel ratio. Pointer events
    // and bar rectangles are in these pixels too.
    QImage Image() const;

    // Shared with the surface and the settings copy: changing its attributes changes all three.
    std::shared_ptr<ChartFont> Font() const;
    void setFont(const std::shared_ptr<ChartFont> &font);
    using QWidget::setFont;
    // Replacing the collection copies nothing and redraws nothing; the new collection's
    // additions and removals redraw from then on.
    std::shared_ptr<pvnRsrcCol> Resources() const;
    void setResources(const std::shared_ptr<pvnRsrcCol> &resources);
    std::shared_ptr<pvnCategoryCol> Categories() const;
    void setCategories(const std::shared_ptr<pvnCategoryCol> &categories);
    // Created empty when read while unset.
    std::shared_ptr<pvnTextCol> AxisLabels() const;
    void setAxisLabels(const std::shared_ptr<pvnTextCol> &labels);

    // The methods are invokable by name for late-bound hosts (see DispatchTable).
    // Redraws the whole chart (nothing while DoUpdate is false).
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void SetMinMaxX(qint32 lMinX, qint32 lMaxX);
    // Loads a chart file; true when the file was read. The control redraws either way.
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
    // Writes a chart file; the writer reports failures and clears Dirty on success. True when
    // the file was written.
    Q_INVOKABLE bool Save(const QString &sFileName);

    // The print settings GoPrint and GoPreview start from; created with its defaults when read
    // while unset. Setting replaces the reference.
    std::shared_ptr<Sheetcraft::PrintOptions> PrintOptions() const;
    void setPrintOptions(const std::shared_ptr<Sheetcraft::PrintOptions> &options);
    // Hands the chart to a print job: silently with PrintOptions as it is, else after the print
    // dialog. True when the chart was printed.
    Q_INVOKABLE bool GoPrint(bool bSilentMode = false);
    // Shows the chart in the print preview after the preview dialog; true when it was shown.
    Q_INVOKABLE bool GoPreview();
    // Writes the picture as a bitmap file; failures are reported, not raised.
    Q_INVOKABLE void SavePicture(const QString &sFileName = QString());
    // With bByEnding true the name's ending chooses the format: ".png" and ".bmp" write the
    // picture, ".svg" and ".pdf" draw the chart anew as a vector picture of the same layout
    // (texts stay texts); any other ending writes a bitmap as above.
    void SavePicture(const QString &sFileName, bool bByEnding);
    // Shows the library's about box until the user closes it.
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

    // Container notifications: an ambient property changed; the container lets the control go.
    void AmbientChanged(const QString &name);
    void Terminate();
    // Container notifications: the control is restored from the settings its container saved
    // (the fields are set directly: nothing is checked, redrawn or notified), or they are saved.
    // At design time both initialising and reading fill a random sample chart.
    void ReadProperties(PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;
    // Where the sample chart's uniform numbers in [0, 1) come from; empty: the library's
    // generator, never seeded explicitly.
    void setRandomSource(std::function<double()> source);

    // Shows the modal property window on the chart's document properties and graph settings;
    // graph settings confirmed there become the control's and the chart is redrawn.
    Q_INVOKABLE void DisplayPropertyWindow(bool bReadOnly = false);

    // The clock the deferred redraw after a resize reads (not owned; null: the system clock).
    void setClock(Clock *clock);

    QSize sizeHint() const override;

    /**
     * Whether the user may zoom and pan the axis: Ctrl+wheel and a pinch zoom around the pointer,
     * Shift+wheel and a horizontal wheel pan, Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom around the
     * focused bar (or the middle) and back to the whole axis. False by default; turning it off
     * shows the whole axis again. The view is no chart setting: MinX, MaxX, Dirty, saved files,
     * printing and SavePicture never see it.
     */
    bool AllowZoom() const;
    void setAllowZoom(bool value);
    /// The first axis value the plot shows: MinX unless zoomed.
    double ViewMinX() const;
    /// The last axis value the plot shows: MaxX unless zoomed.
    double ViewMaxX() const;
    /**
     * Shows the axis from `dMinX` to `dMaxX`, cut to MinX..MaxX, and redraws; works whether or
     * not AllowZoom is on. Raises Error 380 unless dMinX < dMaxX. Emits ViewChanged when the
     * view changed.
     */
    void SetViewRange(double dMinX, double dMaxX);
    /// Shows the whole axis again (emits ViewChanged when it was zoomed).
    void ResetView();

    /**
     * Whether the user may move tasks and their ends by dragging the bars with the left button,
     * or with Shift+Left/Right (the task) and Ctrl+Shift+Left/Right (its end) on the bar the
     * keyboard marks. Ends snap to DecimalPlaces; a task stops at its neighbours and at the
     * axis ends. The model changes once, when the drag ends, and TaskChanged follows. False by
     * default.
     */
    bool AllowTaskEdit() const;
    void setAllowTaskEdit(bool value);

    /**
     * The least height of a resource's band in the chart's pixels; 0 (the default) lets the bands
     * share the plot's height however low they become. When the bands would be lower, they keep
     * this height and the plot shows as many resources as fit, scrolled with the wheel, the
     * scroll bar at the plot's right, PageUp/PageDown and the keyboard's focus; the title and the
     * axis stay. Printing and pictures show every resource as before. Raises Error 380 for
     * negative values.
     */
    qint32 MinBandHeight() const;
    void setMinBandHeight(qint32 value);
    /// The resource (from 1) whose band is the plot's first; 1 unless scrolled.
    qint16 FirstVisibleResource() const;
    /// Scrolls resource `Index` (from 1) to the top of the plot, or as near as the last ones allow.
    void ScrollToResource(qint16 Index);

Q_SIGNALS:
    void LegendClick(qint16 ResourceIndex);
    void DrawStart();
    void DrawDone();
    void Click(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void ItemAdded();
    void ItemRemoved();
    void BarClick(qint16 ResourceIndex, qint16 TaskIndex);
    void MarginClick(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Resize();
    void propertyChanged(const QString &name);
    /// The visible part of the axis changed (zoom, pan, reset or a new axis range).
    void ViewChanged();
    /// The user moved a task or one of its ends; the chart is redrawn already.
    void TaskChanged(qint16 ResourceIndex, qint16 TaskIndex);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Each showing flashes the about box for up to a second, unless the host switched it off.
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
