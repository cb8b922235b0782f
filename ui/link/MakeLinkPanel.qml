import QtQuick
import Zorvik

// Where a computer in no Link starts one. The typed name is the page's, so the hint, the box and the button all
// see one text; every check of the name is the handler's.
Rectangle {
    id: panel

    property string new_link_name: ""

    signal name_edited(string text)
    signal make_link(string name)

    height: 130
    radius: 6
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(136.4, 0.141, 0.918, 1)

    PlainLabel {
        objectName: "make_link_description"
        x: 12
        y: 8
        width: Math.max(0, panel.width - 24)
        text: "Make a Link for your home or workplace. Give it a name, such as your company name, and set a link "
              + "password. Tell the password to the people who need to join: they type it on their own Link page, "
              + "with no address needed, and you approve each computer here."
        color: Themed.text(142.2, 0.3, 0.353, 1)
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    Rectangle {
        objectName: "link_name_box"
        x: 12
        y: 84
        width: 260
        height: 34
        radius: 4
        color: "#ffffff"
        border.width: 1
        border.color: Themed.background(140.9, 0.274, 0.659, 1)

        PlainLabel {
            objectName: "link_name_placeholder"
            x: 10
            y: (34 - height) / 2
            visible: panel.new_link_name === ""
            text: "name of the Link"
            color: Themed.text(136.4, 0.138, 0.627, 1)
            font.pixelSize: 13
        }

        TextBox {
            objectName: "link_name_field"
            x: 10
            width: 240
            height: 34
            text: panel.new_link_name
            font.pixelSize: 13
            color: "#10264d"
            vertical_alignment: TextInput.AlignVCenter
            Accessible.role: Accessible.EditableText
            Accessible.name: "name of the Link"
            onChanged: panel.name_edited(text)
            onAccepted: panel.make_link(panel.new_link_name)
        }
    }

    PushButton {
        objectName: "create_link_button"
        x: 284
        y: 84
        width: 140
        text: "Create the Link"
        onClicked: panel.make_link(panel.new_link_name)
    }
}
