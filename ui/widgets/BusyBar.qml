import QtQuick
import Zorvik

// A thin strip that sweeps across while something runs.
Item {
    id: bar

    property bool busy: false

    implicitHeight: 4

    Rectangle {
        id: track

        width: bar.width
        height: 4
        color: bar.busy ? Themed.background(141, 0.088, 0.89, 1) : "transparent"
        clip: true

        Rectangle {
            id: strip

            objectName: "busy_strip"
            x: -140
            width: 140
            height: 4
            radius: 2
            color: Themed.background(135.9, 0.72, 0.659, 1)
            visible: bar.busy
        }
    }

    NumberAnimation {
        target: strip
        property: "x"
        from: -140
        to: bar.width
        duration: 1100
        loops: Animation.Infinite
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        running: bar.busy
        onStopped: strip.x = -140
    }
}
