import QtQuick

Item {
    x: 6
    y: 0
    width: 26
    height: 24
}
