// Plotvane chart document: one chart's settings, collections and files, behind every view of it.
#pragma once

#include "chartchecks_p.h"

#include <Vanechart/ChartProperties>
#include <Vanechart/VanechartGlobal>

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace Vanechart {

class ChartFont;
class ChartHistory;
struct ErrorReport;
class pvnCategoryCol;
class pvnRsrcCol;
class pvnTextCol;

// A chart as the widget, OffscreenChart and the Qt Quick item show it: its properties, its
// resource, category and axis-label collections, the checked setters, opening, reading and
// saving, the transfer between the properties and the settings copy that files carry, and Dirty.
// It shows no UI and draws nothing: a setter answers with the check's verdict and changes nothing
// unless it is accepted, and each front end decides how a refusal reaches its host.
//
// Every change of a setting passes through one point, which emits settingChanged() once the new
// value is stored, copied into the settings copy and the axis labels are rebuilt. While the
// signal is delivered, previousProperties() holds the properties as they were before the change
// and properties() as they are now, so that a history of changes can record both in one place.
class VANECHART_PRIVATE_EXPORT ChartDocument : public QObject
{
    Q_OBJECT

public:
    // How a transfer of the settings copy meets a value the checks do not accept.
    enum class Refusals {
        Report, // as the control's setters: error 380 ends the transfer, a warning shows
        Skip, // the value is left out and the transfer goes on
    };

    // A chart with the properties of a new control and empty collections. The settings copy
    // holds the properties and the chart is not dirty.
    explicit ChartDocument(QObject *parent = nullptr);
    ~ChartDocument() override;

    const ChartProperties &properties() const;
    // The properties before the change settingChanged() reports; outside of it, properties().
    const ChartProperties &previousProperties() const;

    // The collections. A host may replace them or (resources) let go of them; the axis labels
    // are created on first use.
    std::shared_ptr<pvnRsrcCol> resources() const;
    void setResources(const std::shared_ptr<pvnRsrcCol> &resources);
    std::shared_ptr<pvnCategoryCol> categories() const;
    void setCategories(const std::shared_ptr<pvnCategoryCol> &categories);
    std::shared_ptr<pvnTextCol> axisLabels() const;
    void setAxisLabels(const std::shared_ptr<pvnTextCol> &labels);

    // The chart's undo history, off until a host turns it on. It follows the collections (and
    // starts over when one is replaced); opening a chart starts it over, a chart read in
    // (ReadChart) is one step, and so is every setter; a step taken back brings the properties
    // back from the settings copy (ResetSeriesProps with Refusals::Skip, and the copy's font
    // object), and GridMode, UseAxisText and DateAxis, which the copy lacks, through the setters.
    ChartHistory &history() const;

    // Where errors rebuilding the axis labels go; by default to the user services in use.
    void setErrorHandler(std::function<void(const QList<ErrorReport> &)> handler);

    // The settings. Each accepted value is stored and copied into the settings copy (GridMode,
    // UseAxisText and DoUpdate have no place there); the axis ends and the increment also
    // rebuild the axis labels.
    ChartChecks::Result setBackColor(ColorValue value);
    ChartChecks::Result setDecimalPlaces(qint64 value);
    ChartChecks::Result setGraphTitle(const QString &value);
    ChartChecks::Result setGridColor(ColorValue value);
    ChartChecks::Result setGridMode(qint32 value);
    ChartChecks::Result setIncrementHorz(double value);
    ChartChecks::Result setMaxX(double value);
    ChartChecks::Result setMinX(double value);
    ChartChecks::Result setMode(qint32 value);
    ChartChecks::Result setShadowColor(ColorValue value);
    ChartChecks::Result setShowLegend(bool value);
    ChartChecks::Result setTextColor(ColorValue value);
    ChartChecks::Result setUseAxisText(bool value);
    // Whether the axis counts in calendar units; like UseAxisText, no part of the settings copy.
    ChartChecks::Result setDateAxis(bool value);
    ChartChecks::Result setXAxisName(const QString &value);
    // An empty reference is refused: every text of the chart is measured with the font.
    ChartChecks::Result setFont(const std::shared_ptr<ChartFont> &value);
    ChartChecks::Result setDoUpdate(bool value);
    // Both axis ends at once, checked as a pair; the axis labels stay as they are.
    // settingChanged() reports an empty name.
    ChartChecks::Result setRange(double minX, double maxX);
    // What restoreProperties() does besides taking the properties.
    enum class Restore {
        Whole, // rebuilds the axis labels and writes the settings copy
        PropertiesOnly, // a reading broken off: the properties read so far, nothing else
    };
    // Takes every property as given, unchecked (a saved form, the defaults of a new control).
    // settingChanged() reports an empty name.
    void restoreProperties(const ChartProperties &properties, Restore restore = Restore::Whole);

    // The properties -> the settings copy, events held back.
    void StoreSeriesProps();
    // The settings copy -> the properties, each value through its setter in the order the
    // settings transfer gives, events held back. With Refusals::Report, error 380 is reported
    // under "ResetSeriesProps" and leaves the settings after it as they were, and a warning shows
    // a message box; with Refusals::Skip, refused values keep the current ones.
    void ResetSeriesProps(Refusals refusals = Refusals::Report);
    // Whether ResetSeriesProps() or a step of the history is taking settings over: views draw
    // once it is done rather than at each setting.
    bool transferringSettings() const;

    // Reads a chart file into the collections, takes its settings over and clears Dirty. Throws
    // the reading's errors (objectNotSet without collections); a refused setting is reported by
    // ResetSeriesProps().
    bool OpenFile(const QString &fileName);
    // Empties the resources and categories, lets `read` fill them and the settings copy, then
    // takes the settings over and clears Dirty; when `read` returns false nothing is taken over.
    bool ReadChart(const std::function<bool(pvnRsrcCol &, pvnCategoryCol &)> &read);
    // Puts a chart read elsewhere in place of this one: document properties, font, settings
    // copy, categories and resources, events held back so that views see one reset; then takes
    // the settings over as `refusals` says and clears Dirty. The resources move over, tasks and
    // all, leaving `from` without any.
    void takeChart(pvnRsrcCol &from, const pvnCategoryCol &fromCategories,
        Refusals refusals = Refusals::Skip);
    // Writes the chart file; throws the writing's errors (objectNotSet without collections).
    bool Save(const QString &fileName) const;

    // Whether the chart changed since it was last read or saved; false without resources.
    bool Dirty() const;
    void setDirty(bool value);

Q_SIGNALS:
    // A setting changed: `name` is the property's name, or empty when several changed at once.
    void settingChanged(const QString &name);
    // The resource collection was replaced (or let go).
    void resourcesReplaced();

private:
    template<typename Change, typename Copy>
    void commit(const QString &name, Change change, Copy copy, bool rebuildLabels);
    // Records a change of a setting chart files leave out, which the settings copy cannot bring
    // back; `set` brings it back.
    template<typename T>
    void recordUnheld(const QString &text, T ChartProperties::*field, const T &before,
        ChartChecks::Result (ChartDocument::*set)(T));
    template<typename T, typename Arg>
    void assign(const QString &name, T ChartProperties::*field, const T &value,
        void (pvnRsrcCol::*copyTo)(Arg), bool rebuildLabels);

    class Private;
    std::unique_ptr<Private> const d;
};

} // namespace Vanechart
