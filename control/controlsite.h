// Plotvane control: what the control asks of the container it is placed in.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>
#include <memory>

namespace Vanechart {

class ChartFont;

// The container's side of the control: whether the form runs (user mode) or is being designed,
// its ambient font, and where property changes are reported so a designer can mark its form
// as changed. The control does not own its site.
class VANECHART_EXPORT ControlSite
{
public:
    virtual ~ControlSite();

    // True in run-time (user) mode, false while the form is being designed.
    virtual bool UserMode() const = 0;
    // A new font object describing the container's ambient font.
    virtual std::shared_ptr<ChartFont> AmbientFont() const = 0;
    // Called after a property of the control was assigned.
    virtual void PropertyChanged(const QString &name) = 0;

    // The site used by a control placed without one: run-time mode, the application's font,
    // property changes go nowhere.
    static ControlSite *defaultSite();
};

// Run-time mode; the ambient font is QApplication::font() (or the library's default font when
// no widgets application exists).
class VANECHART_EXPORT DefaultControlSite : public ControlSite
{
public:
    bool UserMode() const override;
    std::shared_ptr<ChartFont> AmbientFont() const override;
    void PropertyChanged(const QString &name) override;
};

} // namespace Vanechart
