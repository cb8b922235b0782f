import QtQuick

// The Internet: a blue globe with a meridian, an equator and an orbit around it. Drawn in the 110 x 84 picture box
// at fixed coordinates.
Item {
    width: 110
    height: 84

    Rectangle {
        x: 31
        y: 6
        width: 48
        height: 48
        radius: 24
        color: "#ff1457b0"
        border.width: 1
        border.color: "#ff0b3a80"
    }

    Rectangle {
        x: 35
        y: 10
        width: 30
        height: 30
        radius: 15
        color: "#ff3a86e0"
    }

    Rectangle {
        x: 39
        y: 14
        width: 14
        height: 12
        radius: 6
        color: "#88a8d3ff"
    }

    EllipseShape {
        x: 43
        y: 6
        width: 24
        height: 48
        outline_colour: "#88bfe3ff"
        outline_width: 1.2
    }

    EllipseShape {
        x: 31
        y: 22
        width: 48
        height: 16
        outline_colour: "#88bfe3ff"
        outline_width: 1.2
    }

    EllipseShape {
        x: 14
        y: 26
        width: 82
        height: 22
        outline_colour: "#99d6efff"
        outline_width: 1.5
    }
}
