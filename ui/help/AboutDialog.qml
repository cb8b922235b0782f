import QtQuick
import Zorvik

// The About dialog, laid over the whole window: the program's picture, name and version, a short description, the
// maker's web site and Close. A click outside the panel closes it too.
Item {
    id: dialog

    property var main_window: null

    readonly property string web_domain: "www.zorvik.net"
    readonly property real window_width: dialog.main_window ? dialog.main_window.width : 0
    readonly property real window_height: dialog.main_window ? dialog.main_window.height : 0

    function close() {
        if (dialog.main_window)
            dialog.main_window.about_open = false
    }

    // Sized by the window itself: the slot's Loader may hand it no size before the window is first shown.
    width: dialog.window_width
    height: dialog.window_height

    Rectangle {
        objectName: "about_backdrop"
        width: dialog.window_width
        height: dialog.window_height
        color: "#aa000000"
    }

    MouseArea {
        objectName: "about_backdrop_area"
        width: dialog.window_width
        height: dialog.window_height
        onClicked: dialog.close()
    }

    Rectangle {
        id: panel

        objectName: "about_panel"
        x: (dialog.window_width - 440) / 2
        y: (dialog.window_height - 478) / 2
        width: 440
        height: 478
        radius: 10
        color: Themed.background(135, 0.016, 0.973, 1)
        border.width: 2
        border.color: "#e8b931"

        // Takes the panel's clicks, so they never reach the backdrop.
        MouseArea {
            objectName: "about_panel_area"
            width: 440
            height: 478
        }

        Image {
            objectName: "about_picture"
            x: 76
            y: 18
            width: 288
            height: 210
            source: "qrc:/zorvik/about-picture.png"
            Accessible.role: Accessible.Graphic
        }

        PlainLabel {
            objectName: "about_title"
            y: 244
            width: 440
            text: "Zorvik Network Manager"
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 20
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        PlainLabel {
            objectName: "about_version"
            y: 274
            width: 440
            text: "Version " + (dialog.main_window ? dialog.main_window.version_text : "")
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: Themed.text(142.5, 0.178, 0.353, 1)
        }

        PlainLabel {
            objectName: "about_description"
            x: 20
            y: 304
            width: 400
            height: 76
            text: "Maps the devices on your home or small business\nlocal area network, checks its health and security,\n"
                  + "and makes sharing files and printers between your\ncomputers simple."
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: "#26334d"
        }

        PlainLabel {
            id: link

            objectName: "about_link"
            y: 392
            width: 440
            text: dialog.web_domain
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            font.weight: 700
            color: Themed.text(145.7, 0.918, 0.478, 1)

            MouseArea {
                objectName: "about_link_area"
                width: 440
                height: link.height
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (dialog.main_window)
                        dialog.main_window.support_link_opened("https://" + dialog.web_domain)
                }
            }
        }

        Rectangle {
            objectName: "about_close_button"
            x: 170
            y: 422
            width: 100
            height: 34
            radius: 5
            color: Themed.background(135.9, 0.72, 0.659, 1)

            PlainLabel {
                objectName: "about_close_label"
                anchors.centerIn: parent
                text: "Close"
                color: "#ffffff"
                font.weight: 700
            }

            MouseArea {
                objectName: "about_close_area"
                width: 100
                height: 34
                cursorShape: Qt.PointingHandCursor
                onClicked: dialog.close()
            }
        }
    }
}
