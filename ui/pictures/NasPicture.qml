import QtQuick

// A network storage box: a dark front with four drive bays and their lights, on a depth stack.
Item {
    id: root

    component UpperLayer: Rectangle {
        width: 42
        height: 49
        radius: 5
        color: "#6f7b86"
    }
    component ShadedLayer: Rectangle {
        width: 42
        height: 43.48
        radius: 5
        color: "#0b1014"
    }
    component DriveBay: Rectangle {
        y: 14
        width: 7
        height: 30
        radius: 2
        color: "#151b21"
        border.width: 1
        border.color: "#4a5761"
    }
    component BayLight: EllipseShape {
        y: 48
        width: 3
        height: 3
        fill: "#3be07a"
    }

    width: 110
    height: 84

    UpperLayer { x: 40.8; y: 3 }
    UpperLayer { x: 39.6; y: 3.67 }
    UpperLayer { x: 38.4; y: 4.33 }
    UpperLayer { x: 37.2; y: 5 }
    UpperLayer { x: 36; y: 5.67 }
    UpperLayer { x: 34.8; y: 6.33 }
    UpperLayer { x: 33.6; y: 7 }
    UpperLayer { x: 32.4; y: 7.67 }
    UpperLayer { x: 31.2; y: 8.33 }
    ShadedLayer { x: 40.8; y: 8.52 }
    ShadedLayer { x: 39.6; y: 9.19 }
    ShadedLayer { x: 38.4; y: 9.85 }
    ShadedLayer { x: 37.2; y: 10.52 }
    ShadedLayer { x: 36; y: 11.19 }
    ShadedLayer { x: 34.8; y: 11.85 }
    ShadedLayer { x: 33.6; y: 12.52 }
    ShadedLayer { x: 32.4; y: 13.19 }
    ShadedLayer { x: 31.2; y: 13.85 }
    Rectangle { x: 30; y: 9; width: 42; height: 49; radius: 5; color: "#2a343d" }
    Rectangle { x: 30; y: 9; width: 42; height: 17.1; radius: 5; color: "#18ffffff" }
    DriveBay { x: 34 }
    BayLight { x: 35.3 }
    DriveBay { x: 43 }
    BayLight { x: 44.3 }
    DriveBay { x: 52 }
    BayLight { x: 53.3 }
    DriveBay { x: 61 }
    BayLight { x: 62.3 }
    Rectangle { x: 52; y: 49.5; width: 14; height: 2; radius: 1; color: "#5c6a75" }
}
