import QtQuick
import QtQuick.Shapes
import Zorvik

// One computer at the network list: a card with the device picture of its kind, its name and a detail line, in a
// grid of 200 x 168 cells across the item area. A click picks it, a double click opens it; it has no menu. Its card
// is made only while the window shows the network list, the one place where tiles are seen.
Item {
    id: tile

    property var window
    property int row_index: 0
    property string name_text: ""
    property string detail_text: ""
    property string kind_text: ""
    property bool is_folder: false
    property bool picked: false

    // The item area's width; the window's layout names it `content_width`.
    readonly property real area_width: !window ? 0 : window.content_width !== undefined ? window.content_width
                                       : window.width - 38 - (window.sidebar_visible ? 240 : 0)
    readonly property int tile_columns: Math.max(1, Math.floor(area_width / 200))
    readonly property bool shown: !!window && window.at_network_list

    objectName: "computer_tile_" + row_index
    x: (row_index % tile_columns) * 200 + 4
    y: Math.floor(row_index / tile_columns) * 168 + 8
    width: 188
    height: 156
    visible: shown

    Loader {
        objectName: "computer_card_place"
        active: tile.shown
        sourceComponent: Rectangle {
            // qmllint disable unqualified
            objectName: "computer_card"
            width: 188
            height: 156
            radius: 10
            border.width: 1
            border.color: tile.picked ? Themed.background(141.8, 0.655, 0.659, 1)
                                      : Themed.background(139.5, 0.204, 0.827, 1)
            color: tile.picked ? Themed.background(138, 0.228, 0.859, 1)
                 : tile_area.containsMouse ? Themed.background(138.8, 0.066, 0.953, 1)
                 : Themed.background(142.5, 0.032, 0.976, 1)

            SmoothDrawing {
                objectName: "computer_picture_box"
                x: 14
                y: 10
                width: 160
                height: 100

                Shape {
                    width: 160
                    height: 100

                    ShapePath {
                        strokeWidth: 0
                        strokeColor: "transparent"
                        fillRule: ShapePath.WindingFill
                        joinStyle: ShapePath.MiterJoin
                        miterLimit: 4
                        capStyle: ShapePath.FlatCap
                        // A circle about the box's centre whose edge stop reaches the corners.
                        fillGradient: RadialGradient {
                            centerX: 80
                            centerY: 50
                            centerRadius: Math.sqrt(80 * 80 + 50 * 50)
                            focalX: 80
                            focalY: 50

                            GradientStop {
                                position: 0
                                color: Themed.background(144.8, 0.79, 0.541, 1)
                            }
                            GradientStop {
                                position: 1
                                color: Themed.background(149, 0.861, 0.282, 1)
                            }
                        }

                        PathSvg {
                            path: "M 8 0 H 152 A 8 8 0 0 1 160 8 V 92 A 8 8 0 0 1 152 100 H 8 A 8 8 0 0 1 0 92 V 8 "
                                  + "A 8 8 0 0 1 8 0 Z"
                        }
                    }

                    DevicePictureWidget {
                        objectName: "computer_picture"
                        x: 25
                        y: 8
                        kind: tile.kind_text
                        trusted: true
                    }
                }
            }

            PlainLabel {
                objectName: "computer_name"
                x: 8
                y: 114
                width: 172
                height: 20
                text: tile.name_text
                font.pixelSize: 13
                font.weight: Font.Bold
                color: Themed.text(144, 0.82, 0.239, 1)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            PlainLabel {
                objectName: "computer_detail"
                x: 8
                y: 134
                width: 172
                height: 16
                text: tile.detail_text
                font.pixelSize: 11
                color: Themed.text(142.5, 0.151, 0.416, 1)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            ItemPointerArea {
                id: tile_area

                objectName: "computer_pointer_area"
                width: 188
                height: 156
                window: tile.window
                row_index: tile.row_index
                picked: tile.picked
                offers_menu: false
                picks_outside: false
            }
        }
    }
}
