import QtQuick

// A television on its stand: a TV or a media computer.
Item {
    width: 34
    height: 28

    Rectangle { x: 3; y: 2; width: 28; height: 19; radius: 2; color: "#ff33423b" }
    Rectangle { x: 5; y: 4; width: 24; height: 15; color: "#ff3f78c4" }
    Rectangle { x: 12; y: 21; width: 10; height: 3; color: "#ff5d6e65" }
    Rectangle { x: 9; y: 24; width: 16; height: 2; radius: 1; color: "#ff33423b" }
}
