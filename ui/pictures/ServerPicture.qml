import QtQuick

// Three rack units, stacked 13 apart; each higher unit is drawn after the one below, so its front covers the lower
// unit's top face.
Item {
    id: root

    component UpperLayer: Rectangle {
        width: 62
        height: 12
        radius: 3
        color: "#6f7b86"
    }
    component ShadedLayer: Rectangle {
        width: 62
        height: 7.4
        radius: 3
        color: "#0b1014"
    }
    component Vent: Rectangle {
        y: 47.5
        width: 2.4
        height: 5
        radius: 1
        color: "#151b21"
    }
    component RackUnit: Item {
        width: 110
        height: 84

        UpperLayer { x: 25; y: 39 }
        UpperLayer { x: 23.71; y: 39.71 }
        UpperLayer { x: 22.43; y: 40.43 }
        UpperLayer { x: 21.14; y: 41.14 }
        UpperLayer { x: 19.86; y: 41.86 }
        UpperLayer { x: 18.57; y: 42.57 }
        UpperLayer { x: 17.29; y: 43.29 }
        ShadedLayer { x: 25; y: 43.6 }
        ShadedLayer { x: 23.71; y: 44.31 }
        ShadedLayer { x: 22.43; y: 45.03 }
        ShadedLayer { x: 21.14; y: 45.74 }
        ShadedLayer { x: 19.86; y: 46.46 }
        ShadedLayer { x: 18.57; y: 47.17 }
        ShadedLayer { x: 17.29; y: 47.89 }
        Rectangle { x: 16; y: 44; width: 62; height: 12; radius: 3; color: "#2f3a44" }
        Rectangle { x: 16; y: 44; width: 62; height: 4.8; radius: 2.4; color: "#1cffffff" }
        EllipseShape { x: 21; y: 48; width: 3.5; height: 3.5; fill: "#3be07a" }
        Rectangle { x: 29; y: 49; width: 30; height: 2; radius: 1; color: "#6a7782" }
        Vent { x: 62 }
        Vent { x: 66 }
        Vent { x: 70 }
    }

    width: 110
    height: 84

    RackUnit {}
    RackUnit { y: -13 }
    RackUnit { y: -26 }
}
