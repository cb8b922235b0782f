import QtQuick

// The default label: whatever it is given is shown as it stands, never read as markup.
Text {
    textFormat: Text.PlainText
}
