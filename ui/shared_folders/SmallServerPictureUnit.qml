import QtQuick
import Zorvik

// One unit of the server picture: its body follows the looks, its light and slot do not.
Item {
    width: 24
    height: 7

    Rectangle { width: 24; height: 7; radius: 2; color: Themed.background(152, 0.227, 0.259, 1) }
    Rectangle { x: 4; y: 2; width: 3; height: 3; radius: 2; color: "#ff55e08a" }
    Rectangle { x: 11; y: 3; width: 9; height: 1; color: "#ff7f948a" }
}
