// Qt Designer plugin: offers the Plotvane control in Designer's widget box.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace Vanechart {

// Plotvane in the "Charts" group. The controls it creates are in design mode, so a form being
// designed shows the random sample chart, and the property editor lists the chart's properties.
// Inside Designer the controls do not flash the about box when shown; a program that loads
// forms through the plugin without Designer (QUiLoader) keeps its own choice.
class PlotvaneDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit PlotvaneDesignerPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    QString domXml() const override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    bool m_initialized = false;
};

} // namespace Vanechart
