import QtQuick

// A desktop computer whose indigo screen shows a virtual machine's window beside a cube. Drawn in the 110 x 84
// picture box at fixed coordinates.
DesktopFrame {
    screen_colour: "#ff4a4fb8"

    ScreenEdgeBand {
        width: 63
        height: 21.5
        screen_radius: 2.5
        fill_colour: "#40a5acff"
    }

    Rectangle {
        x: 7
        y: 6
        width: 36
        height: 25
        radius: 2
        color: "#ffeef0ff"

        Rectangle {
            width: 36
            height: 6
            radius: 2
            color: "#ff8c93e6"
        }

        Rectangle {
            x: 3
            y: 2
            width: 2
            height: 2
            radius: 1
            color: "#ccffffff"
        }

        Rectangle {
            x: 7
            y: 2
            width: 2
            height: 2
            radius: 1
            color: "#ccffffff"
        }

        Rectangle {
            x: 3
            y: 9
            width: 30
            height: 13
            radius: 1
            color: "#ff14975a"
        }

        Rectangle {
            x: 5
            y: 12
            width: 14
            height: 2
            radius: 1
            color: "#66ffffff"
        }

        Rectangle {
            x: 5
            y: 16
            width: 10
            height: 2
            radius: 1
            color: "#44ffffff"
        }
    }

    PicturePath {
        width: 63
        height: 39
        path: "M 51 9 L 59 13 L 51 17 L 43 13 Z"
        fill_colour: "#ffffffff"
    }

    PicturePath {
        width: 63
        height: 39
        path: "M 43 13 L 51 17 L 51 27 L 43 23 Z"
        fill_colour: "#ffcbd0ff"
    }

    PicturePath {
        width: 63
        height: 39
        path: "M 51 17 L 59 13 L 59 23 L 51 27 Z"
        fill_colour: "#ff8c93e6"
    }

    ScreenEdgeBand {
        y: 33
        width: 63
        height: 6
        screen_radius: 2.5
        at_top: false
        fill_colour: "#45000000"
    }

    Rectangle {
        x: 4
        y: 34.5
        width: 3
        height: 3
        radius: 1.5
        color: "#aaffffff"
    }
}
