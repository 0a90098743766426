// Plotvane control: property writes that arrive through the meta-object system.
#include "plotvane.h"

#include <Vanechart/Error>
#include <Vanechart/UiServices>

namespace Vanechart {

namespace {

// Designer and other callers of QMetaProperty::write cannot catch an exception: the refusal is
// shown as an error report naming the property, and the value stays as it was.
template<typename Assign> void writeReporting(Assign assign, const QString &property)
{
    try {
        assign();
    } catch (const Error &error) {
        reportError(error, property);
    }
}

} // namespace

void Plotvane::writeDecimalPlaces(qint16 value)
{
    writeReporting([&] { setDecimalPlaces(value); }, QStringLiteral("DecimalPlaces"));
}

void Plotvane::writeMaxX(double value)
{
    writeReporting([&] { setMaxX(value); }, QStringLiteral("MaxX"));
}

void Plotvane::writeMinBandHeight(qint32 value)
{
    writeReporting([&] { setMinBandHeight(value); }, QStringLiteral("MinBandHeight"));
}

void Plotvane::writeMinX(double value)
{
    writeReporting([&] { setMinX(value); }, QStringLiteral("MinX"));
}

} // namespace Vanechart
