// Plotvane Test: the main window's commands that change a chart's settings and put it out.
#include "chartcommands.h"

#include "numerictext.h"
#include "programcontext.h"
#include "programdialogs.h"
#include "showerror.h"

#include <Sheetcraft/PrintOptions>
#include <Vanechart/Error>
#include <Vanechart/Plotvane>
#include <Vanechart/Rounding>
#include <Vanechart/UiServices>

#include <QCoreApplication>

namespace {

void tellPrintOutcome(bool printed)
{
    // Going through the current user services lets a test's replacement answer the box; both
    // outcomes use the Information icon and the application's name as the title.
    Vanechart::UiServices::current()->messageBox(
        printed ? QStringLiteral("Printing Complete!") : QStringLiteral("Printing Canceled!"),
        Vanechart::UiServices::Icon::Information, QCoreApplication::applicationName());
}

} // namespace

ChartCommands::ChartCommands(ProgramContext &context, QWidget *parent)
    : m_context(context)
    , m_parent(parent)
{ }

void ChartCommands::DecimalPlaces(Vanechart::Plotvane &chart) const
{
    // The prompt starts from the current value. A cancelled prompt gives nullopt, which reaches
    // numericValue() as empty text.
    const std::optional<QString> answer = m_context.dialogs().inputBox(m_parent,
        QStringLiteral("Enter the decimal places you wish to display."),
        QStringLiteral("Decimal Places"), QString::number(chart.DecimalPlaces()));
    const std::optional<double> value = numericValue(answer.value_or(QString()));
    // Only values in [0, 5) are taken, then rounded half to even, so 2.5 becomes 2 and 3.5 becomes
    // 4; a negative number or 5 is ignored without a message.
    if (value && *value >= 0 && *value < 5)
        chart.setDecimalPlaces(qint16(Vanechart::roundHalfEven(*value)));
}

void ChartCommands::GraphTitle(Vanechart::Plotvane &chart) const
{
    const std::optional<QString> answer
        = m_context.dialogs().inputBox(m_parent, QStringLiteral("Enter the Graph Title."),
            QStringLiteral("Graph Title"), chart.GraphTitle());
    // An empty answer is treated like a cancelled one, so the title cannot be cleared from here.
    if (answer && !answer->isEmpty())
        chart.setGraphTitle(*answer);
}

void ChartCommands::IncrementHorz(Vanechart::Plotvane &chart) const
{
    // Any parsed number, negative ones included, is passed on to the control, which does its own
    // checking.
    const std::optional<QString> answer
        = m_context.dialogs().inputBox(m_parent, QStringLiteral("Enter the Horizontal Increment."),
            QStringLiteral("Horizontal Increment"), numberText(chart.IncrementHorz()));
    // The control refuses zero with its own message.
    if (const std::optional<double> value = numericValue(answer.value_or(QString())))
        chart.setIncrementHorz(*value);
}

void ChartCommands::toggleShowLegend(Vanechart::Plotvane &chart)
{
    chart.setShowLegend(!chart.ShowLegend());
}

void ChartCommands::toggleUseAxisText(Vanechart::Plotvane &chart)
{
    chart.setUseAxisText(!chart.UseAxisText());
}

void ChartCommands::chooseColor(Vanechart::Plotvane &chart, ColorProperty property) const
{
    // Failures end the command silently; a dismissed dialog keeps the colour as it was.
    try {
        const std::optional<Vanechart::ColorValue> color
            = m_context.dialogs().chooseColor(m_parent);
        if (!color)
            return;
        // A ColorProperty outside the four cases leaves the chart untouched.
        switch (property) {
        case ColorProperty::Back:
            chart.setBackColor(*color);
            break;
        case ColorProperty::Fore:
            chart.setTextColor(*color);
            break;
        case ColorProperty::Grid:
            chart.setGridColor(*color);
            break;
        case ColorProperty::Shadow:
            chart.setShadowColor(*color);
            break;
        }
    } catch (const std::exception &) { }
}

void ChartCommands::SavePicture(Vanechart::Plotvane &chart) const
{
    FileDialogOptions options;
    options.title = QStringLiteral("Save Picture");
    options.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    options.defaultSuffix = QStringLiteral("bmp");
    try {
        // A cancelled save dialog gives nullopt, and nothing is written.
        if (const std::optional<QString> name = m_context.dialogs().saveFileName(m_parent, options))
            chart.SavePicture(*name);
    } catch (const Vanechart::Error &error) {
        // Only Vanechart::Error is reported, tagged with the menu handler's name; other exceptions
        // pass to the caller.
        ShowError(error, QStringLiteral("frmMDI.mnuFileSavePicture_Click"));
    }
}

void ChartCommands::Print(Vanechart::Plotvane &chart)
{
    // The bool returned by GoPrint() picks the message: false reports the print as cancelled.
    tellPrintOutcome(chart.GoPrint(false));
}

void ChartCommands::PrintFullPage(Vanechart::Plotvane &chart)
{
    // These settings are written into the chart's own print options, so they stay in force for
    // later prints: one copy, 100% zoom, fit to page.
    Sheetcraft::PrintOptions &options = *chart.PrintOptions();
    options.setCopies(1);
    options.setZoom(100);
    options.setOrientation(1);
    options.setFitToPage(true);
    tellPrintOutcome(chart.GoPrint(true));
}

void ChartCommands::Preview(Vanechart::Plotvane &chart)
{
    chart.GoPreview();
}

void ChartCommands::Properties(Vanechart::Plotvane &chart)
{
    chart.DisplayPropertyWindow(false);
}
