pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Zorvik

// A window for looking at the device pictures: one trusted, online picture per kind, five to a row. Nothing in the
// program opens it.
Window {
    id: root

    property list<string> kinds: ["pc", "laptop", "echoshow", "nesthub", "aio", "printer", "scanner", "camera",
        "heater", "router"]

    color: Themed.background(137.5, 0.897, 0.42, 1)

    Repeater {
        model: root.kinds

        DevicePictureWidget {
            required property int index
            required property string modelData

            x: (index % 5) * 120 + 5
            y: Math.floor(index / 5) * 95 + 5
            kind: modelData
            trusted: true
        }
    }
}
