// A main window with a Gantt chart filled from code, or read from the chart file (.pvd), JSON
// chart (.json) or CSV table (.csv) named on the command line; a table of dates shows a calendar.
// Clicking a bar (or Tab, the arrow keys and Enter) shows the task in the status bar; Ctrl+wheel
// zooms the axis and Shift+wheel pans it. Bars can be dragged (or moved with Shift+arrows), and
// the Edit menu undoes and redoes every change.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QUndoStack>

#include <Vanechart/ChartCsv>
#include <Vanechart/ChartDate>
#include <Vanechart/ChartJson>
#include <Vanechart/Plotvane>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <cstdio>

using namespace Vanechart;

namespace {

void fillFromCode(Plotvane &chart)
{
    chart.setDoUpdate(false); // the changes below draw once, when DoUpdate is back on
    chart.setGraphTitle(QStringLiteral("Kitchen refit"));
    chart.setXAxisName(QStringLiteral("Day"));
    chart.SetMinMaxX(0, 20);
    chart.setIncrementHorz(2);
    chart.Categories()->Add(QStringLiteral("Waiting"), 0x00A0A0A0); // colours are 0x00BBGGRR

    auto trades = chart.Resources();
    auto joiner = trades->Add(QStringLiteral("Joiner"), 0x00306090);
    joiner->Tasks()->Add(1, 4, QStringLiteral("Strip out"));
    joiner->Tasks()->Add(8, 12, QStringLiteral("Fit units"));
    auto electrician = trades->Add(QStringLiteral("Electrician"), 0x0000A0F0);
    electrician->Tasks()->Add(4, 6, QStringLiteral("First fix"));
    electrician->Tasks()->Add(6, 8, QStringLiteral("Plaster drying"), QStringLiteral("Waiting"));
    electrician->Tasks()->Add(13, 14, QStringLiteral("Second fix"));
    chart.setDoUpdate(true);
}

// Reads the file into the chart by its ending; prints what went wrong and returns false.
bool openFile(Plotvane &chart, const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("json") && suffix != QLatin1String("csv"))
        return chart.OpenFile(fileName); // reports its own errors
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(
            stderr, "cannot open %s: %s\n", qPrintable(fileName), qPrintable(file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringList errors;
    bool dates = false;
    const bool read = chart.ReadChart([&](pvnRsrcCol &resources, pvnCategoryCol &categories) {
        if (suffix == QLatin1String("json")) {
            QString why;
            const bool ok = ChartJson::fromJson(bytes, resources, categories, &why, &dates);
            errors << why;
            return ok;
        }
        ChartCsv::Settings settings;
        settings.graphTitle = QFileInfo(fileName).completeBaseName();
        settings.axisName = QString();
        return ChartCsv::fromCsv(bytes, resources, categories, settings, &errors, nullptr, &dates);
    });
    for (const QString &error : std::as_const(errors)) {
        if (!error.isEmpty())
            std::fprintf(stderr, "%s: %s\n", qPrintable(fileName), qPrintable(error));
    }
    chart.setDateAxis(dates);
    return read;
}

QString axisText(const Plotvane &chart, double value)
{
    if (!chart.DateAxis())
        return QString::number(value);
    return QLocale().toString(ChartDate::ToDateTime(value), QLocale::ShortFormat);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Plotvane::setAboutFlashEnabled(false); // an embedded chart shows no about box on start

    QMainWindow window;
    auto chart = new Plotvane(&window);
    window.setCentralWidget(chart);
    chart->setAllowZoom(true);
    chart->setAllowTaskEdit(true);

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        if (!openFile(*chart, arguments.at(1)))
            return 1;
        window.setWindowTitle(QFileInfo(arguments.at(1)).fileName());
    } else {
        fillFromCode(*chart);
        // The chart as built is the one undoing leads back to.
        chart->setDirty(false);
        window.setWindowTitle(chart->GraphTitle());
    }

    // The history starts from the chart as filled or read. The menu's shortcuts are the standard
    // undo and redo keys; the title's mark shows whether the chart differs from the one read.
    QUndoStack *history = chart->UndoStack();
    QMenu *edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction *undo = history->createUndoAction(edit, QStringLiteral("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = history->createRedoAction(edit, QStringLiteral("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addActions({ undo, redo });
    window.setWindowTitle(window.windowTitle() + QStringLiteral("[*]"));
    QObject::connect(history, &QUndoStack::indexChanged, &window,
        [&] { window.setWindowModified(chart->Dirty()); });

    // Resources and tasks are numbered from 1.
    QObject::connect(chart, &Plotvane::BarClick, &window, [&](qint16 resource, qint16 task) {
        auto owner = chart->Resources()->Item(resource);
        auto bar = owner->Tasks()->Item(task);
        window.statusBar()->showMessage(
            QStringLiteral("%1: %2 (%3 to %4)")
                .arg(owner->Name(), bar->Description(), axisText(*chart, bar->XStart()),
                    axisText(*chart, bar->XEnd())));
    });

    window.statusBar()->showMessage(
        QStringLiteral("Click a bar, or drag it; Ctrl+wheel zooms; Ctrl+Z undoes"));
    window.resize(800, 400);
    window.show();
    return app.exec();
}
