import QtQuick

// Any other device: a plain light-grey box with a status light and a slot.
Item {
    id: root

    component BoxLayer: Rectangle {
        width: 48
        height: 30
        radius: 8
        color: "#eef2f5"
    }
    component BoxShade: Rectangle {
        width: 48
        height: 25.4
        radius: 8
        color: "#8f9ba5"
    }

    width: 110
    height: 84

    BoxLayer { x: 35; y: 17 }
    BoxLayer { x: 33.88; y: 17.62 }
    BoxLayer { x: 32.75; y: 18.25 }
    BoxLayer { x: 31.62; y: 18.88 }
    BoxLayer { x: 30.5; y: 19.5 }
    BoxLayer { x: 29.38; y: 20.12 }
    BoxLayer { x: 28.25; y: 20.75 }
    BoxLayer { x: 27.12; y: 21.38 }
    BoxShade { x: 35; y: 21.6 }
    BoxShade { x: 33.88; y: 22.23 }
    BoxShade { x: 32.75; y: 22.85 }
    BoxShade { x: 31.62; y: 23.48 }
    BoxShade { x: 30.5; y: 24.1 }
    BoxShade { x: 29.38; y: 24.73 }
    BoxShade { x: 28.25; y: 25.35 }
    BoxShade { x: 27.12; y: 25.98 }
    Rectangle { x: 26; y: 22; width: 48; height: 30; radius: 8; color: "#c3ccd3" }
    Rectangle { x: 26; y: 22; width: 48; height: 15; radius: 7.5; color: "#c8ffffff" }
    EllipseShape { x: 33; y: 41; width: 4.5; height: 4.5; fill: "#3be07a" }
    Rectangle { x: 43; y: 42.5; width: 24; height: 3; radius: 1.5; color: "#7d8a95" }
}
