import QtQuick

// A flat network switch with eight ports, each with its link light. Drawn in the 110 x 84 picture box at fixed
// coordinates.
Item {
    width: 110
    height: 84

    ExtrudedSlab {
        face: Qt.rect(10, 38, 76, 13)
        radius: 3
        depth: 6
        layers: 8
        top_colour: "#ffeef2f5"
        side_colour: "#ff7f8c97"
        front_colour: "#ffaeb9c3"
        sheen_alpha: 0xb0
    }

    Repeater {
        model: ["M 17.26 36.5 L 84.14 36.5 L 84.68 36.2 L 17.8 36.2 Z", "M 19.42 35.3 L 86.3 35.3 L 86.84 35 L 19.96 35 Z",
            "M 21.58 34.1 L 88.46 34.1 L 89 33.8 L 22.12 33.8 Z"]

        PicturePath {
            required property string modelData

            width: 110
            height: 84
            path: modelData
            fill_colour: "#ff9aa6b0"
        }
    }

    // Each port is followed by its light; ports 0, 3 and 6 have amber lights.
    Repeater {
        model: [15, 23.6, 32.2, 40.8, 49.4, 58, 66.6, 75.2]

        Item {
            id: port

            required property int index
            required property real modelData

            Rectangle {
                x: port.modelData
                y: 43
                width: 6
                height: 5
                radius: 1
                color: "#ff1d252d"
            }

            EllipseShape {
                x: port.modelData + 1.3
                y: 40
                width: 2.4
                height: 2.4
                fill: port.index % 3 === 0 ? "#ffffb13c" : "#ff3be07a"
            }
        }
    }
}
