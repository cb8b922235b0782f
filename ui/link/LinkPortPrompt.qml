import QtQuick

// The question whether to open the Link port in the firewall.
Item {
    id: dialog

    required property var main_window

    anchors.fill: parent
}
