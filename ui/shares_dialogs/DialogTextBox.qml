import QtQuick
import Zorvik

// A white one-line text box of the shares dialogs with its grey hint. Its text is the owner's value: typing reports
// each change through `edited`, and a value the owner writes shows at once.
Rectangle {
    id: box

    property string text: ""
    property string placeholder: ""
    property bool password: false

    signal edited(string text)
    signal accepted

    function take_focus() {
        input.forceActiveFocus()
    }

    height: 34
    radius: 4
    color: "#ffffffff"
    border.width: 1
    border.color: Themed.background(140.9, 0.274, 0.659, 1)

    BoxPlaceholder {
        objectName: "box_placeholder"
        visible: box.text === ""
        text: box.placeholder
    }

    TextInput {
        id: input

        objectName: "box_input"
        x: 10
        width: box.width - 20
        height: 34
        text: box.text
        echoMode: box.password ? TextInput.Password : TextInput.Normal
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        selectByMouse: true
        font.pixelSize: 13
        color: "#ff10264d"
        Accessible.role: Accessible.EditableText
        Accessible.name: box.placeholder
        Accessible.passwordEdit: box.password
        onTextEdited: box.edited(input.text)
        onAccepted: box.accepted()
    }
}
