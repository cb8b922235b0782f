import QtQuick
import Zorvik

// The verdict on the password being typed into one entry; it follows every keystroke. A verdict wider than the line
// stays on one line, centred on the line's middle.
PlainLabel {
    id: root

    required property var main_window
    required property int entry

    readonly property string password: root.entry === 1 ? root.main_window.dialog_entry1
                                     : root.entry === 2 ? root.main_window.dialog_entry2
                                                        : root.main_window.dialog_entry3

    x: (496 - width) * 0.5
    y: (16 - height) * 0.5
    text: root.main_window.password_hint(root.password, root.main_window.dialog_min_length)
    font.pixelSize: 12
    color: Themed.text(142.2, 0.30, 0.353, 1)
    verticalAlignment: Text.AlignVCenter
}
