import QtQuick

// The desktop computer both the desktop and the virtual machine pictures draw: foot, neck, monitor, screen and
// keyboard. What the screen shows is the content put in it, drawn over the screen and under the keyboard.
Item {
    id: frame

    property color screen_colour: "transparent"
    default property alias screen_content: screen.data

    width: 110
    height: 84

    ExtrudedSlab {
        face: Qt.rect(32, 57, 40, 3)
        radius: 1.5
        depth: 4.5
        layers: 6
        top_colour: "#fff4f7f9"
        side_colour: "#ff8f9ba5"
        front_colour: "#ffc3ccd4"
        sheen_alpha: 0xaa
    }

    Rectangle {
        x: 48
        y: 47
        width: 9
        height: 11
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#ff8f9ba5" }
            GradientStop { position: 0.5; color: "#ffeef2f5" }
            GradientStop { position: 1; color: "#ff8f9ba5" }
        }
    }

    ExtrudedSlab {
        face: Qt.rect(16, 6, 68, 44)
        radius: 4
        depth: 3
        layers: 7
        top_colour: "#ff56626d"
        side_colour: "#ff0b1014"
        front_colour: "#ff1c242b"
        sheen_alpha: 0x1a
        sheen_fraction: 0.4
    }

    Rectangle {
        id: screen

        x: 18.5
        y: 8.5
        width: 63
        height: 39
        radius: 2.5
        color: frame.screen_colour
    }

    ExtrudedSlab {
        face: Qt.rect(29, 65, 46, 2.5)
        radius: 1.2
        depth: 5
        layers: 6
        top_colour: "#ffeef2f5"
        side_colour: "#ff8f9ba5"
        front_colour: "#ffb4bec7"
        sheen_alpha: 0xaa
        sheen_fraction: 0.48
    }

    PicturePath {
        width: 110
        height: 84
        path: "M 31.92 64.4 L 38.94 60.5 L 81.26 60.5 L 74.24 64.4 Z"
        fill_colour: "#ffa9b4bd"
        stroke_colour: "#ff7d8a95"
        stroke_width: 0.5
    }

    Repeater {
        model: ["M 33.56 64 L 34.19 63.65 L 74.67 63.65 L 74.04 64 Z", "M 35.18 63.1 L 35.81 62.75 L 76.29 62.75 L 75.66 63.1 Z",
            "M 36.8 62.2 L 37.43 61.85 L 77.91 61.85 L 77.28 62.2 Z", "M 38.42 61.3 L 39.05 60.95 L 79.53 60.95 L 78.9 61.3 Z"]

        PicturePath {
            required property string modelData

            width: 110
            height: 84
            path: modelData
            fill_colour: "#ffd9e0e6"
        }
    }
}
