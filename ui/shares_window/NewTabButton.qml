import QtQuick
import Zorvik

// The round "+" after the last tab that opens a new tab on the current place.
Rectangle {
    id: new_tab_button

    property var window

    x: new_tab_button.window.tab_count * 190 + 8
    y: 5
    width: 24
    height: 24
    radius: 12
    color: touch.containsMouse ? Themed.background(140, 0.188, 0.816, 1) : Themed.background(139.3, 0.132, 0.831, 1)

    PlainLabel {
        objectName: "new_tab_label"
        x: (24 - width) / 2
        y: (24 - height) / 2
        text: "+"
        font.pixelSize: 17
        font.weight: 700
        color: Themed.text(144, 0.82, 0.239, 1)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch

        objectName: "new_tab_touch"
        width: 24
        height: 24
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            const w = new_tab_button.window
            w.new_tab()
            w.focus_key_scope()
        }
    }
}
