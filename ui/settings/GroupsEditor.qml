import QtQuick
import Zorvik

// One row of the Settings page's groups list: a group's name and device count with "Rename" and "Remove", its
// removal question, or its rename box. The row keeps nothing: which state it shows follows the frame's
// `renaming_group` and `removing_group` (compared exactly with its name), and every button only tells the page.
Rectangle {
    id: row

    // The row's record and place, from the list's model.
    required property string group_name
    required property int device_count
    required property int index
    // The row's width, and the width of the list content it is centred in.
    property real row_width: 0
    property real list_width: 0
    property string renaming_group: ""
    property string removing_group: ""
    property string rename_text: ""

    readonly property bool renaming: row.renaming_group === row.group_name
    readonly property bool confirming: !row.renaming && row.removing_group === row.group_name
    readonly property string count_text: row.device_count === 1 ? "1 device" : row.device_count + " devices"

    signal rename_clicked
    signal remove_clicked
    signal confirm_remove_clicked
    signal keep_clicked
    // "Save" or Enter in the rename box.
    signal save_requested
    signal cancel_clicked
    signal rename_text_edited(string text)

    x: (row.list_width - row.row_width) / 2
    y: row.index * 36 + 2
    width: row.row_width
    height: 36
    color: row.index % 2 === 0 ? Themed.background(140, 0.024, 0.976, 1) : "#ffffff"

    Loader {
        objectName: "group_normal_slot"
        active: !row.renaming && !row.confirming
        visible: active

        sourceComponent: Item {
            // qmllint disable unqualified
            PlainLabel {
                objectName: "group_name_text"
                x: 10
                y: (36 - height) / 2
                width: row.row_width - 260
                text: row.group_name
                font.pixelSize: 13
                font.weight: 600
                color: "#10264d"
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            PlainLabel {
                objectName: "group_count_text"
                x: row.row_width - 250
                y: (36 - height) / 2
                width: 60
                text: row.count_text
                font.pixelSize: 12
                color: Themed.text(141, 0.18, 0.435, 1)
                verticalAlignment: Text.AlignVCenter
            }

            PushButton {
                objectName: "rename_group_button"
                x: row.row_width - 180
                y: 3
                width: 84
                height: 30
                primary: false
                text: "Rename"
                onClicked: row.rename_clicked()
            }

            PushButton {
                objectName: "remove_group_button"
                x: row.row_width - 90
                y: 3
                width: 84
                height: 30
                primary: false
                text: "Remove"
                onClicked: row.remove_clicked()
            }
            // qmllint enable unqualified
        }
    }

    Loader {
        objectName: "group_question_slot"
        active: row.confirming
        visible: active

        sourceComponent: Item {
            // qmllint disable unqualified
            PlainLabel {
                objectName: "group_question_text"
                x: 10
                y: (36 - height) / 2
                width: row.row_width - 190
                text: "Remove " + row.group_name + "? Its devices become individuals."
                font.pixelSize: 12
                color: "#8a2a1a"
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            PushButton {
                objectName: "confirm_remove_group_button"
                x: row.row_width - 180
                y: 3
                width: 84
                height: 30
                text: "Yes, remove"
                onClicked: row.confirm_remove_clicked()
            }

            PushButton {
                objectName: "keep_group_button"
                x: row.row_width - 90
                y: 3
                width: 84
                height: 30
                primary: false
                text: "Keep it"
                onClicked: row.keep_clicked()
            }
            // qmllint enable unqualified
        }
    }

    Loader {
        objectName: "group_rename_slot"
        active: row.renaming
        visible: active

        sourceComponent: Item {
            // qmllint disable unqualified
            Rectangle {
                objectName: "group_rename_box"
                x: 8
                y: 3
                width: row.row_width - 200
                height: 30
                radius: 4
                color: "#ffffff"
                border.width: 1
                border.color: Themed.background(145.4, 0.428, 0.541, 1)

                TextBox {
                    id: rename_field

                    objectName: "group_rename_field"
                    x: 8
                    width: row.row_width - 216
                    height: 30
                    text: row.rename_text
                    font.pixelSize: 13
                    color: "#10264d"
                    vertical_alignment: TextInput.AlignVCenter
                    Accessible.role: Accessible.EditableText
                    Accessible.name: rename_field.text
                    onChanged: row.rename_text_edited(rename_field.text)
                    onAccepted: row.save_requested()
                }

                // An edit stores into the box's own text; this keeps a text set by the page reaching it too.
                Binding {
                    target: rename_field
                    property: "text"
                    value: row.rename_text
                }
            }

            PushButton {
                objectName: "save_group_name_button"
                x: row.row_width - 180
                y: 3
                width: 84
                height: 30
                text: "Save"
                enabled: row.rename_text !== ""
                onClicked: row.save_requested()
            }

            PushButton {
                objectName: "cancel_rename_button"
                x: row.row_width - 90
                y: 3
                width: 84
                height: 30
                primary: false
                text: "Cancel"
                onClicked: row.cancel_clicked()
            }
            // qmllint enable unqualified
        }
    }
}
