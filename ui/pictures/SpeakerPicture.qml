import QtQuick

// A tall round speaker: a dark cylinder with a grid of holes and a top face ringed in light blue.
Item {
    id: root

    component Hole: Rectangle {
        width: 2.4
        height: 2.4
        radius: 1.2
        color: "#1cffffff"
    }

    width: 110
    height: 84

    EllipseShape { x: 36; y: 46; width: 38; height: 14; fill: "#232b33" }
    Rectangle { x: 36; y: 17; width: 38; height: 36; color: "#232b33" }
    Rectangle { x: 41; y: 17; width: 6; height: 36; color: "#16ffffff" }
    Hole { x: 42; y: 25 }
    Hole { x: 42; y: 33 }
    Hole { x: 42; y: 41 }
    Hole { x: 51; y: 25 }
    Hole { x: 51; y: 33 }
    Hole { x: 51; y: 41 }
    Hole { x: 60; y: 25 }
    Hole { x: 60; y: 33 }
    Hole { x: 60; y: 41 }
    EllipseShape {
        x: 36
        y: 10
        width: 38
        height: 14
        fill: "#3a444e"
        outline_colour: "#3fb4ff"
        outline_width: 2
    }
    EllipseShape { x: 42; y: 13; width: 26; height: 8; fill: "#151b21" }
}
