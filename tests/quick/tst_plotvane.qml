// The Qt Quick item: its picture, its clicks and keys, its bindings, its model and failed loads.
import QtQuick
import QtTest
import Vanechart

Item {
    id: root

    property string title: "Harbour footbridge: construction"

    width: 400
    height: 300

    Plotvane {
        id: chart

        width: 400
        height: 300
        source: sampleChart
        graphTitle: root.title
    }

    // Both axis ends past the default 0 to 100, in the order that checking them one at a time
    // would refuse.
    Plotvane {
        id: shifted

        visible: false
        minX: -300
        maxX: -200
    }

    SignalSpy {
        id: drawn

        target: chart
        signalName: "drawDone"
    }

    SignalSpy {
        id: barClicks

        target: chart
        signalName: "barClicked"
    }

    SignalSpy {
        id: viewChanges

        target: chart
        signalName: "viewChanged"
    }

    SignalSpy {
        id: legendClicks

        target: chart
        signalName: "legendClicked"
    }

    TestCase {
        name: "Plotvane"
        when: windowShown

        property int grabs: 0

        // The item's picture as the window shows it, saved; returns the file.
        function grab() {
            const file = scratchPath + "/grab" + (++grabs) + ".png";
            grabImage(chart).save(file);
            return file;
        }

        // Runs `change` and waits for the drawing it causes.
        function drawnAfter(change) {
            const before = drawn.count;
            change();
            tryVerify(() => drawn.count > before);
        }

        function center(rect) {
            return Qt.point(rect.x + rect.width / 2, rect.y + rect.height / 2);
        }

        function init() {
            tryVerify(() => drawn.count > 0);
            root.title = "Harbour footbridge: construction";
            // The keyboard's focus frame shows over the picture.
            chart.focus = false;
            barClicks.clear();
            legendClicks.clear();
            if (chart.dirty)
                drawnAfter(() => chart.openFile(sampleChart));
        }

        function test_pictureIsTheRenderCommands() {
            const picture = grab();
            compare(pixels.differingPixels(picture, referencePicture), 0);
        }

        // A click names a bar only when press and release fall on that same bar.
        function test_barClickStaysOnOneBar_data() {
            return [{ tag: "first bar", press: [1, 1], release: [1, 1], clicked: true },
                    { tag: "second task of the second resource", press: [2, 2], release: [2, 2],
                      clicked: true },
                    { tag: "released on the next task", press: [1, 1], release: [1, 2],
                      clicked: false },
                    { tag: "released on another resource's bar", press: [2, 2], release: [1, 1],
                      clicked: false }];
        }

        function test_barClickStaysOnOneBar(data) {
            const pressed = chart.barRectangle(data.press[0], data.press[1]);
            const released = chart.barRectangle(data.release[0], data.release[1]);
            verify(pressed.width > 0 && released.width > 0);
            mousePress(chart, center(pressed).x, center(pressed).y);
            mouseRelease(chart, center(released).x, center(released).y);
            compare(barClicks.count, data.clicked ? 1 : 0);
            if (data.clicked) {
                compare(barClicks.signalArguments[0][0], data.press[0]);
                compare(barClicks.signalArguments[0][1], data.press[1]);
            }
            compare(legendClicks.count, 0);
        }

        // Each bar's rectangle covers exactly the pixels of its front face: the outline's first
        // and last columns and rows lie inside it, the row below it does not.
        function test_barRectanglesCoverTheDrawnFaces() {
            const image = grabImage(chart);
            const ink = chart.textColor;
            verify(chart.bars.length > 0);
            for (const bar of chart.bars) {
                const right = bar.x + bar.width - 1;
                const bottom = bar.y + bar.height - 1;
                const middle = Math.floor(bar.x + bar.width / 2);
                verify(Qt.colorEqual(image.pixel(bar.x, bar.y), ink), bar.name);
                verify(Qt.colorEqual(image.pixel(right, bottom), ink), bar.name);
                verify(Qt.colorEqual(image.pixel(middle, bottom), ink), bar.name);
                verify(!Qt.colorEqual(image.pixel(middle, bottom + 1), ink), bar.name);
                const rect = chart.barRectangle(bar.resourceIndex, bar.taskIndex);
                compare(Qt.rect(rect.x, rect.y, rect.width, rect.height),
                        Qt.rect(bar.x, bar.y, bar.width, bar.height));
            }
        }

        function test_otherButtonsClickNothing() {
            const at = center(chart.barRectangle(1, 1));
            mouseClick(chart, at.x, at.y, Qt.RightButton);
            mouseClick(chart, at.x, at.y, Qt.MiddleButton);
            compare(barClicks.count, 0);
        }

        // The view and the bands from script; zooming, scrolling and editing by input are tried
        // against the widget in the interaction tests.
        function test_viewAndBandsFromScript() {
            viewChanges.clear();
            chart.setViewRange(4, 12);
            compare([chart.viewMinX, chart.viewMaxX], [4, 12]);
            compare(viewChanges.count, 1);
            ignoreWarning(/The view range has to lie on the axis and end after it starts\./);
            chart.setViewRange(50, 60);
            compare([chart.viewMinX, chart.viewMaxX], [4, 12]);
            chart.resetView();
            compare([chart.viewMinX, chart.viewMaxX], [0, 32]);
            compare(viewChanges.count, 2);

            ignoreWarning(/MinBandHeight has to be zero or greater\./);
            chart.minBandHeight = -1;
            compare(chart.minBandHeight, 0);
            // One band of the sample's five fits.
            drawnAfter(() => chart.minBandHeight = 100);
            drawnAfter(() => chart.scrollToResource(3));
            compare(chart.firstVisibleResource, 3);
            drawnAfter(() => chart.scrollToResource(99));
            compare(chart.firstVisibleResource, 5);
            drawnAfter(() => chart.minBandHeight = 0);
            compare(chart.firstVisibleResource, 1);
        }

        function test_declaredAxisEndsAreOneRange() {
            compare(shifted.minX, -300);
            compare(shifted.maxX, -200);
        }

        function test_hoverShowsTheDescription() {
            const at = center(chart.barRectangle(1, 2));
            mouseMove(chart, at.x, at.y);
            compare(chart.toolTipText, "Detailed design");
            // The tip stands at the pointer, not at the item's edge.
            fuzzyCompare(chart.toolTipPosition.x, at.x, 1);
            fuzzyCompare(chart.toolTipPosition.y, at.y, 1);
            mouseMove(chart, 2, 2);
            compare(chart.toolTipText, "");
        }

        function test_dateAxisAddsTheDaysToTheTooltip() {
            chart.dateAxis = true;
            compare(chart.dateAxis, true);
            waitForRendering(chart);
            const at = center(chart.barRectangle(1, 2));
            mouseMove(chart, at.x, at.y);
            verify(chart.toolTipText.startsWith("Detailed design: "), chart.toolTipText);
            verify(chart.toolTipText.length > "Detailed design: ".length);
            mouseMove(chart, 2, 2);
            chart.dateAxis = false;
            waitForRendering(chart);
            const back = center(chart.barRectangle(1, 2));
            mouseMove(chart, back.x, back.y);
            compare(chart.toolTipText, "Detailed design");
            mouseMove(chart, 2, 2);
        }

        function test_keyboardWalksTheBars() {
            chart.forceActiveFocus();
            keyClick(Qt.Key_End);
            keyClick(Qt.Key_Home);
            compare(chart.toolTipText, "Survey and soil tests");
            keyClick(Qt.Key_Right);
            compare(chart.toolTipText, "Detailed design");
            const marked = chart.barRectangle(1, 2);
            compare(chart.toolTipPosition.x, marked.x);
            compare(chart.toolTipPosition.y, marked.y + marked.height);
            keyClick(Qt.Key_Return);
            compare(barClicks.count, 1);
            compare(barClicks.signalArguments[0][0], 1);
            compare(barClicks.signalArguments[0][1], 2);
            const focused = chart.bars.filter(bar => bar.focused);
            compare(focused.length, 1);
            compare(focused[0].name, "Detailed design");
        }

        function test_eachBarIsAnAccessibleChild() {
            compare(chart.Accessible.role, Accessible.Chart);
            compare(chart.Accessible.name, "Harbour footbridge: construction");
            const barChildren = () => {
                const names = [];
                for (let i = 0; i < chart.children.length; ++i) {
                    const child = chart.children[i];
                    if (child.Accessible.role === Accessible.Graphic)
                        names.push(child.Accessible.name);
                }
                return names;
            };
            // Nobody listening: no object per bar.
            pixels.setAccessibilityActive(false);
            compare(chart.accessibilityActive, false);
            compare(barChildren().length, 0);
            pixels.setAccessibilityActive(true);
            compare(chart.accessibilityActive, true);
            const names = barChildren();
            compare(names.length, chart.bars.length);
            verify(names.length > 0);
            verify(names.indexOf("Detailed design") >= 0);
            pixels.setAccessibilityActive(false);
            compare(barChildren().length, 0);
        }

        function test_aBindingRedraws() {
            const before = grab();
            drawnAfter(() => root.title = "Another title");
            compare(chart.graphTitle, "Another title");
            verify(pixels.differingPixels(before, grab()) > 0);
            verify(chart.dirty);
        }

        function test_anEditThroughTheModelShows() {
            const model = chart.model;
            const design = model.index(0, 0);
            const survey = model.index(0, 3, design); // its end
            compare(model.data(survey), 4);
            const before = grab();
            const width = chart.barRectangle(1, 1).width;
            drawnAfter(() => verify(model.setData(survey, 2, Qt.EditRole)));
            verify(chart.barRectangle(1, 1).width < width);
            verify(pixels.differingPixels(before, grab()) > 0);
            verify(chart.dirty);
            // A refused edit changes nothing.
            verify(!model.setData(model.index(0, 3, design), 6, Qt.EditRole));
            compare(model.data(survey), 2);
        }

        function test_savingAndLoadingClearDirty() {
            chart.mode = 0;
            verify(chart.dirty);
            const copy = scratchFolder + "/copy.pvd";
            verify(chart.save(copy));
            verify(!chart.dirty);
            chart.mode = 1;
            verify(chart.dirty);
            verify(chart.openFile(copy));
            verify(!chart.dirty);
            compare(chart.mode, 0);
            verify(chart.savePicture(scratchFolder + "/copy.png"));
        }

        // Every edit, through the model or a property, is taken back one step at a time; undone
        // to the opened chart the item is no longer dirty, and redone it is again.
        function test_undoAndRedo() {
            chart.undoEnabled = true;
            const model = chart.model;
            const survey = model.index(0, 3, model.index(0, 0)); // its end
            verify(!chart.canUndo);
            const mode = chart.mode;
            verify(model.setData(survey, 2, Qt.EditRole));
            chart.mode = 1 - mode;
            verify(chart.canUndo);
            compare(chart.undoText, "Change mode");
            drawnAfter(() => chart.undo());
            compare(chart.mode, mode);
            compare(chart.undoText, "Move task 'Survey and soil tests'");
            chart.undo();
            compare(model.data(survey), 4);
            verify(!chart.dirty);
            verify(!chart.canUndo);
            compare(chart.redoText, "Move task 'Survey and soil tests'");
            chart.redo();
            compare(model.data(survey), 2);
            verify(chart.dirty);
            chart.beginChange("Two at once");
            chart.mode = 1 - mode;
            chart.showLegend = !chart.showLegend;
            chart.endChange();
            compare(chart.undoText, "Two at once");
            chart.undo();
            compare(chart.mode, mode);
            chart.undoEnabled = false;
            verify(!chart.canUndo);
        }

        // A chart opened over an edited one replaces all of it: saved again it is the same file.
        function test_anOpenedChartReplacesTheEditedOne() {
            const model = chart.model;
            verify(model.setData(model.index(0, 0), "Renamed", Qt.EditRole));
            verify(model.removeRows(1, 1));
            chart.mode = 0;
            chart.decimalPlaces = 3;
            chart.backColor = "red";
            drawnAfter(() => verify(chart.openFile(sampleChart)));
            verify(!chart.dirty);
            compare(pixels.differingPixels(grab(), referencePicture), 0);
            const copy = scratchPath + "/reopened.pvd";
            verify(chart.save(copy));
            verify(pixels.sameBytes(copy, samplePath));
        }

        // A file that cannot be read whole leaves the edited chart as it was: its bars with their
        // category colours, its settings, its unsaved edits and dirty.
        function test_aFailedOpenChangesNothing_data() {
            return [{ tag: "missing file", file: scratchFolder + "/missing.pvd",
                      message: "The specified file does not exist." },
                    { tag: "file cut short", file: truncatedChart,
                      message: "Error: 62\r\nInput past end of file\r\nProcedure: FileOps.LoadFile" }];
        }

        function test_aFailedOpenChangesNothing(data) {
            const model = chart.model;
            const surveyEnd = model.index(0, 3, model.index(0, 0));
            drawnAfter(() => {
                verify(model.setData(surveyEnd, 2, Qt.EditRole));
                chart.mode = 0;
            });
            const before = grab();
            const bars = chart.bars.length;
            pixels.takeMessages();
            verify(!chart.openFile(data.file));
            compare(pixels.takeMessages(), [data.message]);
            // Drawn anew, so the picture shows what the chart holds now.
            drawnAfter(() => {
                chart.showLegend = false;
                chart.showLegend = true;
            });
            compare(pixels.differingPixels(before, grab()), 0);
            compare(chart.bars.length, bars);
            verify(chart.dirty);
            compare(chart.mode, 0);
            compare(model.data(surveyEnd), 2);
            compare(chart.source, sampleChart);
        }

        function test_refusedPropertiesKeepTheirValues_data() {
            // The same values the widget refuses, with the same texts.
            return [
                { tag: "MaxX below MinX", name: "maxX", value: -5, text: /MaxX must be greater than MinX/ },
                { tag: "MaxX not a number", name: "maxX", value: NaN, text: /MaxX must be greater than MinX/ },
                { tag: "MaxX infinite", name: "maxX", value: Infinity, text: /Invalid property value/ },
                { tag: "MinX minus infinity", name: "minX", value: -Infinity, text: /Invalid property value/ },
                { tag: "increment zero", name: "incrementHorz", value: 0, text: /can not be zero/ },
                { tag: "increment not a number", name: "incrementHorz", value: NaN, text: /Invalid property value/ },
                { tag: "increment infinite", name: "incrementHorz", value: Infinity, text: /Invalid property value/ },
                { tag: "decimal places negative", name: "decimalPlaces", value: -1, text: /DecimalPlaces has to be zero or greater/ },
                { tag: "decimal places too many", name: "decimalPlaces", value: 40000, text: /Invalid property value/ }
            ];
        }

        function test_refusedPropertiesKeepTheirValues(data) {
            var before = chart[data.name];
            ignoreWarning(data.text);
            chart[data.name] = data.value;
            compare(chart[data.name], before);
        }
    }
}
