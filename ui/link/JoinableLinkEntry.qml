import QtQuick
import Zorvik

// One Link found on the home network, with "Join Link": a delegate of `joinable_links`, whose roles it takes. The
// button hands on the row's address and computer name.
Rectangle {
    id: entry

    required property int index
    required property string link_name
    required property string address_text
    required property string computer_name
    required property string hint_text
    required property bool can_join
    required property bool has_link

    readonly property bool joinable: entry.can_join

    signal request_join_link(string address, string name)

    height: 52
    radius: 6
    border.width: 1
    color: entry.joinable ? Themed.background(138.5, 0.053, 0.969, 1) : "#ffffff"
    border.color: entry.joinable ? Themed.background(137.3, 0.292, 0.792, 1) : Themed.background(136.4, 0.141, 0.918, 1)

    Rectangle {
        x: 10
        y: 14
        width: 24
        height: 24
        radius: 12
        color: entry.joinable ? Themed.background(137.3, 0.703, 0.62, 1) : Themed.background(145.7, 0.083, 0.659, 1)

        PlainLabel {
            x: (24 - width) / 2
            y: (24 - height) / 2
            text: "+"
            color: "#ffffff"
            font.weight: 700
        }
    }

    PlainLabel {
        objectName: "joinable_title_" + entry.index
        x: 46
        y: 7
        width: Math.max(0, entry.width - 150)
        text: (entry.has_link ? "Link: " + entry.link_name + "  on  " : "") + entry.computer_name + "   "
              + entry.address_text
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 14
        font.weight: 700
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "joinable_note_" + entry.index
        x: 46
        y: 28
        width: Math.max(0, entry.width - 150)
        text: entry.hint_text
        color: Themed.text(140.8, 0.218, 0.467, 1)
        font.pixelSize: 11
        elide: Text.ElideRight
    }

    PushButton {
        objectName: "join_link_button_" + entry.index
        x: entry.width - 118
        y: 9
        width: 110
        text: "Join Link"
        onClicked: entry.request_join_link(entry.address_text, entry.computer_name)
    }
}
