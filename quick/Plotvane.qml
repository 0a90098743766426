// Plotvane for Qt Quick: the chart item with its bar tooltip and an accessible child per bar.
import QtQuick
import QtQuick.Controls
import Vanechart

PlotvaneChart {
    id: chart

    Accessible.role: Accessible.Chart
    Accessible.name: graphTitle
    Accessible.focusable: true

    // The item names the bar under the pointer, or the one the keyboard marks, as the widget does;
    // the tip stands just below that point, inside the item where it fits.
    ToolTip {
        parent: chart
        text: chart.toolTipText
        visible: text !== ""
        delay: 200
        x: Math.max(0, Math.min(chart.toolTipPosition.x + 8, chart.width - width))
        y: chart.toolTipPosition.y + 16 + height <= chart.height
            ? chart.toolTipPosition.y + 16 : Math.max(0, chart.toolTipPosition.y - height - 4)
    }

    // One accessible child per drawn bar, made only while an assistive technology listens.
    Repeater {
        model: chart.accessibilityActive ? chart.bars : []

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
