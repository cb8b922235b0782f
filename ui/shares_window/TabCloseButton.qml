import QtQuick
import Zorvik

// The small round "×" on a tab that closes it.
Rectangle {
    id: close_button

    property var window
    property int tab_index: 0

    width: 18
    height: 18
    radius: 9
    color: touch.containsMouse ? "#22000000" : "#00000000"

    PlainLabel {
        objectName: "tab_close_label"
        x: (18 - width) / 2
        y: (18 - height) / 2
        text: "×"
        font.pixelSize: 14
        color: Themed.text(144, 0.82, 0.239, 1)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch

        objectName: "tab_close_touch"
        width: 18
        height: 18
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            const w = close_button.window
            w.close_tab(close_button.tab_index)
            w.focus_key_scope()
        }
    }
}
