# The Security & Alerts and Net Access Control task pages.
list(APPEND zorvik_qml_files
    security/NetAccessControlPage.qml
    security/SecurityAlertsPage.qml
)
