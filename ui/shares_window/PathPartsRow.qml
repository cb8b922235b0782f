import QtQuick
import QtQuick.Layouts

// The place as a row of clickable parts; a click beside them turns the bar into the address box.
Item {
    id: path_row

    property var window

    width: path_row.window.width - 16
    height: 28

    MouseArea {
        objectName: "path_row_press_area"
        width: path_row.width
        height: 28
        cursorShape: Qt.IBeamCursor
        onClicked: {
            const w = path_row.window
            w.fill_address()
            w.address_editing = true
        }
    }

    RowLayout {
        x: 4
        y: 2
        width: path_row.width - 8
        height: 24
        spacing: 0

        Repeater {
            objectName: "path_part_buttons"
            model: path_row.window.path_parts
            delegate: PathPartButton {
                id: part_delegate
                // qmllint disable unqualified

                required property int index
                required property string first
                required property string second

                window: path_row.window
                part_index: part_delegate.index
                location: part_delegate.first
                label: part_delegate.second
            }
        }
        Item {
            objectName: "path_filler"
            Layout.fillWidth: true
            Layout.preferredHeight: 24
        }
    }
}
