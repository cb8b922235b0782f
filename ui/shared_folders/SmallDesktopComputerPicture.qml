import QtQuick

// A monitor on its foot: a desktop computer, and any kind without a picture of its own.
Item {
    width: 34
    height: 28

    Rectangle { x: 5; y: 1; width: 24; height: 17; radius: 2; color: "#ff33423b" }
    Rectangle { x: 7; y: 3; width: 20; height: 13; color: "#ff55c27d" }
    Rectangle { x: 15; y: 18; width: 4; height: 4; color: "#ff5d6e65" }
    Rectangle { x: 9; y: 22; width: 16; height: 4; radius: 2; color: "#ff33423b" }
}
