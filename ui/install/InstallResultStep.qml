import QtQuick
import Zorvik

// Step 2: how the install ended, and Close.
Item {
    id: step

    property int window_width: 540
    property int window_height: 470
    property bool failed: false
    property string result_text: ""

    signal close_asked()

    PlainLabel {
        objectName: "result_title"
        x: 20
        y: 20
        width: step.window_width - 40
        wrapMode: Text.WordWrap
        font.pixelSize: 18
        font.weight: 700
        text: step.failed ? "The install did not finish" : "Done"
        color: step.failed ? "#a31515" : Themed.text(137, 0.88, 0.361, 1)
    }

    PlainLabel {
        objectName: "result_message"
        x: 20
        y: 56
        width: step.window_width - 40
        height: step.window_height - 200
        wrapMode: Text.WordWrap
        font.pixelSize: 13
        color: "#26334d"
        text: step.result_text
    }

    PushButton {
        objectName: "result_close_button"
        x: step.window_width - 140
        y: step.window_height - 120
        width: 120
        text: "Close"
        onClicked: step.close_asked()
    }
}
