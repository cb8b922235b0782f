import QtQuick

// One device as a picture: its kind's drawing on a pedestal, with status marks over it. Always 110 x 84.
Item {
    property string kind: ""
    property bool warning: false
    property bool wifi: false
    property bool linked: false
    property bool trusted: false
    property bool online: true

    width: 110
    height: 84
}
