import QtQuick

// A tablet lying in landscape, its camera in the bezel above the screen. Drawn in the 110 x 84 picture box at
// fixed coordinates.
Item {
    width: 110
    height: 84

    ExtrudedSlab {
        face: Qt.rect(24, 12, 58, 44)
        radius: 5
        depth: 2
        layers: 4
        top_colour: "#ff5a6670"
        side_colour: "#ff0b1014"
        front_colour: "#ff1c242b"
        sheen_alpha: 0x1a
        sheen_fraction: 0.4
    }

    Rectangle {
        x: 26.5
        y: 14.5
        width: 53
        height: 39
        radius: 3
        color: "#ff14975a"

        ScreenEdgeBand {
            width: 53
            height: 21.5
            screen_radius: 3
            fill_colour: "#407df0ae"
        }

        Rectangle {
            x: 6
            y: 6
            width: 22
            height: 14
            radius: 2
            color: "#38ffffff"
        }

        Rectangle {
            x: 32
            y: 9
            width: 15
            height: 3
            radius: 1.5
            color: "#4affffff"
        }

        Rectangle {
            x: 32
            y: 15
            width: 10
            height: 3
            radius: 1.5
            color: "#4affffff"
        }

        Rectangle {
            x: 6
            y: 24
            width: 12
            height: 9
            radius: 2
            color: "#30ffffff"
        }

        Rectangle {
            x: 21
            y: 24
            width: 12
            height: 9
            radius: 2
            color: "#30ffffff"
        }
    }

    EllipseShape {
        x: 52
        y: 12.8
        width: 2
        height: 2
        fill: "#ff56636f"
    }
}
