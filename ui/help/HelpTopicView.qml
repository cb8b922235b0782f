import QtQuick
import Zorvik
import Zorvik.Native

// One open help document: the way back, its title, and its blocks in a rounded box that scrolls, with a thin
// position mark at the box's right edge. The blocks arrive laid out; the view only places them.
Item {
    id: view

    property real page_width: 0
    property real page_height: 0
    property string help_title: ""
    property RowListModel help_paragraphs: null
    property real help_text_height: 0

    readonly property real box_width: Math.min(view.page_width - 48, 740)
    readonly property real box_height: view.page_height - 160
    readonly property real document_height: view.help_text_height + 32
    readonly property bool overflows: view.document_height > view.box_height
    readonly property real track_length: view.box_height - 8
    readonly property real thumb_height: Math.max(28, view.track_length * view.box_height
                                                      / Math.max(view.box_height, view.document_height))
    readonly property real thumb_top: 4 + scroll_area.contentY / Math.max(view.document_height - view.box_height, 1)
                                      * (view.track_length - view.thumb_height)

    signal back_clicked

    width: Math.max(0, view.page_width - 48)
    height: Math.max(0, view.page_height - 116)

    PushButton {
        objectName: "help_back_button"
        width: 200
        primary: false
        text: "‹  Back to Help & Info"
        onClicked: view.back_clicked()
    }

    PlainLabel {
        objectName: "help_title"
        x: 214
        width: Math.max(0, view.page_width - 262)
        height: 34
        text: view.help_title
        font.pixelSize: 15
        font.weight: 700
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Themed.text(137, 0.88, 0.361, 1)
    }

    Rectangle {
        id: box

        objectName: "help_box"
        y: 44
        width: Math.max(0, view.box_width)
        height: Math.max(0, view.box_height)
        radius: 8
        color: Themed.background(120, 0.008, 0.992, 1)
        border.width: 1
        border.color: Themed.background(140, 0.166, 0.851, 1)

        // The text is cut to the box. A plain clip is enough: the text keeps 20 pixels from the sides and the mark
        // lies within the rounded corners, so nothing reaches the part of a corner that the rounding leaves out
        // (a masked layer needs shader effects, which the software renderer cannot draw).
        Item {
            id: clip_area

            objectName: "help_clip"
            width: box.width
            height: box.height
            clip: true

            Flickable {
                id: scroll_area

                objectName: "help_scroll_area"
                width: box.width
                height: box.height
                contentWidth: box.width
                contentHeight: view.document_height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds

                Repeater {
                    model: view.help_paragraphs

                    HelpBlockRow {
                        required property var model
                        required property int index

                        objectName: "help_block_" + index
                        y: model.y + 14
                        width: box.width // qmllint disable unqualified
                        height: model.height
                        text: model.text
                        kind: model.kind
                    }
                }
            }

            Rectangle {
                objectName: "help_scroll_thumb"
                x: box.width - 9
                y: view.thumb_top
                width: 5
                height: view.thumb_height
                radius: 3
                visible: view.overflows
                color: Themed.background(143.3, 0.185, 0.765, 1)
            }
        }
    }
}
