import QtQuick

// The firewall alert line as it stands; whatever it says, a click opens the Settings task page.
CheckBadge {
    id: notice

    property string alert: ""

    signal open_task_page(string title)

    level: "bad"
    text: alert
    onClicked: notice.open_task_page("Settings")
}
