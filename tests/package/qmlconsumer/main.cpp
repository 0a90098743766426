// Imports the module Vanechart and makes a chart item; exits 1 with QML's errors when it cannot.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import Vanechart\nPlotvane { width: 320; height: 200; graphTitle: \"Installed\" }\n",
        QUrl());
    const std::unique_ptr<QObject> chart(component.create());
    if (!chart) {
        qCritical("%s", qPrintable(component.errorString()));
        return 1;
    }
    return chart->property("graphTitle") == QStringLiteral("Installed") ? 0 : 1;
}
