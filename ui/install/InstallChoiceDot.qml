import QtQuick
import Zorvik

// The mark inside the selected card's radio circle.
Rectangle {
    width: 8
    height: 8
    radius: 4
    color: Themed.background(135.9, 0.72, 0.659, 1)
}
