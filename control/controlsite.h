// Plotvane control: what the control asks of the container it is placed in.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>
#include <memory>

namespace Vanechart {

class ChartFont;

/**
 * The container's side of a Plotvane control: whether the form runs (user mode) or is being
 * designed, its ambient font, and where property changes are reported so that a designer can
 * mark its form as changed. A host that designs forms implements it and passes it to the
 * control's constructor; the control does not own its site, which must outlive it.
 */
class VANECHART_EXPORT ControlSite
{
public:
    virtual ~ControlSite();

    /// True in run-time (user) mode, false while the form is being designed (the control then
    /// fills a random sample chart and shows no bar tooltips).
    virtual bool UserMode() const = 0;
    /// A new font object describing the container's ambient font (size in points); the control
    /// takes it as its font when it is new and as the default it saves fonts against.
    virtual std::shared_ptr<ChartFont> AmbientFont() const = 0;
    /// Called after a property of the control was assigned, with the property's name (as
    /// Plotvane::propertyChanged() carries it).
    virtual void PropertyChanged(const QString &name) = 0;

    /// The site used by a control placed without one (a DefaultControlSite): run-time mode, the
    /// application's font, property changes go nowhere. Shared, never null.
    static ControlSite *defaultSite();
};

/**
 * The site of a control placed without one: run-time mode; the ambient font is
 * QApplication::font() (or the library's default font when no widgets application exists);
 * property changes are ignored.
 */
class VANECHART_EXPORT DefaultControlSite : public ControlSite
{
public:
    bool UserMode() const override; ///< Always true.
    std::shared_ptr<ChartFont> AmbientFont() const override; ///< The application's font.
    void PropertyChanged(const QString &name) override; ///< Does nothing.
};

} // namespace Vanechart
