import QtQuick
import Zorvik
import Zorvik.Native

// The prompt's alternate action ("Forgot it?", "Skip for now", "Use computer administrator").
PushButton {
    id: root

    required property var main_window

    objectName: "prompt_alternate_button"
    width: TextMeasure.graphemes(root.main_window.dialog_extra_text) < 13 ? 110 : 210
    height: 34
    primary: false
    text: root.main_window.dialog_extra_text
    enabled: !root.main_window.dialog_busy
    onClicked: root.main_window.dialog_second_pressed()
}
