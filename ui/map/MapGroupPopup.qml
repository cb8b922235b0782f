import QtQuick
import Zorvik
import Zorvik.Native

// The list of a folded group's devices, under its label while that group is open. Every group has one; only the
// open group's shows. Near the canvas's edges it is pushed inside, and it grows up to 300 px before it scrolls.
Item {
    id: popup

    required property int index
    property string heading: ""
    property real place_x: 0
    property real place_y: 0
    property bool folded: false
    property string expanded_group: ""
    property RowListModel members: null
    property real map_width: 0
    property real map_height: 0

    readonly property int member_rows: members ? members.count : 0
    readonly property bool is_open: folded && heading === expanded_group
    readonly property real popup_height: Math.min(map_height - 20, Math.min(Math.max(member_rows, 1) * 30 + 12, 300))
    readonly property real list_height: popup_height - 12

    signal member_clicked(int position)

    x: Math.max(8, Math.min(map_width - 268, place_x * map_width - 130))
    y: Math.min(place_y * map_height + 18, map_height - popup_height - 8)
    width: 0
    height: 0
    visible: is_open

    Rectangle {
        objectName: "group_popup_panel"
        width: 260
        height: popup.popup_height
        radius: 8
        color: Themed.background(137.1, 0.028, 0.984, 1.0)

        Item {
            width: 260
            height: popup.popup_height
            clip: true

            // A press that no row and no scroll bar takes ends here, not on the map beneath.
            MouseArea {
                objectName: "group_popup_blocker"
                width: 260
                height: popup.popup_height
            }

            ListView {
                id: member_list

                objectName: "group_member_list"
                y: 6
                width: 246
                height: Math.max(0, popup.list_height)
                clip: true
                contentWidth: 246
                flickableDirection: Flickable.VerticalFlick
                model: popup.is_open ? popup.members : null

                delegate: MapGroupMemberRow {
                    required property var model

                    name: model.shown_name
                    address: model.address_text
                    online: model.is_online
                    onClicked: popup.member_clicked(model.row_index) // qmllint disable unqualified
                }
            }

            PageScrollBar {
                objectName: "group_popup_scroll_bar"
                x: 249
                y: 6
                height: Math.max(0, popup.list_height)
                view: member_list
            }
        }

        // The border is drawn over the rows so that they stay inside its rounded corners.
        Rectangle {
            width: 260
            height: popup.popup_height
            radius: 8
            color: "transparent"
            border.width: 2
            border.color: Themed.background(136.1, 0.773, 0.812, 1.0)
        }
    }
}
