import QtQuick
import Zorvik

// One result line of the Status page: a tinted strip with a glyph, a message and optional action words. The whole
// strip is one click target.
Item {
    id: badge

    property string level: "ok"
    property string text: ""
    property string action: ""

    readonly property bool has_action: action !== ""
    // Level words are matched exactly; anything unknown reads as plain information.
    readonly property int look: level === "ok" ? 0 : level === "bad" ? 1 : level === "warn" ? 2 : 3

    signal clicked

    height: 28
    implicitHeight: 28

    Rectangle {
        objectName: "badge_box"
        width: badge.width
        height: 28
        radius: 3
        color: badge.look === 0 ? Themed.background(132, 0.082, 0.953, 1)
             : badge.look === 1 ? Themed.background(0, 0.124, 0.984, 1)
             : badge.look === 2 ? Themed.background(43.3, 0.212, 1.0, 1)
                                : Themed.background(207.3, 0.089, 0.969, 1)
    }

    PlainLabel {
        objectName: "badge_glyph"
        x: 8
        y: (28 - height) / 2
        width: 18
        text: ["✔", "✖", "▲", "ℹ"][badge.look]
        color: ["#1d8a3e", "#c62828", "#b57800", "#2f6fb0"][badge.look]
        font.pixelSize: 13
        font.weight: 700
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    PlainLabel {
        objectName: "badge_message"
        x: 30
        y: (28 - height) / 2
        width: Math.max(0, badge.width - 40 - (badge.has_action ? 120 : 0))
        text: badge.text
        color: badge.look === 1 ? "#7a1212" : Themed.text(142, 0.492, 0.239, 1)
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        // A line break in outside text must not make the strip taller.
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    PlainLabel {
        objectName: "badge_action"
        x: badge.width - 126
        y: (28 - height) / 2
        width: 118
        visible: badge.has_action
        text: badge.action
        color: Themed.text(144.4, 0.356, 0.353, 1)
        font.pixelSize: 12
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        objectName: "badge_click_area"
        width: badge.width
        height: 28
        cursorShape: Qt.PointingHandCursor
        onClicked: badge.clicked()
    }
}
