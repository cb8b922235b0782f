import QtQuick

Item {
    property bool trusted: false

    x: 86
    y: 2
    width: 20
    height: 20
}
