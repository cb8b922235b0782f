import QtQuick

// The question before a folder stops being shared.
Item {
    id: dialog

    required property var main_window

    anchors.fill: parent
}
