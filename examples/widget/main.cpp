// A main window with a Gantt chart filled from code. Clicking a bar (or Tab, the arrow keys and
// Enter) shows the task in the status bar.
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

using namespace Vanechart;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Plotvane::setAboutFlashEnabled(false); // an embedded chart shows no about box on start

    QMainWindow window;
    auto chart = new Plotvane(&window);
    window.setCentralWidget(chart);

    chart->setDoUpdate(false); // the changes below draw once, when DoUpdate is back on
    chart->setGraphTitle(QStringLiteral("Kitchen refit"));
    chart->setXAxisName(QStringLiteral("Day"));
    chart->SetMinMaxX(0, 20);
    chart->setIncrementHorz(2);
    chart->Categories()->Add(QStringLiteral("Waiting"), 0x00A0A0A0); // colours are 0x00BBGGRR

    auto trades = chart->Resources();
    auto joiner = trades->Add(QStringLiteral("Joiner"), 0x00306090);
    joiner->Tasks()->Add(1, 4, QStringLiteral("Strip out"));
    joiner->Tasks()->Add(8, 12, QStringLiteral("Fit units"));
    auto electrician = trades->Add(QStringLiteral("Electrician"), 0x0000A0F0);
    electrician->Tasks()->Add(4, 6, QStringLiteral("First fix"));
    electrician->Tasks()->Add(6, 8, QStringLiteral("Plaster drying"), QStringLiteral("Waiting"));
    electrician->Tasks()->Add(13, 14, QStringLiteral("Second fix"));
    chart->setDoUpdate(true);

    // Resources and tasks are numbered from 1.
    QObject::connect(chart, &Plotvane::BarClick, &window, [&](qint16 resource, qint16 task) {
        auto owner = chart->Resources()->Item(resource);
        auto bar = owner->Tasks()->Item(task);
        window.statusBar()->showMessage(QStringLiteral("%1: %2 (%3 to %4)")
                                            .arg(owner->Name(), bar->Description())
                                            .arg(bar->XStart())
                                            .arg(bar->XEnd()));
    });

    window.statusBar()->showMessage(QStringLiteral("Click a bar"));
    window.resize(800, 400);
    window.show();
    return app.exec();
}
