import QtQuick

// One part of the connection in the Connection tile. `row` is the check's model row (part_name, state_word, finding);
// its name also picks the task page a click opens.
CheckBadge {
    id: check

    required property int index
    property var row: null

    readonly property string part_name: row ? row.part_name : ""

    signal open_task_page(string title)

    level: !row ? "info" : row.state_word === "ok" ? "ok" : row.state_word === "warn" ? "warn" : "info"
    text: part_name + ": " + (row ? row.finding : "")
    onClicked: check.open_task_page(part_name === "Internet" ? "Net Troubleshooting"
                                  : part_name === "Wi-Fi" ? "Wi-Fi Connection" : "LAN Troubleshooting")
}
