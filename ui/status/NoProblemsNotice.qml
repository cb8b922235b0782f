import QtQuick

// Shown while nothing needs attention; it leads nowhere.
CheckBadge {
    level: "ok"
    text: "No problems found"
}
