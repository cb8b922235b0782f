import QtQuick
import Zorvik

// One pill of the step bar: green for the current step, pale for one done, nearly white for one to come. Only a
// done step can be clicked, to go back to it.
Rectangle {
    id: pill

    property string label: ""
    property int step_index: 0
    property int current_step: 0

    readonly property bool is_current: pill.step_index === pill.current_step
    readonly property bool is_done: pill.step_index < pill.current_step

    signal chosen

    x: pill.step_index * 196
    width: 188
    height: 30
    radius: 15
    color: pill.is_current ? Themed.background(144.6, 0.783, 0.561, 1)
                           : pill.is_done ? Themed.background(140, 0.159, 0.89, 1)
                                          : Themed.background(140, 0.064, 0.922, 1)

    PlainLabel {
        objectName: "pill_text"
        x: (188 - width) / 2
        y: (30 - height) / 2
        text: pill.label
        font.pixelSize: 13
        font.weight: 700
        color: pill.is_current ? "#ffffff" : Themed.text(140, 0.506, 0.302, 1)
    }

    MouseArea {
        objectName: "pill_touch"
        width: 188
        height: 30
        enabled: pill.is_done
        cursorShape: pill.is_done ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: pill.chosen()
    }
}
