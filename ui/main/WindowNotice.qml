import QtQuick
import Zorvik
import Zorvik.Native

// The short notice near the bottom of the window. It only draws: the window's timer empties the text, and clicks
// pass through to what lies beneath.
Item {
    id: root

    required property var main_window

    readonly property real box_width: Math.max(0, Math.min(root.main_window.width - 40, 560))
    // Estimated from the character count, not measured, so the box height does not depend on the font.
    readonly property int line_count: {
        const per_line = Math.max(1, Math.floor((root.box_width - 32) / 7.5))
        return Math.max(1, Math.ceil(TextMeasure.graphemes(root.main_window.notice_text) / per_line))
    }

    Rectangle {
        id: box

        objectName: "notice_box"
        x: (root.main_window.width - root.box_width) / 2
        y: root.main_window.height - 28 - height
        width: root.box_width
        height: root.line_count * 19 + 18
        color: Themed.background(139.7, 0.841, 0.271, 1)
        border.width: 1
        border.color: "#e8b931"
        radius: 8

        PlainLabel {
            objectName: "notice_label"
            x: 14
            width: Math.max(0, box.width - 28)
            height: box.height
            text: root.main_window.notice_text
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: "#ffffff"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
