// Plotvane Test: the main window's chart settings, output, sample-chart and about-box commands.
#include "frmmdi.h"

#include "chartcommands.h"
#include "frmchild.h"
#include "frmresource.h"
#include "programabout.h"
#include "programcontext.h"
#include "samplecharts.h"
#include "showerror.h"

#include <Sheetcraft/DialogRunner>
#include <Vanechart/Error>
#include <Vanechart/frmAbout>
#include <Vanechart/Plotvane>

#include <QAction>
#include <QMenu>

namespace {

// "frmMDI.mnuColorSub_Click" for the action named "mnuColorSub(2)".
QString procedureName(const QAction *action)
{
    // Everything before the first '(' is kept, so a name without a parenthesis passes through
    // whole; the result names the failing command in the error report.
    return QStringLiteral("frmMDI.") % action->objectName().section(QLatin1Char('('), 0, 0)
        % QStringLiteral("_Click");
}

} // namespace

void frmMDI::connectChartCommands()
{
    // A command on the active chart does nothing without one, also when its shortcut arrives
    // while its menu item is disabled. A command, its dialog's OK included, is one step of the
    // chart's history, unless its window makes steps of its own.
    const auto onChart = [this](QAction *action,
                             std::function<void(Vanechart::Plotvane & chart)> command,
                             bool oneStep = true) {
        // The slot copies the action, the command and oneStep, because it outlives this function;
        // the action is kept so a failure can be reported under its own name.
        connect(action, &QAction::triggered, this, [this, action, command, oneStep] {
            frmChild *child = activeChild();
            if (!child)
                return;
            Vanechart::Plotvane &chart = *child->Plotvane1();
            // The step opens with an empty name, and catching Vanechart::Error inside keeps it
            // paired with the endChange below, so a failing command still closes its step.
            if (oneStep)
                chart.beginChange(QString());
            try {
                command(chart);
            } catch (const Vanechart::Error &error) {
                ShowError(error, procedureName(action));
            }
            if (oneStep)
                chart.endChange();
        });
    };
    // The lambdas below capture commands by value, since this local ends with the function while
    // the connections stay.
    const ChartCommands commands(m_context, this);

    // The resource dialog works on the live collection, so no step is opened here; Refresh runs
    // after the modal dialog returns, to redraw the chart with whatever it changed.
    onChart(mnuGraphResources, [this](Vanechart::Plotvane &chart) {
        frmResource dialog(m_context, this);
        dialog.setResources(chart.Resources());
        Sheetcraft::DialogRunner::exec(dialog);
        chart.Refresh();
    }, false);
    onChart(mnuDecimalPlaces,
        [commands](Vanechart::Plotvane &chart) { commands.DecimalPlaces(chart); });
    onChart(mnuGraphTitle, [commands](Vanechart::Plotvane &chart) { commands.GraphTitle(chart); });
    onChart(mnuIncrementHorz,
        [commands](Vanechart::Plotvane &chart) { commands.IncrementHorz(chart); });
    // These functions go straight into a std::function that takes only the chart, so they are
    // called without any ChartCommands object.
    onChart(mnuGraphSub[0], &ChartCommands::toggleShowLegend);
    onChart(mnuGraphSub[1], &ChartCommands::toggleUseAxisText);
    // Kept in the same order as mnuColorSub, so index i joins each menu item to its property: item
    // 0 is back, item 3 is shadow.
    const ChartCommands::ColorProperty colors[] = {
        ChartCommands::ColorProperty::Back,
        ChartCommands::ColorProperty::Fore,
        ChartCommands::ColorProperty::Grid,
        ChartCommands::ColorProperty::Shadow,
    };
    for (std::size_t i = 0; i < mnuColorSub.size(); ++i) {
        onChart(mnuColorSub[i], [commands, property = colors[i]](Vanechart::Plotvane &chart) {
            commands.chooseColor(chart, property);
        });
    }
    onChart(mnuFileSavePicture,
        [commands](Vanechart::Plotvane &chart) { commands.SavePicture(chart); });
    onChart(mnuFilePrint, &ChartCommands::Print);
    onChart(mnuFilePrintFullPage, &ChartCommands::PrintFullPage);
    onChart(mnuFilePreview, &ChartCommands::Preview);
    onChart(mnuFileProperties, &ChartCommands::Properties);

    // Each sample fills a new, modified chart window; the random numbers go on from one command
    // to the next.
    const auto sample
        = [this](QAction *action, std::function<void(Vanechart::Plotvane & chart)> fill) {
              connect(action, &QAction::triggered, this, [this, action, fill] {
                  // NewChart makes the window active and modified; the step is named after the
                  // menu caption with its mnemonic ampersands removed.
                  Vanechart::Plotvane &chart = *NewChart()->Plotvane1();
                  chart.beginChange(action->text().remove(QLatin1Char('&')));
                  try {
                      fill(chart);
                  } catch (const Vanechart::Error &error) {
                      ShowError(error, procedureName(action));
                  }
                  chart.endChange();
              });
          };
    // Every call draws from the shared context rather than a copy, so all three samples take
    // numbers from one sequence.
    const SampleCharts::RandomSource random = [this] { return m_context.random(); };
    sample(
        mnuTest1, [random](Vanechart::Plotvane &chart) { SampleCharts::fillTest1(chart, random); });
    // This sample uses no random source.
    sample(mnuTest3, &SampleCharts::fillCategoryTest1);
    sample(mnuTest4,
        [random](Vanechart::Plotvane &chart) { SampleCharts::fillCategoryTest2(chart, random); });

    // The window icon is in the context only while the box is open and is cleared afterwards; the
    // box receives it as a 32 by 32 pixmap.
    connect(mnuHelpAbout, &QAction::triggered, this, [this] {
        m_context.setAboutPicture(windowIcon());
        Vanechart::frmAbout dialog(programAbout(m_context.aboutPicture().pixmap(32, 32)), this);
        Sheetcraft::DialogRunner::exec(dialog);
        m_context.setAboutPicture(QIcon());
    });
}
