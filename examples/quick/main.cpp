// Plotvane Quick: a window with the chart, a tree of its resources and tasks, and a few controls.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Plotvane Quick"));

    QQmlApplicationEngine engine;
#ifdef PLOTVANE_QML_DIR
    engine.addImportPath(QStringLiteral(PLOTVANE_QML_DIR));
#endif
    // The chart file named on the command line, if any.
    const QStringList arguments = QGuiApplication::arguments();
    const QUrl chart = arguments.size() > 1
        ? QUrl::fromLocalFile(QDir::current().absoluteFilePath(arguments.at(1)))
        : QUrl();
    engine.rootContext()->setContextProperty(QStringLiteral("initialChart"), chart);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    return QGuiApplication::exec();
}
