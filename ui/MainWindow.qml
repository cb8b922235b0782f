import QtQuick

Window {
    id: root

    property int main_page: 3
    property int task_page: -1
    property bool task_open: false
    property string task_title: ""
    property string notice_text: ""
    property bool scanning: false

    title: "Zorvik Network Manager"
    width: 1180
    height: 760
    visible: false
    color: "#FF1E6B3A"
}
