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
        color: PagePalette.heading_text
        font.pixelSize: 19
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        y: 30
        width: heading.width
        height: 2
        color: PagePalette.heading_rule
    }
}
