import QtQuick
import QtQuick.Shapes
import Zorvik

// A device's full row: its picture, name, status chips, address and maker blocks, history line and the button that
// opens its details. Everything right of the picture follows the page width; the chips stand at fixed places.
Item {
    id: row

    property var device: null
    property int device_index: 0
    property real content_width: 0

    readonly property real card_width: row.content_width - 14 - 40
    readonly property color block_text: Themed.text(140, 0.506, 0.302, 1)
    readonly property bool intruder: row.field("is_intruder", false)
    readonly property bool online: row.field("is_online", false)
    readonly property bool trusted: row.field("is_trusted", false)
    readonly property bool linked: row.field("has_link", false)
    readonly property string group_text: row.field("group_name", "")
    readonly property var history_parts: String(row.field("history_text", "")).split("\n")
    readonly property var chips: [
        { text: row.online ? "Online" : "Not responding", colour: row.online ? "#2fb055" : "#8a97a0" },
        {
            text: row.intruder ? "Intruder" : row.trusted ? "Trusted" : "Not trusted",
            colour: row.intruder ? "#dd3333" : row.trusted ? "#2f7fd5" : "#e8892f"
        },
        { text: row.field("connection_text", ""), colour: "#5f7f6c" },
        { text: row.linked ? "Linked" : "", colour: "#7a4fd0" }
    ]

    signal open_details

    // A missing device reads as empty texts and cleared flags.
    function field(name: string, fallback: var): var {
        return row.device ? row.device[name] : fallback
    }

    Rectangle {
        id: card

        objectName: "device_card"
        y: 6
        width: row.card_width
        height: 132
        radius: 10
        border.width: 1
        border.color: row.intruder ? "#dd3333" : Themed.background(139.5, 0.204, 0.827, 1)
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: Themed.background(143.1, 0.053, 0.965, 1)
            }
            GradientStop {
                position: 1
                color: Themed.background(132, 0.02, 0.992, 1)
            }
        }

        SmoothDrawing {
            objectName: "picture_frame"
            x: 6
            y: 6
            width: 140
            height: 120

            Shape {
                width: 140
                height: 120

                ShapePath {
                    strokeWidth: 0
                    strokeColor: "transparent"
                    fillRule: ShapePath.WindingFill
                    joinStyle: ShapePath.MiterJoin
                    miterLimit: 4
                    capStyle: ShapePath.FlatCap
                    // Circular, centred; the edge stop reaches the frame's corners.
                    fillGradient: RadialGradient {
                        centerX: 70
                        centerY: 60
                        centerRadius: 92.2
                        focalX: 70
                        focalY: 60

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
                        path: "M 8 0 H 132 A 8 8 0 0 1 140 8 V 112 A 8 8 0 0 1 132 120 H 8 A 8 8 0 0 1 0 112 V 8 "
                              + "A 8 8 0 0 1 8 0 Z"
                    }
                }

                DevicePictureWidget {
                    objectName: "device_picture"
                    x: 15
                    y: 18
                    kind: row.field("kind_id", "")
                    online: row.online
                    trusted: row.trusted
                    linked: row.linked
                    wifi: row.field("on_wifi", false)
                    warning: row.field("firewall_problem", false)
                }
            }
        }

        PlainLabel {
            objectName: "device_title"
            x: 162
            y: 10
            width: Math.max(0, row.content_width - 14 - 40 - 312)
            text: row.field("shown_name", "")
            color: Themed.text(144, 0.82, 0.239, 1)
            font.pixelSize: 18
            font.weight: 700
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Repeater {
            model: row.chips

            StatusChip {
                required property var modelData
                required property int index

                objectName: "status_chip_" + index
                slot: index
                text: modelData.text
                colour: modelData.colour
            }
        }

        PlainLabel {
            objectName: "address_block"
            x: 162
            y: 66
            width: 250
            text: "Address: " + row.field("address_text", "") + "\nHardware: " + row.field("mac_text", "")
            color: row.block_text
            font.pixelSize: 12
            maximumLineCount: 2
            clip: true
        }

        // A multi-line text elides only its last line, so each line is shortened to the box on its own.
        TextMetrics {
            id: maker_line

            font.pixelSize: 12
            elide: Text.ElideRight
            elideWidth: maker_block.width
            text: "Maker: " + row.field("maker_text", "")
        }

        TextMetrics {
            id: group_line

            font.pixelSize: 12
            elide: Text.ElideRight
            elideWidth: maker_block.width
            text: "Group: " + (row.group_text !== "" ? row.group_text : "None")
        }

        PlainLabel {
            id: maker_block

            objectName: "maker_block"
            x: 420
            y: 66
            width: Math.max(0, row.content_width - 14 - 40 - 570)
            visible: width > 0
            text: maker_line.elidedText + "\n" + group_line.elidedText
            color: row.block_text
            font.pixelSize: 12
            maximumLineCount: 2
        }

        PushButton {
            objectName: "open_details_button"
            x: row.content_width - 14 - 40 - 138
            y: 36
            width: 126
            height: 34
            text: "Open details"
            onClicked: row.open_details()
        }

        // The history is two lines at most ("First seen ...", "Came back ..."), each shortened on its own.
        TextMetrics {
            id: history_first

            font.pixelSize: 11
            elide: Text.ElideRight
            elideWidth: history_line.width
            text: row.history_parts[0]
        }

        TextMetrics {
            id: history_second

            font.pixelSize: 11
            elide: Text.ElideRight
            elideWidth: history_line.width
            text: row.history_parts.length > 1 ? row.history_parts[1] : ""
        }

        PlainLabel {
            id: history_line

            objectName: "history_line"
            x: 162
            y: 98
            width: Math.max(0, row.content_width - 14 - 40 - 312)
            height: 30
            text: row.history_parts.length > 1 ? history_first.elidedText + "\n" + history_second.elidedText
                                               : history_first.elidedText
            color: Themed.text(142.5, 0.151, 0.416, 1)
            font.pixelSize: 11
            maximumLineCount: 2
        }
    }
}
