import QtQuick

// A printer with a sheet going in and one coming out: a printer or scanner.
Item {
    width: 34
    height: 28

    Rectangle { x: 9; y: 2; width: 16; height: 9; color: "#ffffffff"; border.width: 1; border.color: "#ff9aa9a0" }
    Rectangle { x: 3; y: 9; width: 28; height: 12; radius: 3; color: "#ff5d6e65" }
    Rectangle { x: 9; y: 17; width: 16; height: 9; color: "#ffffffff"; border.width: 1; border.color: "#ff9aa9a0" }
}
