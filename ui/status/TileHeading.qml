import QtQuick
import Zorvik

// A tile's heading with a rule under it; its cell in a column is 34 px high.
Item {
    id: heading

    property string text: ""

    height: 34
    implicitHeight: 34

    PlainLabel {
        objectName: "heading_text"
        width: heading.width
        height: 28
        text: heading.text
        color: Themed.text(140.4, 0.635, 0.29, 1)
        font.pixelSize: 19
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        y: 30
        width: heading.width
        height: 2
        color: Themed.background(142.7, 0.189, 0.769, 1)
    }
}
