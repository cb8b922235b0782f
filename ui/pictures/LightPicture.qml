import QtQuick

// A glowing light bulb on a two-part screw base, with three rays on each side. Drawn in the 110 x 84 picture box
// at fixed coordinates.
Item {
    width: 110
    height: 84

    Repeater {
        model: [Qt.rect(14, 14, 10, 2), Qt.rect(10, 22, 12, 2), Qt.rect(15, 30, 9, 2), Qt.rect(86, 14, 10, 2),
            Qt.rect(88, 22, 12, 2), Qt.rect(86, 30, 9, 2)]

        Rectangle {
            required property rect modelData

            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: 1
            color: "#ffffd25a"
        }
    }

    EllipseShape {
        x: 27
        y: 1
        width: 56
        height: 52
        fill: "#1cffe9a0"
    }

    EllipseShape {
        x: 36
        y: 4
        width: 38
        height: 44
        fill: "#fff2c94a"
    }

    EllipseShape {
        x: 37.5
        y: 5.5
        width: 35
        height: 41
        fill: "#fffff3c0"
    }

    EllipseShape {
        x: 42
        y: 10
        width: 10
        height: 16
        fill: "#ccffffff"
    }

    Rectangle {
        x: 46
        y: 33
        width: 18
        height: 2
        radius: 1
        color: "#fff2c94a"
    }

    ExtrudedSlab {
        face: Qt.rect(46, 44, 18, 5)
        radius: 2.5
        depth: 2.5
        layers: 4
        top_colour: "#fff4f7f9"
        side_colour: "#ff8f9ba5"
        front_colour: "#ffc3ccd4"
        sheen_alpha: 0xaa
    }

    ExtrudedSlab {
        face: Qt.rect(48, 49, 14, 6)
        radius: 3
        depth: 2
        layers: 4
        top_colour: "#ff9aa6b0"
        side_colour: "#ff4f5b66"
        front_colour: "#ff6b7782"
        sheen_alpha: 0x30
    }
}
