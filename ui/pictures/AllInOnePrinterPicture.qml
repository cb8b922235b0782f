import QtQuick

// A printer with a scanner lid, a control panel with a small display, and a printed page. Drawn in the 110 x 84
// picture box at fixed coordinates.
Item {
    width: 110
    height: 84

    ExtrudedSlab {
        face: Qt.rect(11, 35, 66, 17)
        radius: 5
        depth: 6
        layers: 8
        top_colour: "#fff6f8fa"
        side_colour: "#ff8f9ba5"
        front_colour: "#ffc5ced5"
        sheen_alpha: 0xc0
    }

    ExtrudedSlab {
        face: Qt.rect(11, 26, 66, 9)
        radius: 4
        depth: 6
        layers: 8
        top_colour: "#ffffffff"
        side_colour: "#ff9ba7b1"
        front_colour: "#ffd3dae0"
        sheen_alpha: 0xcc
    }

    PicturePath {
        width: 110
        height: 84
        path: "M 34 19 L 66 19 L 72 5 L 44 5 Z"
        fill_colour: "#ffffffff"
        stroke_colour: "#26000000"
        stroke_width: 0.8
    }

    Rectangle {
        x: 49
        y: 39
        width: 23
        height: 9
        radius: 2.5
        color: "#ff1d252d"
    }

    Rectangle {
        x: 51
        y: 40.5
        width: 13
        height: 6
        radius: 1.5
        color: "#ff2a74d0"
    }

    Rectangle {
        x: 51
        y: 40.5
        width: 13
        height: 3
        radius: 1.5
        color: "#887ccaff"
    }

    EllipseShape {
        x: 66
        y: 41.5
        width: 3
        height: 3
        fill: "#ff3be07a"
    }

    Rectangle {
        x: 18
        y: 43
        width: 28
        height: 3
        radius: 1.5
        color: "#ff151b21"
    }

    Rectangle {
        x: 22
        y: 45
        width: 22
        height: 12
        radius: 1
        color: "#ffffffff"
        border.width: 0.8
        border.color: "#25000000"
    }

    Rectangle {
        x: 25
        y: 49
        width: 14
        height: 1.5
        color: "#ff9aa6b0"
    }

    Rectangle {
        x: 25
        y: 53
        width: 10
        height: 1.5
        color: "#ffb8c2ca"
    }
}
