import QtQuick
import Zorvik

// The red warning triangle at the picture's upper left, over whatever device is drawn.
Item {
    id: root

    x: 6
    y: 0
    width: 26
    height: 24

    PicturePath {
        width: 26
        height: 24
        view_box: Qt.rect(0, 0, 26, 24)
        path: "M 13 1 L 25 23 L 1 23 Z"
        fill_colour: "#e02424"
        stroke_colour: "#ffffff"
        stroke_width: 1.5
    }
    // The mark keeps its measured size and is centred on the triangle's apex line, whatever the glyph's width.
    PlainLabel {
        x: (root.width - width) / 2
        y: 5
        text: "!"
        color: "#ffffff"
        font.pixelSize: 14
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
