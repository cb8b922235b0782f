import QtQuick
import Zorvik

// The Admin & Passwords page: the admin password's state with the buttons that fit it, the Link password's, and who
// may do what. It only shows the window's state and sends one request word per button; the admin handlers decide.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    // 0 no admin password, 1 set and viewing only, 2 signed in; any other value shows only the second row.
    property int admin_state: 0
    property string admin_state_text: ""
    property bool link_password_set: false
    property string link_password_text: ""

    readonly property real visible_height: page.page_height - 116
    // The admin buttons that fit the state: label, request word, place, width and look.
    readonly property var admin_buttons: {
        const buttons = []
        if (page.admin_state === 0)
            buttons.push({ label: "Set an admin password", kind: "setup", x: 0, y: 90, width: 220, primary: true })
        if (page.admin_state === 1) {
            buttons.push({ label: "Sign in", kind: "signin", x: 0, y: 90, width: 120, primary: true })
            buttons.push({ label: "Forgot it?", kind: "forgot", x: 130, y: 90, width: 130, primary: false })
        }
        if (page.admin_state === 2)
            buttons.push({ label: "Lock now", kind: "lock", x: 0, y: 90, width: 120, primary: true })
        if (page.admin_state !== 0) {
            buttons.push({ label: "Change password", kind: "change", x: 0, y: 132, width: 170, primary: false })
            buttons.push({ label: "New recovery code", kind: "recovery", x: 180, y: 132, width: 190, primary: false })
            buttons.push({ label: "Remove password", kind: "remove", x: 380, y: 132, width: 170, primary: false })
        }
        return buttons
    }
    readonly property var explanation_lines: [
        "Anyone can look around, run the checks and the speed test, and use Zorvik Shares.",
        "Changing devices, sharing, the firewall, Wi-Fi, trust and linked computers needs the admin password",
        "once one is set. Signing in lasts 15 minutes after you last did something, or press Lock now.",
        "The link password lets a new computer join. The person joining does not need admin rights on",
        "their own computer, but approving a new computer into a Link needs an admin on this one.",
        "Both passwords stay on this computer and are never sent over the network."
    ]
    readonly property var cards: [
        { top: 0, height: 176 },
        { top: 200, height: 136 },
        { top: 360, height: 170 }
    ]

    // One word per button: "setup", "signin", "forgot", "lock", "change", "recovery", "remove", "link-set",
    // "link-show" or "link-remove".
    signal admin_action(string action)

    width: page.page_width
    height: page.page_height

    component Title: PlainLabel {
        font.pixelSize: 14
        font.weight: 700
        color: Themed.text(137, 0.88, 0.361, 1)
    }

    component StateText: PlainLabel {
        height: 40
        font.pixelSize: 13
        color: Themed.text(140, 0.506, 0.302, 1)
    }

    Item {
        objectName: "admin_area"
        x: 24
        y: 100
        width: Math.max(0, page.page_width - 48)
        height: Math.max(0, page.visible_height)
        clip: true

        Repeater {
            model: page.cards

            Rectangle {
                required property var modelData
                required property int index

                objectName: "admin_card_" + index
                y: modelData.top - scroll_area.contentY // qmllint disable unqualified
                width: Math.max(0, page.page_width - 64) // qmllint disable unqualified
                height: modelData.height
                radius: 8
                color: Themed.background(138.5, 0.053, 0.953, 1)
                border.width: 1
                border.color: Themed.background(140, 0.166, 0.851, 1)
            }
        }

        Flickable {
            id: scroll_area

            objectName: "admin_scroll_area"
            x: 14
            width: Math.max(0, page.page_width - 90)
            height: Math.max(0, page.visible_height)
            contentWidth: width
            contentHeight: 560
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            Title {
                objectName: "admin_title"
                y: 14
                text: "Admin password"
            }

            StateText {
                objectName: "admin_state_line"
                y: 40
                text: page.admin_state_text
            }

            Repeater {
                model: page.admin_buttons

                PushButton {
                    required property var modelData

                    objectName: "admin_button_" + modelData.kind
                    x: modelData.x
                    y: modelData.y
                    width: modelData.width
                    primary: modelData.primary
                    text: modelData.label
                    onClicked: page.admin_action(modelData.kind) // qmllint disable unqualified
                }
            }

            Title {
                objectName: "link_title"
                y: 214
                text: "Link password"
            }

            StateText {
                objectName: "link_state_line"
                y: 240
                text: page.link_password_text
            }

            PushButton {
                objectName: "link_set_button"
                y: 290
                width: 250
                text: page.link_password_set ? "Change the link password" : "Set a link password"
                onClicked: page.admin_action("link-set")
            }

            PushButton {
                objectName: "link_show_button"
                x: 260
                y: 290
                width: 120
                primary: false
                text: "Show it"
                enabled: page.link_password_set
                onClicked: page.admin_action("link-show")
            }

            PushButton {
                objectName: "link_remove_button"
                x: 390
                y: 290
                width: 120
                primary: false
                text: "Remove it"
                enabled: page.link_password_set
                onClicked: page.admin_action("link-remove")
            }

            Title {
                objectName: "who_title"
                y: 374
                text: "Who can do what"
            }

            Repeater {
                model: page.explanation_lines

                PlainLabel {
                    required property string modelData
                    required property int index

                    objectName: "who_line_" + index
                    y: 400 + 19 * index
                    height: 18
                    text: modelData
                    font.pixelSize: 12
                    color: Themed.text(142.2, 0.3, 0.353, 1)
                }
            }
        }

        PageScrollBar {
            objectName: "admin_scroll_bar"
            x: page.page_width - 60
            height: Math.max(0, page.visible_height)
            view: scroll_area
        }
    }
}
