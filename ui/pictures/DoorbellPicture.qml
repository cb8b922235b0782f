import QtQuick

// A video doorbell: a tall dark body with a camera lens above a round light-blue button.
Item {
    id: root

    component BodyLayer: Rectangle {
        width: 27
        height: 52
        radius: 7
        color: "#6b7782"
    }
    component BodyShade: Rectangle {
        width: 27
        height: 49.7
        radius: 7
        color: "#0b1014"
    }

    width: 110
    height: 84

    BodyLayer { x: 43.5; y: 3.5 }
    BodyLayer { x: 42.6; y: 4 }
    BodyLayer { x: 41.7; y: 4.5 }
    BodyLayer { x: 40.8; y: 5 }
    BodyLayer { x: 39.9; y: 5.5 }
    BodyShade { x: 43.5; y: 5.8 }
    BodyShade { x: 42.6; y: 6.3 }
    BodyShade { x: 41.7; y: 6.8 }
    BodyShade { x: 40.8; y: 7.3 }
    BodyShade { x: 39.9; y: 7.8 }
    Rectangle { x: 39; y: 6; width: 27; height: 52; radius: 7; color: "#2a343d" }
    Rectangle { x: 39; y: 6; width: 27; height: 20.8; radius: 7; color: "#1affffff" }
    EllipseShape {
        x: 45
        y: 11
        width: 15
        height: 15
        fill: "#18407f"
        outline_colour: "#65b0ff"
        outline_width: 2
    }
    EllipseShape { x: 49; y: 14.5; width: 5; height: 4; fill: "#ccffffff" }
    EllipseShape { x: 44; y: 35; width: 17; height: 17; fill: "#3b4752" }
    EllipseShape { x: 46; y: 37; width: 13; height: 13; fill: "#9ad6ff" }
    EllipseShape { x: 48; y: 39; width: 4; height: 3; fill: "#ccffffff" }
}
