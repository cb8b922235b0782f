import QtQuick

// A low round smart speaker seen from slightly above, with four coloured dots on its top face.
Item {
    id: root

    width: 110
    height: 84

    EllipseShape { x: 28; y: 40; width: 54; height: 20; fill: "#c3cac6" }
    Rectangle { x: 28; y: 32; width: 54; height: 19; color: "#dde2df" }
    Rectangle { x: 34; y: 32; width: 8; height: 19; color: "#55ffffff" }
    EllipseShape {
        x: 28
        y: 22
        width: 54
        height: 20
        fill: "#f7f9f8"
        outline_colour: "#18000000"
        outline_width: 0.8
    }
    EllipseShape { x: 41; y: 29; width: 5; height: 4; fill: "#4285f4" }
    EllipseShape { x: 48; y: 30.5; width: 5; height: 4; fill: "#ea4335" }
    EllipseShape { x: 55; y: 30.5; width: 5; height: 4; fill: "#fbbc05" }
    EllipseShape { x: 62; y: 29; width: 5; height: 4; fill: "#34a853" }
}
