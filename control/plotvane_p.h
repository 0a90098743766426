// Plotvane control: the control's state, shared by the source files that implement it.
#pragma once

#include "chartcontext_p.h"
#include "chartproperties.h"

#include <QMetaObject>
#include <QSize>
#include <QTimer>
#include <memory>

namespace Vanechart {

class Clock;
class ControlSite;
class ImageSurface;
class Plotvane;
class pvnCategoryCol;
class pvnRsrcCol;
class pvnTextCol;

class VANECHART_EXPORT PlotvanePrivate
{
public:
    explicit PlotvanePrivate(Plotvane *q, ControlSite *site);
    ~PlotvanePrivate();

    // The state of a control, for the library's own tools (pointer handling, printing, the
    // command line's layout report).
    static PlotvanePrivate *get(Plotvane *control);

    // The defaults of a new control, then the axis labels and the settings copy.
    void InitProperties();
    // Control settings -> the resource collection's settings copy (events suppressed).
    void StoreSeriesProps();
    // The settings copy -> the control's properties through their setters, without redraws.
    void ResetSeriesProps();

    // Follows the collection's additions and removals (the previous one is let go).
    void connectResources();
    // Writes the settings copy when the control still has a resource collection.
    template<typename Write> void copy(Write write)
    {
        if (resources)
            write(*resources);
    }
    void notify(const QString &name);
    // The resize notification and the deferred redraw after it.
    void resized();
    void timer2Tick();
    bool userMode() const;
    ChartContext context();

    Plotvane *const q;
    ControlSite *const site;
    Clock *clock;

    ChartProperties props;
    std::shared_ptr<pvnRsrcCol> resources;
    std::shared_ptr<pvnCategoryCol> categories;
    std::shared_ptr<pvnTextCol> axisLabels;
    QMetaObject::Connection itemAddedConnection;
    QMetaObject::Connection itemRemovedConnection;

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
    // Settings are being copied into the properties: redraws do nothing.
    bool Resetting = false;
    bool InResize = false;
    // The value last assigned through DoUpdate; initialising the properties leaves it alone.
    bool LastDoUpdate = false;
    bool InSampleChart = false;
    // When the control was last resized, in days (see Clock).
    double LastResize = 0;
    // The surface's size while it is fitted to a printed page.
    QSize SavedSurfaceSize;
};

} // namespace Vanechart
