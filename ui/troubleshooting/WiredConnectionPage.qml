import QtQuick

Item {
    property real page_width: 0
    property real page_height: 0
    property var wired_port_rows: null

    signal wired_check_requested
}
