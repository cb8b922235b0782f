import QtQuick
import Zorvik

// The information centre of Help & Info: a button per help document, one for About, and the support links. Its
// content has a fixed height and scrolls with a thin bar of its own when the page is shorter.
Item {
    id: centre

    readonly property real content_height: 440
    readonly property var topics: [
        { label: "End User Licence Agreement (EULA)", topic_id: "eula" },
        { label: "Upstream Acknowledgements", topic_id: "thanks" },
        { label: "User Operation Help Guide", topic_id: "guide" },
        { label: "About Zorvik Network Manager", topic_id: "" }
    ]
    readonly property var links: [
        { x: 14, y: 14, width: 110, label: "Website", address: "https://www.zorvik.net" },
        { x: 14, y: 56, width: 190, label: "Email Brindlecot", address: "mailto:support@zorvik.net" },
        { x: 214, y: 56, width: 170, label: "Donate through Tipjar", address: "https://www.zorvik.net/donate" }
    ]

    signal help_document_opened(string topic_id)
    signal support_link_opened(string link_id)
    signal show_about

    Flickable {
        id: centre_view

        objectName: "info_centre_view"
        x: 7
        width: Math.max(0, centre.width - 14)
        height: centre.height
        clip: true
        contentWidth: Math.max(0, centre.width - 14)
        contentHeight: centre.content_height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        PlainLabel {
            objectName: "info_centre_title"
            text: "Application Information Center"
            font.pixelSize: 16
            font.weight: 700
            color: Themed.text(137, 0.88, 0.361, 1)
        }

        PlainLabel {
            objectName: "info_centre_subtitle"
            y: 26
            text: "Choose a topic. It opens right here, and Back brings you to this list."
            font.pixelSize: 12
            color: Themed.text(142.2, 0.3, 0.353, 1)
        }

        Repeater {
            model: centre.topics

            PushButton {
                required property var modelData
                required property int index

                objectName: "info_topic_" + (index + 1)
                y: 56 + 42 * index
                width: 400
                primary: false
                text: modelData.label
                onClicked: {
                    if (modelData.topic_id !== "")
                        centre.help_document_opened(modelData.topic_id) // qmllint disable unqualified
                    else
                        centre.show_about() // qmllint disable unqualified
                }
            }
        }

        PlainLabel {
            objectName: "support_heading"
            y: 284
            text: "Support & Links"
            font.pixelSize: 14
            font.weight: 700
            color: Themed.text(137, 0.88, 0.361, 1)
        }

        Rectangle {
            objectName: "links_card"
            y: 310
            width: 400
            height: 104
            radius: 8
            color: Themed.background(137.1, 0.058, 0.949, 1)
            border.width: 1
            border.color: Themed.background(140, 0.166, 0.851, 1)

            Repeater {
                model: centre.links

                PushButton {
                    required property var modelData
                    required property int index

                    objectName: "support_link_" + (index + 1)
                    x: modelData.x
                    y: modelData.y
                    width: modelData.width
                    primary: false
                    text: modelData.label
                    onClicked: centre.support_link_opened(modelData.address) // qmllint disable unqualified
                }
            }
        }
    }

    PageScrollBar {
        objectName: "info_centre_scroll_bar"
        x: centre.width - 4
        height: centre.height
        view: centre_view
    }
}
