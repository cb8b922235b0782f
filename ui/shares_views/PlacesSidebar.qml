import QtQuick

// The Zorvik Shares window's places sidebar. It reads the window's rows and raises its callbacks.
Item {
    property var window
}
