# The Settings and Admin & Passwords task pages.
list(APPEND zorvik_qml_files
    settings/AdminPasswordsPage.qml
    settings/GroupsEditor.qml
    settings/SettingsPage.qml
    settings/SettingsSwitch.qml
)
