pragma ComponentBehavior: Bound

import QtQuick
import Zorvik

// Asks which program opens a file of a share: the suggested programs first, then the others. It only reports the
// choice; the window's handler starts the program.
Item {
    id: chooser

    property var window

    readonly property real window_width: chooser.window ? chooser.window.width : 0
    readonly property real window_height: chooser.window ? chooser.window.height : 0
    readonly property int program_count: chooser.window && chooser.window.open_with_programs
                                         ? chooser.window.open_with_programs.count : 0
    readonly property int suggested: chooser.window ? chooser.window.open_with_suggested_count : 0
    readonly property bool two_groups: chooser.suggested > 0 && chooser.suggested < chooser.program_count
    readonly property real panel_height: Math.min(chooser.window_height - 40, 420)
    readonly property real list_height: chooser.panel_height - 48 - 62
    readonly property real content_height: 28 * chooser.program_count + 22 + 8 + (chooser.two_groups ? 22 : 0)

    // Hides the chooser before the window hears of the choice, so a handler that shows it again is not undone.
    function choose(index: int) {
        const shares_window = chooser.window
        if (!shares_window)
            return
        shares_window.open_with_open = false
        shares_window.open_with_program(index)
    }

    function cancel() {
        const shares_window = chooser.window
        if (!shares_window)
            return
        shares_window.open_with_open = false
        shares_window.focus_key_scope()
    }

    width: chooser.window_width
    height: chooser.window_height

    Rectangle {
        objectName: "open_with_backdrop"
        width: chooser.window_width
        height: chooser.window_height
        color: "#aa000000"
    }

    // Keeps clicks away from the window below; a click outside the panel closes nothing.
    MouseArea {
        objectName: "open_with_backdrop_area"
        width: chooser.window_width
        height: chooser.window_height
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: panel

        objectName: "open_with_panel"
        x: (chooser.window_width - 380) / 2
        y: (chooser.window_height - chooser.panel_height) * 0.5
        width: 380
        height: chooser.panel_height
        radius: 10
        color: Themed.background(135, 0.016, 0.973, 1)
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)

        MouseArea {
            objectName: "open_with_panel_area"
            width: 380
            height: chooser.panel_height
            acceptedButtons: Qt.AllButtons
        }

        PlainLabel {
            objectName: "open_with_title"
            x: 20
            y: 14
            width: 340
            height: 24
            text: "Open " + (chooser.window ? chooser.window.open_with_file : "") + " with"
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        Flickable {
            id: list

            objectName: "open_with_list"
            x: 12
            y: 48
            width: 342
            height: chooser.list_height
            contentWidth: 342
            contentHeight: chooser.content_height
            clip: true
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            PlainLabel {
                objectName: "open_with_first_header"
                x: 6
                y: 2
                text: chooser.suggested > 0 ? "Suggested"
                                            : (chooser.program_count > 0 ? "Other programs"
                                                                         : "No program was found for this file")
                font.pixelSize: 12
                font.weight: 700
                color: Themed.text(142.5, 0.151, 0.416, 1)
            }

            OpenWithOtherHeader {
                objectName: "open_with_other_header"
                visible: chooser.two_groups
                suggested_count: chooser.suggested
            }

            Repeater {
                objectName: "open_with_rows"
                model: chooser.window ? chooser.window.open_with_programs : null

                OpenWithProgramRow {
                    required property int index
                    required property string text

                    objectName: "open_with_row_" + index
                    row_index: index
                    name: text
                    suggested_count: chooser.suggested
                    onChosen: row_index => chooser.choose(row_index)
                }
            }
        }

        PageScrollBar {
            objectName: "open_with_scroll_bar"
            x: 357
            y: 48
            height: chooser.list_height
            view: list
        }

        PushButton {
            objectName: "open_with_cancel"
            x: 260
            y: chooser.panel_height - 50
            width: 100
            text: "Cancel"
            primary: false
            onClicked: chooser.cancel()
        }
    }
}
