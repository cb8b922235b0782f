pragma ComponentBehavior: Bound

import QtQuick
import Zorvik
import Zorvik.Native

// Which group a device belongs to: the program's choice, no group, a known group or a new one typed in. A choice
// goes to the window's callback and the chooser closes at once; the handler cleans and stores the name.
Item {
    id: chooser

    required property var main_window

    readonly property int device: chooser.main_window.group_chooser_device
    readonly property string typed_name: chooser.main_window.group_chooser_text

    function choose(group: string) {
        chooser.main_window.device_group_chosen(chooser.device, group)
        chooser.close()
    }

    function close() {
        chooser.main_window.group_chooser_device = -1
    }

    width: chooser.main_window.width
    height: chooser.main_window.height

    ShownDevice {
        id: shown

        model: chooser.main_window.network_devices
        index: chooser.device
    }

    Rectangle {
        objectName: "chooser_backdrop"
        width: chooser.main_window.width
        height: chooser.main_window.height
        color: "#aa000000"
    }

    MouseArea {
        objectName: "chooser_backdrop_area"
        width: chooser.main_window.width
        height: chooser.main_window.height
        onClicked: chooser.close()
    }

    Rectangle {
        objectName: "chooser_panel"
        x: (chooser.main_window.width - 460) / 2
        y: (chooser.main_window.height - 520) / 2
        width: 460
        height: 520
        radius: 10
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)
        color: Themed.background(135, 0.016, 0.973, 1)

        MouseArea {
            objectName: "chooser_panel_area"
            width: 460
            height: 520
        }

        PlainLabel {
            objectName: "chooser_title"
            x: 20
            y: 14
            width: 420
            text: "Group for " + shown.shown_name
            font.pixelSize: 18
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
            elide: Text.ElideRight
        }

        PlainLabel {
            objectName: "chooser_source"
            x: 20
            y: 42
            width: 420
            text: shown.group_source_text
            font.pixelSize: 12
            color: Themed.text(142.5, 0.178, 0.353, 1)
        }

        Flickable {
            id: list

            objectName: "chooser_list"
            x: 20
            y: 70
            width: 406
            height: 330
            clip: true
            contentWidth: 406
            // The two fixed entries, then one row per group: 30 high, 4 apart.
            contentHeight: 34 * (2 + groups.count) - 4
            boundsBehavior: Flickable.StopAtBounds

            DeviceChoiceRow {
                objectName: "automatic_entry"
                width: 406
                label: "Automatic: let the program decide"
                marked: !shown.group_chosen
                onChosen: chooser.choose("")
            }

            DeviceChoiceRow {
                objectName: "no_group_entry"
                y: 34
                width: 406
                label: "No group: joins the router directly"
                marked: shown.group_chosen && shown.group_name === ""
                onChosen: chooser.choose("-")
            }

            Repeater {
                id: groups

                model: chooser.main_window.group_names

                // A group's row: a check mark on the device's group, highlighted when the user chose it.
                DeviceChoiceRow {
                    required property string text
                    required property int index

                    readonly property bool is_current: shown.group_name === text

                    objectName: "group_row_" + index
                    y: 34 * (index + 2)
                    width: 406
                    label: is_current ? "\u2714  " + text : text
                    marked: shown.group_chosen && is_current
                    onChosen: chooser.choose(text)
                }
            }
        }

        PageScrollBar {
            objectName: "chooser_scroll_bar"
            x: 429
            y: 70
            height: 330
            view: list
        }

        PlainLabel {
            objectName: "new_group_prompt"
            x: 20
            y: 408
            text: "Or make a new group:"
            font.pixelSize: 12
            font.weight: 700
            color: Themed.text(137, 0.88, 0.361, 1)
        }

        Rectangle {
            x: 20
            y: 428
            width: 310
            height: 34
            radius: 4
            color: "#ffffff"
            border.width: 1
            border.color: Themed.background(140.9, 0.274, 0.659, 1)

            TextInput {
                objectName: "new_group_input"
                x: 10
                width: 290
                height: 34
                clip: true
                selectByMouse: true
                text: chooser.typed_name
                font.pixelSize: 14
                color: "#10264d"
                verticalAlignment: TextInput.AlignVCenter
                onTextEdited: chooser.main_window.group_chooser_text = text
                onAccepted: {
                    if (chooser.typed_name !== "")
                        chooser.choose(chooser.typed_name)
                }
            }
        }

        PushButton {
            objectName: "use_name_button"
            x: 340
            y: 428
            width: 100
            height: 34
            text: "Use name"
            enabled: chooser.typed_name !== ""
            onClicked: chooser.choose(chooser.typed_name)
        }

        PushButton {
            objectName: "chooser_close_button"
            x: 340
            y: 474
            width: 100
            height: 32
            text: "Close"
            primary: false
            onClicked: chooser.close()
        }
    }
}
