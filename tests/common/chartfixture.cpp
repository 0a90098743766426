// Test support: a chart on a recording surface, ready for the layout and drawing functions.
#include "chartfixture.h"

#include <Vanechart/pvnTaskEl>

#include <QRegularExpression>

namespace Vanechart {

std::shared_ptr<pvnRsrcEl> ChartFixture::addResource(const QString &name, ColorValue color)
{
    // Returns whatever the collection's Add returns; when the caller gives no colour, the header's
    // default of 0xFF is used.
    return resources->Add(name, color);
}

void ChartFixture::startDrawing()
{
    // Puts the fixed inks into the chart properties so drawn pixels can be matched against
    // TextInk, GridInk and ShadowInk.
    props.TextColor = TextInk;
    props.GridColor = GridInk;
    props.ShadowColor = ShadowInk;
    // The back colour must be set before Clear, because Clear fills every pixel with the back
    // colour current at that moment.
    surface.setBackColor(Paper);
    surface.Clear();
    // Runs after Clear so that the "Clear" operation itself is dropped and only the drawing that
    // follows is recorded.
    surface.forgetOps();
}

void ChartFixture::setUpWorkedExample()
{
    addResource(QStringLiteral("Alpha"));
    addResource(QStringLiteral("Bravo"));
    // "Alpha" keeps the default measure of 5 characters × 7 = 35. "Bravo" would also measure 35,
    // so the 40 override makes it the single widest name.
    surface.setTextWidth(QStringLiteral("Bravo"), 40);
}

QStringList ChartFixture::reports() const
{
    // Reduces a shown report to "<number> <procedure>". For example, "Error: -5\r\nBad
    // value\r\nProcedure: Layout" becomes "-5 Layout", and the middle may span several lines. A
    // message that doesn't match is kept whole.
    static const QRegularExpression report(
        QStringLiteral("^Error: (-?\\d+)\r\n.*\r\nProcedure: (\\w+)$"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    for (const RecordingUiServices::Message &message : ui.messages) {
        const QRegularExpressionMatch m = report.match(message.text);
        out << (m.hasMatch() ? m.captured(1) + QLatin1Char(' ') + m.captured(2) : message.text);
    }
    // Errors returned by the engine come after every shown message, whatever order they happened
    // in.
    for (const ErrorReport &error : errors)
        out << QString::number(error.number) + QLatin1Char(' ') + error.procedure;
    return out;
}

QList<std::array<qint32, 4>> recordedBars(const pvnRsrcCol &resources)
{
    QList<std::array<qint32, 4>> bars;
    // Both collections are indexed from 1 to Count inclusive.
    for (int r = 1; r <= resources.Count(); ++r) {
        const auto tasks = resources.Item(r)->Tasks();
        for (int t = 1; t <= tasks->Count(); ++t) {
            const auto task = tasks->Item(t);
            bars.append({ task->BarLeft(), task->BarTop(), task->BarRight(), task->BarBottom() });
        }
    }
    return bars;
}

} // namespace Vanechart
