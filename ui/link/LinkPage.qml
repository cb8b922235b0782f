import QtQuick

// The Link page: make, join, approve and leave a Link.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0

    width: page.page_width
    height: page.page_height
}
