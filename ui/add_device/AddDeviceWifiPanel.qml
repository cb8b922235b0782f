import QtQuick
import Zorvik

// This computer's Wi-Fi network in the connection step's card: its name and security and, once an admin asked for
// it, the saved password with a join code a phone's camera can read. Not on Wi-Fi, it points to the router's label.
Item {
    id: panel

    property real card_width: 0
    property string wifi_network_name: ""
    property string wifi_security_text: ""
    property string wifi_password_text: ""
    property string wifi_secret_message: ""
    property bool wifi_secret_busy: false
    property bool wifi_password_shown: false
    property string wifi_join_code: ""

    readonly property real text_width: Math.max(0, panel.card_width - 32)
    readonly property bool on_wifi: panel.wifi_network_name !== ""
    readonly property bool password_visible: panel.wifi_password_text !== ""
    readonly property bool error_visible: !panel.password_visible && panel.wifi_secret_message !== ""

    signal wifi_password_show
    signal wifi_password_hide

    width: panel.card_width
    height: 400

    PlainLabel {
        objectName: "wifi_title"
        x: 16
        y: 12
        text: "Your Wi-Fi network"
        font.pixelSize: 13
        font.weight: 700
        color: Themed.text(137, 0.88, 0.361, 1)
    }

    PlainLabel {
        objectName: "wifi_name"
        x: 16
        y: 34
        width: panel.text_width
        text: panel.on_wifi ? panel.wifi_network_name : "Not shown"
        font.pixelSize: 24
        font.weight: 700
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    PlainLabel {
        objectName: "wifi_security"
        x: 16
        y: 68
        width: panel.text_width
        text: panel.on_wifi ? "Security: " + panel.wifi_security_text
                            : "This computer is not joined to Wi-Fi, so it cannot tell you the name. It is on the label on your router."
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        color: Themed.text(146.2, 0.302, 0.416, 1)
    }

    Loader {
        objectName: "show_password_slot"
        x: 16
        y: 104
        width: panel.text_width
        height: 34
        active: panel.on_wifi && !panel.password_visible
        visible: active

        sourceComponent: PushButton {
            objectName: "show_password_button"
            primary: false
            enabled: !panel.wifi_secret_busy // qmllint disable unqualified
            text: panel.wifi_secret_busy ? "Reading..." : "Show password and join code" // qmllint disable unqualified
            onClicked: panel.wifi_password_show() // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "password_box_slot"
        width: panel.card_width
        height: 400
        active: panel.on_wifi && panel.password_visible
        visible: active

        sourceComponent: Item {
            objectName: "password_box"

            PlainLabel {
                objectName: "password_label"
                x: 16
                y: 104
                text: "Password"
                font.pixelSize: 12
                color: Themed.text(146.2, 0.302, 0.416, 1)
            }

            PlainLabel {
                objectName: "password_text"
                x: 16
                y: 120
                width: panel.text_width // qmllint disable unqualified
                text: panel.wifi_password_text // qmllint disable unqualified
                font.pixelSize: 18
                font.weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Themed.text(144, 0.82, 0.239, 1)
            }

            // Drawn without smoothing, so every module keeps hard edges for the camera.
            Loader {
                objectName: "join_code_slot"
                x: (panel.card_width - 176) / 2 // qmllint disable unqualified
                y: 152
                width: 176
                height: 176
                active: panel.wifi_password_shown // qmllint disable unqualified
                visible: active

                sourceComponent: Rectangle {
                    objectName: "join_code_frame"
                    radius: 4
                    color: "#ffffff"

                    Image {
                        objectName: "join_code_picture"
                        x: 3
                        y: 3
                        width: 170
                        height: 170
                        source: panel.wifi_join_code // qmllint disable unqualified
                        smooth: false
                        mipmap: false
                        cache: false
                        fillMode: Image.Stretch
                        Accessible.role: Accessible.Graphic
                    }
                }
            }

            PlainLabel {
                id: join_code_caption

                objectName: "join_code_caption"
                x: 16
                y: 334
                width: panel.text_width // qmllint disable unqualified
                text: "Point a phone's camera at the code to join without typing."
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: Themed.text(146.2, 0.302, 0.416, 1)
            }

            PushButton {
                objectName: "hide_password_button"
                x: 16
                // Under the caption however many lines it wraps to; 356 while it is one line.
                y: Math.max(356, join_code_caption.y + join_code_caption.height + 4)
                width: 100
                height: 30
                primary: false
                text: "Hide"
                onClicked: panel.wifi_password_hide() // qmllint disable unqualified
            }
        }
    }

    Loader {
        objectName: "password_error_slot"
        x: 16
        y: 146
        width: panel.text_width
        active: panel.error_visible
        visible: active

        sourceComponent: PlainLabel {
            objectName: "password_error"
            text: panel.wifi_secret_message // qmllint disable unqualified
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            color: "#8a4a00"
        }
    }
}
