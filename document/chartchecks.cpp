// Plotvane chart document: the checks a chart makes before it takes a setting.
#include "chartchecks_p.h"

#include <Vanechart/Error>
#include <Vanechart/UiServices>

#include <cmath>

namespace Vanechart {

namespace {

    ChartChecks::Result refuse(const QString &text)
    {
        return { ChartChecks::Verdict::Refuse, text };
    }

    QString invalidValue()
    {
        return QStringLiteral("Invalid property value");
    }

} // namespace

ChartChecks::Result ChartChecks::DecimalPlaces(qint64 value)
{
    if (value < 0)
        return refuse(QStringLiteral("DecimalPlaces has to be zero or greater."));
    if (value > 32767)
        return refuse(invalidValue());
    return {};
}

ChartChecks::Result ChartChecks::Range(double minX, double maxX)
{
    // Written as a negated test so that a value that is not a number is refused as well.
    if (!(minX < maxX))
        return refuse(QStringLiteral("MaxX must be greater than MinX"));
    // An infinite end leaves no scale to draw or move tasks on.
    if (!std::isfinite(minX) || !std::isfinite(maxX))
        return refuse(invalidValue());
    return {};
}

ChartChecks::Result ChartChecks::IncrementHorz(double value)
{
    if (value == 0)
        return { Verdict::Warn, QStringLiteral("The property 'IncrementHorz' can not be zero!") };
    if (!std::isfinite(value))
        return refuse(invalidValue());
    return {};
}

bool ChartChecks::Enforce(const Result &result)
{
    switch (result.verdict) {
    case Verdict::Accept:
        return true;
    case Verdict::Refuse:
        throw Error::invalidPropertyValue(result.text);
    case Verdict::Warn:
        UiServices::current()->messageBox(
            result.text, UiServices::Icon::Warning, QStringLiteral("Error!"));
        break;
    }
    return false;
}

} // namespace Vanechart
