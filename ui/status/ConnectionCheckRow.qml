import QtQuick

// One part of the connection in the Connection tile. `row` is the check's model row (part_name, finding, level and
// the task page a click opens).
CheckBadge {
    id: check

    required property int index
    property var row: null

    readonly property string part_name: check.row ? check.row.part_name : ""

    signal open_task_page(string title)

    level: check.row ? check.row.level : "info"
    text: check.part_name + ": " + (check.row ? check.row.finding : "")
    onClicked: check.open_task_page(check.row ? check.row.target : "")
}
