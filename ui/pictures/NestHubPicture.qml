import QtQuick

// A smart display on a stand, its screen showing a small sunset landscape.
Item {
    id: root

    component BaseLayer: Rectangle {
        width: 42
        height: 20
        radius: 9
        color: "#f6f8f7"
    }
    component BaseShade: Rectangle {
        width: 42
        height: 16.32
        radius: 8.16
        color: "#a3aba7"
    }
    component PanelLayer: Rectangle {
        width: 60
        height: 36
        radius: 5
        color: "#ffffff"
    }
    component PanelShade: Rectangle {
        width: 60
        height: 33.7
        radius: 5
        color: "#a3aba7"
    }
    // A piece of the screen's landscape, already cut to the screen's rounded corners (an item clip is square).
    component ScreenPiece: PicturePath {
        width: 53
        height: 29
        view_box: Qt.rect(0, 0, 53, 29)
    }

    width: 110
    height: 84

    BaseLayer { x: 39.2; y: 37 }
    BaseLayer { x: 38.3; y: 37.5 }
    BaseLayer { x: 37.4; y: 38 }
    BaseLayer { x: 36.5; y: 38.5 }
    BaseLayer { x: 35.6; y: 39 }
    BaseLayer { x: 34.7; y: 39.5 }
    BaseLayer { x: 33.8; y: 40 }
    BaseLayer { x: 32.9; y: 40.5 }
    BaseShade { x: 39.2; y: 40.68 }
    BaseShade { x: 38.3; y: 41.18 }
    BaseShade { x: 37.4; y: 41.68 }
    BaseShade { x: 36.5; y: 42.18 }
    BaseShade { x: 35.6; y: 42.68 }
    BaseShade { x: 34.7; y: 43.18 }
    BaseShade { x: 33.8; y: 43.68 }
    BaseShade { x: 32.9; y: 44.18 }
    Rectangle { x: 32; y: 41; width: 42; height: 20; radius: 9; color: "#c9d0cc" }
    Rectangle { x: 32; y: 41; width: 42; height: 10; radius: 5; color: "#80ffffff" }
    PanelLayer { x: 26.5; y: 5.5 }
    PanelLayer { x: 25.75; y: 5.92 }
    PanelLayer { x: 25; y: 6.33 }
    PanelLayer { x: 24.25; y: 6.75 }
    PanelLayer { x: 23.5; y: 7.17 }
    PanelLayer { x: 22.75; y: 7.58 }
    PanelShade { x: 26.5; y: 7.8 }
    PanelShade { x: 25.75; y: 8.22 }
    PanelShade { x: 25; y: 8.63 }
    PanelShade { x: 24.25; y: 9.05 }
    PanelShade { x: 23.5; y: 9.47 }
    PanelShade { x: 22.75; y: 9.88 }
    Rectangle {
        x: 22
        y: 8
        width: 60
        height: 36
        radius: 5
        color: "#e2e6e4"
        border.width: 1
        border.color: "#22000000"
    }
    Rectangle { x: 22; y: 8; width: 60; height: 18; radius: 5; color: "#aaffffff" }
    Rectangle {
        x: 25.5
        y: 11.5
        width: 53
        height: 29
        radius: 3
        color: "#f08c6a"

        Item {
            width: 53
            height: 29

            ScreenPiece {
                path: "M 0 12 L 0 3 A 3 3 0 0 1 3 0 L 50 0 A 3 3 0 0 1 53 3 L 53 12 Z"
                fill_colour: "#ffd48a"
            }
            ScreenPiece {
                path: "M 0 22 L 53 22 L 53 26 A 3 3 0 0 1 50 29 L 3 29 A 3 3 0 0 1 0 26 Z"
                fill_colour: "#5e6fd0"
            }
            EllipseShape { x: 32; y: 5; width: 10; height: 10; fill: "#fff4cf" }
            ScreenPiece {
                path: "M 0 22 L 14 11 L 24 19 L 36 8 L 53 22 L 53 26 A 3 3 0 0 1 50 29 L 3 29 A 3 3 0 0 1 0 26 Z"
                fill_colour: "#bb2f3470"
            }
        }
    }
}
