import QtQuick
import QtQuick.Layouts
import Zorvik

// One part of the place's path: its label, a "›" unless it is the last part, bold when it is; a click opens it.
Rectangle {
    id: part_button

    property var window
    property int part_index: 0
    property string location: ""
    property string label: ""

    readonly property bool is_last: part_button.part_index === part_button.window.path_part_count - 1
    readonly property real separator_room: part_button.is_last ? 0 : 8 + separator_metrics.advanceWidth

    Layout.preferredWidth: 7 + label_metrics.advanceWidth + part_button.separator_room + 7
    Layout.minimumWidth: 14 + part_button.separator_room
    Layout.preferredHeight: 24
    radius: 4
    color: touch.containsMouse ? Themed.background(136.8, 0.105, 0.937, 1) : "transparent"

    TextMetrics {
        id: label_metrics

        font: label_text.font
        text: part_button.label
    }
    TextMetrics {
        id: separator_metrics

        font.pixelSize: 14
        text: "›"
    }

    PlainLabel {
        id: label_text

        objectName: "path_part_label"
        x: 7
        width: Math.max(0, part_button.width - 14 - part_button.separator_room)
        height: 24
        text: part_button.label
        // 12.5 px has no whole pixel size; Qt's logical 96 dpi gives 0.75 pt per pixel.
        font.pointSize: 12.5 * 0.75
        font.weight: part_button.is_last ? 700 : 400
        color: Themed.text(144, 0.82, 0.239, 1)
        verticalAlignment: Text.AlignVCenter
        clip: true
    }

    PlainLabel {
        objectName: "path_part_separator"
        x: label_text.x + label_text.width + 8
        height: 24
        visible: !part_button.is_last
        text: "›"
        font.pixelSize: 14
        color: Themed.text(142.5, 0.151, 0.416, 1)
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch

        objectName: "path_part_touch"
        width: part_button.width
        height: 24
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            const w = part_button.window
            w.open_path_part(part_button.location)
            w.focus_key_scope()
        }
    }
}
