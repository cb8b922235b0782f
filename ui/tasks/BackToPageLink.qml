import QtQuick

// The header's way back to the main page the task was opened from; its text names that page.
HeaderLink {
    objectName: "back_link"
    width: 138
}
