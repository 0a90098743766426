// Opens a chart file, adds a resource with a task, saves the chart in place and draws it into
// CHART.png and CHART.pdf next to it. Needs no display: run it with QT_QPA_PLATFORM=offscreen.
//     plotvane-files-example plan.pvd
#include <QApplication>
#include <QFileInfo>
#include <QSize>
#include <QStringList>
#include <cstdio>

#include <Vanechart/ChartFont>
#include <Vanechart/ChartRender>
#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/StderrUiServices>

using namespace Vanechart;

int main(int argc, char *argv[])
{
    // Drawing pictures needs a QApplication; the chart is drawn without a window.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: plotvane-files-example CHART.pvd\n", stderr);
        return 2;
    }
    const QString chartFile = QString::fromLocal8Bit(argv[1]);
    // The library reports file errors through the user services: here on standard error rather
    // than in message boxes.
    StderrUiServices services;
    UiServicesScope scope(&services);

    auto resources = pvnRsrcCol::create();
    auto categories = pvnCategoryCol::create();
    // The file's font is read into the chart's font object, which a widget brings along.
    resources->setFont(ChartFont::create());
    if (!FileOps::LoadFile(chartFile, *resources, *categories))
        return 1;

    try {
        // Tasks of one resource may not overlap; a refused task raises Error.
        auto review = resources->Add(QStringLiteral("Review"), 0x00808000);
        if (!review) { // names are keys: a second "Review" is not added
            std::fputs("the chart already has a resource named Review\n", stderr);
            return 1;
        }
        review->Tasks()->Add(resources->MinX(), resources->MaxX(), QStringLiteral("Sign-off"));
        resources->setGraphTitle(resources->GraphTitle() + QStringLiteral(" (reviewed)"));
    } catch (const Error &error) {
        std::fprintf(
            stderr, "error %d: %s\n", int(error.number()), qPrintable(error.description()));
        return 1;
    }
    if (!FileOps::SaveFile(chartFile, *resources, *categories))
        return 1;

    const QFileInfo info(chartFile);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QStringList pictures { QString(base + QStringLiteral(".png")),
        QString(base + QStringLiteral(".pdf")) };
    for (const QString &picture : pictures) {
        const ChartRenderResult result
            = renderChartFile(chartFile, picture, QSize(1000, 600), false);
        if (result.status != ChartRenderResult::Written) {
            std::fprintf(
                stderr, "%s not written: %s\n", qPrintable(picture), qPrintable(result.reason));
            return 1;
        }
        std::printf("%s\n", qPrintable(picture));
    }
    return 0;
}
