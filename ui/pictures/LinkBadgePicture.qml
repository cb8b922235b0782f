import QtQuick
import QtQuick.Shapes

// The device is linked: a purple disc with a white chain of two links. The purple strokes over the white ones stay
// apart where the white ones merge, which makes the two links.
Item {
    // The badge moves up into the Wi-Fi badge's place when there is none.
    property bool wifi: false

    x: 86
    y: wifi ? 50 : 26
    width: 20
    height: 20

    Rectangle {
        width: 20
        height: 20
        radius: 10
        color: "#ff7a4fd0"
        border.width: 1
        border.color: "#ffffffff"

        Repeater {
            model: [{
                    "path": "M 6 14 L 9 11",
                    "colour": "#ffffffff",
                    "width": 5
                }, {
                    "path": "M 11 9 L 14 6",
                    "colour": "#ffffffff",
                    "width": 5
                }, {
                    "path": "M 6 14 L 9 11",
                    "colour": "#ff7a4fd0",
                    "width": 2
                }, {
                    "path": "M 11 9 L 14 6",
                    "colour": "#ff7a4fd0",
                    "width": 2
                }]

            PicturePath {
                required property var modelData

                width: 20
                height: 20
                path: modelData.path
                stroke_colour: modelData.colour
                stroke_width: modelData.width
                cap_style: ShapePath.RoundCap
            }
        }
    }
}
