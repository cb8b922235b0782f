import QtQuick

// One current alert. `row` is the alert's model row (text, alert_kind, row_index): the kind is the target word a
// click hands on, with the device number.
CheckBadge {
    id: alert

    required property int index
    property var row: null

    signal open_target(string target, int device)

    level: row && row.text.startsWith("[Intruder]") ? "bad" : "warn"
    text: row ? row.text : ""
    onClicked: alert.open_target(row ? row.alert_kind : "", row ? row.row_index : 0)
}
