import QtQuick
import Zorvik

// One open tab: its place's title, the selected one lightest and bold; a close button while two or more are open.
Item {
    id: tab

    property var window
    property string title: ""
    property int tab_index: 0

    readonly property bool selected: tab.tab_index === tab.window.current_tab
    readonly property bool closable: tab.window.tab_count >= 2
    readonly property color face_colour: tab.selected ? Themed.background(140, 0.049, 0.961, 1)
                                                      : touch.containsMouse ? Themed.background(138.9, 0.079, 0.937, 1)
                                                                            : Themed.background(139.3, 0.132, 0.831, 1)

    x: tab.tab_index * 190 + 8
    y: 4
    width: 186
    height: 26
    // Only the top corners are round: the face runs on below the tab and is cut off there.
    clip: true

    Rectangle {
        objectName: "tab_face"
        width: 186
        height: 26 + 7
        radius: 7
        color: tab.face_colour
    }

    PlainLabel {
        objectName: "tab_title"
        x: 12
        width: tab.closable ? 146 : 162
        height: 26
        text: tab.title
        font.pixelSize: 12
        font.weight: tab.selected ? 700 : 400
        color: Themed.text(144, 0.82, 0.239, 1)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    MouseArea {
        id: touch

        objectName: "tab_touch"
        width: 186
        height: 26
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            const w = tab.window
            w.switch_tab(tab.tab_index)
            w.focus_key_scope()
        }
    }

    Loader {
        objectName: "tab_close_place"
        x: 162
        y: 4
        active: tab.closable
        sourceComponent: TabCloseButton {
            // qmllint disable unqualified
            window: tab.window
            tab_index: tab.tab_index
        }
    }
}
