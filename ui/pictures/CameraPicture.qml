import QtQuick

// A box camera on a base: a rounded body with a dark face plate, a blue lens and a status light.
Item {
    id: root

    component BaseLayer: Rectangle {
        width: 32
        height: 4
        radius: 2
        color: "#f4f7f9"
    }
    component BaseShade: Rectangle {
        width: 32
        height: 0.32
        radius: 0.16
        color: "#8f9ba5"
    }
    component BodyLayer: Rectangle {
        width: 50
        height: 38
        radius: 15
        color: "#f7f9fb"
    }
    component BodyShade: Rectangle {
        width: 50
        height: 34.32
        radius: 15
        color: "#8f9ba5"
    }

    width: 110
    height: 84

    BaseLayer { x: 41.2; y: 52 }
    BaseLayer { x: 40; y: 52.67 }
    BaseLayer { x: 38.8; y: 53.33 }
    BaseLayer { x: 37.6; y: 54 }
    BaseLayer { x: 36.4; y: 54.67 }
    BaseLayer { x: 35.2; y: 55.33 }
    BaseShade { x: 41.2; y: 55.68 }
    BaseShade { x: 40; y: 56.35 }
    BaseShade { x: 38.8; y: 57.01 }
    BaseShade { x: 37.6; y: 57.68 }
    BaseShade { x: 36.4; y: 58.35 }
    BaseShade { x: 35.2; y: 59.01 }
    Rectangle { x: 34; y: 56; width: 32; height: 4; radius: 2; color: "#c3ccd4" }
    Rectangle { x: 34; y: 56; width: 32; height: 2; radius: 1; color: "#aaffffff" }
    Rectangle {
        x: 46
        y: 46
        width: 9
        height: 11
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: "#8f9ba5"
            }
            GradientStop {
                position: 0.5
                color: "#eef2f5"
            }
            GradientStop {
                position: 1
                color: "#8f9ba5"
            }
        }
    }
    BodyLayer { x: 31.2; y: 5 }
    BodyLayer { x: 30.4; y: 5.44 }
    BodyLayer { x: 29.6; y: 5.89 }
    BodyLayer { x: 28.8; y: 6.33 }
    BodyLayer { x: 28; y: 6.78 }
    BodyLayer { x: 27.2; y: 7.22 }
    BodyLayer { x: 26.4; y: 7.67 }
    BodyLayer { x: 25.6; y: 8.11 }
    BodyLayer { x: 24.8; y: 8.56 }
    BodyShade { x: 31.2; y: 8.68 }
    BodyShade { x: 30.4; y: 9.12 }
    BodyShade { x: 29.6; y: 9.57 }
    BodyShade { x: 28.8; y: 10.01 }
    BodyShade { x: 28; y: 10.46 }
    BodyShade { x: 27.2; y: 10.9 }
    BodyShade { x: 26.4; y: 11.35 }
    BodyShade { x: 25.6; y: 11.79 }
    BodyShade { x: 24.8; y: 12.24 }
    Rectangle { x: 24; y: 9; width: 50; height: 38; radius: 15; color: "#d3dae0" }
    Rectangle { x: 24; y: 9; width: 50; height: 19; radius: 9.5; color: "#d0ffffff" }
    Rectangle { x: 29; y: 14; width: 40; height: 28; radius: 11; color: "#10161b" }
    Rectangle { x: 29; y: 14; width: 40; height: 11.2; radius: 5.6; color: "#14ffffff" }
    EllipseShape {
        x: 39
        y: 19
        width: 22
        height: 20
        fill: "#18407f"
        outline_colour: "#65b0ff"
        outline_width: 2
    }
    EllipseShape { x: 43; y: 22; width: 11; height: 9; fill: "#552f6fd0" }
    EllipseShape { x: 45; y: 24; width: 5; height: 4; fill: "#ccffffff" }
    EllipseShape { x: 62; y: 17; width: 4; height: 4; fill: "#3be07a" }
}
