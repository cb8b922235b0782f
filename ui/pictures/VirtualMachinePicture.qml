import QtQuick

// Drawn in the 110 x 84 picture box at fixed coordinates.
Item {
    width: 110
    height: 84
}
