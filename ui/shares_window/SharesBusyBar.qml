import QtQuick

// The amber strip along the top of the status line while the window is busy; its dark strip's place follows the
// clock, so it shows wherever the sweep is when it appears.
Rectangle {
    id: bar

    property var window
    property real strip_x: -160

    readonly property real span: bar.window ? bar.window.width : 0

    width: bar.span
    height: 4
    color: "#f3c24a"
    clip: true

    FrameAnimation {
        running: true
        onTriggered: bar.strip_x = (Date.now() % 1300) / 1300 * (bar.span + 160) - 160
    }

    Rectangle {
        objectName: "status_busy_strip"
        x: bar.strip_x
        width: 160
        height: 4
        color: "#c76b00"
    }
}
