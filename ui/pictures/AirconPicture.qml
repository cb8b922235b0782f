import QtQuick

// A wall-mounted air conditioner with its stream of air below it.
Item {
    id: root

    component UnitLayer: Rectangle {
        width: 78
        height: 22
        radius: 8
        color: "#ffffff"
    }
    component UnitShade: Rectangle {
        width: 78
        height: 18.32
        radius: 8
        color: "#a5b0b9"
    }
    component AirDash: Rectangle {
        height: 3
        radius: 1.5
        color: "#aa8fd6f0"
    }

    width: 110
    height: 84

    UnitLayer { x: 17.2; y: 4 }
    UnitLayer { x: 16.3; y: 4.5 }
    UnitLayer { x: 15.4; y: 5 }
    UnitLayer { x: 14.5; y: 5.5 }
    UnitLayer { x: 13.6; y: 6 }
    UnitLayer { x: 12.7; y: 6.5 }
    UnitLayer { x: 11.8; y: 7 }
    UnitLayer { x: 10.9; y: 7.5 }
    UnitShade { x: 17.2; y: 7.68 }
    UnitShade { x: 16.3; y: 8.18 }
    UnitShade { x: 15.4; y: 8.68 }
    UnitShade { x: 14.5; y: 9.18 }
    UnitShade { x: 13.6; y: 9.68 }
    UnitShade { x: 12.7; y: 10.18 }
    UnitShade { x: 11.8; y: 10.68 }
    UnitShade { x: 10.9; y: 11.18 }
    Rectangle { x: 10; y: 8; width: 78; height: 22; radius: 8; color: "#dfe5ea" }
    Rectangle { x: 10; y: 8; width: 78; height: 12.1; radius: 6.05; color: "#d0ffffff" }
    Rectangle { x: 16; y: 22; width: 66; height: 3; radius: 1.5; color: "#9aa8b3" }
    EllipseShape { x: 75; y: 13; width: 3.5; height: 3.5; fill: "#5ac8ff" }
    AirDash { x: 20; y: 36; width: 14 }
    AirDash { x: 42; y: 38; width: 16 }
    AirDash { x: 64; y: 36; width: 14 }
    AirDash { x: 30; y: 44; width: 18 }
    AirDash { x: 54; y: 46; width: 14 }
}
