// Plotvane Test: the main window's commands that change a chart's settings and put it out.
#pragma once

class ProgramContext;
class QWidget;

namespace Vanechart {
class Plotvane;
} // namespace Vanechart

// Each command acts on one chart control through its public interface; the control checks the
// values and redraws. Prompts and dialogs go through the program's context, message boxes
// through the user services, so that tests answer them.
class ChartCommands
{
public:
    enum class ColorProperty { Back, Fore, Grid, Shadow };

    // parent owns the prompts and dialogs shown.
    ChartCommands(ProgramContext &context, QWidget *parent);

    // The three prompts: an answer that is not taken changes nothing, without a message.
    void DecimalPlaces(Vanechart::Plotvane &chart) const;
    void GraphTitle(Vanechart::Plotvane &chart) const;
    void IncrementHorz(Vanechart::Plotvane &chart) const;
    static void toggleShowLegend(Vanechart::Plotvane &chart);
    static void toggleUseAxisText(Vanechart::Plotvane &chart);
    // A colour chosen in the colour dialog; a dismissed dialog changes nothing.
    void chooseColor(Vanechart::Plotvane &chart, ColorProperty property) const;

    void SavePicture(Vanechart::Plotvane &chart) const;
    // Prints after the print dialog, or silently on a full page with the settings kept on the
    // chart's print options; either way the outcome is told in words.
    static void Print(Vanechart::Plotvane &chart);
    static void PrintFullPage(Vanechart::Plotvane &chart);
    static void Preview(Vanechart::Plotvane &chart);
    static void Properties(Vanechart::Plotvane &chart);

private:
    ProgramContext &m_context;
    QWidget *m_parent;
};
