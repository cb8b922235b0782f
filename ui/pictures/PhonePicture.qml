import QtQuick

// An upright phone with a lit home screen and a punch-hole camera. Drawn in the 110 x 84 picture box at fixed
// coordinates.
Item {
    width: 110
    height: 84

    ExtrudedSlab {
        face: Qt.rect(40, 8, 28, 50)
        radius: 6
        depth: 2
        layers: 4
        top_colour: "#ff5a6670"
        side_colour: "#ff0b1014"
        front_colour: "#ff1c242b"
        sheen_alpha: 0x1a
        sheen_fraction: 0.4
    }

    Rectangle {
        x: 42.2
        y: 10.5
        width: 23.6
        height: 45
        radius: 4.5
        color: "#ff14975a"

        ScreenEdgeBand {
            width: 23.6
            height: 24.8
            screen_radius: 4.5
            fill_colour: "#407df0ae"
        }

        Rectangle {
            x: 3
            y: 8
            width: 17
            height: 10
            radius: 2
            color: "#38ffffff"
        }

        Rectangle {
            x: 3
            y: 21
            width: 8
            height: 8
            radius: 2
            color: "#30ffffff"
        }

        Rectangle {
            x: 13
            y: 21
            width: 8
            height: 8
            radius: 2
            color: "#30ffffff"
        }

        Rectangle {
            x: 8
            y: 41
            width: 8
            height: 2
            radius: 1
            color: "#aaffffff"
        }
    }

    EllipseShape {
        x: 52.5
        y: 11.5
        width: 3
        height: 3
        fill: "#ff0b1014"
    }
}
