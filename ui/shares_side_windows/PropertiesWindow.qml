import QtQuick
import Zorvik

// The Properties window: facts about the items chosen in the shares browser, as labelled lines under a heading. The
// application sets the heading and the lines and handles Close; the window never hides itself on the button.
Window {
    id: root

    property string heading: ""
    property var detail_rows

    readonly property SideWindowLooks looks: SideWindowLooks {
    }
    readonly property SideWindowColours colours: SideWindowColours {
        looks: root.looks
    }

    signal close_clicked()

    title: "Properties"
    width: 500
    height: 480
    minimumWidth: 380
    minimumHeight: 260
    color: colours.background(137.1, 0.028, 0.984, 1)

    Rectangle {
        objectName: "properties_heading_band"
        x: 0
        y: 0
        width: root.width
        height: 56
        color: root.colours.background(134.1, 0.906, 0.498, 1)

        PlainLabel {
            objectName: "properties_heading"
            x: 18
            y: 0
            width: root.width - 36
            height: 56
            text: root.heading
            font.pixelSize: 17
            font.weight: 700
            color: "#ffffff"
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    Flickable {
        id: list

        objectName: "properties_list"
        x: 0
        y: 56
        width: root.width
        height: root.height - 112
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, lines.count * 40 + 16)
        boundsBehavior: Flickable.StopAtBounds

        Repeater {
            id: lines

            model: root.detail_rows
            delegate: PropertiesRowView {
                // qmllint disable unqualified
                required property int index
                required property string first
                required property string second

                row_index: index
                label: first
                value: second
                window_width: root.width
                colours: root.colours
            }
        }
    }

    Rectangle {
        objectName: "properties_footer"
        x: 0
        y: root.height - 56
        width: root.width
        height: 56
        color: root.colours.background(138.9, 0.079, 0.937, 1)

        PushButton {
            objectName: "properties_close_button"
            x: root.width - 116
            y: 11
            width: 100
            text: "Close"
            colours: root.colours
            style: root.looks.main_button_style
            onClicked: root.close_clicked()
        }
    }
}
