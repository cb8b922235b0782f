import QtQuick
import Zorvik
import Zorvik.Native

// The Devices page: every device under its group's heading, as full pictured rows or compact lines, with the switch
// that lists offline devices too. It only binds: every input is a main-window member, every output a callback or a
// member write the window answers. It exists only while shown, so it starts at the top on every visit.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates as unqualified: those lines say so.
Item {
    id: page

    property RowListModel device_groups: null
    property RowListModel device_indexes: null
    property RowListModel devices: null
    property int offline_device_count: 0
    property bool show_offline: false
    property real content_width: 0
    property real page_height: 0

    readonly property real list_width: content_width - 54

    // The switch shows only what the window holds: a click asks, and the look follows once the answer is written.
    signal offline_switch_clicked(bool on)
    signal open_device_details(int device)

    width: page.content_width
    height: page.page_height

    Rectangle {
        objectName: "devices_background"
        width: page.content_width
        height: page.page_height
        radius: 6
        color: PagePalette.page_background
    }

    Flickable {
        id: scroll_area

        objectName: "devices_scroll_area"
        width: Math.max(0, page.content_width - 14)
        height: page.page_height
        clip: true
        contentWidth: width
        contentHeight: device_column.height + 24
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: device_column

            objectName: "devices_column"
            x: 20
            y: 12
            width: page.list_width
            spacing: 0

            Item {
                objectName: "offline_header"
                width: page.list_width
                height: 40

                Rectangle {
                    objectName: "offline_switch_track"
                    y: 10
                    width: 46
                    height: 24
                    radius: 12
                    color: page.show_offline ? Themed.background(135.9, 0.72, 0.659, 1)
                                             : Themed.background(141.2, 0.099, 0.671, 1)

                    Rectangle {
                        objectName: "offline_switch_knob"
                        x: page.show_offline ? 25 : 3
                        y: 3
                        width: 18
                        height: 18
                        radius: 9
                        color: "#ffffff"
                    }

                    MouseArea {
                        objectName: "offline_switch_area"
                        width: 46
                        height: 24
                        cursorShape: Qt.PointingHandCursor
                        onClicked: page.offline_switch_clicked(!page.show_offline)
                    }
                }

                PlainLabel {
                    objectName: "offline_switch_label"
                    x: 58
                    y: 8
                    width: Math.max(0, page.content_width - 112)
                    height: 28
                    text: page.show_offline ? "Including offline devices (shown faded)"
                                            : "Include offline devices"
                                              + (page.offline_device_count >= 1 ? " (" + page.offline_device_count
                                                                                  + " known)" : "")
                    color: Themed.text(140, 0.506, 0.302, 1)
                    font.pixelSize: 13
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Repeater {
                model: page.device_groups

                DeviceGroupSection {
                    required property var model
                    required property int index

                    objectName: "device_section_" + index
                    group_name: model.label
                    group_count: model.device_count
                    group_position: model.position
                    full_rows: model.is_computer_or_printer_group
                    list_width: page.list_width // qmllint disable unqualified
                    content_width: page.content_width // qmllint disable unqualified
                    devices: page.devices // qmllint disable unqualified
                    device_indexes: page.device_indexes // qmllint disable unqualified
                    show_offline: page.show_offline // qmllint disable unqualified
                    // The viewport in the section's own lines, so only the lines near it are made.
                    view_top: scroll_area.contentY - device_column.y - y // qmllint disable unqualified
                    view_height: page.page_height // qmllint disable unqualified
                    onOpen_device_details: position => page.open_device_details(position) // qmllint disable unqualified
                }
            }
        }
    }

    PageScrollBar {
        objectName: "devices_scroll_bar"
        x: page.content_width - 11
        height: page.page_height
        view: scroll_area
    }
}
