import QtQuick

// A flat television on a stand; its screen shows a glow, a title line and a row of three tiles.
Item {
    id: root

    component PlateLayer: Rectangle {
        width: 36
        height: 3
        radius: 1.5
        color: "#f4f7f9"
    }
    // The plate is thinner than its shading strip, so these layers have no area and draw nothing.
    component PlateShade: Rectangle {
        width: 36
        height: -0.68
        radius: -0.34
        color: "#8f9ba5"
    }
    component BodyLayer: Rectangle {
        width: 76
        height: 44
        radius: 3
        color: "#59656f"
    }
    component BodyShade: Rectangle {
        width: 76
        height: 41.7
        radius: 3
        color: "#0a0e11"
    }
    component Tile: Rectangle {
        y: 24
        width: 18
        height: 11
        radius: 2
        color: "#30ffffff"
    }

    width: 110
    height: 84

    PlateLayer { x: 39.2; y: 51 }
    PlateLayer { x: 37.76; y: 51.8 }
    PlateLayer { x: 36.32; y: 52.6 }
    PlateLayer { x: 34.88; y: 53.4 }
    PlateLayer { x: 33.44; y: 54.2 }
    PlateShade { x: 39.2; y: 54.68 }
    PlateShade { x: 37.76; y: 55.48 }
    PlateShade { x: 36.32; y: 56.28 }
    PlateShade { x: 34.88; y: 57.08 }
    PlateShade { x: 33.44; y: 57.88 }
    Rectangle { x: 32; y: 55; width: 36; height: 3; radius: 1.5; color: "#c3ccd4" }
    Rectangle { x: 32; y: 55; width: 36; height: 1.5; radius: 0.75; color: "#aaffffff" }
    Rectangle {
        x: 46
        y: 48
        width: 9
        height: 8
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: "#8f9ba5"
            }
            GradientStop {
                position: 0.5
                color: "#eef2f5"
            }
            GradientStop {
                position: 1
                color: "#8f9ba5"
            }
        }
    }
    BodyLayer { x: 17.5; y: 3.5 }
    BodyLayer { x: 16.75; y: 3.92 }
    BodyLayer { x: 16; y: 4.33 }
    BodyLayer { x: 15.25; y: 4.75 }
    BodyLayer { x: 14.5; y: 5.17 }
    BodyLayer { x: 13.75; y: 5.58 }
    BodyShade { x: 17.5; y: 5.8 }
    BodyShade { x: 16.75; y: 6.22 }
    BodyShade { x: 16; y: 6.63 }
    BodyShade { x: 15.25; y: 7.05 }
    BodyShade { x: 14.5; y: 7.47 }
    BodyShade { x: 13.75; y: 7.88 }
    Rectangle { x: 13; y: 6; width: 76; height: 44; radius: 3; color: "#161c22" }
    Rectangle { x: 13; y: 6; width: 76; height: 17.6; radius: 3; color: "#18ffffff" }
    Rectangle {
        x: 15
        y: 8
        width: 72
        height: 40
        radius: 2
        color: "#1b4fa6"

        Item {
            width: 72
            height: 40

            // The upper glow, cut to the screen's rounded top corners (an item clip is square).
            PicturePath {
                width: 72
                height: 40
                view_box: Qt.rect(0, 0, 72, 40)
                path: "M 0 22 L 0 2 A 2 2 0 0 1 2 0 L 70 0 A 2 2 0 0 1 72 2 L 72 22 Z"
                fill_colour: "#555aa6ff"
            }
            Rectangle { x: 8; y: 8; width: 24; height: 3; radius: 1.5; color: "#55ffffff" }
            Tile { x: 8 }
            Tile { x: 30 }
            Tile { x: 52 }
        }
    }
}
