import QtQuick
import Zorvik
import Zorvik.Native

// The Settings page: seven cards in one scrolling column. It decides nothing: every switch shows a window flag and
// asks for the opposite one, every button raises a request, and the handlers check, store and set the flags again.
// The only texts it writes are the frame's: the new group's name and the group rows' states, which outlive it.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates and slot components as unqualified: those lines say so.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool probe: false
    property bool external_ip: false
    property bool alert_sounds: false
    property bool start_at_login: false
    // The public service the Internet check asks for this network's address.
    property string trace_service_name: ""
    property bool firewall_port_open: false
    property bool firewall_may_block: false
    property bool firewall_off: false
    property bool firewall_checking: false
    property bool firewall_busy: false
    property string firewall_state_text: ""
    property string firewall_checked_text: ""
    property RowListModel group_rows: null
    // The frame's texts, linked both ways by the frame.
    property string new_group_name: ""
    property string renaming_group: ""
    property string removing_group: ""
    property string group_rename_text: ""

    readonly property real visible_height: page.page_height - 116
    readonly property real content_width: Math.min(page.page_width - 110, 660)
    readonly property real state_line_width: Math.min(page.page_width - 168, 600)
    readonly property real new_group_box_width: Math.min(page.page_width - 240, 530)
    readonly property int group_count: page.group_rows ? page.group_rows.count : 0
    readonly property real list_content_height: Math.max(36 * page.group_count + 4, 144)
    // Content tops and heights of the seven cards.
    readonly property var cards: [
        { top: 0, height: 138 },
        { top: 162, height: 76 },
        { top: 262, height: 132 },
        { top: 418, height: 100 },
        { top: 542, height: 100 },
        { top: 666, height: 134 },
        { top: 824, height: 284 }
    ]

    signal probe_changed(bool on)
    signal external_ip_changed(bool on)
    signal alert_sounds_changed(bool on)
    signal start_at_login_changed(bool on)
    signal firewall_allow_link
    signal firewall_check_requested
    signal firewall_turn_on
    signal desktop_icons_requested
    signal group_added(string name)
    signal group_removed(string name)
    signal group_renamed(string old_name, string new_name)

    // The name goes as typed, empty included; the box empties even when the admin gate holds the request.
    function add_group() {
        page.group_added(page.new_group_name)
        page.new_group_name = ""
    }

    function save_group_name() {
        page.group_renamed(page.renaming_group, page.group_rename_text)
        page.renaming_group = ""
    }

    width: page.page_width
    height: page.page_height

    component Title: PlainLabel {
        font.pixelSize: 14
        font.weight: 700
        color: Themed.text(137, 0.88, 0.361, 1)
    }

    // Inline components do not see the page's ids: their widths are set where they are used.
    component StateLine: PlainLabel {
        x: 58
        height: 24
        font.pixelSize: 13
        color: Themed.text(140, 0.506, 0.302, 1)
        verticalAlignment: Text.AlignVCenter
    }

    component Paragraph: PlainLabel {
        font.pixelSize: 12
        color: Themed.text(142.2, 0.3, 0.353, 1)
        wrapMode: Text.WordWrap
    }

    Item {
        objectName: "settings_area"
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

                objectName: "settings_card_" + index
                x: 12
                y: modelData.top - scroll_area.contentY // qmllint disable unqualified
                width: Math.max(0, page.page_width - 86) // qmllint disable unqualified
                height: modelData.height
                radius: 8
                color: Themed.background(140, 0.049, 0.965, 1)
                border.width: 1
                border.color: Themed.background(140, 0.166, 0.851, 1)
            }
        }

        Flickable {
            id: scroll_area

            objectName: "settings_scroll_area"
            x: 22
            width: Math.max(0, page.page_width - 110)
            height: Math.max(0, page.visible_height)
            contentWidth: width
            contentHeight: 1124
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            Title {
                objectName: "probe_title"
                y: 14
                text: "Look closer at your devices"
            }

            SettingsSwitch {
                objectName: "probe_switch"
                y: 40
                on: page.probe
                onRequested: on => page.probe_changed(on)
            }

            StateLine {
                objectName: "probe_state"
                width: Math.max(0, page.state_line_width)
                y: 40
                text: page.probe ? "On: ask devices for their name and web page"
                                 : "Off: use only what this computer already knows"
            }

            Paragraph {
                objectName: "probe_paragraph"
                width: Math.max(0, page.content_width)
                y: 72
                text: "When this is on, the program knocks once on each address of your home network and asks each device what it is called and whether it has a web page. Everything stays on your home network, and nothing is changed on any device."
            }

            Title {
                objectName: "external_ip_title"
                y: 176
                text: "Show my Internet address"
            }

            SettingsSwitch {
                objectName: "external_ip_switch"
                y: 202
                on: page.external_ip
                onRequested: on => page.external_ip_changed(on)
            }

            StateLine {
                objectName: "external_ip_state"
                width: Math.max(0, page.state_line_width)
                y: 202
                text: page.external_ip ? "On: asks " + page.trace_service_name + " which address the Internet sees"
                                       : "Off: your Internet address is not looked up"
            }

            Title {
                objectName: "link_port_title"
                y: 276
                text: "Link port (TCP 47321)"
            }

            Paragraph {
                objectName: "link_port_paragraph"
                width: Math.max(0, page.content_width)
                y: 296
                text: page.firewall_state_text
                color: Themed.text(140, 0.506, 0.302, 1)
            }

            PushButton {
                objectName: "allow_link_button"
                y: 348
                width: 180
                text: page.firewall_busy ? "Opening..." : page.firewall_port_open ? "✔ Already allowed"
                                                                                  : "Allow it through"
                enabled: page.firewall_may_block && !page.firewall_busy
                onClicked: page.firewall_allow_link()
            }

            PushButton {
                objectName: "check_firewall_button"
                x: 192
                y: 348
                width: 130
                primary: false
                text: page.firewall_checking ? "Checking..." : "Check again"
                enabled: !page.firewall_checking
                onClicked: page.firewall_check_requested()
            }

            Loader {
                objectName: "firewall_on_slot"
                x: 334
                y: 348
                width: 200
                height: 34
                active: page.firewall_off
                visible: active

                sourceComponent: PushButton {
                    objectName: "firewall_on_button"
                    // qmllint disable unqualified
                    text: page.firewall_busy ? "Turning on..." : "Turn firewall on"
                    enabled: !page.firewall_busy
                    onClicked: page.firewall_turn_on()
                    // qmllint enable unqualified
                }
            }

            PlainLabel {
                objectName: "firewall_status_line"
                x: 560
                y: 348
                width: Math.max(0, Math.min(page.page_width - 670, 200))
                height: 34
                text: page.firewall_checking ? "Looking at your firewall..." : page.firewall_checked_text
                font.pixelSize: 13
                font.weight: 700
                color: Themed.text(141, 0.726, 0.416, 1)
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            Title {
                objectName: "alert_sounds_title"
                y: 440
                text: "Alert sounds"
            }

            SettingsSwitch {
                objectName: "alert_sounds_switch"
                y: 468
                on: page.alert_sounds
                onRequested: on => page.alert_sounds_changed(on)
            }

            StateLine {
                objectName: "alert_sounds_state"
                width: Math.max(0, page.state_line_width)
                y: 468
                text: page.alert_sounds ? "On: a long alarm for an intruder, a soft chime for a new device"
                                        : "Off: no sounds when a device connects"
            }

            Title {
                objectName: "start_at_login_title"
                y: 564
                text: "Start at login"
            }

            SettingsSwitch {
                objectName: "start_at_login_switch"
                y: 592
                on: page.start_at_login
                onRequested: on => page.start_at_login_changed(on)
            }

            StateLine {
                objectName: "start_at_login_state"
                width: Math.max(0, page.state_line_width)
                y: 592
                text: page.start_at_login ? "On: starts quietly in the system tray when you log in"
                                          : "Off: start the program yourself when you want it"
            }

            Title {
                objectName: "icons_title"
                y: 680
                text: "Menu and desktop icons"
            }

            Paragraph {
                objectName: "icons_paragraph"
                width: Math.max(0, page.content_width)
                y: 704
                text: "If the program's icons have gone missing from the menu or the desktop, or show as blank pictures, press this to put them back. Your settings are not touched."
            }

            PushButton {
                objectName: "restore_icons_button"
                y: 752
                width: 300
                text: "Restore menu and desktop icons"
                onClicked: page.desktop_icons_requested()
            }

            Title {
                objectName: "groups_title"
                y: 838
                text: "Groups"
            }

            Paragraph {
                objectName: "groups_paragraph"
                width: Math.max(0, page.content_width)
                y: 862
                text: "Groups gather devices on the Map. Add a group, rename one, or remove one: devices in a removed group become individuals until you add them to another group."
            }

            Rectangle {
                objectName: "group_list_box"
                y: 908
                width: Math.max(0, page.content_width)
                height: 144
                radius: 4
                color: "#ffffff"
                border.width: 1
                border.color: Themed.background(141.2, 0.089, 0.749, 1)

                // Rows start 7 in from either side, clear of the box's rounded corners, so a square clip does.
                Flickable {
                    id: group_list

                    objectName: "group_list"
                    x: 7
                    width: Math.max(0, page.content_width - 14)
                    height: 144
                    clip: true
                    contentWidth: width
                    contentHeight: page.list_content_height
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds

                    Repeater {
                        model: page.group_rows

                        GroupsEditor {
                            // qmllint disable unqualified
                            objectName: "group_row_" + index
                            row_width: page.content_width - 28
                            list_width: page.content_width - 14
                            renaming_group: page.renaming_group
                            removing_group: page.removing_group
                            rename_text: page.group_rename_text
                            onRename_clicked: {
                                page.removing_group = ""
                                page.group_rename_text = group_name
                                page.renaming_group = group_name
                            }
                            onRemove_clicked: {
                                page.renaming_group = ""
                                page.removing_group = group_name
                            }
                            onConfirm_remove_clicked: {
                                const name = group_name
                                page.removing_group = ""
                                page.group_removed(name)
                            }
                            onKeep_clicked: page.removing_group = ""
                            onSave_requested: page.save_group_name()
                            onCancel_clicked: page.renaming_group = ""
                            onRename_text_edited: text => page.group_rename_text = text
                            // qmllint enable unqualified
                        }
                    }
                }

                PageScrollBar {
                    objectName: "group_list_scroll_bar"
                    x: page.content_width - 4
                    height: 144
                    view: group_list
                }
            }

            Rectangle {
                objectName: "new_group_box"
                y: 1064
                width: Math.max(0, page.new_group_box_width)
                height: 34
                radius: 4
                clip: true
                color: "#ffffff"
                border.width: 1
                border.color: Themed.background(141.2, 0.089, 0.749, 1)

                Loader {
                    objectName: "new_group_placeholder_slot"
                    x: 10
                    active: page.new_group_name === ""
                    visible: active

                    sourceComponent: PlainLabel {
                        objectName: "new_group_placeholder"
                        y: (34 - height) / 2
                        text: "Name for a new group"
                        font.pixelSize: 12
                        color: Themed.text(140, 0.129, 0.549, 1)
                    }
                }

                TextBox {
                    id: new_group_field

                    objectName: "new_group_field"
                    x: 10
                    width: Math.max(0, page.new_group_box_width - 20)
                    height: 34
                    text: page.new_group_name
                    font.pixelSize: 13
                    color: "#10264d"
                    vertical_alignment: TextInput.AlignVCenter
                    Accessible.role: Accessible.EditableText
                    Accessible.name: new_group_field.text
                    onChanged: page.new_group_name = new_group_field.text
                    onAccepted: page.add_group()
                }

                // An edit stores into the box's own text; this keeps the page's emptying reaching it too.
                Binding {
                    target: new_group_field
                    property: "text"
                    value: page.new_group_name
                }
            }

            PushButton {
                objectName: "add_group_button"
                x: page.new_group_box_width + 10
                y: 1064
                width: 120
                text: "Add group"
                enabled: page.new_group_name !== ""
                onClicked: page.add_group()
            }
        }

        PageScrollBar {
            objectName: "settings_scroll_bar"
            x: page.page_width - 60
            height: Math.max(0, page.visible_height)
            view: scroll_area
        }
    }
}
