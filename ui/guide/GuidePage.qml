import QtQuick
import Zorvik
import Zorvik.Native

// The Guide page: a scrolling left column with the network advice, the help topics and the know-how tips, and a
// fixed right column with quick links and a note. It only binds: its inputs are the window's, its three requests
// the window answers.
// No "ComponentBehavior: Bound" (see MainWindow.qml): ids used inside delegates and slots say so for qmllint.
Item {
    id: page

    property string firewall_status_text: ""
    property string firewall_alert_text: ""
    property RowListModel computer_firewall_rows: null
    property RowListModel advice_rows: null
    property real page_width: 0
    property real page_height: 0

    readonly property bool firewall_row_shown: page.firewall_status_text !== ""
    // The row's height is estimated from the sentence's length (7.6 px a character) over the page's width less 366.
    readonly property real firewall_row_height: {
        if (!page.firewall_row_shown)
            return 0
        const characters = TextMeasure.graphemes(page.firewall_status_text) + 26
        const room = Math.max(Math.fround(page.page_width - 366), 1)
        const lines = Math.ceil(characters * 7.6 / room)
        return Math.max(lines * 17 + 14, 44)
    }
    readonly property real firewall_extra_height: page.firewall_row_shown ? page.firewall_row_height - 44 : 0
    readonly property int report_count: page.computer_firewall_rows ? page.computer_firewall_rows.count : 0
    readonly property int note_count: page.advice_rows ? page.advice_rows.count : 0
    readonly property int advice_row_count: (page.firewall_row_shown ? 1 : 0) + page.report_count + page.note_count
    readonly property real advice_height: page.firewall_extra_height + page.advice_row_count * 54 + 46
    readonly property real viewport_height: page.page_height - 32
    readonly property real content_width: page.page_width - 324
    // The sections are as wide as the viewport that shows them, so their right borders and the ends of long
    // sentences stay in sight, clear of the scroll bar beside it.
    readonly property real column_width: page.content_width
    readonly property real content_height: page.advice_height + 484
    readonly property real card_width: (page.column_width - 12) / 2
    readonly property var help_topics: [
        { title: "Share a folder with the other computers", task: "Share a Folder" },
        { title: "A shared folder will not open", task: "Shares Troubleshooting" },
        { title: "Decide when each device may use the Internet", task: "Net Access Control" },
        { title: "The Internet seems slow or has stopped", task: "Net Troubleshooting" },
        { title: "A computer on my network will not connect to the others", task: "LAN Troubleshooting" },
        { title: "Add a new phone, TV, printer or smart device", task: "Add a Device" },
        { title: "Check who has joined my Wi-Fi", task: "Wi-Fi Defence" },
        { title: "See which devices joined or left, and when", task: "Network History" }
    ]
    readonly property var know_how: [
        {
            title: "Give every device a clear name",
            body: "Rename devices on the Map so anything you do not recognise stands out straight away."
        },
        {
            title: "Mark what you know as trusted",
            body: "Once every device you recognise is trusted, a new arrival raises an alert."
        },
        {
            title: "Keep the router up to date",
            body: "Router updates close security holes. Look for one on its maker's website every few months."
        },
        {
            title: "Use a long Wi-Fi password",
            body: "Three or four unrelated words beat a short clever one, and are easier to remember."
        }
    ]
    readonly property string web_domain: "www.zorvik.net"
    readonly property var quick_links: [
        { title: "Check my network", page: Page.Status, address: "" },
        { title: "Look at my Map", page: Page.Map, address: "" },
        { title: "Browse shared folders", page: Page.Shares, address: "" },
        { title: "Connect my other computers", page: Page.Link, address: "" },
        { title: "Contact support", page: Page.NoPage, address: "mailto:support@zorvik.net" },
        { title: "Visit " + page.web_domain, page: Page.NoPage, address: "https://" + page.web_domain }
    ]

    signal show_page(int page_number)
    signal open_task_page(string title)
    signal open_link(string address)

    width: page.page_width
    height: page.page_height

    Rectangle {
        objectName: "guide_background"
        width: page.page_width
        height: page.page_height
        radius: 6
        color: PagePalette.page_background
    }

    Flickable {
        id: left_column

        objectName: "guide_left_column"
        x: 16
        y: 16
        width: Math.max(0, page.content_width)
        height: Math.max(0, page.viewport_height)
        clip: true
        contentWidth: Math.max(0, page.content_width)
        contentHeight: page.content_height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Item {
            objectName: "guide_content"
            width: page.column_width
            height: page.content_height

            GuideHeading {
                objectName: "advice_heading"
                width: page.column_width
                text: "Network Advice"
            }

            Loader {
                objectName: "firewall_row_slot"
                y: 40
                active: page.firewall_row_shown
                visible: active

                sourceComponent: GuideAdviceRow {
                    objectName: "firewall_row"
                    // qmllint disable unqualified
                    text: "This computer's firewall: " + page.firewall_status_text
                    attention: page.firewall_alert_text !== ""
                    row_width: page.column_width
                    row_height: page.firewall_row_height
                    // qmllint enable unqualified
                }
            }

            Repeater {
                objectName: "firewall_report_rows"
                model: page.computer_firewall_rows

                GuideAdviceRow {
                    required property var model
                    required property int index

                    objectName: "firewall_report_" + index
                    // qmllint disable unqualified
                    y: 40 + page.firewall_extra_height + ((page.firewall_row_shown ? 1 : 0) + index) * 54
                    text: model.text
                    attention: model.is_problem
                    row_width: page.column_width
                    // qmllint enable unqualified
                }
            }

            Repeater {
                objectName: "network_note_rows"
                model: page.advice_rows

                GuideAdviceRow {
                    required property var model
                    required property int index

                    objectName: "network_note_" + index
                    // qmllint disable unqualified
                    y: 40 + page.firewall_extra_height
                       + ((page.firewall_row_shown ? 1 : 0) + page.report_count + index) * 54
                    text: model.text
                    row_width: page.column_width
                    // qmllint enable unqualified
                }
            }

            GuideHeading {
                objectName: "topics_heading"
                y: page.advice_height
                width: page.column_width
                text: "Popular Help Topics"
            }

            Rectangle {
                objectName: "topics_panel"
                y: page.advice_height + 36
                width: page.column_width
                height: 236
                radius: 6
                color: "#ffffff"
                border.width: 1
                border.color: Themed.background(136.4, 0.141, 0.918, 1)

                Repeater {
                    model: page.help_topics

                    GuideLinkRow {
                        required property var modelData
                        required property int index

                        objectName: "help_topic_" + (index + 1)
                        y: 6 + 28 * index
                        number: String(index + 1)
                        title: modelData.title
                        row_width: page.column_width // qmllint disable unqualified
                        onClicked: page.open_task_page(modelData.task) // qmllint disable unqualified
                    }
                }
            }

            GuideHeading {
                objectName: "know_how_heading"
                y: page.advice_height + 288
                width: page.column_width
                text: "Network Know-How"
            }

            Repeater {
                model: page.know_how

                GuideKnowHowCard {
                    required property var modelData
                    required property int index

                    objectName: "know_how_card_" + (index + 1)
                    // qmllint disable unqualified
                    x: index % 2 === 0 ? 0 : page.card_width + 12
                    y: page.advice_height + 328 + (index >= 2 ? 80 : 0)
                    card_width: page.card_width
                    // qmllint enable unqualified
                    title: modelData.title
                    body: modelData.body
                }
            }
        }
    }

    PageScrollBar {
        objectName: "guide_scroll_bar"
        x: page.page_width - 305
        y: 16
        height: Math.max(0, page.viewport_height)
        view: left_column
    }

    GuideHeading {
        objectName: "quick_links_heading"
        x: page.page_width - 266
        y: 16
        width: 250
        text: "Quick Links"
    }

    Rectangle {
        objectName: "quick_links_panel"
        x: page.page_width - 266
        y: 52
        width: 250
        height: 180
        radius: 6
        color: "#ffffff"
        border.width: 1
        border.color: Themed.background(136.4, 0.141, 0.918, 1)

        Repeater {
            model: page.quick_links

            GuideLinkRow {
                required property var modelData
                required property int index

                objectName: "quick_link_" + (index + 1)
                y: 6 + 28 * index
                title: modelData.title
                row_width: 250
                onClicked: {
                    if (modelData.address !== "")
                        page.open_link(modelData.address) // qmllint disable unqualified
                    else
                        page.show_page(modelData.page) // qmllint disable unqualified
                }
            }
        }
    }

    Rectangle {
        id: note_box

        objectName: "note_box"
        x: page.page_width - 266
        y: 252
        width: 250
        height: 214
        radius: 6
        color: Looks.dark ? "#4a3a12" : "#fff4e0"
        border.width: 1
        border.color: "#e8b931"

        // Only the bar's top corners are rounded: it runs on below its 30 px and is cut off there.
        Item {
            objectName: "note_title_bar"
            width: 250
            height: 30
            clip: true

            Rectangle {
                width: 250
                height: 36
                radius: 6
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: "#ffb13b"
                    }
                    GradientStop {
                        position: 1
                        color: "#f08a0c"
                    }
                }
            }

            PlainLabel {
                objectName: "note_title"
                x: 12
                y: (30 - height) / 2
                text: "A word from us"
                color: "#ffffff"
                font.pixelSize: 15
                font.weight: 700
            }
        }

        PlainLabel {
            objectName: "note_text"
            x: 12
            y: 40
            width: 226
            height: 100
            text: "Thank you for using Zorvik Network Manager. It looks after your home network in plain words, with "
                  + "no jargon and no subscription."
            font.pixelSize: 13
            wrapMode: Text.WordWrap
            color: Looks.dark ? "#ffd98a" : "#5a3a00"
        }

        PushButton {
            objectName: "note_button"
            x: 12
            y: 168
            width: 226
            text: "Visit " + page.web_domain
            onClicked: page.open_link("https://" + page.web_domain)
        }
    }
}
