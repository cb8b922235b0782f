import QtQuick
import Zorvik

// One history event: kind dot, how long ago, the sentence, the "not trusted yet" badge for a new untrusted device
// and "›" when the device is listed now. A line the filter leaves out takes no height and draws nothing.
Item {
    id: line

    property real line_width: 0
    property int position: 0
    property string filter: ""
    property string kind_word: ""
    property string change_text: ""
    property string when_text: ""
    property int device_index: -1
    property bool needs_attention: false
    property bool not_trusted: false

    readonly property bool passes_filter: line.filter === "all" || line.filter === line.kind_word
                                          || (line.filter === "alerts" && line.needs_attention)
    readonly property bool highlighted: line.kind_word === "new" && line.not_trusted
    readonly property real line_height: line.passes_filter ? 30 : 0

    signal open_device(int device)

    width: line.line_width
    height: line.line_height
    visible: line.passes_filter

    Rectangle {
        objectName: "line_background"
        width: line.line_width
        height: line.line_height
        color: line.highlighted ? (Looks.dark ? "#4a3a12" : "#fff4e0")
                                : (line.position % 2 === 0 ? Themed.background(140, 0.036, 0.969, 1)
                                                           : Themed.background(137.1, 0.028, 0.984, 1))
    }

    Rectangle {
        objectName: "kind_dot"
        x: 8
        y: 11
        width: 8
        height: 8
        radius: 4
        color: line.kind_word === "left" ? "#e08a1e" : line.kind_word === "new" ? "#3a7bd5" : "#2fb055"
    }

    PlainLabel {
        objectName: "line_when"
        x: 26
        y: (line.line_height - height) / 2
        width: 110
        text: line.when_text
        color: Themed.text(142.5, 0.151, 0.416, 1)
        font.pixelSize: 12
    }

    PlainLabel {
        objectName: "line_sentence"
        x: 140
        y: (line.line_height - height) / 2
        width: Math.max(0, line.line_width - 300)
        text: line.change_text
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    Loader {
        objectName: "badge_slot"
        x: line.line_width - 150
        y: 5
        active: line.highlighted
        visible: active

        sourceComponent: Rectangle {
            objectName: "not_trusted_badge"
            width: 112
            height: 20
            radius: 10
            color: "#e8892f"

            PlainLabel {
                x: (112 - width) / 2
                y: (20 - height) / 2
                text: "not trusted yet"
                color: "#ffffff"
                font.pixelSize: 11
                font.weight: 700
            }
        }
    }

    Loader {
        objectName: "chevron_slot"
        x: line.line_width - 24
        y: (line.line_height - height) / 2
        active: line.device_index >= 0
        visible: active

        sourceComponent: PlainLabel {
            objectName: "line_chevron"
            text: "›"
            color: Themed.text(140.2, 0.656, 0.478, 1)
            font.pixelSize: 20
        }
    }

    MouseArea {
        objectName: "line_touch"
        width: line.line_width
        height: line.line_height
        enabled: line.device_index >= 0
        cursorShape: line.device_index >= 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: line.open_device(line.device_index)
    }
}
