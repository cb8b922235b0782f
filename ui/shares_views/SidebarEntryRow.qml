import QtQuick
import Zorvik

// One 26 px line of the places sidebar: the network, a computer, a share or a folder, indented 16 px per level.
// A click opens its place; a double click also opens or closes it, after that second click's opening.
Rectangle {
    id: entry

    // The entry's place in the window's sidebar rows.
    required property int row_number
    required property string location
    required property string label
    required property int depth
    required property int kind
    required property bool expandable
    required property bool expanded
    required property bool selected

    property var window
    property bool double_click_pending: false

    readonly property real indent: 16 * depth
    readonly property real label_width: 240 - (indent + 56) - 6
    // Texts of 12.5 px: a pixel size must be whole, so the size is given in points for this screen.
    readonly property real dots_per_inch: Screen.logicalPixelDensity > 0 ? Screen.logicalPixelDensity * 25.4 : 96

    objectName: "sidebar_row_" + row_number
    y: 26 * row_number
    width: 240
    height: 26
    color: selected ? Themed.background(138, 0.228, 0.859, 1)
                    : row_area.containsMouse ? Themed.background(139.1, 0.094, 0.914, 1) : "transparent"

    MouseArea {
        id: row_area

        objectName: "sidebar_row_area"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: entry.double_click_pending = false
        onDoubleClicked: entry.double_click_pending = true
        onReleased: {
            const toggle = entry.double_click_pending
            entry.double_click_pending = false
            if (!entry.window || !row_area.containsMouse)
                return
            entry.window.open_sidebar_place(entry.location)
            entry.window.focus_key_scope()
            if (toggle && entry.expandable)
                entry.window.toggle_sidebar_entry(entry.location)
        }
    }

    Loader {
        objectName: "sidebar_arrow_place"
        x: entry.indent + 6
        y: 3
        active: entry.expandable
        sourceComponent: SidebarExpandArrow {
            // qmllint disable unqualified
            window: entry.window
            location: entry.location
            expanded: entry.expanded
        }
    }

    Loader {
        objectName: "sidebar_folder_place"
        x: entry.indent + 28
        y: 2
        active: entry.kind === 2
        sourceComponent: ThemedFolderIcon {
            // qmllint disable unqualified
            compact: true
        }
    }

    Loader {
        objectName: "sidebar_place_icon_place"
        x: entry.indent + 31
        y: 4
        active: entry.kind !== 2
        sourceComponent: SidebarPlaceIcon {
            // qmllint disable unqualified
            kind: entry.kind
        }
    }

    PlainLabel {
        objectName: "sidebar_label"
        x: entry.indent + 56
        y: (26 - height) / 2
        width: Math.max(entry.label_width, 0)
        height: Math.max(implicitHeight, 0)
        visible: entry.label_width > 0
        text: entry.label
        font.pointSize: 12.5 * 72 / entry.dots_per_inch
        font.weight: entry.kind === 2 ? Font.Normal : Font.Bold
        color: Themed.text(144, 0.82, 0.239, 1)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
