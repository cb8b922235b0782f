import QtQuick
import Zorvik

// The about box of the Zorvik Shares module, laid over the whole window. A click outside the panel closes it too; it
// leaves the keyboard focus where it was.
Item {
    id: box

    property var window

    readonly property string web_domain: "www.zorvik.net"
    readonly property real window_width: box.window ? box.window.width : 0
    readonly property real window_height: box.window ? box.window.height : 0

    function close() {
        if (box.window)
            box.window.about_open = false
    }

    width: box.window_width
    height: box.window_height

    Rectangle {
        objectName: "about_backdrop"
        width: box.window_width
        height: box.window_height
        color: "#aa000000"
    }

    MouseArea {
        objectName: "about_backdrop_area"
        width: box.window_width
        height: box.window_height
        onClicked: box.close()
    }

    Rectangle {
        id: panel

        objectName: "about_panel"
        x: (box.window_width - 440) / 2
        y: (box.window_height - 400) / 2
        width: 440
        height: 400
        radius: 10
        color: Themed.background(135, 0.016, 0.973, 1)
        border.width: 2
        border.color: "#ff31b9e8"

        // Takes the panel's clicks, so they never reach the backdrop.
        MouseArea {
            objectName: "about_panel_area"
            width: 440
            height: 400
        }

        Image {
            objectName: "about_picture"
            x: 120
            y: 14
            width: 200
            height: 146
            source: "qrc:/zorvik/about-picture.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            Accessible.role: Accessible.Graphic
        }

        PlainLabel {
            objectName: "about_name"
            y: 166
            width: 440
            text: "Zorvik Shares"
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 20
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        PlainLabel {
            objectName: "about_version"
            y: 194
            width: 440
            text: "Version " + (box.window ? box.window.version_text : "")
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: Themed.text(142.5, 0.178, 0.353, 1)
        }

        PlainLabel {
            objectName: "about_description"
            x: 24
            y: 220
            width: 392
            height: 96
            text: "Zorvik Shares is a module that comes with Zorvik Network Manager. It lets you browse the folders "
                  + "shared by the computers on your network and copy files between them. It runs from the same "
                  + "program, so it shares its version and licence with Zorvik Network Manager."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: "#ff4d3326"
        }

        PlainLabel {
            id: link

            objectName: "about_link"
            y: 322
            width: 440
            text: box.web_domain
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            font.weight: 700
            color: Themed.text(145.7, 0.918, 0.478, 1)

            // The whole width of the line opens the site, also beside the centred text.
            MouseArea {
                objectName: "about_link_area"
                width: 440
                height: link.height
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (box.window)
                        box.window.open_web_link("https://" + box.web_domain)
                }
            }
        }

        PushButton {
            objectName: "about_close"
            x: 170
            y: 350
            width: 100
            text: "Close"
            onClicked: box.close()
        }
    }
}
