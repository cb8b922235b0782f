import QtQuick

// One current alert. `row` is the alert's model row (text, level, alert_kind, row_index): the kind is the target word
// a click hands on, with the device number.
CheckBadge {
    id: alert

    required property int index
    property var row: null

    signal open_target(string target, int device)

    level: alert.row ? alert.row.level : "warn"
    text: alert.row ? alert.row.text : ""
    onClicked: alert.open_target(alert.row ? alert.row.alert_kind : "", alert.row ? alert.row.row_index : 0)
}
