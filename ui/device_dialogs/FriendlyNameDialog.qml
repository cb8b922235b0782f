import QtQuick
import Zorvik

// The friendly name of one device. The name being edited lives in the window's `rename_text`; Save hands it as
// typed to the window's callback, whose handler cleans it, and closes.
Item {
    id: dialog

    required property var main_window

    function save() {
        dialog.main_window.device_renamed(dialog.main_window.rename_device, dialog.main_window.rename_text)
        dialog.main_window.rename_device = -1
    }

    function cancel() {
        dialog.main_window.rename_device = -1
    }

    width: dialog.main_window.width
    height: dialog.main_window.height

    Rectangle {
        objectName: "rename_backdrop"
        width: dialog.main_window.width
        height: dialog.main_window.height
        color: "#aa000000"
    }

    MouseArea {
        objectName: "rename_backdrop_area"
        width: dialog.main_window.width
        height: dialog.main_window.height
        onClicked: dialog.cancel()
    }

    Rectangle {
        objectName: "rename_panel"
        x: (dialog.main_window.width - 400) / 2
        y: (dialog.main_window.height - 190) / 2
        width: 400
        height: 190
        radius: 10
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)
        color: Themed.background(135, 0.016, 0.973, 1)

        MouseArea {
            objectName: "rename_panel_area"
            width: 400
            height: 190
        }

        PlainLabel {
            objectName: "rename_title"
            x: 20
            y: 16
            text: "Friendly name"
            font.pixelSize: 18
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        // White in every theme, like the text box of the group chooser.
        Rectangle {
            x: 20
            y: 56
            width: 360
            height: 36
            radius: 4
            color: "#ffffff"
            border.width: 1
            border.color: Themed.background(140.9, 0.274, 0.659, 1)

            TextInput {
                objectName: "rename_input"
                x: 10
                width: 340
                height: 36
                clip: true
                focus: true
                selectByMouse: true
                text: dialog.main_window.rename_text
                font.pixelSize: 14
                color: "#10264d"
                verticalAlignment: TextInput.AlignVCenter
                onTextEdited: dialog.main_window.rename_text = text
                onAccepted: dialog.save()
                Component.onCompleted: forceActiveFocus()
            }
        }

        PlainLabel {
            objectName: "rename_explanation"
            x: 20
            y: 100
            width: 360
            text: "Leave it empty to use the detected name again. The name is saved for every computer sharing your configuration."
            font.pixelSize: 12
            color: Themed.text(142.5, 0.178, 0.353, 1)
            wrapMode: Text.WordWrap
        }

        DialogTextButton {
            objectName: "rename_cancel_button"
            x: 200
            y: 142
            width: 80
            height: 32
            color: Themed.background(136, 0.069, 0.847, 1)
            caption: "Cancel"
            caption_colour: Themed.text(144, 0.82, 0.239, 1)
            onClicked: dialog.cancel()
        }

        DialogTextButton {
            objectName: "rename_save_button"
            x: 290
            y: 142
            width: 90
            height: 32
            color: Themed.background(135.9, 0.72, 0.659, 1)
            caption: "Save"
            onClicked: dialog.save()
        }
    }
}
