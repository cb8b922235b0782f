import QtQuick

// The Share a Printer page.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0

    width: page.page_width
    height: page.page_height
}
