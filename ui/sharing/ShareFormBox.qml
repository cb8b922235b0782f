import QtQuick
import Zorvik

// A white entry box of the share form with its grey hint while it is empty. `text` is the page's value: an edit
// stores into it and `edited` tells the page.
Rectangle {
    id: form_box

    property string text: ""
    property string hint: ""

    signal edited(string text)

    height: 34
    radius: 4
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(140.9, 0.274, 0.659, 1)

    Loader {
        objectName: "hint_slot"
        x: 10
        y: (34 - height) / 2
        active: form_box.text === ""

        sourceComponent: PlainLabel {
            objectName: "box_hint"
            text: form_box.hint // qmllint disable unqualified
            font.pixelSize: 13
            color: Themed.text(136.4, 0.138, 0.627, 1)
        }
    }

    TextBox {
        id: field

        objectName: "box_input"
        x: 10
        width: Math.max(0, form_box.width - 20)
        height: 34
        text: form_box.text
        font.pixelSize: 13
        color: "#10264d"
        vertical_alignment: TextInput.AlignVCenter
        Accessible.role: Accessible.EditableText
        Accessible.name: field.text
        onChanged: form_box.edited(field.text)
    }

    // An edit stores into the box's own text; this keeps the page's later values reaching it too.
    Binding {
        target: field
        property: "text"
        value: form_box.text
    }
}
