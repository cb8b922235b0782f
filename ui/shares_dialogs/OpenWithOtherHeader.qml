import QtQuick
import Zorvik

// The heading over the programs that are not suggested for the file.
PlainLabel {
    property int suggested_count: 0

    x: 6
    y: 24 + 28 * suggested_count
    text: "Other programs"
    font.pixelSize: 12
    font.weight: 700
    color: Themed.text(142.5, 0.151, 0.416, 1)
}
