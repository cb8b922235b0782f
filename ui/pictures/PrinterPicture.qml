import QtQuick

// A desktop printer: a sheet standing in the feed behind the body and a printed page coming out in front. Drawn in
// the 110 x 84 picture box at fixed coordinates.
Item {
    width: 110
    height: 84

    PicturePath {
        width: 110
        height: 84
        path: "M 30 27 L 58 27 L 65 9 L 39 9 Z"
        fill_colour: "#ffffffff"
        stroke_colour: "#26000000"
        stroke_width: 0.8
    }

    ExtrudedSlab {
        face: Qt.rect(13, 31, 62, 22)
        radius: 7
        depth: 6
        layers: 8
        top_colour: "#fff6f8fa"
        side_colour: "#ff8f9ba5"
        front_colour: "#ffc0c9d0"
        sheen_alpha: 0xc0
    }

    Rectangle {
        x: 19
        y: 35
        width: 50
        height: 4
        radius: 2
        color: "#1a000000"
    }

    EllipseShape {
        x: 58
        y: 43
        width: 5
        height: 5
        fill: "#ff3be07a"
    }

    Rectangle {
        x: 66
        y: 43.5
        width: 5
        height: 4
        radius: 2
        color: "#ff7d8a95"
    }

    Rectangle {
        x: 19
        y: 41
        width: 34
        height: 3.5
        radius: 1.7
        color: "#ff151b21"
    }

    Rectangle {
        x: 23
        y: 43
        width: 26
        height: 14
        radius: 1
        color: "#ffffffff"
        border.width: 0.8
        border.color: "#25000000"
    }

    Rectangle {
        x: 27
        y: 48
        width: 16
        height: 1.5
        color: "#ff9aa6b0"
    }

    Rectangle {
        x: 27
        y: 52
        width: 11
        height: 1.5
        color: "#ffb8c2ca"
    }
}
