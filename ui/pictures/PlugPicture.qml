import QtQuick

// A smart plug: two socket slots above an oval button with its status light.
Item {
    id: root

    component HousingLayer: Rectangle {
        width: 38
        height: 36
        radius: 8
        color: "#ffffff"
    }
    component HousingShade: Rectangle {
        width: 38
        height: 31.4
        radius: 8
        color: "#a8b2ba"
    }
    component SocketSlot: Rectangle {
        y: 26
        width: 5
        height: 11
        radius: 2.5
        color: "#2a343d"
    }

    width: 110
    height: 84

    HousingLayer { x: 40; y: 12 }
    HousingLayer { x: 38.88; y: 12.62 }
    HousingLayer { x: 37.75; y: 13.25 }
    HousingLayer { x: 36.62; y: 13.88 }
    HousingLayer { x: 35.5; y: 14.5 }
    HousingLayer { x: 34.38; y: 15.12 }
    HousingLayer { x: 33.25; y: 15.75 }
    HousingLayer { x: 32.12; y: 16.38 }
    HousingShade { x: 40; y: 16.6 }
    HousingShade { x: 38.88; y: 17.23 }
    HousingShade { x: 37.75; y: 17.85 }
    HousingShade { x: 36.62; y: 18.48 }
    HousingShade { x: 35.5; y: 19.1 }
    HousingShade { x: 34.38; y: 19.73 }
    HousingShade { x: 33.25; y: 20.35 }
    HousingShade { x: 32.12; y: 20.98 }
    Rectangle { x: 31; y: 17; width: 38; height: 36; radius: 8; color: "#eef1f4" }
    Rectangle { x: 31; y: 17; width: 38; height: 18; radius: 8; color: "#d0ffffff" }
    SocketSlot { x: 41 }
    SocketSlot { x: 54 }
    EllipseShape { x: 44; y: 41; width: 12; height: 8; fill: "#cfd6db" }
    EllipseShape { x: 48; y: 43; width: 4; height: 4; fill: "#3be07a" }
}
