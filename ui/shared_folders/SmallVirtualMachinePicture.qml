import QtQuick

// A monitor showing a window: a virtual machine.
Item {
    width: 34
    height: 28

    Rectangle { x: 5; y: 1; width: 24; height: 17; radius: 2; color: "#ff33423b" }
    Rectangle { x: 7; y: 3; width: 20; height: 13; color: "#ff6a70d6" }
    Rectangle { x: 9; y: 5; width: 11; height: 8; radius: 1; color: "#ffeef0ff" }
    Rectangle { x: 20; y: 8; width: 5; height: 5; color: "#ffffffff" }
    Rectangle { x: 15; y: 18; width: 4; height: 4; color: "#ff5d6e65" }
    Rectangle { x: 9; y: 22; width: 16; height: 4; radius: 2; color: "#ff33423b" }
}
