import QtQuick
import QtQuick.Shapes

// A white router with three antennas, four status lights and a Wi-Fi mark. Drawn in the 110 x 84 picture box at
// fixed coordinates.
Item {
    width: 110
    height: 84

    Repeater {
        model: [Qt.rect(17, 6, 5, 32), Qt.rect(46, 3, 5, 35), Qt.rect(75, 6, 5, 32)]

        ExtrudedSlab {
            required property rect modelData

            face: modelData
            radius: 2.5
            depth: 1.5
            layers: 3
            top_colour: "#ff6b7782"
            side_colour: "#ff1b2229"
            front_colour: "#ff2e3841"
            sheen_alpha: 0x30
        }
    }

    ExtrudedSlab {
        face: Qt.rect(9, 38, 72, 19)
        radius: 8
        depth: 6
        layers: 9
        top_colour: "#fffafcfd"
        side_colour: "#ff8f9ba5"
        front_colour: "#ffc1cad1"
        sheen_alpha: 0xd0
    }

    Rectangle {
        x: 20
        y: 46
        width: 32
        height: 7
        radius: 3.5
        color: "#ff1d252d"
    }

    Repeater {
        model: [24, 31, 38, 45]

        EllipseShape {
            required property int index
            required property int modelData

            x: modelData
            y: 47.5
            width: 4
            height: 4
            fill: index === 3 ? "#ffffb13c" : "#ff3be07a"
        }
    }

    PicturePath {
        x: 59
        y: 42
        width: 18
        height: 14
        view_box: Qt.rect(0, 0, 18, 14)
        path: "M 1 6 Q 3.102 3.773 6.051 2.952 Q 9 2.132 11.949 2.952 Q 14.898 3.773 16.999 5.999 "
              + "M 4 9 Q 5.331 7.642 7.165 7.144 Q 9 6.645 10.835 7.144 Q 12.669 7.642 14 9 M 9 12 L 9.2 12"
        stroke_colour: "#ff2f8f5b"
        stroke_width: 2
        cap_style: ShapePath.FlatCap
    }
}
