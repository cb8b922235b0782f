import QtQuick

// Part of the Zorvik Shares window's menus and dialogs. It reads the window's properties and raises its callbacks.
Item {
    property var window
}
