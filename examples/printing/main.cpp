// Opens a chart file and shows it in the print preview, landscape and fitted to one page. The
// print options dialog comes first with these choices made; Print in the preview prints.
//     plotvane-printing-example plan.pvd
#include <QApplication>
#include <cstdio>

#include <Sheetcraft/PrintOptions>
#include <Vanechart/Plotvane>

using namespace Vanechart;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: plotvane-printing-example CHART.pvd\n", stderr);
        return 2;
    }
    Plotvane::setAboutFlashEnabled(false);

    // The chart is laid out for paper; the widget need not be shown to print or preview.
    Plotvane chart;
    if (!chart.OpenFile(QString::fromLocal8Bit(argv[1])))
        return 1; // the control has already shown why

    auto options = chart.PrintOptions();
    options->setOrientation(Sheetcraft::Landscape);
    options->setFitToPage(true); // the options dialog opens with these choices made

    return chart.GoPreview() ? 0 : 1;
}
