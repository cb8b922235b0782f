import QtQuick

// The Add a Device page: choose a kind, get it connected, find it.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0

    width: page.page_width
    height: page.page_height
}
