// Plotvane chart document: the checks a chart makes before it takes a setting.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>

namespace Vanechart {

// One table of the values a chart refuses, shared by every front end (the widget, OffscreenChart,
// the Qt Quick item), so that each accepts and refuses the same values with the same texts; a
// front end only decides how a refusal reaches its host.
class VANECHART_PRIVATE_EXPORT ChartChecks
{
public:
    enum class Verdict {
        Accept,
        Refuse, // an invalid value: error 380 with the text
        Warn, // a value the chart declines with a warning, keeping the old one
    };
    struct Result
    {
        Verdict verdict = Verdict::Accept;
        QString text;

        bool accepted() const { return verdict == Verdict::Accept; }
    };

    // Negative places: "DecimalPlaces has to be zero or greater."; more than a 16-bit count
    // holds is refused as an invalid value.
    static Result DecimalPlaces(qint64 value);
    // The axis ends: MinX below MaxX ("MaxX must be greater than MinX", a value that is not a
    // number included), and both finite.
    static Result Range(double minX, double maxX);
    // 0 is declined with the warning "The property 'IncrementHorz' can not be zero!"; a value
    // that is not a finite number is invalid.
    static Result IncrementHorz(double value);

    // Acts on `result` as the control's setters do: a refusal throws Error 380 with its text, a
    // warning shows a message box titled "Error!". Returns whether the value may be taken.
    static bool Enforce(const Result &result);
};

} // namespace Vanechart
