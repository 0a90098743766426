// Test support: a chart on a recording surface, ready for the layout and drawing functions.
#pragma once

#include "chartcontext_p.h"
#include "chartpass_p.h"
#include "recordingsurface.h"

#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/RecordingUiServices>

#include <array>

namespace Vanechart {

// A 400 x 300 recording surface, default properties, empty collections and recorded user
// services (error reports land in `ui.messages`).
struct ChartFixture
{
    RecordingUiServices ui;
    UiServicesScope scope { &ui };
    RecordingSurface surface { 400, 300 };
    ChartProperties props;
    std::shared_ptr<pvnRsrcCol> resources = pvnRsrcCol::create();
    std::shared_ptr<pvnCategoryCol> categories = pvnCategoryCol::create();
    std::shared_ptr<pvnTextCol> labels = pvnTextCol::create();
    // The errors of the stages run on ctx() and of the passes run by draw().
    ErrorReports errors;

    ChartContext ctx()
    {
        return { surface, props, resources.get(), categories.get(), labels.get(), &errors };
    }
    // One drawing pass; its errors join `errors`.
    void draw() { errors += drawChart(ctx()); }

    // Plain colours, easy to tell apart in pixel checks.
    static constexpr ColorValue TextInk = 0x111111;
    static constexpr ColorValue GridInk = 0x222222;
    static constexpr ColorValue ShadowInk = 0x555555;
    static constexpr ColorValue Paper = 0xFFFFFF;
    // Draws with those colours from here on, on a cleared surface with nothing recorded yet.
    void startDrawing();

    std::shared_ptr<pvnRsrcEl> addResource(const QString &name, ColorValue color = 0xFF);
    // The layout everyone can check by hand: two resources whose widest name is 40 pixels wide
    // ("Alpha" 35, "Bravo" 40) on 400 x 300, graph3d, axis 0 to 100 step 10.
    void setUpWorkedExample();
    // The errors met so far, as "<number> <procedure>" each: those shown as reports, then those
    // the engine returned.
    QStringList reports() const;
};

// Every task's bar rectangle as the tasks record it (BarLeft..BarBottom), resource by resource.
QList<std::array<qint32, 4>> recordedBars(const pvnRsrcCol &resources);

} // namespace Vanechart
