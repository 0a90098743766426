// Plotvane control: the property window for a chart's document properties and graph settings.
#pragma once

#include <QDialog>
#include <memory>

namespace Vanechart {

class pvnRsrcCol;
class frmGeneralPropertiesPrivate;

// The modal "Properties" window. The "General" page edits the resource collection's document
// properties, the "Graph" page five members of its settings copy. Ok writes both pages into
// the collection; Cancel, Close and Escape write nothing.
class frmGeneralProperties : public QDialog
{
    Q_OBJECT
public:
    explicit frmGeneralProperties(QWidget *parent = nullptr);
    ~frmGeneralProperties() override;

    // Opens a fresh window on resources, runs it modally and discards it. Returns
    // SettingsApplied: true when the window was confirmed after a graph field was edited.
    static bool run(
        std::shared_ptr<pvnRsrcCol> resources, bool readOnly, QWidget *parent = nullptr);

    // The collection being edited; reading it while unset creates an empty one.
    std::shared_ptr<pvnRsrcCol> Resources();
    // Keeps the collection and fills the fields from it.
    void setResources(std::shared_ptr<pvnRsrcCol> resources);

    // Read-only: "Close" instead of "Cancel", no "Ok", locked texts, a disabled check box.
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);

    // Whether a graph field was edited since the fields were filled.
    bool SettingsChanged() const;

    // The result of the last window, shared by the whole library.
    static bool SettingsApplied();
    static void setSettingsApplied(bool applied);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();

    std::unique_ptr<frmGeneralPropertiesPrivate> const d;
};

} // namespace Vanechart
