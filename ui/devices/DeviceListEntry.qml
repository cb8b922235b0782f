import QtQuick
import Zorvik

// One listed device: its full row or its compact line. An offline device is drawn at half opacity as one layer, so
// overlapping parts of its row do not show through each other. The layer holds the page's background under the row:
// the software renderer gives a layer that holds anything opaque (the card's gradient, an image) black wherever
// nothing is drawn, which would darken the clear strip over the card and its rounded corners. Faded by half over
// that same background, a layer on its own copy of it gives every pixel what a clear layer gives.
Item {
    id: entry

    // The device's roles (a row of the section's model).
    property var device: null
    property int device_index: -1
    property bool full_row: false
    property real content_width: 0

    readonly property bool online: entry.device ? entry.device.is_online : false

    signal open_device_details(int device)

    objectName: (full_row ? "device_row_" : "compact_row_") + device_index
    opacity: entry.online ? 1 : 0.5
    layer.enabled: !entry.online

    Rectangle {
        objectName: "faded_backing"
        width: entry.width
        height: entry.height
        visible: entry.layer.enabled
        color: PagePalette.page_background
    }

    Loader {
        width: entry.width
        height: entry.height
        sourceComponent: entry.full_row ? full_row_component : compact_row_component
    }

    Component {
        id: full_row_component

        DeviceRow {
            device: entry.device // qmllint disable unqualified
            device_index: entry.device_index // qmllint disable unqualified
            content_width: entry.content_width // qmllint disable unqualified
            onOpen_details: entry.open_device_details(entry.device_index) // qmllint disable unqualified
        }
    }

    Component {
        id: compact_row_component

        CompactDeviceRow {
            device: entry.device // qmllint disable unqualified
            device_index: entry.device_index // qmllint disable unqualified
            onOpen_details: entry.open_device_details(entry.device_index) // qmllint disable unqualified
        }
    }
}
