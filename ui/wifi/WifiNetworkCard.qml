import QtQuick
import Zorvik

// One network of the Wi-Fi Connection page: four signal bars, the name, a detail line and on the right the
// "Connected" badge or the join button. While its password form is open the card grows and shows the form.
Item {
    id: card

    required property int index
    property string network_name: ""
    property string security_text: ""
    property bool secured: true
    property string signal_word: ""
    property int signal_bars: 0
    property int signal_percent: 0
    property string band_text: ""
    property string channel_text: ""
    property string rate_text: ""
    property bool is_connected: false
    property bool is_known: false
    property bool form_open: false
    property bool busy: false
    property string join_password: ""

    readonly property string detail_text: card.signal_word + " signal (" + card.signal_percent + "%)  ·  "
                                          + (card.secured ? "Secured with " + card.security_text : "No password")
                                          + "  ·  " + card.band_text
                                          + (card.channel_text !== "" ? ", channel " + card.channel_text : "")
                                          + (card.rate_text !== "" ? "  ·  " + card.rate_text : "")
    // A password is asked only of a secured network without a saved profile.
    readonly property bool asks_password: card.secured && !card.is_known

    signal form_opened
    signal form_cancelled
    signal password_edited(string text)
    signal join_requested(string password)

    height: card.form_open ? 126 : 54

    Rectangle {
        id: body

        objectName: "card_body"
        y: 3
        width: card.width
        height: card.height - 6
        radius: 7
        color: card.is_connected ? Themed.background(137.1, 0.117, 0.941, 1) : Themed.background(140, 0.036, 0.969, 1)
        border.width: card.is_connected ? 2 : 1
        border.color: card.is_connected ? Themed.background(135.9, 0.72, 0.659, 1)
                                        : Themed.background(140, 0.166, 0.851, 1)

        Repeater {
            model: 4

            Rectangle {
                required property int index

                objectName: "signal_bar_" + index
                x: 16 + 8 * index
                y: 28 - 5 * index
                width: 5
                height: 8 + 5 * index
                radius: 1
                // qmllint disable unqualified
                color: card.signal_bars <= index ? Themed.background(142.5, 0.076, 0.827, 1)
                                                 : card.signal_bars === 1 ? "#e8892f"
                                                                          : Themed.background(135.9, 0.72, 0.659, 1)
                // qmllint enable unqualified
            }
        }

        PlainLabel {
            objectName: "card_title"
            x: 60
            y: 7
            width: Math.max(0, card.width - 190)
            text: card.network_name + (card.secured ? "" : "   (open)")
            font.pixelSize: 14
            font.weight: 700
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        PlainLabel {
            objectName: "card_detail"
            x: 60
            y: 28
            width: Math.max(0, card.width - 190)
            text: card.detail_text
            font.pixelSize: 11
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Themed.text(146.2, 0.302, 0.416, 1)
        }

        Loader {
            objectName: "badge_slot"
            x: card.width - 118
            y: 11
            active: card.is_connected
            visible: active

            sourceComponent: WifiConnectedBadge {}
        }

        Loader {
            objectName: "join_button_slot"
            x: card.width - 118
            y: 7
            active: !card.is_connected
            visible: active

            sourceComponent: PushButton {
                objectName: "join_button"
                width: 104
                height: 32
                // qmllint disable unqualified
                text: card.is_known ? "Connect" : "Join"
                primary: !card.asks_password
                enabled: !card.busy
                onClicked: {
                    if (card.asks_password)
                        card.form_opened()
                    else
                        card.join_requested("")
                }
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "join_form_slot"
            y: 52
            active: card.form_open && !card.is_connected
            visible: active

            sourceComponent: WifiJoinPanel {
                objectName: "join_form"
                // qmllint disable unqualified
                width: card.width
                height: card.height - 58
                network_name: card.network_name
                join_password: card.join_password
                busy: card.busy
                onPassword_edited: text => card.password_edited(text)
                onJoin_requested: card.join_requested(card.join_password)
                onCancelled: card.form_cancelled()
                // qmllint enable unqualified
            }
        }
    }
}
