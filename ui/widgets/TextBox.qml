import QtQuick

// A one-line text box whose edits are stored in `text` before `changed` tells the page about them.
Item {
    id: box

    property string text: ""
    property alias font: input.font
    property alias color: input.color
    property alias vertical_alignment: input.verticalAlignment

    signal changed
    // Return or Enter was pressed in the box.
    signal accepted

    implicitWidth: 160
    implicitHeight: input.implicitHeight

    TextInput {
        id: input

        anchors.fill: parent
        text: box.text
        clip: true
        selectByMouse: true
        onAccepted: box.accepted()
        onTextEdited: {
            box.text = input.text
            box.changed()
        }
    }
}
