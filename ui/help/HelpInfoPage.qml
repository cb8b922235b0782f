import QtQuick
import Zorvik
import Zorvik.Native

// The Help & Info task page: the information centre while no help document is open, else the open document. The
// open topic is the window's, so a document stays open when the user leaves the page and comes back.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property string help_topic: ""
    property string help_title: ""
    property RowListModel help_paragraphs: null
    property real help_text_height: 0

    signal help_document_opened(string topic_id)
    signal support_link_opened(string link_id)
    signal show_about
    signal help_topic_closed

    x: 24
    y: 100
    width: Math.max(0, page.page_width - 48)
    height: Math.max(0, page.page_height - 116)

    Loader {
        objectName: "info_centre_slot"
        active: page.help_topic === ""
        visible: active

        sourceComponent: InfoCentre {
            objectName: "info_centre"
            // qmllint disable unqualified
            width: page.width
            height: page.height
            onHelp_document_opened: topic_id => page.help_document_opened(topic_id)
            onSupport_link_opened: link_id => page.support_link_opened(link_id)
            onShow_about: page.show_about()
            // qmllint enable unqualified
        }
    }

    Loader {
        objectName: "help_topic_view_slot"
        active: page.help_topic !== ""
        visible: active

        sourceComponent: HelpTopicView {
            objectName: "help_topic_view"
            // qmllint disable unqualified
            page_width: page.page_width
            page_height: page.page_height
            help_title: page.help_title
            help_paragraphs: page.help_paragraphs
            help_text_height: page.help_text_height
            onBack_clicked: page.help_topic_closed()
            // qmllint enable unqualified
        }
    }
}
