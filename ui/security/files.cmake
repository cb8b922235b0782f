# The Security & Alerts and Net Access Control task pages.
list(APPEND zorvik_qml_files
    security/AccessDeviceRow.qml
    security/AlertCard.qml
    security/NetAccessControlPage.qml
    security/RouterDoneCheckBox.qml
    security/SecurityAlertsPage.qml
)
