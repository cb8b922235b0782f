import QtQuick
import Zorvik

// The Map page in its slot of the main window. It has a file of its own and the slot loads it by address when the page
// is first shown, so its types (and the star field's) are not read at start. Its inputs are its state object and the
// window's members it shares with other pages, under the page's own names (docs/names.md); the slot makes it in the
// main window's context, where `root` and `page_host` are the window's own.
MapPage {
    // qmllint disable unqualified
    objectName: "map_page"
    network_devices: root.network_devices
    map_page_state: root.map_page_state
    stars_anim: root.stars_anim
    map_background: root.map_background
    map_width: root.width - 24
    map_height: page_host.height
    onMap_device_clicked: position => root.details_device = position
    onMap_filter_clicked: position => root.map_show_chosen(position)
    onMap_group_toggled: group => root.map_group_toggled(group)
    // qmllint enable unqualified
}
