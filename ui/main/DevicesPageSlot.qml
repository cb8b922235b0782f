import QtQuick
import Zorvik
import Zorvik.Native

// The Devices page in its slot of the main window. It has a file of its own and the slot loads it by address when the
// page is first shown, so its types are not read at start. Its inputs are the window's members under the page's own
// names (docs/names.md); the slot makes it in the main window's context, where `root` and `page_host` are the window's
// own.
DevicesPage {
    objectName: "devices_page"
    device_groups: root.device_group_rows // qmllint disable unqualified
    device_indexes: root.device_order // qmllint disable unqualified
    devices: root.network_devices // qmllint disable unqualified
    offline_device_count: root.offline_device_count // qmllint disable unqualified
    show_offline: root.show_offline // qmllint disable unqualified
    content_width: root.width - 12 - 12 // qmllint disable unqualified
    page_height: page_host.height // qmllint disable unqualified
    onOffline_switch_clicked: on => root.show_offline_changed(on) // qmllint disable unqualified
    onOpen_device_details: device => root.details_device = device // qmllint disable unqualified
}
