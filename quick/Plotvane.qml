// Plotvane for Qt Quick: the chart item with its bar tooltip and an accessible child per bar.
import QtQuick
import QtQuick.Controls
import Vanechart

PlotvaneChart {
    id: chart

    Accessible.role: Accessible.Chart
    Accessible.name: graphTitle
    Accessible.focusable: true

    // The item names the bar under the pointer, or the one the keyboard marks, as the widget does.
    ToolTip.text: toolTipText
    ToolTip.visible: toolTipText !== ""
    ToolTip.delay: 200

    Repeater {
        model: chart.bars

        Item {
            required property var modelData

            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            Accessible.role: Accessible.Graphic
            Accessible.name: modelData.name
            Accessible.focusable: true
            Accessible.focused: modelData.focused && chart.activeFocus
            Accessible.onPressAction: chart.barClicked(modelData.resourceIndex, modelData.taskIndex)
        }
    }
}
