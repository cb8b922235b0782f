import QtQuick

// A phone or tablet.
Item {
    width: 34
    height: 28

    Rectangle { x: 11; y: 1; width: 12; height: 25; radius: 3; color: "#ff33423b" }
    Rectangle { x: 13; y: 4; width: 8; height: 17; color: "#ff55c27d" }
}
