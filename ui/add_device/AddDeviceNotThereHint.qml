import QtQuick
import Zorvik

// The amber hint while nothing new was found. Its text stays centred in the box, also when it needs more room.
Rectangle {
    id: hint

    radius: 8
    border.width: 1
    border.color: "#e8b931"
    color: Looks.dark ? "#4a3a12" : "#fff4e0"

    PlainLabel {
        objectName: "hint_text"
        x: 14
        y: (74 - height) / 2
        width: Math.max(0, hint.width - 28)
        text: "Not there yet? Check that the device is switched on and has finished joining. Some gadgets need a few minutes. Then press Look for it now again."
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        color: Looks.dark ? "#ffd98a" : "#5a3a00"
    }
}
