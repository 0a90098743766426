// Fills a chart from code, draws it without a window and saves the picture named on the command
// line; the chart's title comes from the other file, which uses the plain header names.
#include <Sheetcraft/PrintOptions>
#include <Vanechart/Vanechart>

#include <QApplication>
#include <cstdio>

QString chartTitle();

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: plotvane-consumer PICTURE.png\n");
        return 2;
    }
    Vanechart::Plotvane::setAboutFlashEnabled(false);
    Vanechart::Plotvane chart;
    chart.resize(400, 300);
    chart.setGraphTitle(chartTitle());
    chart.SetMinMaxX(0, 10);
    chart.Categories()->Add(QStringLiteral("Work"), 0x0000A000);
    auto team = chart.Resources()->Add(QStringLiteral("Team"), 0x00306090);
    team->Tasks()->Add(1, 4, QStringLiteral("Build"), QStringLiteral("Work"));

    Sheetcraft::PrintOptions options;
    options.setCopies(1);
    return chart.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
