import QtQuick
import Zorvik

// One computer known through the Link, with "Remove": a delegate of `linked_computers`, whose roles it takes.
Rectangle {
    id: member

    required property int index
    required property string name_text
    required property bool is_member
    required property string last_link_text
    required property string short_key

    signal remove_linked_computer(int index)

    height: 46
    radius: 6
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(136.4, 0.141, 0.918, 1)

    Rectangle {
        x: 10
        y: 11
        width: 24
        height: 24
        radius: 12
        color: Themed.background(137.3, 0.703, 0.62, 1)

        PlainLabel {
            x: (24 - width) / 2
            y: (24 - height) / 2
            text: "✓"
            color: "#ffffff"
            font.weight: 700
        }
    }

    PlainLabel {
        objectName: "member_title_" + member.index
        x: 46
        y: 6
        text: member.name_text
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 14
        font.weight: 700
    }

    PlainLabel {
        objectName: "member_detail_" + member.index
        x: 46
        y: 25
        text: (member.is_member ? "In the Link   ·   " : "") + "Last updated " + member.last_link_text + "   ·   key "
              + member.short_key
        color: Themed.text(140.8, 0.218, 0.467, 1)
        font.pixelSize: 11
    }

    PushButton {
        objectName: "remove_member_button_" + member.index
        x: member.width - 88
        y: 7
        width: 80
        height: 32
        text: "Remove"
        primary: false
        onClicked: member.remove_linked_computer(member.index)
    }
}
