import QtQuick
import Zorvik

// One diagnostic tool's button in the tools card's row, right of the target field.
PushButton {
    id: tool_button

    required property int index
    property string key: ""

    x: 272 + 112 * tool_button.index
    width: 104
    height: 32
    primary: false
}
