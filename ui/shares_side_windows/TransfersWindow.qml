import QtQuick
import Zorvik

// No "ComponentBehavior: Bound" here: Qt 6.4's Loader makes its item in a context of its own, which a bound component
// refuses.
// The Transfers window: every copy and move of the shares browser with its progress, and buttons to pause, resume,
// cancel and clear them. The application fills it from the transfer list and handles its callbacks.
Window {
    id: root

    property bool all_paused: false
    property int activity_phase: 0
    property var transfers

    // The picture of the header and the window's icon: the highlighted chevron marches with the phase.
    readonly property string activity_picture: "image://side_pictures/activity/"
                                               + (activity_phase >= 1 && activity_phase <= 3 ? activity_phase : 0)
    readonly property int row_count: rows.count
    readonly property SideWindowLooks looks: SideWindowLooks {
    }
    readonly property SideWindowColours colours: SideWindowColours {
        looks: root.looks
    }

    signal cancel_one(int id)
    signal cancel_all()
    signal clear_finished()
    signal toggle_pause(int id)
    signal toggle_pause_all()

    title: "Zorvik Shares - Transfers"
    width: 600
    height: 330
    minimumWidth: 520
    minimumHeight: 200
    color: colours.background(135, 0.033, 0.965, 1)

    Rectangle {
        objectName: "transfers_header"
        x: 0
        y: 0
        width: root.width
        height: 52
        color: root.colours.background(134.1, 0.906, 0.498, 1)

        PlainLabel {
            objectName: "transfers_header_text"
            x: 16
            y: 0
            width: root.width - 32
            height: 52
            text: root.row_count > 0 ? "Transfers" : "No transfers"
            font.pixelSize: 17
            font.weight: 700
            color: "#ffffff"
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
        Loader {
            objectName: "transfers_activity_place"
            x: root.width - 52
            y: 8
            width: 36
            height: 36
            active: root.activity_phase > 0
            sourceComponent: Image {
                // qmllint disable unqualified
                objectName: "transfers_activity_picture"
                source: root.activity_picture
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
            }
        }
    }

    Flickable {
        objectName: "transfers_list"
        x: 0
        y: 52
        width: root.width
        height: root.height - 108
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, rows_column.height)
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            objectName: "transfers_empty_place"
            x: 16
            y: 18
            width: root.width - 32
            active: root.row_count === 0
            sourceComponent: PlainLabel {
                // qmllint disable unqualified
                objectName: "transfers_empty_notice"
                width: root.width - 32
                text: "Nothing is being copied. Copying or pasting files from a shared folder shows its progress here."
                font.pixelSize: 13
                color: root.colours.text(142.5, 0.151, 0.416, 1)
                wrapMode: Text.WordWrap
            }
        }
        // The rows stacked, each as tall as its state line needs. The column is laid out at once whenever a row
        // comes, goes or grows, rather than at the next frame, so the rows' places are right before it is drawn.
        Column {
            id: rows_column

            objectName: "transfers_rows"
            width: root.width

            Repeater {
                id: rows

                model: root.transfers
                delegate: TransferListRow {
                    // qmllint disable unqualified
                    window: root
                    onHeightChanged: rows_column.forceLayout()
                }
                onItemAdded: rows_column.forceLayout()
                onItemRemoved: rows_column.forceLayout()
            }
        }
    }

    Rectangle {
        objectName: "transfers_button_bar"
        x: 0
        y: root.height - 56
        width: root.width
        height: 56
        color: root.colours.background(138.9, 0.079, 0.937, 1)

        PushButton {
            objectName: "transfers_clear_button"
            x: 16
            y: 11
            width: 130
            text: "Clear finished"
            primary: false
            colours: root.colours
            style: root.looks.main_button_style
            onClicked: root.clear_finished()
        }
        PushButton {
            objectName: "transfers_pause_all_button"
            x: (root.width - 130) / 2
            y: 11
            width: 130
            text: root.all_paused ? "Resume all" : "Pause all"
            primary: false
            colours: root.colours
            style: root.looks.main_button_style
            onClicked: root.toggle_pause_all()
        }
        PushButton {
            objectName: "transfers_cancel_all_button"
            x: root.width - 146
            y: 11
            width: 130
            text: "Cancel all"
            primary: false
            colours: root.colours
            style: root.looks.main_button_style
            onClicked: root.cancel_all()
        }
    }
}
