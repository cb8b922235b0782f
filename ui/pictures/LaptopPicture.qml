import QtQuick

// An open laptop with a lit screen, keyboard and touchpad. Drawn in the 110 x 84 picture box at fixed coordinates.
Item {
    width: 110
    height: 84

    ExtrudedSlab {
        face: Qt.rect(21, 8, 62, 38)
        radius: 4
        depth: 1.5
        layers: 3
        top_colour: "#ff6b7782"
        side_colour: "#ff0b1014"
        front_colour: "#ff1c242b"
        sheen_alpha: 0x1a
        sheen_fraction: 0.4
    }

    Rectangle {
        x: 23.5
        y: 10.5
        width: 57
        height: 33
        radius: 2.5
        color: "#ff14975a"

        ScreenEdgeBand {
            width: 57
            height: 18.2
            screen_radius: 2.5
            fill_colour: "#407df0ae"
        }

        Rectangle {
            x: 7
            y: 6
            width: 25
            height: 16
            radius: 2
            color: "#38ffffff"
        }

        Rectangle {
            x: 36
            y: 10
            width: 13
            height: 3
            radius: 1.5
            color: "#4affffff"
        }

        Rectangle {
            x: 36
            y: 16
            width: 9
            height: 3
            radius: 1.5
            color: "#4affffff"
        }

        ScreenEdgeBand {
            y: 27
            width: 57
            height: 6
            screen_radius: 2.5
            at_top: false
            fill_colour: "#40000000"
        }
    }

    ExtrudedSlab {
        face: Qt.rect(9, 52, 70, 5)
        radius: 2.5
        depth: 7
        layers: 8
        top_colour: "#ffe6ecf0"
        front_colour: "#ffb4bec7"
        sheen_alpha: 0xb0
    }

    PicturePath {
        width: 110
        height: 84
        path: "M 18.94 49.2 L 25.62 45.49 L 85.82 45.49 L 79.14 49.2 Z"
        fill_colour: "#ffa9b4bd"
        stroke_colour: "#ff7d8a95"
        stroke_width: 0.6
    }

    Repeater {
        model: ["M 21.6 48.5 L 22.48 48.01 L 79.88 48.01 L 79 48.5 Z", "M 23.36 47.52 L 24.25 47.03 L 81.65 47.03 L 80.76 47.52 Z",
            "M 25.13 46.54 L 26.01 46.05 L 83.41 46.05 L 82.53 46.54 Z"]

        PicturePath {
            required property string modelData

            width: 110
            height: 84
            path: modelData
            fill_colour: "#ff8e9aa5"
        }
    }

    PicturePath {
        width: 110
        height: 84
        path: "M 33.81 51.44 L 36.58 49.9 L 58.98 49.9 L 56.21 51.44 Z"
        fill_colour: "#ffcfd8df"
        stroke_colour: "#ff8995a0"
        stroke_width: 0.6
    }
}
