import QtQuick

// The default label: whatever it is given is shown as it stands, never read as markup, and read out as it is shown.
Text {
    id: label

    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text
}
