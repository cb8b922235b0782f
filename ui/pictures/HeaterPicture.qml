import QtQuick

// An upright room heater on two feet, its grille glowing with six heating bars.
Item {
    id: root

    component Foot: Rectangle {
        y: 57
        width: 10
        height: 4
        radius: 2
        color: "#5b6770"
    }
    component HousingLayer: Rectangle {
        width: 44
        height: 51
        radius: 9
        color: "#fbfcfd"
    }
    component HousingShade: Rectangle {
        width: 44
        height: 46.86
        radius: 9
        color: "#8f9ba5"
    }
    component HeatingBar: Rectangle {
        y: 27
        width: 3
        height: 24
        radius: 1.5
        color: "#ff7a2a"
    }
    component GlowingEnd: Rectangle {
        y: 27
        width: 3
        height: 11
        radius: 1.5
        color: "#ffc86a"
    }

    width: 110
    height: 84

    Foot { x: 36 }
    Foot { x: 56 }
    HousingLayer { x: 37.1; y: 2.5 }
    HousingLayer { x: 36.2; y: 3 }
    HousingLayer { x: 35.3; y: 3.5 }
    HousingLayer { x: 34.4; y: 4 }
    HousingLayer { x: 33.5; y: 4.5 }
    HousingLayer { x: 32.6; y: 5 }
    HousingLayer { x: 31.7; y: 5.5 }
    HousingLayer { x: 30.8; y: 6 }
    HousingLayer { x: 29.9; y: 6.5 }
    HousingShade { x: 37.1; y: 6.64 }
    HousingShade { x: 36.2; y: 7.14 }
    HousingShade { x: 35.3; y: 7.64 }
    HousingShade { x: 34.4; y: 8.14 }
    HousingShade { x: 33.5; y: 8.64 }
    HousingShade { x: 32.6; y: 9.14 }
    HousingShade { x: 31.7; y: 9.64 }
    HousingShade { x: 30.8; y: 10.14 }
    HousingShade { x: 29.9; y: 10.64 }
    Rectangle { x: 29; y: 7; width: 44; height: 51; radius: 9; color: "#c3ccd3" }
    Rectangle { x: 29; y: 7; width: 44; height: 25.5; radius: 9; color: "#c8ffffff" }
    Rectangle { x: 35; y: 11; width: 32; height: 9; radius: 4; color: "#1d252d" }
    EllipseShape { x: 38; y: 13.5; width: 4; height: 4; fill: "#ff9a3c" }
    Rectangle { x: 46; y: 14.5; width: 16; height: 2; radius: 1; color: "#5c6a75" }
    Rectangle { x: 35; y: 24; width: 32; height: 30; radius: 6; color: "#2a1d17" }
    HeatingBar { x: 38 }
    GlowingEnd { x: 38 }
    HeatingBar { x: 42.8 }
    GlowingEnd { x: 42.8 }
    HeatingBar { x: 47.6 }
    GlowingEnd { x: 47.6 }
    HeatingBar { x: 52.4 }
    GlowingEnd { x: 52.4 }
    HeatingBar { x: 57.2 }
    GlowingEnd { x: 57.2 }
    HeatingBar { x: 62 }
    GlowingEnd { x: 62 }
}
