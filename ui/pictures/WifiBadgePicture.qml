import QtQuick

Item {
    x: 86
    y: 26
    width: 20
    height: 20
}
