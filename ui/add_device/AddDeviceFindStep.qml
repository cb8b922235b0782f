import QtQuick
import Zorvik
import Zorvik.Native

// The third step: look for the new device and list what appeared on the network since the kind was chosen, each
// to be trusted or opened. While nothing new is known an amber hint says what to check.
Item {
    id: step

    property real area_width: 0
    property real area_height: 0
    property RowListModel add_new_devices: null
    property bool scanning: false

    readonly property int row_count: step.add_new_devices ? step.add_new_devices.count : 0
    readonly property real list_width: Math.max(0, step.area_width - 14)
    readonly property real visible_height: Math.max(0, step.area_height - 192)

    signal refresh_requested
    signal device_trust_marked(int device)
    signal open_tile_target(string target, int device)

    PlainLabel {
        objectName: "find_intro"
        width: step.area_width
        text: "Switch the device on and finish its setup. When it joins the network it should appear below. This can take a minute."
        font.pixelSize: 14
        wrapMode: Text.WordWrap
        color: Themed.text(140, 0.506, 0.302, 1)
    }

    PushButton {
        objectName: "look_button"
        y: 44
        width: 170
        text: step.scanning ? "Looking..." : "Look for it now"
        enabled: !step.scanning
        onClicked: step.refresh_requested()
    }

    PlainLabel {
        objectName: "find_status"
        x: 184
        y: 44
        width: Math.max(0, step.area_width - 184)
        height: 32
        text: step.scanning ? "Checking your network for new devices..."
                            : step.row_count === 0 ? "Nothing new yet." : step.row_count + " new device(s) found."
        font.pixelSize: 13
        font.weight: 700
        verticalAlignment: Text.AlignVCenter
        color: Themed.text(141, 0.726, 0.416, 1)
    }

    BusyBar {
        objectName: "find_busy_bar"
        y: 82
        width: step.area_width
        height: 4
        busy: step.scanning
    }

    Loader {
        objectName: "not_there_slot"
        y: 100
        width: Math.min(step.area_width, 640)
        height: 74
        active: step.row_count === 0
        visible: active

        sourceComponent: AddDeviceNotThereHint {
            objectName: "not_there_hint"
        }
    }

    Flickable {
        id: list_area

        objectName: "new_device_list"
        x: 7
        y: 100
        width: step.list_width
        height: step.visible_height
        clip: true
        contentWidth: step.list_width
        contentHeight: 66 * step.row_count
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Repeater {
            model: step.add_new_devices

            NewDeviceRow {
                required property var model
                required property int index

                objectName: "new_device_row_" + index
                y: 66 * index
                width: step.list_width // qmllint disable unqualified
                device_name: model.shown_name
                address_text: model.address_text
                maker_text: model.maker_text
                trusted: model.is_trusted
                // qmllint disable unqualified
                onTrust_clicked: step.device_trust_marked(model.row_index)
                onDetails_clicked: step.open_tile_target("device", model.row_index)
                // qmllint enable unqualified
            }
        }
    }

    PageScrollBar {
        objectName: "find_scroll_bar"
        x: step.area_width - 4
        y: 100
        height: step.visible_height
        view: list_area
    }
}
