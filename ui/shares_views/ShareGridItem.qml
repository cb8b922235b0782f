import QtQuick

// One row of the Zorvik Shares window's items in one of its views. The window gives the row and itself.
Item {
    property var window
    property int row_index: 0
    property string name_text: ""
    property string detail_text: ""
    property string kind_text: ""
    property bool is_folder: false
    property bool picked: false
}
