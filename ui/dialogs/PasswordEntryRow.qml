import QtQuick
import Zorvik

// One labelled password entry of the prompt. `text` follows the window's entry property; every change of the shown
// text (typing, pasting, or an accessibility tool setting the value) goes back to it through `text_edited`, so the
// window always holds the plain text, masked or not. A masked entry never hands its text to accessibility tools.
Item {
    id: root

    property string label: ""
    property string text: ""
    property bool masked: true
    property bool takes_focus: false

    signal text_edited(string value)
    signal accepted

    implicitHeight: 56

    Component.onCompleted: {
        if (root.takes_focus)
            input.forceActiveFocus()
    }

    PlainLabel {
        objectName: "entry_label"
        text: root.label
        font.pixelSize: 12
        font.weight: 700
        color: Themed.text(140, 0.506, 0.302, 1)
    }

    Rectangle {
        id: entry_box

        // What an accessibility tool sets as a masked entry's value: passed on at once and never kept, so the
        // entry's value reads empty to such tools while the text is masked.
        property string text: ""

        objectName: "entry_box"
        y: 20
        width: 496
        height: 34
        color: "#ffffff"
        border.width: 1
        border.color: Themed.background(140.9, 0.274, 0.659, 1)
        radius: 4
        Accessible.role: Accessible.EditableText
        Accessible.name: root.label
        Accessible.passwordEdit: true
        Accessible.focusable: true
        Accessible.focused: input.activeFocus
        Accessible.ignored: !root.masked
        onTextChanged: {
            if (entry_box.text === "")
                return
            root.text_edited(entry_box.text)
            entry_box.text = ""
        }

        TextInput {
            id: input

            objectName: "entry_input"
            x: 10
            width: 476
            height: 34
            font.pixelSize: 14
            color: "#10264d"
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: TextInput.AlignLeft
            echoMode: root.masked ? TextInput.Password : TextInput.Normal
            selectByMouse: true
            clip: true
            // Shown text is spoken as it is; masked text is reached only through the box above.
            Accessible.role: Accessible.EditableText
            Accessible.name: root.label
            Accessible.ignored: root.masked
            onTextChanged: {
                if (input.text !== root.text)
                    root.text_edited(input.text)
            }
            onAccepted: root.accepted()
        }
    }

    // A Binding element, unlike a property binding, survives a direct write to the text (as an accessibility tool's
    // set-value does), so the window's later writes still reach the entry.
    Binding {
        target: input
        property: "text"
        value: root.text
    }
}
