import QtQuick

Item {
    property real page_width: 0
    property real page_height: 0
    property bool lan_check_busy: false
    property var lan_check_list: null
    property string lan_check_text: ""
    property string lan_check_done_text: ""

    signal lan_check_requested
}
