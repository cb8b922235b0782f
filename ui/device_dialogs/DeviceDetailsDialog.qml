pragma ComponentBehavior: Bound

import QtQuick
import Zorvik
import Zorvik.Native

// What the program knows about one device, and what can be done with it. The dialog shows row `details_device` of
// the window's devices as it is at each moment; every change goes to a window callback. Its only state of its own
// is the first press of the remove button.
Item {
    id: dialog

    required property var main_window

    property bool confirm_remove: false

    readonly property real panel_height: (shown.link_offered ? 552 : 506) + (dialog.confirm_remove ? 46 : 0)
    // The rows stack upwards from the panel's bottom edge in steps of 44.
    readonly property real change_row_y: dialog.panel_height - (shown.link_offered ? 182 : 138)
    readonly property int device: dialog.main_window.details_device

    width: dialog.main_window.width
    height: dialog.main_window.height

    ShownDevice {
        id: shown

        model: dialog.main_window.network_devices
        index: dialog.device
    }

    // A removal armed for one device is never carried over to another row.
    Connections {
        function onDetails_deviceChanged() {
            dialog.confirm_remove = false
        }

        target: dialog.main_window
    }

    Rectangle {
        objectName: "details_backdrop"
        width: dialog.main_window.width
        height: dialog.main_window.height
        color: "#aa000000"
    }

    MouseArea {
        objectName: "details_backdrop_area"
        width: dialog.main_window.width
        height: dialog.main_window.height
        onClicked: dialog.main_window.details_device = -1
    }

    Rectangle {
        id: panel

        objectName: "details_panel"
        x: (dialog.main_window.width - 520) / 2
        y: (dialog.main_window.height - dialog.panel_height) / 2
        width: 520
        height: dialog.panel_height
        radius: 10
        border.width: 2
        border.color: Themed.background(136.1, 0.773, 0.812, 1)
        color: Themed.background(137.1, 0.028, 0.984, 1)

        // Clicks inside the panel never reach the backdrop.
        MouseArea {
            objectName: "details_panel_area"
            width: 520
            height: dialog.panel_height
        }

        PlainLabel {
            objectName: "details_title"
            x: 20
            y: 16
            text: shown.shown_name
            font.pixelSize: 18
            font.weight: 700
            color: Themed.text(137, 0.88, 0.361, 1)
        }

        PlainLabel {
            objectName: "details_text"
            x: 20
            y: 56
            width: 480
            text: shown.details_text
            font.pixelSize: 14
            color: Themed.text(140, 0.506, 0.302, 1)
        }

        Repeater {
            model: [{
                    "action": "name",
                    "label": "Change name"
                }, {
                    "action": "group",
                    "label": "Change group"
                }, {
                    "action": "icon",
                    "label": "Change picture"
                }, {
                    "action": "link",
                    "label": "Wi-Fi / cabled"
                }]

            PushButton {
                required property var modelData
                required property int index

                objectName: "change_button_" + modelData.action
                x: 20 + 126 * index
                y: dialog.change_row_y
                width: 118
                height: 32
                text: modelData.label
                primary: false
                enabled: modelData.action === "name" || shown.can_change
                onClicked: {
                    const window = dialog.main_window
                    if (modelData.action === "name") {
                        window.rename_text = shown.shown_name
                        window.rename_device = dialog.device
                    } else if (modelData.action === "group") {
                        window.group_chooser_text = ""
                        window.group_chooser_device = dialog.device
                    } else if (modelData.action === "icon") {
                        window.picture_choice = dialog.device
                    } else {
                        window.device_connection_toggled(dialog.device)
                    }
                }
            }
        }

        PlainLabel {
            objectName: "removal_warning"
            x: 20
            y: dialog.change_row_y - 52
            width: 480
            height: 44
            visible: dialog.confirm_remove
            text: "Removing forgets this device's name, group, picture and history. If it is still on your network it will come back as a new device."
            font.pixelSize: 12
            color: "#a62222"
            wrapMode: Text.WordWrap
        }

        PushButton {
            objectName: "remove_button"
            x: 316
            y: dialog.panel_height - 94
            width: 184
            height: 32
            text: dialog.confirm_remove ? "Yes, remove it" : "Remove this device"
            enabled: shown.can_remove
            primary: dialog.confirm_remove
            onClicked: {
                if (!dialog.confirm_remove)
                    dialog.confirm_remove = true
                else
                    dialog.main_window.remove_device(dialog.device)
            }
        }

        PushButton {
            objectName: "intruder_button"
            x: 20
            y: dialog.panel_height - 94
            width: 286
            height: 32
            text: shown.is_intruder ? "Stop tracking as an intruder" : "Track as an intruder"
            enabled: shown.can_remove
            primary: false
            onClicked: dialog.main_window.device_intruder_toggled(dialog.device)
        }

        // The Link is made on the Link page, which is a main page: the task frame closes as on every page switch.
        PushButton {
            objectName: "link_button"
            x: 20
            y: dialog.panel_height - 138
            width: 330
            height: 32
            visible: shown.link_offered
            text: "Link with this computer"
            onClicked: {
                const window = dialog.main_window
                window.details_device = -1
                window.task_open = false
                window.main_page = Page.Link
            }
        }

        PushButton {
            objectName: "trust_button"
            x: shown.web_address !== "" ? 190 : 20
            y: dialog.panel_height - 50
            width: 200
            height: 32
            text: shown.is_trusted ? "Remove from trusted" : "Mark as trusted"
            enabled: shown.can_trust
            primary: !shown.is_trusted
            onClicked: dialog.main_window.device_trust_toggled(dialog.device)
        }

        PushButton {
            objectName: "web_page_button"
            x: 20
            y: dialog.panel_height - 50
            width: 160
            height: 32
            visible: shown.web_address !== ""
            text: "Open its web page"
            onClicked: dialog.main_window.device_page_opened(dialog.device)
        }

        DialogTextButton {
            objectName: "details_close_button"
            x: 410
            y: dialog.panel_height - 50
            width: 90
            height: 32
            color: Themed.background(136.1, 0.773, 0.812, 1)
            caption: "Close"
            onClicked: dialog.main_window.details_device = -1
        }
    }
}
