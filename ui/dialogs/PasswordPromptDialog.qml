import QtQuick
import Zorvik

// The in-window password prompt. It keeps nothing of its own: every text and row follows the window's dialog_*
// properties, and its buttons only raise the window's callbacks.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates and slot components as unqualified: those lines say so.
Item {
    id: root

    required property var main_window

    readonly property bool new_password_asked: root.main_window.dialog_extra_entries !== 0
    readonly property bool busy: root.main_window.dialog_busy

    width: root.main_window.width
    height: root.main_window.height

    Rectangle {
        objectName: "prompt_backdrop"
        width: root.main_window.width
        height: root.main_window.height
        color: "#bb000000"
    }

    // Nothing outside the panel may reach the window beneath while the prompt is open.
    MouseArea {
        objectName: "prompt_click_blocker"
        width: root.main_window.width
        height: root.main_window.height
        acceptedButtons: Qt.AllButtons
        cursorShape: Qt.ArrowCursor
    }

    Rectangle {
        id: panel

        objectName: "prompt_panel"
        x: (root.main_window.width - 540) / 2
        y: (root.main_window.height - height) / 2
        width: 540
        height: button_row.y + 42 + 22
        color: Themed.background(137.1, 0.028, 0.984, 1)
        border.width: 2
        border.color: "#e8b931"
        radius: 10

        // The column: every cell has a fixed height; a cell present takes its height and 8 below it, one absent
        // takes nothing. Each cell's next_y is where the next one starts.
        PlainLabel {
            id: title

            readonly property real next_y: y + 30 + 8

            objectName: "prompt_title"
            x: 22
            y: 16
            width: 496
            height: 30
            text: root.main_window.dialog_title
            font.pixelSize: 18
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
            verticalAlignment: Text.AlignVCenter
        }

        // The lines are the text's own line breaks; the 18 per line only reserves the room.
        PlainLabel {
            id: message

            readonly property real next_y: y + height + 8

            objectName: "prompt_message"
            x: 22
            y: title.next_y
            width: 496
            height: Math.max(0, root.main_window.dialog_text_lines * 18)
            text: root.main_window.dialog_text
            font.pixelSize: 13
            color: Themed.text(142.2, 0.3, 0.353, 1)
            verticalAlignment: Text.AlignTop
        }

        Loader {
            id: entry1

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_entry1_slot"
            x: 22
            y: message.next_y
            width: 496
            height: 56
            active: root.main_window.dialog_label1 !== ""
            visible: active
            sourceComponent: PasswordEntryRow {
                objectName: "prompt_entry1"
                label: root.main_window.dialog_label1 // qmllint disable unqualified
                text: root.main_window.dialog_entry1 // qmllint disable unqualified
                masked: root.main_window.dialog_first_masked // qmllint disable unqualified
                takes_focus: true
                onText_edited: function (value) {
                    root.main_window.dialog_entry1 = value
                }
                onAccepted: root.main_window.dialog_first_pressed() // qmllint disable unqualified
            }
        }

        Loader {
            id: feedback1

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_feedback1_slot"
            x: 22
            y: entry1.next_y
            width: 496
            height: 16
            active: root.new_password_asked && root.main_window.dialog_label2 !== ""
            visible: active
            sourceComponent: PasswordFeedbackLine {
                objectName: "prompt_feedback1"
                main_window: root.main_window // qmllint disable unqualified
                entry: 1
            }
        }

        Loader {
            id: entry2

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_entry2_slot"
            x: 22
            y: feedback1.next_y
            width: 496
            height: 56
            active: root.main_window.dialog_label2 !== ""
            visible: active
            sourceComponent: PasswordEntryRow {
                objectName: "prompt_entry2"
                label: root.main_window.dialog_label2 // qmllint disable unqualified
                text: root.main_window.dialog_entry2 // qmllint disable unqualified
                masked: true
                takes_focus: false
                onText_edited: function (value) {
                    root.main_window.dialog_entry2 = value
                }
                onAccepted: root.main_window.dialog_first_pressed() // qmllint disable unqualified
            }
        }

        Loader {
            id: feedback2

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_feedback2_slot"
            x: 22
            y: entry2.next_y
            width: 496
            height: 16
            active: root.new_password_asked && root.main_window.dialog_label3 !== ""
            visible: active
            sourceComponent: PasswordFeedbackLine {
                objectName: "prompt_feedback2"
                main_window: root.main_window // qmllint disable unqualified
                entry: 2
            }
        }

        Loader {
            id: entry3

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_entry3_slot"
            x: 22
            y: feedback2.next_y
            width: 496
            height: 56
            active: root.main_window.dialog_label3 !== ""
            visible: active
            sourceComponent: PasswordEntryRow {
                objectName: "prompt_entry3"
                label: root.main_window.dialog_label3 // qmllint disable unqualified
                text: root.main_window.dialog_entry3 // qmllint disable unqualified
                masked: true
                takes_focus: false
                onText_edited: function (value) {
                    root.main_window.dialog_entry3 = value
                }
                onAccepted: root.main_window.dialog_first_pressed() // qmllint disable unqualified
            }
        }

        Loader {
            id: feedback3

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_feedback3_slot"
            x: 22
            y: entry3.next_y
            width: 496
            height: 16
            active: root.main_window.dialog_extra_entries === 3
            visible: active
            sourceComponent: PasswordFeedbackLine {
                objectName: "prompt_feedback3"
                main_window: root.main_window // qmllint disable unqualified
                entry: 3
            }
        }

        Loader {
            id: code_row

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_code_slot"
            x: 22
            y: feedback3.next_y
            width: 496
            height: 58
            active: root.main_window.dialog_shown_value !== ""
            visible: active
            sourceComponent: PromptCodeRow {
                main_window: root.main_window // qmllint disable unqualified
            }
        }

        Loader {
            id: error_line

            readonly property real next_y: active ? y + height + 8 : y

            objectName: "prompt_error_slot"
            x: 22
            y: code_row.next_y
            width: 496
            height: 36
            active: root.main_window.dialog_error_text !== ""
            visible: active
            sourceComponent: PromptErrorLine {
                main_window: root.main_window // qmllint disable unqualified
            }
        }

        // The buttons present are packed against the right edge, 10 apart: alternate, cancel, main.
        Item {
            id: button_row

            objectName: "prompt_button_row"
            x: 22
            y: error_line.next_y
            width: 496
            height: 42

            Loader {
                objectName: "prompt_alternate_slot"
                x: (cancel_slot.active ? cancel_slot.x : confirm_button.x) - 10 - width
                active: root.main_window.dialog_extra_text !== ""
                visible: active
                sourceComponent: PromptAlternateButton {
                    main_window: root.main_window // qmllint disable unqualified
                }
            }

            Loader {
                id: cancel_slot

                objectName: "prompt_cancel_slot"
                x: confirm_button.x - 10 - 90
                active: root.main_window.dialog_cancel_text !== ""
                visible: active
                sourceComponent: PromptCancelButton {
                    main_window: root.main_window // qmllint disable unqualified
                }
            }

            PushButton {
                id: confirm_button

                objectName: "prompt_confirm_button"
                x: 496 - 150
                width: 150
                height: 34
                text: root.busy ? "Please wait..." : root.main_window.dialog_ok_text
                enabled: !root.busy
                onClicked: root.main_window.dialog_first_pressed()
            }
        }
    }
}
