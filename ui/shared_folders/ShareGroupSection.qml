import QtQuick
import Zorvik
import Zorvik.Native

// One computer of the Shared Folders list: its kind picture, title, sign-in line, note and folder tiles.
Item {
    id: section

    required property int index
    required property string note
    required property string kind
    required property string address
    required property string user
    required property string title
    required property RowListModel folders
    required property bool this_computer
    required property var host

    readonly property real page_width: section.host.page_width
    readonly property int columns: Math.max(1, Math.floor((section.page_width - 348) / 150))
    readonly property int folder_count: section.folders ? section.folders.count : 0
    readonly property real grid_height: Math.ceil(section.folder_count / section.columns) * 100 + 6

    objectName: "share_group_" + section.index
    width: section.page_width - 322
    height: stack.implicitHeight

    Column {
        id: stack

        width: section.width
        spacing: 4

        Item {
            objectName: "share_group_header"
            width: section.width
            height: 40

            ComputerKindPicture {
                x: 2
                y: 6
                kind: section.kind
            }

            Loader {
                objectName: "sign_in_line_slot"
                x: section.page_width - 662
                y: 8
                active: !section.this_computer && section.address !== ""
                visible: active
                sourceComponent: SignInLine {
                    group_section: section // qmllint disable unqualified
                }
            }

            PlainLabel {
                objectName: "share_group_title"
                x: 40
                y: 4
                width: section.page_width - 322 - 40 - (section.this_computer ? 0 : 340)
                height: 28
                text: section.title
                font.pixelSize: 17
                font.weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
                color: Themed.text(137, 0.88, 0.361, 1)
            }

            Rectangle {
                y: 36
                width: section.width
                height: 1
                color: Themed.background(142.7, 0.189, 0.769, 1)
            }
        }

        PlainLabel {
            objectName: "share_group_note"
            width: section.width
            visible: section.note !== ""
            text: section.note
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            color: Themed.text(142.5, 0.151, 0.416, 1)
        }

        Item {
            objectName: "share_group_grid"
            width: section.width
            height: section.grid_height

            Repeater {
                model: section.folders

                SharedFolderTile {
                    group_index: section.index // qmllint disable unqualified
                    columns: section.columns // qmllint disable unqualified
                    host: section.host // qmllint disable unqualified
                }
            }
        }
    }
}
