pragma ComponentBehavior: Bound

import QtQuick
import Zorvik
import Zorvik.Native

// Which picture (kind) a device is shown with, or "Automatic". A choice goes to the window's callback and the
// picker closes at once; whether the change is made is the handler's (it may first ask for a sign-in).
Item {
    id: picker

    required property var main_window

    readonly property int device: picker.main_window.picture_choice

    function close() {
        picker.main_window.picture_choice = -1
    }

    width: picker.main_window.width
    height: picker.main_window.height

    ShownDevice {
        id: shown

        model: picker.main_window.network_devices
        index: picker.device
    }

    Rectangle {
        objectName: "picker_backdrop"
        width: picker.main_window.width
        height: picker.main_window.height
        color: "#aa000000"
    }

    MouseArea {
        objectName: "picker_backdrop_area"
        width: picker.main_window.width
        height: picker.main_window.height
        onClicked: picker.close()
    }

    Rectangle {
        objectName: "picker_panel"
        x: (picker.main_window.width - 400) / 2
        y: (picker.main_window.height - 520) / 2
        width: 400
        height: 520
        radius: 10
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)
        color: Themed.background(135, 0.016, 0.973, 1)

        MouseArea {
            objectName: "picker_panel_area"
            width: 400
            height: 520
        }

        PlainLabel {
            objectName: "picker_title"
            x: 20
            y: 14
            width: 360
            text: "Picture for " + shown.shown_name
            font.pixelSize: 18
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
            elide: Text.ElideRight
        }

        PlainLabel {
            objectName: "picker_source"
            x: 20
            y: 42
            width: 360
            text: shown.picture_source_text
            font.pixelSize: 12
            color: Themed.text(142.5, 0.178, 0.353, 1)
        }

        Flickable {
            id: list

            objectName: "picker_list"
            x: 20
            y: 70
            width: 346
            height: 390
            clip: true
            contentWidth: 346
            // Rows 30 high, 4 apart, none before the first or after the last.
            contentHeight: 34 * choices.count - 4
            boundsBehavior: Flickable.StopAtBounds

            Repeater {
                id: choices

                model: shown.picture_choices

                DeviceChoiceRow {
                    required property var modelData
                    required property int index

                    objectName: "picture_row_" + index
                    y: 34 * index
                    width: 346
                    label: modelData.label
                    marked: modelData.kind === "" ? !shown.icon_chosen
                                                  : shown.icon_chosen && shown.kind_id === modelData.kind
                    onChosen: {
                        picker.main_window.device_picture_chosen(picker.device, modelData.kind)
                        picker.close()
                    }
                }
            }
        }

        PageScrollBar {
            objectName: "picker_scroll_bar"
            x: 369
            y: 70
            height: 390
            view: list
        }

        PushButton {
            objectName: "picker_close_button"
            x: 280
            y: 474
            width: 100
            height: 32
            text: "Close"
            primary: false
            onClicked: picker.close()
        }
    }
}
