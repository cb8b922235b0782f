import QtQuick

Item {
    // The badge moves up into the Wi-Fi badge's place when there is none.
    property bool wifi: false

    x: 86
    y: wifi ? 50 : 26
    width: 20
    height: 20
}
