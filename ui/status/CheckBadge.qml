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
        color: [PagePalette.badge_ok_fill, PagePalette.badge_bad_fill, PagePalette.badge_warn_fill,
                PagePalette.badge_info_fill][badge.look]
    }

    PlainLabel {
        objectName: "badge_glyph"
        x: 8
        y: (28 - height) / 2
        width: 18
        text: ["✔", "✖", "▲", "ℹ"][badge.look]
        color: [PagePalette.badge_ok_glyph, PagePalette.badge_bad_glyph, PagePalette.badge_warn_glyph,
                PagePalette.badge_info_glyph][badge.look]
        font.pixelSize: 13
        font.weight: 700
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        objectName: "badge_message"
        x: 30
        y: (28 - height) / 2
        width: Math.max(0, badge.width - 40 - (badge.has_action ? 120 : 0))
        text: badge.text
        color: badge.look === 1 ? PagePalette.badge_bad_text : PagePalette.badge_text
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        // A line break in outside text must not make the strip taller.
        maximumLineCount: 1
    }

    PlainLabel {
        objectName: "badge_action"
        x: badge.width - 126
        y: (28 - height) / 2
        width: 118
        visible: badge.has_action
        text: badge.action
        color: PagePalette.body_text
        font.pixelSize: 12
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    MouseArea {
        objectName: "badge_click_area"
        width: badge.width
        height: 28
        cursorShape: Qt.PointingHandCursor
        onClicked: badge.clicked()
    }
}
