import QtQuick

Item {
    property real page_width: 0
    property real page_height: 0
}
