import QtQuick
import Zorvik
import Zorvik.Native

// The Link page: make, join, approve and leave a Link. It owns nothing but the typed Link name: its inputs are its
// state object (`LinkPageState`, which the window's handlers set) and the few window members it shares with other
// pages, every action a callback the window's handlers answer (behind the admin gate where it changes something). It
// exists only while shown, so it starts at the top with an empty name each time.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates and slot components as unqualified: those lines say so.
Item {
    id: page

    required property real page_width
    required property real page_height
    // What only this page shows; the window's handlers set it.
    required property LinkPageState link_page_state
    // What it shares with other pages.
    required property bool link_password_set
    required property bool firewall_busy
    required property bool firewall_may_block
    property string new_link_name: ""

    readonly property real column_width: Math.max(0, page.page_width - 46)
    readonly property int request_count: page.link_page_state.link_requests.count
    readonly property int member_count: page.link_page_state.linked_computers.count
    readonly property int joinable_count: page.link_page_state.joinable_links.count
    readonly property bool in_link: page.link_page_state.link_group_name !== ""

    signal make_link(string name)
    signal open_link_password_dialog
    signal join_request_approved(int request)
    signal join_request_denied(int request)
    signal remove_linked_computer(int computer)
    signal leave_link
    signal link_search_requested
    signal joinable_links_requested
    signal join_link_requested(string address, string link_name)
    signal firewall_allow_link
    signal link_join_password_edited(string text)

    width: page_width
    height: page_height

    Rectangle {
        objectName: "link_background"
        width: page.page_width
        height: page.page_height
        radius: 6
        color: PagePalette.page_background
    }

    Flickable {
        id: scroll_area

        objectName: "link_scroll_area"
        width: Math.max(0, page.page_width - 14)
        height: page.page_height
        clip: true
        contentWidth: width
        contentHeight: link_column.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: link_column

            objectName: "link_column"
            x: 16
            width: page.column_width
            spacing: 10
            topPadding: 16
            bottomPadding: 16

            LinkHeadingPill {
                objectName: "link_heading"
                width: page.column_width
                text: page.in_link ? "Link: " + page.link_page_state.link_group_name : "Linked Computers"
            }

            Loader {
                objectName: "membership_slot"
                active: page.in_link
                visible: active
                sourceComponent: LinkMembershipPanel {
                    objectName: "membership_panel"
                    width: page.column_width // qmllint disable unqualified
                    link_group_name: page.link_page_state.link_group_name // qmllint disable unqualified
                    onLeave_link: page.leave_link() // qmllint disable unqualified
                }
            }

            Loader {
                objectName: "no_password_slot"
                active: page.in_link && !page.link_password_set && page.member_count === 0
                visible: active
                sourceComponent: NoLinkPasswordPanel {
                    objectName: "no_password_panel"
                    width: page.column_width // qmllint disable unqualified
                    onOpen_link_password_dialog: page.open_link_password_dialog() // qmllint disable unqualified
                }
            }

            Loader {
                objectName: "make_link_slot"
                active: !page.in_link
                visible: active
                sourceComponent: MakeLinkPanel {
                    objectName: "make_link_panel"
                    width: page.column_width // qmllint disable unqualified
                    new_link_name: page.new_link_name // qmllint disable unqualified
                    onName_edited: text => page.new_link_name = text // qmllint disable unqualified
                    onMake_link: name => page.make_link(name) // qmllint disable unqualified
                }
            }

            Loader {
                objectName: "join_waiting_slot"
                active: page.link_page_state.link_waiting_text !== ""
                visible: active
                sourceComponent: JoinWaitingPanel {
                    objectName: "join_waiting_panel"
                    width: page.column_width // qmllint disable unqualified
                    link_join_waiting_text: page.link_page_state.link_waiting_text // qmllint disable unqualified
                }
            }

            LinkHeadingPill {
                objectName: "waiting_to_join_pill"
                visible: page.request_count > 0
                width: page.column_width
                text: "Waiting to join"
            }

            Repeater {
                model: page.link_page_state.link_requests

                LinkRequestRow {
                    objectName: "link_request_row_" + index
                    width: page.column_width // qmllint disable unqualified
                    onApprove_link_request: request => page.join_request_approved(request) // qmllint disable unqualified
                    onDeny_link_request: request => page.join_request_denied(request) // qmllint disable unqualified
                }
            }

            PlainLabel {
                objectName: "link_introduction"
                width: page.column_width
                text: "Link keeps only your devices, the map and alerts in step between your computers. It does not "
                      + "copy your files. Make a Link with a name, or join one with its link password. An admin on "
                      + "the Link approves each computer once. After that the computers share your trusted devices "
                      + "and friendly names over an encrypted connection straight between them. Nothing goes "
                      + "through the Internet."
                color: Themed.text(142.2, 0.3, 0.353, 1)
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }

            PlainLabel {
                objectName: "no_members_text"
                visible: page.member_count === 0
                width: page.column_width
                text: "No other computers yet."
                color: Themed.text(138.5, 0.195, 0.522, 1)
                font.pixelSize: 13
            }

            Repeater {
                model: page.link_page_state.linked_computers

                LinkMemberRow {
                    objectName: "link_member_row_" + index
                    width: page.column_width // qmllint disable unqualified
                    onRemove_linked_computer: computer => page.remove_linked_computer(computer) // qmllint disable unqualified
                }
            }

            Item {
                objectName: "link_button_row"
                width: page.column_width
                height: 34

                PushButton {
                    objectName: "update_now_button"
                    width: 110
                    text: "Update now"
                    primary: false
                    enabled: !page.link_page_state.link_busy && page.member_count > 0
                    onClicked: page.link_search_requested()
                }

                PushButton {
                    objectName: "link_password_button"
                    x: 120
                    width: 210
                    text: page.link_password_set ? "Change link password" : "Set a link password"
                    primary: false
                    onClicked: page.open_link_password_dialog()
                }
            }

            Loader {
                objectName: "link_status_slot"
                active: page.link_page_state.link_message !== ""
                visible: active
                sourceComponent: LinkStatusBox {
                    objectName: "link_status_box"
                    width: page.column_width // qmllint disable unqualified
                    link_status: page.link_page_state.link_message // qmllint disable unqualified
                }
            }

            Loader {
                objectName: "link_firewall_slot"
                active: page.link_page_state.firewall_link_text !== ""
                visible: active
                sourceComponent: LinkFirewallPanel {
                    objectName: "link_firewall_panel"
                    width: page.column_width // qmllint disable unqualified
                    link_firewall_text: page.link_page_state.firewall_link_text // qmllint disable unqualified
                    link_port_maybe_blocked: page.firewall_may_block // qmllint disable unqualified
                    firewall_change_running: page.firewall_busy // qmllint disable unqualified
                    onAllow_link_through_firewall: page.firewall_allow_link() // qmllint disable unqualified
                }
            }

            PlainLabel {
                objectName: "this_computer_line"
                text: "This computer: " + page.link_page_state.this_computer_link_text
                color: Themed.text(138.5, 0.195, 0.522, 1)
                font.pixelSize: 12
            }

            LinkHeadingPill {
                objectName: "joinable_heading"
                width: page.column_width
                text: "Links you can join"
            }

            PlainLabel {
                objectName: "joining_text"
                width: page.column_width
                text: "Links made by an admin on a computer running Zorvik Network Manager appear here. Type the link "
                      + "password the admin gave you below, then press Join Link and wait for the admin to approve "
                      + "this computer. Other devices are on the Devices tab."
                color: Themed.text(142.2, 0.3, 0.353, 1)
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            Loader {
                objectName: "join_password_slot"
                active: !page.in_link
                visible: active
                sourceComponent: JoinPasswordField {
                    objectName: "join_password_field"
                    width: page.column_width // qmllint disable unqualified
                    join_link_password: page.link_page_state.link_join_password // qmllint disable unqualified
                    onPassword_edited: text => page.link_join_password_edited(text) // qmllint disable unqualified
                }
            }

            PlainLabel {
                objectName: "joinable_search_note"
                visible: page.joinable_count === 0
                width: page.column_width
                text: page.link_page_state.link_search_busy
                      ? "Looking..."
                      : "No Link found right now. One shows up here once an admin has made a "
                        + "Link on a computer running Zorvik Network Manager."
                color: Themed.text(140.8, 0.218, 0.467, 1)
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }

            Repeater {
                model: page.link_page_state.joinable_links

                JoinableLinkEntry {
                    objectName: "joinable_link_row_" + index
                    width: page.column_width // qmllint disable unqualified
                    onRequest_join_link: (address, name) => page.join_link_requested(address, name) // qmllint disable unqualified
                }
            }

            PushButton {
                objectName: "look_again_button"
                width: 130
                text: page.link_page_state.link_search_busy ? "Looking..." : "Look again"
                primary: false
                enabled: !page.link_page_state.link_search_busy
                onClicked: page.joinable_links_requested()
            }
        }
    }

    PageScrollBar {
        objectName: "link_scroll_bar"
        x: page.page_width - 11
        height: page.page_height
        view: scroll_area
    }
}
