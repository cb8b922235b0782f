import QtQuick

// A flatbed scanner: an upright lid behind a flat base with a glass plate and a scan line on its top.
Item {
    id: root

    component BaseLayer: Rectangle {
        width: 66
        height: 9
        radius: 4
        color: "#e6ecf0"
    }
    component BaseShade: Rectangle {
        width: 66
        height: 2.56
        radius: 1.28
        color: "#8f9ba5"
    }
    component BoxPath: PicturePath {
        width: 110
        height: 84
        view_box: Qt.rect(0, 0, 110, 84)
    }

    width: 110
    height: 84

    BoxPath {
        path: "M 24 40 L 86 40 L 81 12 L 31 12 Z"
        fill_colour: "#f1f4f6"
        stroke_colour: "#26000000"
        stroke_width: 0.8
    }
    BoxPath {
        path: "M 29 37 L 81 37 L 77 15 L 35 15 Z"
        fill_colour: "#dde3e8"
        stroke_colour: "#26000000"
        stroke_width: 0.8
    }
    BaseLayer { x: 23.6; y: 40 }
    BaseLayer { x: 22.02; y: 40.88 }
    BaseLayer { x: 20.45; y: 41.75 }
    BaseLayer { x: 18.88; y: 42.62 }
    BaseLayer { x: 17.3; y: 43.5 }
    BaseLayer { x: 15.72; y: 44.38 }
    BaseLayer { x: 14.15; y: 45.25 }
    BaseLayer { x: 12.57; y: 46.12 }
    BaseShade { x: 23.6; y: 46.44 }
    BaseShade { x: 22.02; y: 47.31 }
    BaseShade { x: 20.45; y: 48.19 }
    BaseShade { x: 18.88; y: 49.06 }
    BaseShade { x: 17.3; y: 49.94 }
    BaseShade { x: 15.72; y: 50.81 }
    BaseShade { x: 14.15; y: 51.69 }
    BaseShade { x: 12.57; y: 52.56 }
    Rectangle { x: 11; y: 47; width: 66; height: 9; radius: 4; color: "#b8c2ca" }
    Rectangle { x: 11; y: 47; width: 66; height: 4.5; radius: 2.25; color: "#c0ffffff" }
    BoxPath {
        path: "M 17.51 45.95 L 26.96 40.7 L 83.72 40.7 L 74.27 45.95 Z"
        fill_colour: "#2a7096"
        stroke_colour: "#c6e8f6"
        stroke_width: 1
    }
    BoxPath {
        path: "M 25.22 43.5 L 25.98 43.08 L 76.14 43.08 L 75.38 43.5 Z"
        fill_colour: "#7be3a0"
    }
    EllipseShape { x: 17; y: 50; width: 4; height: 4; fill: "#3be07a" }
    Rectangle { x: 26; y: 51; width: 14; height: 2.5; radius: 1.25; color: "#30000000" }
}
