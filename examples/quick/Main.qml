// Plotvane Quick: the chart beside a tree of its resources and tasks, both editing the same chart.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vanechart

ApplicationWindow {
    id: window

    width: 1100
    height: 640
    visible: true
    title: "Plotvane Quick" + (chart.source.toString() !== "" ? " - " + chart.source : "")
           + (chart.dirty ? " *" : "")

    header: ToolBar {
        RowLayout {
            anchors.fill: parent

            TextField {
                Layout.preferredWidth: 260
                text: chart.graphTitle
                onEditingFinished: chart.graphTitle = text
            }
            CheckBox {
                text: "Legend"
                checked: chart.showLegend
                onToggled: chart.showLegend = checked
            }
            CheckBox {
                text: "Raised"
                checked: chart.mode === 1
                onToggled: chart.mode = checked ? 1 : 0
            }
            SpinBox {
                from: 1
                to: 100
                value: chart.incrementHorz
                onValueModified: chart.incrementHorz = value
            }
            Button {
                text: "Add resource"
                onClicked: chart.model.insertRows(chart.model.rowCount(), 1)
            }
            Button {
                text: "Undo"
                enabled: chart.canUndo
                ToolTip.visible: hovered && chart.canUndo
                ToolTip.text: chart.undoText
                onClicked: window.undo()
            }
            Button {
                text: "Redo"
                enabled: chart.canRedo
                ToolTip.visible: hovered && chart.canRedo
                ToolTip.text: chart.redoText
                onClicked: window.redo()
            }
            Button {
                text: "Save"
                enabled: chart.dirty && chart.source.toString() !== ""
                onClicked: chart.save(chart.source)
            }
            Item { Layout.fillWidth: true }
        }
    }

    SplitView {
        anchors.fill: parent

        TreeView {
            id: tree

            SplitView.preferredWidth: 420
            clip: true
            model: chart.model
            columnWidthProvider: column => column === 0 ? 190 : 55

            // Double-click a cell to edit it; the chart refuses what its rules do not allow.
            delegate: TreeViewDelegate {
                id: cell

                property bool editing: false

                // Over the text only: the arrow still opens and closes a resource.
                MouseArea {
                    anchors.fill: cell.contentItem
                    onDoubleClicked: cell.editing = true
                }

                // Cells a row has no field for are empty.
                contentItem: Label {
                    text: cell.model.display !== undefined ? cell.model.display : ""
                    elide: Text.ElideRight
                }

                TextField {
                    anchors.fill: cell.contentItem
                    visible: cell.editing
                    text: cell.model.edit !== undefined ? cell.model.edit : ""
                    onVisibleChanged: if (visible) forceActiveFocus()
                    onEditingFinished: {
                        cell.model.edit = text;
                        cell.editing = false;
                    }
                }
            }
        }

        Plotvane {
            id: chart

            SplitView.fillWidth: true
            undoEnabled: true
            // Large charts keep readable bands (16 pixels of the screen, in device pixels) that
            // scroll with the wheel and Page Up/Down; Ctrl+wheel zooms and bars can be dragged.
            minBandHeight: Math.round(16 * Screen.devicePixelRatio)
            allowZoom: true
            allowTaskEdit: true
            source: initialChart
            onBarClicked: (resourceIndex, taskIndex) =>
                status.text = "Bar " + resourceIndex + ", " + taskIndex
            onLegendClicked: resourceIndex => status.text = "Legend " + resourceIndex
            onClicked: (x, y) => status.text = "Plot at " + Math.round(x) + ", " + Math.round(y)
            onTaskChanged: (resourceIndex, taskIndex) =>
                status.text = "Task " + resourceIndex + ", " + taskIndex + " changed"
        }
    }

    // Every change to the chart, from the tree, the toolbar or a dragged bar, can be taken back.
    function undo() {
        if (!chart.canUndo)
            return;
        status.text = "Undo: " + chart.undoText;
        chart.undo();
    }
    function redo() {
        if (!chart.canRedo)
            return;
        status.text = "Redo: " + chart.redoText;
        chart.redo();
    }
    Shortcut {
        sequences: [StandardKey.Undo]
        onActivated: window.undo()
    }
    Shortcut {
        sequences: [StandardKey.Redo]
        onActivated: window.redo()
    }

    Connections {
        target: chart.model
        function onEditRefused(number, text) { status.text = "Refused: " + text + " (" + number + ")"; }
    }

    footer: Label {
        id: status

        padding: 4
        text: "Ready"
    }
}
