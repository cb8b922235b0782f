import QtQuick
import Zorvik

// The window's one in-window question: a name clash of a paste, a delete, a new folder's name or the desktop
// helper's offer, chosen by `dialog_kind`. Every button empties `dialog_kind` before it raises its callback, so the
// handler may ask the next question at once.
Item {
    id: overlay

    property var window

    readonly property real window_width: overlay.window ? overlay.window.width : 0
    readonly property real window_height: overlay.window ? overlay.window.height : 0
    readonly property string kind: overlay.window ? overlay.window.dialog_kind : ""
    readonly property bool clash: overlay.kind === "clash"
    readonly property real panel_height: overlay.clash ? 250 : (overlay.kind === "folder" ? 170 : 190)
    readonly property real panel_y: (overlay.window_height - overlay.panel_height) * 0.5
    readonly property color accent: Themed.background(135.9, 0.72, 0.659, 1)
    readonly property var titles: ({
            "clash": "Replace what is already here?",
            "delete": "Delete for good?",
            "folder": "New folder",
            "helper": "Copy and paste with your desktop"
        })

    // Closes the dialog, then raises the answer; the window is held first because closing destroys this overlay.
    function answer(action) {
        const w = overlay.window
        if (!w)
            return
        w.dialog_kind = ""
        action(w)
        w.focus_key_scope()
    }

    function answer_clash(choice: int) {
        const w = overlay.window
        // Cancel gives up the whole paste, so the tick does not matter to it.
        const for_rest = choice === 3 ? false : (w ? w.clash_apply_to_rest : false)
        overlay.answer(shares_window => shares_window.answer_clash(choice, for_rest))
    }

    function confirm() {
        const kind = overlay.kind
        const w = overlay.window
        const name = w ? w.new_folder_name : ""
        overlay.answer(shares_window => {
            if (kind === "delete")
                shares_window.confirm_delete()
            else if (kind === "folder")
                shares_window.make_folder(name)
            else if (kind === "helper")
                shares_window.install_clipboard_helper()
        })
    }

    width: overlay.window_width
    height: overlay.window_height

    Rectangle {
        objectName: "dialog_backdrop"
        width: overlay.window_width
        height: overlay.window_height
        color: "#aa000000"
    }

    // Keeps clicks away from the window below; only a button answers the question.
    MouseArea {
        objectName: "dialog_backdrop_area"
        width: overlay.window_width
        height: overlay.window_height
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: panel

        objectName: "dialog_panel"
        x: (overlay.window_width - 420) * 0.5
        y: overlay.panel_y
        width: 420
        height: overlay.panel_height
        radius: 10
        color: Themed.background(135, 0.016, 0.973, 1)
        border.width: 2
        border.color: overlay.kind === "delete" ? "#ffc23a3a" : overlay.accent

        MouseArea {
            objectName: "dialog_panel_area"
            width: 420
            height: overlay.panel_height
            acceptedButtons: Qt.AllButtons
        }

        PlainLabel {
            objectName: "dialog_title"
            x: 20
            y: 16
            width: 380
            text: overlay.titles[overlay.kind] ?? ""
            maximumLineCount: 1
            font.pixelSize: 17
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        SharesDialogMessage {
            objectName: "dialog_message"
            visible: overlay.kind !== "folder"
            text: overlay.window ? overlay.window.dialog_text : ""
        }

        Loader {
            objectName: "new_folder_place"
            active: overlay.kind === "folder"
            visible: active
            // Not a bound component: Qt 6.4's Loader makes its item in a context of its own.
            sourceComponent: NewFolderNameBox {
                // qmllint disable unqualified
                objectName: "new_folder_box"
                window: overlay.window
            }
        }

        SameForRestCheckBox {
            objectName: "same_for_rest_row"
            x: 20
            y: overlay.panel_height - 92
            visible: overlay.clash && (overlay.window ? overlay.window.clash_more_left : false)
            checked: overlay.window ? overlay.window.clash_apply_to_rest : false
            onToggled: {
                if (overlay.window)
                    overlay.window.clash_apply_to_rest = !overlay.window.clash_apply_to_rest
            }
        }

        PushButton {
            objectName: "dialog_replace"
            visible: overlay.clash
            x: 20
            y: overlay.panel_height - 52
            width: 92
            text: "Replace"
            onClicked: overlay.answer_clash(0)
        }
        PushButton {
            objectName: "dialog_keep_both"
            visible: overlay.clash
            x: 118
            y: overlay.panel_height - 52
            width: 100
            text: "Keep both"
            primary: false
            onClicked: overlay.answer_clash(1)
        }
        PushButton {
            objectName: "dialog_skip"
            visible: overlay.clash
            x: 224
            y: overlay.panel_height - 52
            width: 80
            text: "Skip"
            primary: false
            onClicked: overlay.answer_clash(2)
        }
        PushButton {
            objectName: "dialog_clash_cancel"
            visible: overlay.clash
            x: 310
            y: overlay.panel_height - 52
            width: 90
            text: "Cancel"
            primary: false
            onClicked: overlay.answer_clash(3)
        }

        PushButton {
            objectName: "dialog_confirm"
            visible: !overlay.clash
            x: 20
            y: overlay.panel_height - 52
            width: 150
            text: overlay.kind === "delete" ? "Delete" : (overlay.kind === "folder" ? "Create"
                                                                                   : (overlay.kind === "helper" ? "Install" : ""))
            onClicked: overlay.confirm()
        }
        PushButton {
            objectName: "dialog_dismiss"
            visible: !overlay.clash
            x: 180
            y: overlay.panel_height - 52
            width: 110
            text: overlay.kind === "helper" ? "Not now" : "Cancel"
            primary: false
            onClicked: overlay.answer(shares_window => {})
        }
    }
}
