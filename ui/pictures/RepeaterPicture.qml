import QtQuick

// A small Wi-Fi repeater box with three status lights and a signal symbol above it.
Item {
    id: root

    component BoxLayer: Rectangle {
        width: 34
        height: 24
        radius: 6
        color: "#ffffff"
    }
    component BoxShade: Rectangle {
        width: 34
        height: 20.32
        radius: 6
        color: "#a8b2ba"
    }
    component StatusLight: EllipseShape {
        y: 44
        width: 4
        height: 4
    }

    width: 110
    height: 84

    BoxLayer { x: 42.2; y: 26 }
    BoxLayer { x: 41.17; y: 26.57 }
    BoxLayer { x: 40.14; y: 27.14 }
    BoxLayer { x: 39.11; y: 27.71 }
    BoxLayer { x: 38.09; y: 28.29 }
    BoxLayer { x: 37.06; y: 28.86 }
    BoxLayer { x: 36.03; y: 29.43 }
    BoxShade { x: 42.2; y: 29.68 }
    BoxShade { x: 41.17; y: 30.25 }
    BoxShade { x: 40.14; y: 30.82 }
    BoxShade { x: 39.11; y: 31.39 }
    BoxShade { x: 38.09; y: 31.97 }
    BoxShade { x: 37.06; y: 32.54 }
    BoxShade { x: 36.03; y: 33.11 }
    Rectangle { x: 35; y: 30; width: 34; height: 24; radius: 6; color: "#eef1f4" }
    Rectangle { x: 35; y: 30; width: 34; height: 12; radius: 6; color: "#d0ffffff" }
    StatusLight { x: 41; fill: "#3be07a" }
    StatusLight { x: 48; fill: "#3be07a" }
    StatusLight { x: 55; fill: "#ffb13c" }
    Rectangle { x: 41; y: 36; width: 22; height: 2; radius: 1; color: "#b8c2ca" }
    // Two open arcs over a dot; with flat caps the dot's 0.2 long stroke shows as a short bar.
    PicturePath {
        x: 42
        y: 6
        width: 24
        height: 17
        view_box: Qt.rect(0, 0, 24, 17)
        path: "M 2 8 Q 4.661025 5.284051 8.330513 4.2874126 Q 12 3.2907736 15.669487 4.2874126"
              + " Q 19.338974 5.2840514 22.000092 8.000092"
              + " M 6 12 Q 8.561399 9.708204 12 9.708204 Q 15.438601 9.708204 18.001179 12.001055"
              + " M 12 15.5 L 12.2 15.5"
        stroke_colour: "#2f8f5b"
        stroke_width: 2.4
    }
}
