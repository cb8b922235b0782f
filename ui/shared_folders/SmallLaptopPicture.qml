import QtQuick

// An open laptop.
Item {
    width: 34
    height: 28

    Rectangle { x: 7; y: 3; width: 20; height: 15; radius: 2; color: "#ff33423b" }
    Rectangle { x: 9; y: 5; width: 16; height: 11; color: "#ff55c27d" }
    Rectangle { x: 2; y: 18; width: 30; height: 5; radius: 2; color: "#ffa9b6ae"; border.width: 1; border.color: "#ff7d8c84" }
}
