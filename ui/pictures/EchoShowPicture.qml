import QtQuick
import Zorvik

// A smart display showing a clock; the time is part of the picture, not the time of day.
Item {
    id: root

    component BaseLayer: Rectangle {
        width: 56
        height: 18
        radius: 7
        color: "#76828d"
    }
    component BaseShade: Rectangle {
        width: 56
        height: 13.86
        radius: 6.93
        color: "#1f262c"
    }
    component SpeakerHole: Rectangle {
        y: 51
        width: 3
        height: 3
        radius: 1.5
        color: "#22ffffff"
    }
    component PanelLayer: Rectangle {
        width: 66
        height: 40
        radius: 5
        color: "#55616b"
    }
    component PanelShade: Rectangle {
        width: 66
        height: 37.7
        radius: 5
        color: "#080b0e"
    }

    width: 110
    height: 84

    BaseLayer { x: 32.1; y: 38.5 }
    BaseLayer { x: 31.09; y: 39.06 }
    BaseLayer { x: 30.07; y: 39.62 }
    BaseLayer { x: 29.06; y: 40.19 }
    BaseLayer { x: 28.05; y: 40.75 }
    BaseLayer { x: 27.04; y: 41.31 }
    BaseLayer { x: 26.02; y: 41.88 }
    BaseLayer { x: 25.01; y: 42.44 }
    BaseShade { x: 32.1; y: 42.64 }
    BaseShade { x: 31.09; y: 43.2 }
    BaseShade { x: 30.07; y: 43.77 }
    BaseShade { x: 29.06; y: 44.33 }
    BaseShade { x: 28.05; y: 44.89 }
    BaseShade { x: 27.04; y: 45.45 }
    BaseShade { x: 26.02; y: 46.02 }
    BaseShade { x: 25.01; y: 46.58 }
    Rectangle { x: 24; y: 43; width: 56; height: 18; radius: 7; color: "#3a444e" }
    Rectangle { x: 24; y: 43; width: 56; height: 8.1; radius: 4.05; color: "#22ffffff" }
    SpeakerHole { x: 31 }
    SpeakerHole { x: 37.5 }
    SpeakerHole { x: 44 }
    SpeakerHole { x: 50.5 }
    SpeakerHole { x: 57 }
    SpeakerHole { x: 63.5 }
    SpeakerHole { x: 70 }
    PanelLayer { x: 22.5; y: 3.5 }
    PanelLayer { x: 21.75; y: 3.92 }
    PanelLayer { x: 21; y: 4.33 }
    PanelLayer { x: 20.25; y: 4.75 }
    PanelLayer { x: 19.5; y: 5.17 }
    PanelLayer { x: 18.75; y: 5.58 }
    PanelShade { x: 22.5; y: 5.8 }
    PanelShade { x: 21.75; y: 6.22 }
    PanelShade { x: 21; y: 6.63 }
    PanelShade { x: 20.25; y: 7.05 }
    PanelShade { x: 19.5; y: 7.47 }
    PanelShade { x: 18.75; y: 7.88 }
    Rectangle { x: 18; y: 6; width: 66; height: 40; radius: 5; color: "#1a2026" }
    Rectangle { x: 18; y: 6; width: 66; height: 16; radius: 5; color: "#18ffffff" }
    Rectangle {
        x: 20.5
        y: 8.5
        width: 61
        height: 35
        radius: 3.5
        color: "#1d49b8"

        Item {
            width: 61
            height: 35

            // The lighter upper part, cut to the screen's rounded top corners (an item clip is square).
            PicturePath {
                width: 61
                height: 35
                view_box: Qt.rect(0, 0, 61, 35)
                path: "M 0 19.2 L 0 3.5 A 3.5 3.5 0 0 1 3.5 0 L 57.5 0 A 3.5 3.5 0 0 1 61 3.5 L 61 19.2 Z"
                fill_colour: "#555aa6ff"
            }
            PlainLabel {
                y: 3
                width: 61
                height: 22
                text: "10:09"
                color: "#ffffff"
                font.pixelSize: 15
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Rectangle { x: 19; y: 25; width: 22; height: 3; radius: 1.5; color: "#55ffffff" }
        }
    }
    EllipseShape { x: 49; y: 6.8; width: 3; height: 3; fill: "#56636f" }
}
