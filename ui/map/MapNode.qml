import QtQuick
import Zorvik
import Zorvik.Native

// One device on the map: its picture on the pedestal, a name pill and one or two small lines under it, laid out as
// MapNodeGeometry says (a large map's node layer draws its nodes from the same). The node's point stands on the
// device's place; a device the map leaves out draws nothing and takes no clicks, and
// its body is made only while it is shown. A small map's node: a large map makes lighter nodes of its own (MapPage).
Item {
    id: node

    required property int index
    property string name: ""
    property string own_title: ""
    property string address: ""
    property string kind: ""
    property real place_x: 0.5
    property real place_y: 0.5
    property bool left_out: false
    property bool intruder: false
    property bool warning: false
    property bool linked: false
    property bool online: true
    property bool trusted: false
    property bool wifi: false
    property real map_width: 0
    property real map_height: 0
    // The node's themed colours; the page works them out once for all its nodes.
    property color pill_border: Themed.background(132.6, 0.362, 0.878, 1.0)
    // The name pill's gradient, which the page's nodes share.
    property Gradient pill_gradient: null
    property color own_title_colour: Themed.text(136.4, 0.134, 0.969, 1.0)
    property color address_colour: Themed.text(136, 0.264, 0.89, 1.0)

    readonly property bool has_own_title: own_title !== ""
    readonly property real address_y: has_own_title ? MapNodeGeometry.address_below_title : MapNodeGeometry.own_title_top

    signal clicked(int position)

    x: map_width * place_x - MapNodeGeometry.point.x
    y: map_height * place_y - MapNodeGeometry.point.y
    width: 0
    height: 0
    visible: !left_out

    Loader {
        objectName: "node_body_slot"
        active: !node.left_out

        sourceComponent: Item {
            // qmllint disable unqualified
            objectName: "node_body"
            width: MapNodeGeometry.size.width
            height: MapNodeGeometry.size.height

            Loader {
                objectName: "node_picture_slot"
                x: MapNodeGeometry.picture.x
                y: MapNodeGeometry.picture.y
                sourceComponent: picture_widget
            }

            Loader {
                objectName: "intruder_badge_slot"
                active: node.intruder
                visible: active

                sourceComponent: IntruderBadge {}
            }

            Rectangle {
                objectName: "name_pill"
                x: MapNodeGeometry.pill.x
                y: MapNodeGeometry.pill.y
                width: MapNodeGeometry.pill.width
                height: MapNodeGeometry.pill.height
                radius: 6
                border.width: 1
                border.color: node.pill_border
                gradient: node.pill_gradient

                PlainLabel {
                    objectName: "node_name"
                    x: MapNodeGeometry.name_left
                    y: (MapNodeGeometry.pill.height - height) / 2
                    width: MapNodeGeometry.name_width
                    text: node.name
                    color: "#ffffff"
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }

                MouseArea {
                    objectName: "name_pill_click_area"
                    width: MapNodeGeometry.pill.width
                    height: MapNodeGeometry.pill.height
                    cursorShape: Qt.PointingHandCursor
                    onClicked: node.clicked(node.index)
                }
            }

            MouseArea {
                objectName: "picture_click_area"
                x: MapNodeGeometry.picture_click.x
                y: MapNodeGeometry.picture_click.y
                width: MapNodeGeometry.picture_click.width
                height: MapNodeGeometry.picture_click.height
                cursorShape: Qt.PointingHandCursor
                onClicked: node.clicked(node.index)
            }

            PlainLabel {
                objectName: "node_own_title"
                y: MapNodeGeometry.own_title_top
                width: MapNodeGeometry.line_width
                visible: node.has_own_title
                text: node.own_title
                color: node.own_title_colour
                font.pixelSize: 11
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }

            PlainLabel {
                objectName: "node_address"
                y: node.address_y
                width: MapNodeGeometry.line_width
                // "-" stands for an unknown address, which the map leaves blank.
                text: node.address === "-" ? "" : node.address
                color: node.address_colour
                font.pixelSize: 11
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
            // qmllint enable unqualified
        }
    }

    Component {
        id: picture_widget

        DevicePictureWidget {
            // qmllint disable unqualified
            objectName: "node_picture"
            whole_pixels: false
            kind: node.kind
            warning: node.warning
            linked: node.linked
            online: node.online
            trusted: node.trusted
            wifi: node.wifi
            // qmllint enable unqualified
        }
    }
}
