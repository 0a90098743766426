// Qt Designer plugin: offers the Plotvane control in Designer's widget box.
#include "plotvanedesignerplugin.h"

#include <Vanechart/ControlSite>
#include <Vanechart/Plotvane>
#include <Vanechart/PlotvaneIcon>

#include <QIcon>

namespace Vanechart {

namespace {

// Designer's forms are being designed, never run; Designer tracks property edits itself.
class DesignerSite : public DefaultControlSite
{
public:
    bool UserMode() const override { return false; }
};

} // namespace

PlotvaneDesignerPlugin::PlotvaneDesignerPlugin(QObject *parent)
    : QObject(parent)
{ }

QString PlotvaneDesignerPlugin::name() const
{
    return QStringLiteral("Vanechart::Plotvane");
}

QString PlotvaneDesignerPlugin::group() const
{
    return QStringLiteral("Charts");
}

QString PlotvaneDesignerPlugin::toolTip() const
{
    return QStringLiteral("Gantt chart");
}

QString PlotvaneDesignerPlugin::whatsThis() const
{
    return QStringLiteral("A Gantt chart of resources and their tasks along a numeric axis.");
}

QString PlotvaneDesignerPlugin::includeFile() const
{
    return QStringLiteral("plotvane.h");
}

QIcon PlotvaneDesignerPlugin::icon() const
{
    return QIcon(plotvaneIcon());
}

bool PlotvaneDesignerPlugin::isContainer() const
{
    return false;
}

QWidget *PlotvaneDesignerPlugin::createWidget(QWidget *parent)
{
    // A site must outlive its controls: this one lives as long as the plugin, which Designer
    // keeps loaded to its end.
    static DesignerSite site;
    return new Plotvane(parent, &site);
}

bool PlotvaneDesignerPlugin::isInitialized() const
{
    return m_initialized;
}

void PlotvaneDesignerPlugin::initialize(QDesignerFormEditorInterface *core)
{
    m_initialized = true;
    // Only Designer hands over its form editor. Its forms show and reshow controls all the
    // time, and each flash would hold the editor for up to a second.
    if (core)
        Plotvane::setAboutFlashEnabled(false);
}

QString PlotvaneDesignerPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++">
  <widget class="Vanechart::Plotvane" name="plotvane">
    <property name="geometry">
      <rect><x>0</x><y>0</y><width>400</width><height>300</height></rect>
    </property>
  </widget>
</ui>
)");
}

} // namespace Vanechart
