import QtQuick
import Zorvik

// The strip at the bottom: the last action's result or a hint on using the window, and how many items are picked.
Rectangle {
    id: status_line

    property var window

    readonly property bool busy: status_line.window.busy
    readonly property string status_text: status_line.window.status_text
    readonly property bool shows_hint: status_line.status_text === ""
    // A result too long for one line wraps, up to four lines, and the strip grows upwards to show it whole. The hint
    // keeps to one line, cut off with an ellipsis, so that the strip does not grow while bold and shrink back.
    readonly property real text_height: Math.ceil(status_label.implicitHeight)

    width: status_line.window.width
    height: Math.max(30, status_line.text_height + 14)
    color: status_line.busy ? Themed.background(45.8, 0.349, 1.0, 1.0) : Themed.background(138.9, 0.079, 0.937, 1.0)

    Loader {
        objectName: "status_busy_bar_place"
        active: status_line.busy
        sourceComponent: SharesBusyBar {
            // qmllint disable unqualified
            window: status_line.window
        }
    }

    PlainLabel {
        id: status_label

        objectName: "status_text"
        x: 12
        width: status_line.width - 380
        height: status_line.height
        text: status_line.status_text !== ""
              ? status_line.status_text
              : "Double-click to open. Ctrl+click picks several. Copy and Paste also work with your desktop's file manager."
        font.pixelSize: 12
        font.weight: status_line.busy ? 700 : 400
        color: status_line.busy ? "#5a2f00"
                                : status_line.status_text !== "" ? Themed.text(144.0, 0.82, 0.239, 1.0)
                                                                 : Themed.text(142.5, 0.151, 0.416, 1.0)
        verticalAlignment: Text.AlignVCenter
        wrapMode: status_line.shows_hint ? Text.NoWrap : Text.Wrap
        maximumLineCount: status_line.shows_hint ? 1 : 4
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "picked_text"
        x: status_line.width - 138
        width: 126
        height: status_line.height
        text: status_line.window.selected_count < 1 ? "" : status_line.window.selected_count + " picked"
        font.pixelSize: 12
        font.weight: 700
        color: Themed.text(144.0, 0.82, 0.239, 1.0)
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }
}
