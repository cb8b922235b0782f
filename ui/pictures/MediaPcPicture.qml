import QtQuick

// A low media box: a dark front with a power light, a play triangle and a slot, on a depth stack.
Item {
    id: root

    component UpperLayer: Rectangle {
        width: 70
        height: 13
        radius: 4
        color: "#85919d"
    }
    component ShadedLayer: Rectangle {
        width: 70
        height: 6.56
        radius: 3.28
        color: "#10161b"
    }

    width: 110
    height: 84

    UpperLayer { x: 24.6; y: 33 }
    UpperLayer { x: 23.02; y: 33.88 }
    UpperLayer { x: 21.45; y: 34.75 }
    UpperLayer { x: 19.88; y: 35.62 }
    UpperLayer { x: 18.3; y: 36.5 }
    UpperLayer { x: 16.73; y: 37.38 }
    UpperLayer { x: 15.15; y: 38.25 }
    UpperLayer { x: 13.57; y: 39.12 }
    ShadedLayer { x: 24.6; y: 39.44 }
    ShadedLayer { x: 23.02; y: 40.31 }
    ShadedLayer { x: 21.45; y: 41.19 }
    ShadedLayer { x: 19.88; y: 42.06 }
    ShadedLayer { x: 18.3; y: 42.94 }
    ShadedLayer { x: 16.73; y: 43.81 }
    ShadedLayer { x: 15.15; y: 44.69 }
    ShadedLayer { x: 13.57; y: 45.56 }
    Rectangle { x: 12; y: 40; width: 70; height: 13; radius: 4; color: "#2a343d" }
    Rectangle { x: 12; y: 40; width: 70; height: 5.2; radius: 2.6; color: "#1affffff" }
    PicturePath {
        width: 110
        height: 84
        view_box: Qt.rect(0, 0, 110, 84)
        path: "M 41 43 L 41 50.5 L 47.5 46.75 Z"
        fill_colour: "#55e08a"
        stroke_colour: "#1f8f4d"
        stroke_width: 0.6
    }
    EllipseShape { x: 19; y: 45; width: 3.5; height: 3.5; fill: "#3be07a" }
    Rectangle { x: 52; y: 45.5; width: 22; height: 2; radius: 1; color: "#5c6a75" }
}
