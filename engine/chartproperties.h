// Plotvane drawing engine: the chart settings a drawing pass reads.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>
#include <memory>

namespace Vanechart {

class ChartFont;

enum GridDisplayConstants : qint32 { grdNone = 0, grdLines = 1 };
enum GraphTypeConstants : qint32 { graph2d = 0, graph3d = 1 };

// The control's property fields, with the defaults of a new control.
struct ChartProperties
{
    bool UseAxisText = false;
    ColorValue BackColor = 0x80000005;
    qint16 DecimalPlaces = 0;
    bool DoUpdate = true;
    std::shared_ptr<ChartFont> Font;
    QString GraphTitle = QStringLiteral("Graph Title");
    qint32 GridMode = grdLines;
    ColorValue GridColor = 0x80000010;
    double IncrementHorz = 10;
    double MaxX = 100;
    double MinX = 0;
    qint32 Mode = graph3d;
    ColorValue ShadowColor = 0x80000008;
    bool ShowLegend = true;
    ColorValue TextColor = 0x80000008;
    QString XAxisName = QStringLiteral("X-Axis");
};

} // namespace Vanechart
