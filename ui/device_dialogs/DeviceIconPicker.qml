import QtQuick

// Not drawn yet.
Item {
    id: dialog

    property var main_window: null
}
